#include "data/document_buffer.h"

#include <cstdio>

#include "data/company_context.h"
#include "data/data_services.h"
#include "data/engine/row_window.h"
#include "data/engine/keyset_query.h"
#include "data/legal_number.h"
#include "data/our_reference.h"
#include "data/table_system.h"
#include "data/xact_company_facts.h"
#include "data/xact_document_table.h"
#include "data/xact_line_table.h"
#include "data/xact_numbering_company.h"
#include "foundation/date_names.h"
#include "foundation/date_text.h"
#include "foundation/dates.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"

namespace kelm {

namespace {

// The temporary number a line takes while two lines swap theirs.
constexpr int kSwapLineNumber = -99;

// The fiscal year of a date, four digits: the year in which it starts.
std::string FiscalYearOfDocumentDate(const CompanyContext& company, TpDate date) {
  const int year = FiscalYearOfDate(date, InstalledXactNumberingCompany().FiscalYearMonthStart(company));
  char text[16];
  std::snprintf(text, sizeof text, "%04d", year);
  return text;
}

}  // namespace

// ==== Declaration ===============================================================================

void TpBufDocCustom::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.Persistence = TblPrsBuffer;
  props.ObjNameSingular = "line";
  props.ObjNamePlural = "lines";
}

void TpBufDocCustom::DefineField(int fieldNo, const CompanyContext* company) {
  (void)company;
  if (fieldNo == LINENO) DefFldInt32("LINENO");
}

// ==== The family's document class ==============================================================

TpXactTblDocClass TpBufDocCustom::XactTableClass() const {
  if (FXactTableClass == nullptr) System().RaiseProgram("XactTableClass not defined yet");
  return FXactTableClass;
}

void TpBufDocCustom::SetXactTableClass(TpXactTblDocClass tableClass) {
  if (FXactTableClass != nullptr && FXactTableClass != tableClass) System().RaiseProgram("XactTableClass already assigned");
  FXactTableClass = tableClass;
  if (tableClass == nullptr) return;
  auto& documents = static_cast<TpXactTblDoc&>(PublicTableOf(*tableClass, GetCompany()));
  FLglNumberApplies = documents.GetNumberingOptions(static_cast<int>(FDocType), GetXactDocSubType(), TJrlModule{0}).LegalNumberApplies;
}

void TpBufDocCustom::SetIsNewDocument(bool value) {
  if (!FIsPrepared) System().RaiseProgram("setting IsNewDocument, but document not yet Prepared");
  FIsNewDocument = value;
}

TJrlModule TpBufDocCustom::GeneratingModule() const { return TJrlModule{0}; }

// ==== Private document and line tables ==========================================================

void TpBufDocCustom::XactTablesCreate(const CompanyContext& company) {
  const TpTableClass& docClass = *XactTableClass();
  FXactTblDoc.reset(static_cast<TpXactTblDoc*>(CreateOfClass(docClass, *this, &company).release()));
  const TpTableClass* lineClass = ClassTableProps(docClass).PartnerTableClass;
  if (lineClass == nullptr) System().RaiseProgram(Format("%s has no line table", {docClass.Name()}));
  FXactTblLin.reset(static_cast<TpXactTblLin*>(CreateOfClass(*lineClass, *this, &company).release()));
}

void TpBufDocCustom::XactTablesFree() {
  if (FXactTblLin) FXactTblLin->Cancel();
  if (FXactTblDoc) FXactTblDoc->Cancel();
  FXactTblLin.reset();
  FXactTblDoc.reset();
}

TpXactTblDoc& TpBufDocCustom::XactTblDoc() {
  if (!FXactTblDoc) System().RaiseProgram("the document table exists only while a document is loaded or saved");
  return *FXactTblDoc;
}

TpXactTblLin& TpBufDocCustom::XactTblLin() {
  if (!FXactTblLin) System().RaiseProgram("the line table exists only while a document is loaded or saved");
  return *FXactTblLin;
}

int64_t TpBufDocCustom::RowVersionOf(TpCustomTable& table) {
  db::CursorRow row;
  table.CurrentRow(row);
  const db::DbValue& version = row.values[db::kRowVersionSlot];
  return std::holds_alternative<int64_t>(version) ? std::get<int64_t>(version) : -1;
}

// ==== Line numbering ===========================================================================

void TpBufDocCustom::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  if (FLineNoToBeInsertedManually) return;
  // The new line follows the last one; the insert state keeps this cursor
  // where it is, so a second cursor reads the last number.
  FInBeforeInsertPhase = true;
  auto clone = CloneTable();
  clone->SetOrderPrimary();
  clone->Last();
  FLineNoToInsert = clone->HasRecord() ? static_cast<int>(clone->FldRdInteger(LINENO)) + 1 : 1;
  FInBeforeInsertPhase = false;
  FldWrInteger(LINENO, FLineNoToInsert);
}

