#include "accounting/masters/bank_code_sets.h"

#include <string_view>

namespace kelm {
namespace {

constexpr std::string_view kBankExportFormatTexts[] = {
    "not specified", "Byblos Bank", "Crédit Libanais", "Banque Audi", "Fransa Bank", "BLOM Bank",
    "HSBC Bank",     "SGBL Bank",   "Bank Libano-Francaise", "BBAC bank", "Arab Finance House",
    "BIT bank",      "Bank of Beirut", "CCP Algeria", "ELB Bank", "Saudi Banks",
};
constexpr std::string_view kChequeIssueModeTexts[] = {"from cheques-book", "pre-printed form"};

}  // namespace

const TOptionTagSet& OptionTags(TBankExportFormat) {
  static constexpr TOptionTagSet set{"NBCAFLHSOZRTKPEU", kBankExportFormatTexts};
  return set;
}

const TOptionTagSet& OptionTags(TChequeIssueMode) {
  static constexpr TOptionTagSet set{"BP", kChequeIssueModeTexts};
  return set;
}

}  // namespace kelm
