#pragma once
// TTblExpensesAct ("ExpAcct"): for each pair of purchase expense type and
// terminal stock department, the account debited and the account credited
// when the expense is posted (each a chart account, or an auxiliary account
// when its flag is set), with their names beside them.
#include <memory>
#include <string_view>

#include "data/company_table.h"

namespace kelm {

class TTblChartAct;
class TTblAuxilAct;

class TTblExpensesAct : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblExpensesAct, TpCompanyTable)

 public:
  enum : int {
    EXPCODE, EXPDEPT, DB_ACCOUNT, DB_ISAUXIL, CR_ACCOUNT, CR_ISAUXIL,
    DB_ACTNAME, CR_ACTNAME  // calculated
  };
  // The stock departments' codes are tree codes of this width.
  static constexpr int kDepartmentWidth = 16;

  void SetOrderByDepartment();
  void SetOrderByDepartment(std::string_view aDepartmentCode);
  TTblChartAct& GetChartActTable();
  TTblAuxilAct& GetAuxilActTable();

  void BeforeCertifyTable() override;
  bool CertifyRecord() override;
  void AfterCertifyTable() override;
  ~TTblExpensesAct() override;

 protected:
  TTblExpensesAct() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  void DefineCalcFields() override;

 private:
  std::string AccountName(int accountField, int flagField);
  // Whether the account of one side exists; reports it when it does not.
  void CertifySide(int accountField, int flagField, const char* side);

  std::unique_ptr<TTblChartAct> chart_;
  std::unique_ptr<TTblAuxilAct> auxiliaries_;
  bool calculating_ = true;
};

}  // namespace kelm
