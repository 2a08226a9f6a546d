#include "ui/editors/inline_tags.h"

namespace kelm {
namespace {

const std::vector<TInlineTag> kXactTags = {
    {"<OURREF>", "Transaction Our reference number"}, {"<DOCNBR>", "Transaction Legal number"},
    {"<YOURREF>", "Transaction Manual reference"},    {"<DATEINP>", "Transaction Input date"},
    {"<MONTH>", "Transaction Month of date"},         {"<YEAR>", "Transaction Year of date"},
};

const std::vector<TInlineTag> kStockTags = {
    {"<AUXILCODE>", "Auxiliary Code"},
    {"<EDITNAME>", "Auxiliary name in transaction"},
    {"<AUXILNAME>", "Auxiliary name defined in auxiliary table"},
    {"<ADMINCODE>", "Administrative Code"},
    {"<ADMINNAME>", "Administrative Name"},
    {"<SMARTNAME>", "Auxiliary Smart Name"},
    {"<FIRSTLINEDESC>", "Transaction first line description"},
};

const std::vector<TInlineTag> kComOperTags = {
    {"<MAINCODE>", "Main account code"},
    {"<MAINNAME>", "Main account name defined in table"},
    {"<EDITNAME>", "Account Name in transaction"},
    {"<ADMINCODE>", "Main account(if auxiliary) administrative Code"},
    {"<ADMINNAME>", "Main account(if auxiliary) administrative Name"},
    {"<SMARTNAME>", "Main account(if auxiliary) smart name"},
    {"<|>", "User input"},
};

const std::vector<TInlineTag> kAssetTags = {
    {"<ASSTCODE>", "Asset item code"},
    {"<ADMIN>", "Main account name"},
    {"<EDITNAME>", "Account name defined in transaction"},
    {"<MAINLBL>", "Transaction main label"},
    {"<CCENTERCODE>", "Cost center code"},
    {"<ASSTGRPCODE>", "Asset item group code"},
    {"<ASSTGRPNAME>", "Asset item group name"},
};

const std::vector<TInlineTag> kBankTags = {
    {"<BANKFROM>", "Bank from code"},
    {"<BANKFROMNAME>", "Bank from Name"},
    {"<CHQNBR>", "Cheque number"},
    {"<MAINCODE>", "Transaction main account code"},
    {"<OURREF>", "Transaction Our reference number"},
    {"<YOURREF>", "Transaction Manual reference"},
    {"<DOCNBR>", "Transaction Legal number"},
    {"<MONTH>", "Transaction Month of date"},
    {"<YEAR>", "Transaction Year of date"},
    {"<PAYERNAME>", "Cheque payer original name"},
    {"<EDITNAME>", "Cheque payer name as in transaction"},
    {"<MAINNAME>", "Transaction main account name defined in table"},
    {"<ADMINCODE>", "Transaction main account(if auxiliary) administrative Code"},
    {"<ADMINNAME>", "Transaction main account(if auxiliary) administrative Name"},
    {"<SMARTNAME>", "Transaction main account(if auxiliary) smart name"},
    {"<PAYABLEDATE>", "Cheque payable date"},
};

const std::vector<TInlineTag> kBankAccountTags = {
    {"<DATEINP>", "Cheque issue date"},
    {"<CHQFROM>", "Cheque original account"},
};

const std::vector<TInlineTag> kReportExportTags = {
    {"<DOCTYPE>", "Transaction type"},
    {"<OURREF>", "Transaction Our reference number"},
    {"<DOCNUM>", "Transaction legal number"},
    {"<YOURREF>", "Transaction Manual reference"},
    {"<DATEINP>", "Transaction Input date"},
    {"<MONTH>", "Transaction Month of date"},
    {"<YEAR>", "Transaction Year of date"},
    {"<MAINACT>", "Transaction Main account"},
};

std::vector<TInlineTag> Join(const std::vector<TInlineTag>& a, const std::vector<TInlineTag>& b) {
  std::vector<TInlineTag> out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace

std::vector<TInlineTag> InlineTagsOf(TTagsArrayType type) {
  switch (type) {
    case taNone:
      return {};
    case taXactTags:
      return kXactTags;
    case taStockTags:
      return Join(kXactTags, kStockTags);
    case taComOperTags:
      return Join(kXactTags, kComOperTags);
    case taFxaAssetTags:
      return Join(kXactTags, kAssetTags);
    case taBankDefTags:
      return kBankTags;
    case taBankActTags:
      return Join(kBankTags, kBankAccountTags);
    case taReportExpTags:
      return kReportExportTags;
  }
  return {};
}

std::string TagOfCaption(const std::string& caption) {
  std::string tag;
  for (char c : caption) {
    if (c == ':') break;
    if (c != '&') tag += c;
  }
  return tag;
}

}  // namespace kelm
