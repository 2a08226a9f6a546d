#include "data/auxiliary_code_sets.h"

#include <string_view>

namespace kelm {

namespace {

constexpr std::string_view kAuxPricingModeTexts[] = {
    "retail price-list",
    "retail price, less x% of max item discount, discount visible",
    "retail price, less x% of max item discount, discount not shown",
    "whole-sale price",
    "current average cost, plus x% markup",
    "current replacement cost, plus x% markup",
    "current fiscal cost, plus x% markup",
};
constexpr std::string_view kPaymentTermsKindTexts[] = {
    "due immediately, upon issuing",
    "after [x] days of issuing",
    "after [x] days from the end-of-month of issuing",
    "[y] of [x]",
    "after [x] months of issuing",
    "[y]th of month, after [x] days of issuing",
    "[y]th of month, after [x] months of issuing",
    "first [Monday], after [x] days of issuing",
    "first [Monday], after [x] months of issuing",
};
constexpr std::string_view kDayOfWeekTexts[] = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
};
constexpr std::string_view kActVchLabelGenTexts[] = {
    "always as defined in interface",
    "if one item in invoice, its description",
    "always description of first item",
};
constexpr std::string_view kDiscountPrtFmtTexts[] = {
    "both amount and percentage of discount",
    "discount percentage only",
    "discount amount only",
};
constexpr std::string_view kTransactIdentifTexts[] = {
    "voucher number",
    "our reference",
    "manual reference",
};
constexpr std::string_view kInvSalesmanTexts[] = {
    "none",
    "salesman code",
    "salesman name",
};
constexpr std::string_view kInvItemCodeTexts[] = {
    "none",
    "our code",
    "alternate code",
};
constexpr std::string_view kAuxNameFrmtToPrintTexts[] = {
    "account name",
    "administrative name",
    "account and administrative names",
    "second name",
};
constexpr std::string_view kSupItemCodeTexts[] = {
    "our code",
    "supplier code",
};
constexpr std::string_view kPrtActBalanceTexts[] = {
    "do not print account balance",
    "balance of account itself",
    "balance of administrative account",
    "both balances (itself & administrative)",
};
constexpr std::string_view kItemDescriptionToPrintOnXactionTexts[] = {
    "main description",
    "second description",
    "both descriptions",
};
constexpr std::string_view kPrtActBalanceHowTexts[] = {
    "summary of accounts",
    "specified currency",
    "consolidated accounts in <U>",
    "consolidated accounts in <L>",
};
constexpr std::string_view kChqPostdatedUntilTexts[] = {
    "its issue date",
    "its value date",
    "it is deposited",
    "it is deposited and value period elapsed",
};

}  // namespace

const TOptionTagSet& OptionTags(TAuxPricingMode) {
  static constexpr TOptionTagSet set{"LDNWARF", kAuxPricingModeTexts};
  return set;
}

const TOptionTagSet& OptionTags(TPaymentTermsKind) {
  static constexpr TOptionTagSet set{"XD5YM1234", kPaymentTermsKindTexts};
  return set;
}

const TOptionTagSet& OptionTags(TDayOfWeek) {
  static constexpr TOptionTagSet set{DayOfWeekCodes, kDayOfWeekTexts};
  return set;
}

const TOptionTagSet& OptionTags(TActVchLabelGen) {
  static constexpr TOptionTagSet set{"XSF", kActVchLabelGenTexts};
  return set;
}

const TOptionTagSet& OptionTags(TDiscountPrtFmt) {
  static constexpr TOptionTagSet set{"BPA", kDiscountPrtFmtTexts};
  return set;
}

const TOptionTagSet& OptionTags(TTransactIdentif) {
  static constexpr TOptionTagSet set{"VOM", kTransactIdentifTexts};
  return set;
}

const TOptionTagSet& OptionTags(TInvSalesman) {
  static constexpr TOptionTagSet set{"ECN", kInvSalesmanTexts};
  return set;
}

const TOptionTagSet& OptionTags(TInvItemCode) {
  static constexpr TOptionTagSet set{"NOB", kInvItemCodeTexts};
  return set;
}

const TOptionTagSet& OptionTags(TAuxNameFrmtToPrint) {
  static constexpr TOptionTagSet set{"NAS2", kAuxNameFrmtToPrintTexts};
  return set;
}

const TOptionTagSet& OptionTags(TSupItemCode) {
  static constexpr TOptionTagSet set{"OS", kSupItemCodeTexts};
  return set;
}

const TOptionTagSet& OptionTags(TPrtActBalance) {
  static constexpr TOptionTagSet set{"NBAO", kPrtActBalanceTexts};
  return set;
}

const TOptionTagSet& OptionTags(TItemDescriptionToPrintOnXaction) {
  static constexpr TOptionTagSet set{"MSB", kItemDescriptionToPrintOnXactionTexts};
  return set;
}

const TOptionTagSet& OptionTags(TPrtActBalanceHow) {
  static constexpr TOptionTagSet set{"SCUL", kPrtActBalanceHowTexts};
  return set;
}

const TOptionTagSet& OptionTags(TChqPostdatedUntil) {
  static constexpr TOptionTagSet set{"IVDP", kChqPostdatedUntilTexts};
  return set;
}

}  // namespace kelm