void TpBufDocCustom::InsertLine() {
  if (!HasRecord() || IsVoidRecord()) return;
  Post();
  const int64_t number = FldRdInteger(LINENO);
  // From the last line back, each line from `number` on moves one down, so
  // each new number is free when it is written.
  std::vector<int64_t> later;
  for (First(); HasRecord() && !Eof(); Next())
    if (FldRdInteger(LINENO) >= number) later.insert(later.begin(), FldRdInteger(LINENO));
  for (const int64_t old : later) {
    SeekExact({TpKey(old)});
    Edit();
    FldWrInteger(LINENO, old + 1);
    Post();
  }
  FLineNoToBeInsertedManually = true;
  struct Restore {
    bool& flag;
    ~Restore() { flag = false; }
  } restore{FLineNoToBeInsertedManually};
  Insert();
  FldWrInteger(LINENO, number);
  Post();
}

void TpBufDocCustom::DoBeforeDelete() {
  if (FActivateDeleteEvent) FLineNoToDelete = HasRecord() ? static_cast<int>(FldRdInteger(LINENO)) : 0;
  inherited::DoBeforeDelete();
}

void TpBufDocCustom::DoAfterDelete() {
  inherited::DoAfterDelete();
  if (!FActivateDeleteEvent || !HasRecord() || Eof()) return;
  const int deleted = FLineNoToDelete;
  if (FldRdInteger(LINENO) <= deleted) return;
  const int64_t first = FldRdInteger(LINENO) - 1;
  // Each later line moves up into the free number, lowest first.
  for (; HasRecord() && !Eof(); Next()) {
    UpdateLinksToThisLine();
    Edit();
    FldWrInteger(LINENO, FldRdInteger(LINENO) - 1);
    Post();
  }
  SeekExact({TpKey(first)});
}

void TpBufDocCustom::MoveLine(int distance) {
  Post();
  const int64_t count = GetRecordCount();
  if (count == 0 || !HasRecord()) return;
  const int64_t moved = FldRdInteger(LINENO);
  // Positions count from 1 in primary order.
  int64_t position = 0;
  {
    auto clone = CloneTable();
    clone->SetOrderPrimary();
    for (clone->First(); clone->HasRecord() && !clone->Eof(); clone->Next()) {
      ++position;
      if (clone->FldRdInteger(LINENO) == moved) break;
    }
  }
  const int64_t target = position + distance;
  if (target < 1 || target > count) return;
  // The line at the target position.
  int64_t targetNumber = 0;
  {
    auto clone = CloneTable();
    clone->SetOrderPrimary();
    int64_t at = 0;
    for (clone->First(); clone->HasRecord() && !clone->Eof(); clone->Next())
      if (++at == target) {
        targetNumber = clone->FldRdInteger(LINENO);
        break;
      }
  }
  SeekExact({TpKey(targetNumber)});
  Edit();
  FldWrInteger(LINENO, kSwapLineNumber);
  Post();
  SeekExact({TpKey(moved)});
  Edit();
  FldWrInteger(LINENO, targetNumber);
  Post();
  SeekExact({TpKey(static_cast<int64_t>(kSwapLineNumber))});
  Edit();
  FldWrInteger(LINENO, moved);
  Post();
  SeekExact({TpKey(targetNumber)});
}

void TpBufDocCustom::MoveLineUp() {
  if (HasRecord() && !IsVoidRecord()) MoveLine(-1);
}

void TpBufDocCustom::MoveLineDown() {
  if (HasRecord() && !IsVoidRecord()) MoveLine(+1);
}

void TpBufDocCustom::RenumberLines(int& lineNumber) {
  Post();
  SetOrderPrimary();
  // Numbers only go down in order, so each new number is free when it is written.
  std::vector<int64_t> numbers;
  for (First(); HasRecord() && !Eof(); Next()) numbers.push_back(FldRdInteger(LINENO));
  int found = lineNumber;
  int next = 1;
  for (const int64_t old : numbers) {
    if (old != next) {
      SeekExact({TpKey(old)});
      Edit();
      FldWrInteger(LINENO, next);
      Post();
    }
    if (old == lineNumber) found = next;
    ++next;
  }
  lineNumber = found;
  First();
}

