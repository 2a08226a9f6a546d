#pragma once
// Which operators may work in which company, with each operator's last
// access, last branch and defaults inside the company. Administrators reach
// every company without a record.
#include <string>
#include <string_view>

#include "data/global_table.h"

namespace kelm {

class TpCompany;

class TTblOperComp : public TpGlobalTable {
  KELM_TABLE_CLASS(TTblOperComp, TpGlobalTable)

 public:
  enum : int {
    OPERCODE, COMPCODE, LASTACCESS, LASTBRANCH, DEFAULTCLIENT, DEFAULTWHSE, DEFAULTCASHACT, DEFAULTBRANCH,
    CASHACTISAUXIL, DEFAULTTOWHSE
  };
  static constexpr int kCompCodeWidth = 8;
  // Records unused for longer than this are removed by certification.
  static constexpr int kMaxIdleDays = 180;

  // Whether the operator may work in the company; sets the company's current
  // branch to the one last worked in ("00" when none is remembered, empty
  // without a record). A missing operator has no access.
  static bool CheckAccess(TableSystem& system, std::string_view operCode, TpCompany& company);
  // The same answer without touching the company.
  static bool MayAccess(TableSystem& system, std::string_view operCode, const CompanyContext& company);
  // Remembers the access (working date and current branch) of the operator
  // to the company, creating the record when missing.
  static void SaveCompanyBranch(TableSystem& system, std::string_view operCode, const TpCompany* company);
  static void StoreCompanyBranch(TTblOperComp& table, std::string_view operCode, const TpCompany& company);
  // Seeks the access record of the pair.
  bool FindAccess(std::string_view operCode, std::string_view companyCode);
  // Range on the access records naming the warehouse as default.
  void SetRangeByWhouse(std::string_view warehouse);

  bool CertifyRecord() override;
  ~TTblOperComp() override;

 protected:
  TTblOperComp() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  void DoOnNewRecord() override;
  void DoBeforePost() override;
};

}  // namespace kelm
