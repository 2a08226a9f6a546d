#include "accounting/account_code_sets.h"

#include <string_view>

namespace kelm {
namespace {

constexpr std::string_view kActBalLimitTexts[] = {
    "before difference of exchange",
    "after difference of exchange before closing",
    "balance at a specific closing step",
    "balance after all closing steps",
};
constexpr std::string_view kChartDifChgModeTexts[] = {
    "no Difference of Exchange processing",
    "Difference of Exchange at End-of-Period only",
    "DoE at each Transaction, unrealized difference of exchange",
    "Diff of Exchange at each Transaction and at End-of-Period",
};
constexpr std::string_view kChartAcctRoleTexts[] = {
    "extra-accounting",
    "Balance Sheet",
    "Profit & Loss",
};
constexpr std::string_view kChartUsualXactedTexts[] = {
    "no restricition",
    "normally debited",
    "normally credited",
};
constexpr std::string_view kChartUsualBalanceTexts[] = {
    "no restricition",
    "normally debiting balance",
    "normally crediting balance",
};

}  // namespace

const TOptionTagSet& OptionTags(TActBalLimit) {
  static constexpr TOptionTagSet set{"BASC", kActBalLimitTexts};
  return set;
}

const TOptionTagSet& OptionTags(TChartDifChgMode) {
  static constexpr TOptionTagSet set{"NYXB", kChartDifChgModeTexts};
  return set;
}

const TOptionTagSet& OptionTags(TChartAcctRole) {
  static constexpr TOptionTagSet set{"XBP", kChartAcctRoleTexts};
  return set;
}

const TOptionTagSet& OptionTags(TChartUsualXacted) {
  static constexpr TOptionTagSet set{"XDC", kChartUsualXactedTexts};
  return set;
}

const TOptionTagSet& OptionTags(TChartUsualBalance) {
  static constexpr TOptionTagSet set{"XDC", kChartUsualBalanceTexts};
  return set;
}

}  // namespace kelm
