#pragma once
// TTblBusinessUnit ("PayBUnit"): the organisational units of a company, a
// directory tree of codes, to which employees and fixed-asset items belong.
// A terminal unit may carry an accounting tag. The unit "DEFAULT" always
// exists: it is created with the table, again at login when it went
// missing, and cannot be deleted.
//
// Business units give way to cost centres: MigrateBusUnitToCCenter carries
// every unit over into the cost-centre tree in one transaction.
#include <string>
#include <string_view>

#include "data/comp_tree_table.h"

namespace kelm {

class TTblBusinessUnit : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTblBusinessUnit, TpCompTreeTable)

 public:
  enum : int { NAME = kTreeFieldCount, ACCOUNTINGTAG };
  static constexpr int kCodeSize = 16;
  static constexpr int kAccountingTagWidth = 20;
  static constexpr std::string_view kDefaultUnit = "DEFAULT";
  static constexpr std::string_view kDefaultUnitName = "Default Business Unit";
  static constexpr std::string_view kAutoCreatedName = "< auto-created by KELM >";

  // Adds the unit "DEFAULT" unless it exists.
  void GetNewDefaultValues();
  void NewTableInitialValues() override { GetNewDefaultValues(); }
  void CreateDefaultRecord() override { GetNewDefaultValues(); }
  void SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const override;

  // Carries the company's units over into its cost centres: a unit without a
  // cost centre of its code gets one; a unit whose cost centre has the other
  // shape (father against terminal) gets one under a new code, to which
  // every reference to the unit is renamed (the units keep their codes) and
  // "CODECHNG" is logged. All of it or nothing: false when a step failed.
  static bool MigrateBusUnitToCCenter(TableSystem& system, const CompanyContext& company);
  // The code a unit takes in the cost centres when its own is taken: the
  // father, "._" and the unit's code after the father and its separator.
  static std::string MigratedCode(std::string_view code, std::string_view father);

 protected:
  TTblBusinessUnit() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void FillAutoCreatedName() override;
  bool MayDeleteCurrentRecord(std::string& reason) override;
};

}  // namespace kelm
