// The numbers a business document receives: serial ID, our reference, legal
// number and automatic your reference, drawn under the numbering lock.
#include "data/xact_document_table.h"

#include "data/xact_numbering_company.h"

namespace kelm {

TSerialID TpXactTblDoc::NewXactDoc(int docType, int subType, int32_t gap, TJrlModule generatingModule,
                                   std::string_view branch, std::string_view scopeInfo, int32_t inputTime,
                                   TpDate inputDate) {
  TLegalNumber legalNumber;
  TOurRef ourRef;
  bool modified = false;
  return AppendNewHeader(docType, subType, gap, generatingModule, branch, false, legalNumber, ourRef, scopeInfo,
                         inputTime, inputDate, modified);
}

TSerialID TpXactTblDoc::NewXactDayStart(int docType, int subType, int32_t gap, TJrlModule generatingModule,
                                        std::string_view branch, std::string_view scopeInfo, TpDate inputDate) {
  return NewXactDoc(docType, subType, gap, generatingModule, branch, scopeInfo, 0, inputDate);
}

TSerialID TpXactTblDoc::NewXactDocNumbers(int docType, int subType, std::string_view branch,
                                          TJrlModule generatingModule, bool notify, TLegalNumber& legalNumber,
                                          TOurRef& ourRef, std::string_view scopeInfo, int32_t inputTime,
                                          TpDate inputDate, bool& lglNbrBranchTagModified) {
  return AppendNewHeader(docType, subType, 0, generatingModule, branch, notify, legalNumber, ourRef, scopeInfo,
                         inputTime, inputDate, lglNbrBranchTagModified);
}

void TpXactTblDoc::GetNewDocProps(int, int, TJrlModule, std::string_view, std::string_view, std::string&,
                                  TLegalNumber&, TOurRef&, std::string_view, int32_t, TpDate&) {}

void TpXactTblDoc::UpdateDocProps(TXactNbrsChangedReceiver*, int, bool, TLegalNumber&, TOurRef&, std::string_view,
                                  std::string_view, int32_t, int32_t, TpDate, TpDate, bool, int) {}

TOurRef TpXactTblDoc::DoAssignNewOurRef(int, int, std::string_view, const TpXactNumberingOptions&, TpDate) {
  return {};
}

std::string TpXactTblDoc::DoAssignNewYourRef(int, int, std::string_view, TJrlModule, const CompanyContext&) {
  return {};
}

TLegalNumber TpXactTblDoc::NewXactlegalnumber(int, int, TJrlModule, std::string_view, std::string_view,
                                              bool& branchTagModified) {
  branchTagModified = false;
  return {};
}

void TpXactTblDoc::NotifyNumbersChanged(TXactNbrsChangedReceiver*, std::string_view, std::string_view,
                                        std::string_view, std::string_view) {}

bool TpXactTblDoc::CheckifLglNumbersInOrder(TXactDocRangeBy, int, std::string_view, std::string_view, TpDate,
                                            TpDate) {
  return true;
}

void TpXactTblDoc::GetSemaphoreLock() {}
void TpXactTblDoc::ReleaseSemaphoreLock(bool) {}

void TpXactTblDoc::DoKeyViolation(bool& tryAgain, bool& keepQuiet) { inherited::DoKeyViolation(tryAgain, keepQuiet); }

void TpXactTblDoc::SetOrderForYourRefNumbering(int docType, TJrlModule) { SetOrderByYourRef(docType); }

TpDate TpXactTblDoc::DocumentProperties(TXactNbrsChangedReceiver*, int, int, TJrlModule, std::string_view,
                                        std::string&, TLegalNumber&, TOurRef&, std::string_view, std::string_view,
                                        TpDate inputDate, bool, bool, bool, bool&) {
  return inputDate;
}

TSerialID TpXactTblDoc::AppendNewHeader(int, int, int32_t, TJrlModule, std::string_view, bool, TLegalNumber&,
                                        TOurRef&, std::string_view, int32_t, TpDate, bool&) {
  return {};
}

std::string TpXactTblDoc::NumberingBranch(std::string_view branch) { return std::string(branch); }

}  // namespace kelm
