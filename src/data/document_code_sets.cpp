#include "data/document_code_sets.h"

#include <string_view>

namespace kelm {

namespace {

constexpr std::string_view kXactionPrintingOptionTexts[] = {
    "both legal number and OurRef",
    "both OurRef and legal number",
    "legal number only",
    "OurRef only",
    "manual reference only",
    "both manual reference and OurRef",
    "both OurRef and manual reference",
    "both legal number and manual reference",
    "both manual reference and legal number",
    "legal number, manual reference and OurRef",
    "manual reference and legal number and OurRef",
    "manual reference and OurRef and legal number",
    "legal number, OurRef and manual reference",
    "OurRef, manual reference and legal number",
    "OurRef, legal number and manual reference",
};
constexpr std::string_view kPrtQuickInvCodeDescTexts[] = {
    "code item",
    "description",
};
constexpr std::string_view kPrtInvoiceTotalCVTexts[] = {
    "Not printed",
    "<L>",
    "<U>",
};
constexpr std::string_view kPrtTransferLineValueTexts[] = {
    "not printed",
    "average cost",
    "replacement cost",
};
constexpr std::string_view kTrsfItemCodeToBPrtedTexts[] = {
    "none",
    "our code",
    "alternate code",
};
constexpr std::string_view kOurRefMethodTexts[] = {
    "global to all documents, and random, non-sequential (default)",
    "sequential per document type, restarting yearly",
    "sequential per document type, restarting monthly",
    "sequential per document type, restarting daily",
};
constexpr std::string_view kDfltCCSourceTexts[] = {
    "cost center",
    "cost center template",
};

}  // namespace

const TOptionTagSet& OptionTags(TXactionPrintingOption) {
  static constexpr TOptionTagSet set{"BRLOYZECXTGHMKV", kXactionPrintingOptionTexts};
  return set;
}

const TOptionTagSet& OptionTags(TPrtQuickInvCodeDesc) {
  static constexpr TOptionTagSet set{"CD", kPrtQuickInvCodeDescTexts};
  return set;
}

const TOptionTagSet& OptionTags(TPrtInvoiceTotalCV) {
  static constexpr TOptionTagSet set{"NLU", kPrtInvoiceTotalCVTexts};
  return set;
}

const TOptionTagSet& OptionTags(TPrtTransferLineValue) {
  static constexpr TOptionTagSet set{"NAR", kPrtTransferLineValueTexts};
  return set;
}

const TOptionTagSet& OptionTags(TTrsfItemCodeToBPrted) {
  static constexpr TOptionTagSet set{"NOB", kTrsfItemCodeToBPrtedTexts};
  return set;
}

const TOptionTagSet& OptionTags(TOurRefMethod) {
  static constexpr TOptionTagSet set{"GYMD", kOurRefMethodTexts};
  return set;
}

const TOptionTagSet& OptionTags(TDfltCCSource) {
  static constexpr TOptionTagSet set{"CT", kDfltCCSourceTexts};
  return set;
}

}  // namespace kelm