bool TpBufDocCustom::HasVoidRecord() {
  Post();
  const bool had = HasRecord();
  const int64_t current = had ? FldRdInteger(LINENO) : 0;
  bool found = false;
  for (First(); HasRecord() && !Eof(); Next())
    if (IsVoidRecord()) {
      found = true;
      break;
    }
  if (had) SeekExact({TpKey(current)});
  return found;
}

bool TpBufDocCustom::CheckForTildeCharAbnormalPosition(std::string& message) {
  const int field = FieldPropsIndex("ITEMDESC");
  if (field < 0 || !HasRecord()) return true;
  const std::string description = FldRdString(field);
  if (description.find('~') == std::string::npos) return true;
  if (description.front() == '~' || description.back() == '~') {
    message = XFormat("you cannot introduce a print-stop at the beginning or the end of an item description");
    return false;
  }
  return true;
}

void TpBufDocCustom::PrepareForReEditing() {
  Open();
  for (First(); HasRecord() && !Eof(); Next())
    if (FOnPrepareForEditing) FOnPrepareForEditing(*this);
  First();
}

// ==== Preparing ================================================================================

void TpBufDocCustom::PrepareForNew(bool emptyBuffer, std::string_view previousSerialID, int32_t inputTime,
                                   TpDate inputDate) {
  // The scope takes the fiscal year of the new document's own date, so the
  // date is set first.
  FInputDate = inputDate;
  FInputTime = inputTime;
  FIsNewDocument = true;
  SetScopingInfo();
  FOurRef.clear();
  FYourRef.clear();
  FLegalNumber.clear();
  auto& documents = static_cast<TpXactTblDoc&>(PublicTableOf(*XactTableClass(), GetCompany()));
  documents.GetNewDocProps(static_cast<int>(FDocType), GetXactDocSubType(), TJrlModule{0}, FBranch,
                           previousSerialID, FYourRef, FLegalNumber, FOurRef, FScopingInfo, FInputTime, FInputDate);
  // With several leading characters the legal number waits for the scope
  // that chooses its character: it is taken on save or at the next scope change.
  FLglNbrWaskeptEmpty = FLegalNumber.size() == static_cast<std::size_t>(kLegalNumberWidth) &&
                        InstalledXactNumberingCompany().HasMultipleLeadingChr(*GetCompany()) &&
                        !FMultiLeadingCharNotInvolved;
  if (FLglNbrWaskeptEmpty) FLegalNumber.clear();
  FIsPrepared = true;
  if (emptyBuffer) {
    DeleteAllRecordsInScope(ByAuto);
    Insert();
    Post();
  }
}

void TpBufDocCustom::PrepareForNewGenerated(int32_t inputTime, std::string_view scopingInfo,
                                            TJrlModule generatingModule, std::string_view previousSerialID,
                                            std::string_view yourRef, std::string_view ourRef, TpDate inputDate) {
  FInputDate = inputDate;
  FInputTime = inputTime;
  FOurRef = std::string(ourRef);
  FYourRef = std::string(yourRef);
  FIsNewDocument = true;
  auto& documents = static_cast<TpXactTblDoc&>(PublicTableOf(*XactTableClass(), GetCompany()));
  documents.GetNewDocProps(static_cast<int>(FDocType), GetXactDocSubType(), generatingModule, FBranch,
                           previousSerialID, FYourRef, FLegalNumber, FOurRef, scopingInfo, FInputTime, FInputDate);
  FIsPrepared = true;
  DeleteAllRecordsInScope(ByAuto);
}

// ==== Loading ==================================================================================

bool TpBufDocCustom::LoadFromXactTable(std::string_view serialID, bool reverse, const CompanyContext& company) {
  DeleteAllRecordsInScope(ByAuto);
  XactTablesCreate(company);
  struct Free {
    TpBufDocCustom& buffer;
    ~Free() { buffer.XactTablesFree(); }
  } free{*this};
  TpXactTblDoc& documents = XactTblDoc();
  documents.SetOrderPrimary();
  if (!documents.SeekExact({TpKey(std::string(serialID))})) {
    System().Services().LogRuntimeError(Format("%s of serial [%s]: ", {documents.GetTableProps().ObjNameSingular,
                                                                       std::string(serialID)}) +
                                        "not found");
    return false;
  }
  FSerialID = TSerialID(serialID);
  FIsNewDocument = false;
  LoadDataDocument(reverse);
  return true;
}

