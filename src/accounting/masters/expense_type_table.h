#pragma once
// TTblExpensesType ("ExpType"): the kinds of purchase expense (freight,
// customs, insurance, ...) a company records against its purchases, as a
// directory tree. A terminal type keeps the label of its voucher line, its
// cost category, how it is spread over the items, whether it bears VAT, and
// (in TTblExpensesAct) the accounts it posts to for every terminal stock
// department.
#include <memory>
#include <string>
#include <string_view>

#include "accounting/masters/expense_code_sets.h"
#include "data/comp_tree_table.h"

namespace kelm {

class TTblExpensesAct;
class TTblChartAct;

class TTblExpensesType : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTblExpensesType, TpCompTreeTable)

 public:
  enum : int { NAME = kTreeFieldCount, LIBELLEDEBIT, EXPCATEGORYTYPE, EXPDISTRIBMETHOD, SUBJECTTOVAT, VATLABEL };
  static constexpr int kCodeSize = 16;
  // The chart numbers under which the default debit and credit accounts are looked for.
  static constexpr std::string_view kDebitChartNumber = "6011";
  static constexpr std::string_view kCreditChartNumber = "4833";

  TExpCategoryType GetExpCategoryType() { return static_cast<TExpCategoryType>(FldRdOptionTag(EXPCATEGORYTYPE)); }
  void SetExpCategoryType(TExpCategoryType value) { FldWrOptionTag(EXPCATEGORYTYPE, value); }
  TExpDistribMethod GetExpDistribMethod() { return static_cast<TExpDistribMethod>(FldRdOptionTag(EXPDISTRIBMETHOD)); }
  void SetExpDistribMethod(TExpDistribMethod value) { FldWrOptionTag(EXPDISTRIBMETHOD, value); }
  void SetOrderByExpCode(std::string_view aFromCode, std::string_view aToCode);
  // Fills the record being appended with every field of `aAsExpType`, then
  // gives it the new code (a blank when none is given); its expense accounts
  // copy the source's at its first save.
  void DuplicateExpType(std::string_view aAsExpType, std::string_view aNewExpTypeCode);
  // Creates the missing expense accounts of the current type, one for each
  // terminal stock department; each is reported on the type unless
  // `aNoReports`.
  void AddExpAcctRecords(bool aNoReports);
  TTblExpensesType& GetTableExpType();
  TTblExpensesAct& GetTableExpAct();

  // A new type is saved with its expense accounts in one transaction.
  void Post() override;
  bool CertifyRecord() override;
  ~TTblExpensesType() override;

 protected:
  TTblExpensesType() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DoOnNewRecord() override;

 private:
  std::unique_ptr<TTblExpensesType> types_;
  std::unique_ptr<TTblExpensesAct> accounts_;
  std::unique_ptr<TTblChartAct> chart_;
  std::string duplicateOf_;  // the source of the type being appended as a copy
};

}  // namespace kelm
