#include "data/label_tags.h"

#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {

namespace {

constexpr TLabelTag kXactTags[] = {
    {"<OURREF>", "Transaction Our reference number"},
    {"<DOCNBR>", "Transaction Legal number"},
    {"<YOURREF>", "Transaction Manual reference"},
    {"<DATEINP>", "Transaction Input date"},
    {"<MONTH>", "Transaction Month of date"},
    {"<YEAR>", "Transaction Year of date"},
};

constexpr TLabelTag kComOperTags[] = {
    {"<AUXILCODE>", "Auxiliary Code"},
    {"<EDITNAME>", "Auxiliary name in transaction"},
    {"<AUXILNAME>", "Auxiliary name defined in auxiliary table"},
    {"<ADMINCODE>", "Administrative Code"},
    {"<ADMINNAME>", "Administrative Name"},
    {"<SMARTNAME>", "Auxiliary Smart Name"},
    {"<FIRSTLINEDESC>", "Transaction first line description"},
};

constexpr TLabelTag kStockTags[] = {
    {"<MAINCODE>", "Main account code"},
    {"<MAINNAME>", "Main account name defined in table"},
    {"<EDITNAME>", "Account Name in transaction"},
    {"<ADMINCODE>", "Main account(if auxiliary) administrative Code"},
    {"<ADMINNAME>", "Main account(if auxiliary) administrative Name"},
    {"<SMARTNAME>", "Main account(if auxiliary) smart name"},
    {"<|>", "User input"},
};

constexpr TLabelTag kFxaAssetTags[] = {
    {"<ASSTCODE>", "Asset item code"},
    {"<ADMIN>", "Main account name"},
    {"<EDITNAME>", "Account name defined in transaction"},
    {"<MAINLBL>", "Transaction main label"},
    {"<CCENTERCODE>", "Cost center code"},
    {"<ASSTGRPCODE>", "Asset item group code"},
    {"<ASSTGRPNAME>", "Asset item group name"},
};

constexpr TLabelTag kBankDefTags[] = {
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

constexpr TLabelTag kBankActTags[] = {
    {"<DATEINP>", "Cheque issue date"},
    {"<CHQFROM>", "Cheque original account"},
};

constexpr TLabelTag kReportExpTags[] = {
    {"<DOCTYPE>", "Transaction type"},
    {"<OURREF>", "Transaction Our reference number"},
    {"<DOCNUM>", "Transaction legal number"},
    {"<YOURREF>", "Transaction Manual reference"},
    {"<DATEINP>", "Transaction Input date"},
    {"<MONTH>", "Transaction Month of date"},
    {"<YEAR>", "Transaction Year of date"},
    {"<MAINACT>", "Transaction Main account"},
};

}  // namespace

std::span<const TLabelTag> LabelTags(TTagsArrayType kind) {
  switch (kind) {
    case taNone:
      return {};
    case taXactTags:
      return kXactTags;
    case taComOperTags:
      return kComOperTags;
    case taStockTags:
      return kStockTags;
    case taFxaAssetTags:
      return kFxaAssetTags;
    case taBankDefTags:
      return kBankDefTags;
    case taBankActTags:
      return kBankActTags;
    case taReportExpTags:
      return kReportExpTags;
  }
  throw TpExceptionProgram(Format("TTagsArrayType %d out of range", {static_cast<int>(kind)}));
}

}  // namespace kelm
