#pragma once
// TTblBranchDept ("BrchDept"): the stock posting accounts that may differ
// from one branch to another, one record per branch and stock department.
// For each posting event a record holds the account, whether it is an
// auxiliary account (else a chart account) and the label template of the
// voucher line. Records are made for every terminal department when a branch
// or a department is added (in the adding save's transaction), filled from
// the father department, the branch's "STANDARD" record or, in Lebanon, the
// built-in accounts of the national chart. Posting reads them through the
// lookups below, which tell a missing record from an empty account.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "accounting/branch_table.h"
#include "data/company_table.h"

namespace kelm {

namespace db {
class Statement;
}

class TTblChartAct;

// The account, its kind and the label template of one posting event.
struct TDeptActInfo {
  std::string Account;
  bool IsAuxil = false;
  std::string Label;
};

class TTblBranchDept : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblBranchDept, TpCompanyTable)

 public:
  enum : int {
    BRANCHCODE, DEPARTMENT,
    SALES_ACT, SALES_ISAUX, SALES_LBL,
    SALEDISCT_ACT, SALEDISCT_ISAUX, SALEDISCT_LBL,
    COMMISSION_ACT, COMMISSION_ISAUX, COMMISSION_LBL,
    RETCLIENT_ACT, RETCLIENT_ISAUX, RETCLIENT_LBL,
    RETURNDISCT_ACT, RETURNDISCT_ISAUX, RETURNDISCT_LBL,
    PURCHASEDB_ACT, PURCHASEDB_ISAUX, PURCHASEDB_LBL,
    DISCOUNTONPCHDB_ACT, DISCOUNTONPCHDB_ISAUX, DISCOUNTONPCHCR_ACT, DISCOUNTONPCHCR_ISAUX,
    DISCOUNTONPCHDB_LBL4PCH, DISCOUNTONPCHCR_LBL4PCH,
    RET2SUPPLIER_ACT, RET2SUPPLIER_ISAUX, RET2SUPPLIER_LBL,
    SERVICECOST_ACT, SERVICECOST_ISAUX, SERVICECOST_LBL4SALES,
    COSTSAL_ACT, COSTSAL_ISAUX, COSTSALE_LBL4SALES,
    SALESGIVENFREE_ACT, SALESGIVENFREE_ISAUX, SALESGIVENFREE_LBL,
    PURCHASECR_ACT, PURCHASECR_ISAUX, PURCHASECR_LBL,
    RET2SUPPLPROFIT_ACT, RET2SUPPLPROFIT_ISAUX, RET2SUPPLLOSS_ACT, RET2SUPPLLOSS_ISAUX,
    RET2SUPPLPROFIT_LBL, RET2SUPPLLOSS_LBL,
    RETCLICOSTSAL_ACT, RETCLICOSTSAL_ISAUX, RETCLICOSTSALE_LBL4SALES,
    ITEMCONSUMEDVAR_LBL, ITEMGENERATEDVAR_LBL,
    PRODSERVICEDB, PRODSERVICEDB_ISAUX,
    kFieldCount
  };
  static constexpr int kDepartmentSize = 16;
  static constexpr int kAccountFieldCount = 17;
  static constexpr std::string_view kStandardDepartment = "STANDARD";
  static constexpr std::string_view kByBranch = "BRANCHCODE";
  static constexpr std::string_view kProductionVariationLabel = "Production <OURREF>, stock variation";
  // The 17 account fields in the order certification fills them.
  static const int kAccountFields[kAccountFieldCount];

  // ---- Creation
  // With an existing branch: the records of that branch for every terminal
  // department (`aDepartment` is not consulted). Without a branch: the
  // records of `aDepartment` in every branch, when the department exists.
  void CreateMissingRecord(std::string_view aBranchCode, std::string_view aDepartment);
  // Makes and posts the record of the pair unless it exists.
  void FillAnyNewRecord(std::string_view aBranchCode, std::string_view aDepartment);
  // For every branch: a copy of the old department's record under the new
  // department, else a record made as for any new department. One transaction.
  void DuplicateBranchDepartments(std::string_view aNewDep, std::string_view aOldDep);
  // The first terminal chart account whose code begins with `number`, at or
  // after it; empty when there is none.
  static std::string GetNearestChartCode(TTblChartAct& chart, std::string_view number);

  // ---- Lookups of stock posting: false when the record of the pair is
  // missing (`info` then empty); the events marked "reported" also warn.
  bool GetSalesActInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetSaleDisctInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetCommissionInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetRetClientActInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetRetClientDiscInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetSuplPchActInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetDiscPchDBInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetDiscPchCRInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetRet2SupplierInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetServiceCostInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetServiceCostInfoForProd(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetCostAccountInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetRetSaleCostAccountInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetSaleFreeActInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetPchCostActInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetRtn2SuplPftInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);
  bool GetRtn2SupllssInfo(std::string_view branch, std::string_view dept, TDeptActInfo& info);

  // The table ordered on one branch's records.
  void SetOrderByBranch(std::string_view aBranchCode);
  // The table an account field's value belongs to for the current record;
  // null when the field is not related (periodical departments, production).
  const TpTableClass* AccountMasterTable(int accountField);

  TTblBranch& GetTblBranch();
  TTblBranchDept& GetTblBranchDept();

  bool CertifyRecord() override;
  ~TTblBranchDept() override;

 protected:
  TTblBranchDept();
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;

 private:
  // The event's fields of the record of the pair; false when missing.
  bool ReadEvent(std::string_view branch, std::string_view dept, int account, int flag, int label, bool reported,
                 TDeptActInfo& info);
  // The select by key of one event's three fields, prepared on first use.
  db::Statement& EventSelect(int account, int flag, int label);
  void CopyEventsFrom(TTblBranchDept& source);
  void FillBuiltIn(TTblChartAct& chart);
  bool HasProduction() const;

  std::unique_ptr<TTblBranch> FTblBranch;
  std::unique_ptr<TTblBranchDept> FTblBranchDept;
  // One statement per account field, in the order of kAccountFields.
  std::array<std::unique_ptr<db::Statement>, kAccountFieldCount> FEventSelects;
};

}  // namespace kelm