void TpBufDocCustom::LoadHeaderFromTable(TpXactTblDoc& documents) {
  FOurRef = documents.GetOurRef();
  FYourRef = documents.GetYourRef();
  FLegalNumber = documents.GetLegalNumber();
  FBranch = documents.FldRdString(TpXactTblDoc::BRANCH);
  FInputDate = documents.GetInputDate();
  FInputTime = static_cast<int32_t>(documents.FldRdTime(TpXactTblDoc::INPUTTIME));
  FDocType = static_cast<uint32_t>(documents.FldRdOptionTag(TpXactTblDoc::DOCTYPE));
  FLinkVoucher = TSerialID(documents.FldRdSerialID(TpXactTblDoc::LINKSERIALID));
  FLinkStatus = documents.GetLinkStatus();
  FScopingInfo = documents.FldRdString(TpXactTblDoc::SCOPEINFO);
  FPreviousScopingInfo = FScopingInfo;
  FVersionOfPosting = static_cast<int>(documents.FldRdInteger(TpXactTblDoc::VERSIONOFPOSTING));
  FCreationDate = documents.FldRdDate(TpXactTblDoc::CREATIONDATE);
  FKelmOperator = documents.FldRdString(TpXactTblDoc::OPERATOR);
  FLastOperator = documents.FldRdString(TpXactTblDoc::LASTOPERATOR);
  if (InstalledXactNumberingCompany().BranchOfDataToImport(*GetCompany()).empty())
    FLastEditDate = documents.FldRdTimeStamp(TpXactTblDoc::EDITDATE);
  FLoadedRowVersion = RowVersionOf(documents);
}

void TpBufDocCustom::LoadDataDocument(bool reverse) {
  (void)reverse;
  LoadHeaderFromTable(XactTblDoc());
  FInputDatePreEdit = FInputDate;
  FIsNewDocument = false;
  FIsPrepared = true;
  if (!FOurRef.empty()) FPrevOurRefDisp = GetOurRefDisp();
  if (!FLegalNumber.empty()) FPrevLglNbrDisp = GetLglNbrDisp();
}

bool TpBufDocCustom::ReloadGeneratedHeader(std::string_view serialID, std::string_view yourRef, TpDate inputDate) {
  FWarnAboutScopeInfochange = false;
  XactTablesCreate(*GetCompany());
  struct Free {
    TpBufDocCustom& buffer;
    ~Free() { buffer.XactTablesFree(); }
  } free{*this};
  TpXactTblDoc& documents = XactTblDoc();
  documents.SetOrderPrimary();
  if (!documents.SeekExact({TpKey(std::string(serialID))})) return false;
  FSerialID = TSerialID(serialID);
  TpBufDocCustom::LoadDataDocument(false);
  SetInputDate(inputDate);
  if (yourRef != FYourRef) FYourRef = std::string(yourRef);
  return true;
}

// ==== Date and scope ===========================================================================

void TpBufDocCustom::SetInputDate(TpDate date) {
  if (date == FInputDate) return;
  const CompanyContext& company = *GetCompany();
  XactNumberingCompany& numbering = InstalledXactNumberingCompany();
  bool renumber = false;
  switch (numbering.OurRefMethod(company)) {
    case ormPerDocTypeYearly:
      renumber = FiscalYearOfDocumentDate(company, date) != FiscalYearOfDocumentDate(company, FInputDate);
      break;
    case ormPerDocTypeMonthly: {
      const TpDateRec a = Date2DateRec(date), b = Date2DateRec(FInputDate);
      renumber = a.Year != b.Year || a.nMonth != b.nMonth;
      break;
    }
    case ormPerDocTypeDaily: renumber = true; break;
    default: break;
  }
  const bool importing = !numbering.BranchOfDataToImport(company).empty();
  if (!importing) {
    std::string scope = FScopingInfo;
    if (numbering.LegalNumbersRestartYearly(company) && FLglNumberApplies)
      scope = FScopingInfo.substr(0, 1) + FiscalYearOfDocumentDate(company, date);
    bool notify = FIsPrepared && !FLegalNumber.empty();
    if (!notify && renumber) notify = FNotifyUserOfDocPropsChange;
    auto& documents = static_cast<TpXactTblDoc&>(PublicTableOf(*XactTableClass(), GetCompany()));
    documents.UpdateDocProps(FNumbersReceiver, static_cast<int>(FDocType), notify, FLegalNumber, FOurRef, FBranch,
                             scope, FInputTime, FInputTime, date, FInputDate, FIsNewDocument, GetXactDocSubType());
  }
  FInputDate = date;
  FInputDatePreEdit = date;
  if (!importing) SetScopingInfo();
}

