// Importing documents from branch files into a document buffer: header
// values by their index in the file, the decision whether a document may
// replace the company's copy, the check of its date and the list of import
// errors. An import is repeatable: a document is replaced only by a file
// edited after the copy it brought last time, so the same file read twice
// writes nothing and reports nothing the second time. Each document is
// checked before anything is written, then saved in one transaction.
#include <cmath>

#include "data/company_context.h"
#include "data/document_buffer.h"
#include "data/engine/row_window.h"
#include "data/engine/keyset_query.h"
#include "data/xact_company_facts.h"
#include "data/xact_document_table.h"
#include "data/xact_numbering_company.h"
#include "foundation/date_parse.h"
#include "foundation/date_text.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"
#include "foundation/times.h"
#include "foundation/utf8.h"

namespace kelm {

namespace {

// Header fields of a branch file, by index.
enum : int {
  kImpOurRef = 1,
  kImpYourRef = 2,
  kImpLegalNumber = 3,
  kImpInputDate = 4,
  kImpBranch = 6,
  kImpOperator = 7,
  kImpLastEditImportDate = 9,
  kImpLastOperator = 14,
  kImpLastEditDate = 15,
  kImpScopingInfo = 19,
  kImpCreationDate = 21,
  kImpInputTime = 24,
};

// Stamps compared to the millisecond: what the engines keep of them.
int64_t Milliseconds(TpTimeStamp stamp) { return std::llround(stamp * 86400000.0); }

// A date (day, month, year) or stamp (with hour, minute, second) of a file;
// 0 when it cannot be read or lies outside the system's dates.
TpDateTime ReadPackedDateTime(std::string_view value, bool withTime) {
  try {
    const TpDateTime read = withTime ? Pack2DateTime(value) : Pack2Date(value);
    if (read < kSystemMinDate || read >= kSystemMaxDate + 1) return 0;
    return read;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void TpBufDocCustom::LoadCommonDocValuesWhileImporting(int fieldIndex, std::string_view value) {
  auto readDate = [&](std::string_view message, TpDateTime& into, bool isStamp) {
    const bool emptyAllowed = isStamp;
    if (value.empty() && emptyAllowed) {
      into = 0;
      return true;
    }
    const TpDateTime read = ReadPackedDateTime(value, isStamp);
    if (read == 0) {
      PostToListOfImportErrors(message, {value});
      return false;
    }
    into = read;
    return true;
  };
  switch (fieldIndex) {
    case kImpOurRef: FOurRef = std::string(value); break;
    case kImpYourRef: FYourRef = std::string(value); break;
    case kImpLegalNumber: FLegalNumber = std::string(value); break;
    case kImpInputDate: {
      TpDateTime date = 0;
      if (readDate("[%s] is not a valid input date", date, false)) SetInputDate(std::floor(date));
      break;
    }
    case kImpBranch: FBranch = std::string(value); break;
    case kImpOperator: FKelmOperator = std::string(value); break;
    case kImpLastEditImportDate: readDate("[%s] is not a valid import date", FLastEditImportDate, true); break;
    case kImpLastOperator: FLastOperator = std::string(value); break;
    case kImpLastEditDate: readDate("[%s] is not a valid edit date", FLastEditDate, true); break;
    case kImpScopingInfo: FScopingInfo = std::string(value); break;
    case kImpCreationDate: {
      TpDateTime date = 0;
      if (readDate("[%s] is not a valid creation date", date, false)) FCreationDate = std::floor(date);
      break;
    }
    case kImpInputTime: {
      int32_t seconds = -1;
      const std::string text(value);
      char* end = nullptr;
      const long parsed = text.empty() ? -1 : std::strtol(text.c_str(), &end, 10);
      if (end != nullptr && *end == '\0' && parsed >= 0) seconds = static_cast<int32_t>(TimeInt2Time(
                                                             static_cast<int32_t>(parsed), nullptr, false));
      if (seconds < 0 || seconds >= 86400)
        PostToListOfImportErrors("[%s] is not a valid input date", {value});
      else
        FInputTime = seconds;
      break;
    }
    default: break;
  }
}

bool TpBufDocCustom::FileIsNewerThanLastImport(TpXactTblDoc& documents) const {
  return Milliseconds(FLastEditDate) > Milliseconds(documents.FldRdTimeStamp(TpXactTblDoc::LASTEDITIMPORTDATE));
}

bool TpBufDocCustom::VerifyIfImportedXactionCouldBePosted(std::string_view serialID, TpXactTblDoc& documents,
                                                          TOnImportViolationDo& action, bool& newDocument,
                                                          std::vector<std::string>& errors,
                                                          TXationTypeCaller caller) {
  (void)errors;
  documents.SetOrderPrimary();
  if (!documents.SeekExact({TpKey(std::string(serialID))})) {
    newDocument = true;
    FLoadedRowVersion = -1;
    return true;
  }
  newDocument = false;
  FLinkVoucher = TSerialID(documents.FldRdSerialID(TpXactTblDoc::LINKSERIALID));
  FLoadedRowVersion = RowVersionOf(documents);
  // The copy here is what this file, or a later one, brought already.
  if (!FileIsNewerThanLastImport(documents)) {
    action = ivNoViolation;
    return false;
  }
  const bool editedHere = Milliseconds(documents.FldRdTimeStamp(TpXactTblDoc::EDITDATE)) !=
                          Milliseconds(documents.FldRdTimeStamp(TpXactTblDoc::LASTEDITIMPORTDATE));
  if (!editedHere) return true;
  if (!documents.WarnOnBranchImportDuplication()) return true;
  TXactCompanyFacts& facts = XactCompanyFacts();
  const CompanyContext& company = *GetCompany();
  TCompBranchImportOnViolation answer = facts.BranchImportAction(company, caller);
  if (!answer.SameActionForAllOccurrences) {
    answer = facts.AskBranchImportViolation(company, caller, documents.GetDocDescription());
    if (answer.SameActionForAllOccurrences) facts.StoreBranchImportAction(company, answer);
  }
  action = answer.OnImportViolationDo;
  return action == ivImportXaction;
}

void TpBufDocCustom::CertifyXaction() {
  TpDate referenceDate = 0;
  std::string referenceName;
  if (!XactCompanyFacts().DatePastOpeningSeal(*GetCompany(), FInputDate, referenceDate, referenceName))
    PostToListOfImportErrors(" [%s] transaction date [%s] is prior to company %s-date",
                             {GetOurRefDisp(), Date2Pack(FInputDate), referenceName});
}

void TpBufDocCustom::PostToListOfImportErrors(std::string_view format, std::initializer_list<std::string_view> args) {
  FErrorsFoundWhileImport = true;
  if (FImpErrorList == nullptr) return;
  std::vector<FormatArg> values;
  for (std::string_view arg : args) values.emplace_back(std::string(arg));
  std::string caption;
  if (FXactTableClass != nullptr) {
    auto& documents = static_cast<TpXactTblDoc&>(PublicTableOf(*FXactTableClass, GetCompany()));
    const std::vector<std::string> captions = documents.GetDocTypeOptionString();
    if (FDocType < captions.size()) caption = XFormat(captions[FDocType]);
  }
  std::string message;
  switch (values.size()) {
    case 0: message = XFormat(format); break;
    case 1: message = XFormat(format, {values[0]}); break;
    case 2: message = XFormat(format, {values[0], values[1]}); break;
    default: message = XFormat(format, {values[0], values[1], values[2]}); break;
  }
  FImpErrorList->push_back(Format("%s, SerialId [%s], OurRef [%s]: ", {caption, FSerialID.str(), GetOurRefDisp()}) +
                           message);
}

// ==== One imported document ===================================================================

bool TpBufDocCustom::ImportXactDocument(std::string_view serialID,
                                        const std::vector<std::pair<int, std::string>>& headerValues,
                                        const std::function<void(TpBufDocCustom&)>& fillLines,
                                        TXationTypeCaller caller, TOnImportViolationDo& action) {
  const CompanyContext& company = *GetCompany();
  action = ivNoViolation;
  FErrorsFoundWhileImport = false;
  FIsImportedXaction = true;
  // The header holds nothing of the document read before.
  FSerialID = TSerialID(serialID);
  FOurRef.clear(), FYourRef.clear(), FLegalNumber.clear(), FBranch.clear(), FScopingInfo.clear();
  FKelmOperator.clear(), FLastOperator.clear();
  FInputDate = 0, FInputTime = 0, FLastEditDate = 0, FLastEditImportDate = 0;
  FCreationDate = SystemDate();
  FLinkVoucher = TSerialID(kNoLinkSerialID);
  FLinkStatus = lsNoLink;
  FIsPrepared = true;
  DeleteAllRecordsInScope(ByAuto);
  for (const auto& [index, value] : headerValues) LoadCommonDocValuesWhileImporting(index, value);
  // Bad values are reported and nothing of the document is written.
  if (utf8::Length(FOurRef) > static_cast<std::size_t>(kOurRefWidth))
    PostToListOfImportErrors("our reference [%s] is longer than %s characters", {FOurRef, std::to_string(kOurRefWidth)});
  if (utf8::Length(FLegalNumber) > static_cast<std::size_t>(kLegalNumberWidth))
    PostToListOfImportErrors("legal number [%s] is longer than %s characters",
                             {FLegalNumber, std::to_string(kLegalNumberWidth)});
  if (utf8::Length(FYourRef) > static_cast<std::size_t>(kYourRefWidth))
    PostToListOfImportErrors("your reference [%s] is longer than %s characters",
                             {FYourRef, std::to_string(kYourRefWidth)});
  if (FInputDate == 0) PostToListOfImportErrors("the document has no valid input date", {});
  if (!InstalledXactNumberingCompany().BranchTag(company, FBranch).has_value())
    PostToListOfImportErrors("branch [%s] does not exist", {FBranch});
  if (FErrorsFoundWhileImport) return false;

  bool newDocument = true;
  std::vector<std::string> errors;
  XactTablesCreate(company);
  bool mayPost = false;
  try {
    mayPost = VerifyIfImportedXactionCouldBePosted(serialID, XactTblDoc(), action, newDocument, errors, caller);
  } catch (...) {
    XactTablesFree();
    throw;
  }
  XactTablesFree();
  if (!mayPost) return false;
  FIsNewDocument = newDocument;
  fillLines(*this);
  SaveAndPost(false);
  return true;
}

}  // namespace kelm