void TpBufDocCustom::SetScopingInfo() {
  FLegalNumberHasChanged = false;
  const CompanyContext& company = *GetCompany();
  XactNumberingCompany& numbering = InstalledXactNumberingCompany();
  if (numbering.LegalNumbersRestartYearly(company) && FLglNumberApplies)
    FScopingInfo += FiscalYearOfDocumentDate(company, FInputDate != 0 ? FInputDate : GetWorkingDate());
  if (FLglNumberApplies &&
      ((!FPreviousScopingInfo.empty() && FScopingInfo != FPreviousScopingInfo) || FLglNbrWaskeptEmpty))
    AskOrTakeNewLegalNumber();
  FLglNbrWaskeptEmpty = false;
}

void TpBufDocCustom::AskOrTakeNewLegalNumber() {
  if (FIsNewDocument) {
    SetNewLegalNumber();
    FLegalNumberHasChanged = true;
    return;
  }
  if (!FWarnAboutScopeInfochange || XactCompanyFacts().AutoCopyRunning()) return;
  if (!FNotifyUserOfDocPropsChange) {
    SetNewLegalNumber();
    FLegalNumberHasChanged = true;
    return;
  }
  const std::string kind = InfoOnParametersChange();
  const std::string question =
      XFormat("your changes has affected the %slegal number,\rwhich may result in a new number, update %slegal number",
              {kind, kind});
  const bool yes = FScopeQuestion ? FScopeQuestion(question) : System().Services().AskYesNo(question);
  if (yes) {
    SetNewLegalNumber();
    FLegalNumberHasChanged = true;
  } else {
    FScopingInfo = FPreviousScopingInfo;
  }
}

void TpBufDocCustom::SetNewLegalNumber() {
  auto& documents = static_cast<TpXactTblDoc&>(PublicTableOf(*XactTableClass(), GetCompany()));
  bool tagModified = false;
  FLegalNumber = documents.NewXactlegalnumber(static_cast<int>(FDocType), GetXactDocSubType(), GeneratingModule(),
                                              FScopingInfo, FBranch, tagModified);
}

// ==== Numbers as shown and labels ==============================================================

std::string TpBufDocCustom::GetOurRefDisp() { return ReturnOurRefToDisp(FOurRef, *GetCompany()); }

std::string TpBufDocCustom::GetLglNbrDisp() { return ReturnLglNumToDisp(FLegalNumber, *GetCompany()); }

namespace {

void ReplaceAll(std::string& text, std::string_view tag, std::string_view value) {
  if (tag.empty()) return;
  for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
    text.replace(at, tag.size(), value);
}

// The date tags of a label: "<DATEINP>" as day-month-year with hyphens,
// "<DATEINPSH>" the short date, "<MONTH>" the month's name, "<YEAR>" four digits.
std::string ExpandXactLabelTags(std::string text, std::string_view yourRef, std::string_view number, TpDate date) {
  ReplaceAll(text, "<YOURREF>", yourRef);
  ReplaceAll(text, "<DOCNBR>", number);
  std::string dateText, shortDate, month;
  if (date != 0) {
    const TpDateRec rec = Date2DateRec(date);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", rec.Day, rec.nMonth, rec.Year);
    dateText = buffer;
    shortDate = Date2Short(date);
    month = std::string(MonthNameFromDate(true, date));
  }
  ReplaceAll(text, "<DATEINPSH>", shortDate);
  ReplaceAll(text, "<DATEINP>", dateText);
  ReplaceAll(text, "<MONTH>", month);
  ReplaceAll(text, "<YEAR>", YearofDate(date));
  return text;
}

}  // namespace

std::string TpBufDocCustom::DeployAccountingLabel(std::string_view label, bool posting) {
  std::string text(label);
  const bool related = UseDocValueFromRelatedXaction();
  const std::string yourRef = related ? FRelatedXactYurRef : FYourRef;
  const std::string number = related ? FRelatedXactNumber : GetLglNbrDisp();
  const std::string ourRef = related ? FRelatedXactOurRef : GetOurRefDisp();
  const TpDate date = related ? FRelatedXactDate : FInputDate;
  if (posting) {
    // Labels written at an earlier posting follow a renumbering.
    if (!FIsAutoCopyDoc && !related) {
      if (!FPrevOurRefDisp.empty() && FPrevOurRefDisp != ourRef) ReplaceAll(text, FPrevOurRefDisp, ourRef);
      if (!FPrevLglNbrDisp.empty() && FPrevLglNbrDisp != number) ReplaceAll(text, FPrevLglNbrDisp, number);
    }
    text = ExpandXactLabelTags(text, yourRef, number, date);
  }
  if (!ourRef.empty()) ReplaceAll(text, "<OURREF>", ourRef);
  return text;
}

}  // namespace kelm
