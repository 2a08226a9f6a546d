// Saving a buffered document: the header with its numbers, then the
// family's lines and postings, all in one database transaction. A save that
// fails leaves neither a header nor lines nor numbers, and the buffer keeps
// the numbers it had before; the events it produced are written only once
// the save is committed. A document changed or deleted by another session
// since it was loaded is not saved over.
#include <algorithm>
#include <cctype>

#include "data/data_services.h"
#include "data/company_context.h"
#include "data/document_buffer.h"
#include "data/engine/row_window.h"
#include "data/export_needed_flags.h"
#include "data/engine/connection.h"
#include "data/engine/keyset_query.h"
#include "data/late_master_classes.h"
#include "data/table_system.h"
#include "data/xact_company_facts.h"
#include "data/xact_document_table.h"
#include "data/xact_line_table.h"
#include "data/xact_numbering_company.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"
#include "foundation/times.h"

namespace kelm {

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

// The branch's own export flag is down: it holds the document already.
void MarkExportedTo(TpXactTblDoc& documents, std::string_view branch) {
  const TpTableClass* branches = LateMasterClass(TLateMaster::Branch);
  if (branches == nullptr) return;
  TpCustomTable* record = TpCustomTable::PublicFindOf(*branches, branch, documents.GetCompany());
  if (record == nullptr) return;
  const int rankField = record->FieldPropsIndex("BRANCHRANK");
  if (rankField < 0) return;
  const int rank = ReadBranchRank(record->FldRdString(rankField));
  documents.SetExportNeeded(WithExportFlagAtRank(documents.GetExportNeeded(), rank, efExported));
}

std::string BranchTagOf(const CompanyContext& company, std::string_view branch) {
  return InstalledXactNumberingCompany().BranchTag(company, branch).value_or(std::string());
}

}  // namespace

// The header values a save changes, given back when it fails.
struct TpBufDocCustom::SavedHeader {
  TSerialID SerialID;
  TOurRef OurRef, PrevOurRefDisp;
  TLegalNumber LegalNumber, PrevLglNbrDisp;
  int32_t InputTime;
  TpDate CreationDate;
  int VersionOfPosting;
  std::string ScopingInfo;
  bool LegalNumberHasChanged, UpdateVchLglNum, NotifyUserOfDocPropsChange;
  int64_t LoadedRowVersion;
};

TpBufDocCustom::SavedHeader TpBufDocCustom::KeepHeader() const {
  return {FSerialID,     FOurRef,          FPrevOurRefDisp,        FLegalNumber,     FPrevLglNbrDisp,
          FInputTime,    FCreationDate,    FVersionOfPosting,      FScopingInfo,     FLegalNumberHasChanged,
          FUpdateVchLglNum, FNotifyUserOfDocPropsChange, FLoadedRowVersion};
}

void TpBufDocCustom::RestoreHeader(const SavedHeader& saved) {
  FSerialID = saved.SerialID;
  FOurRef = saved.OurRef;
  FPrevOurRefDisp = saved.PrevOurRefDisp;
  FLegalNumber = saved.LegalNumber;
  FPrevLglNbrDisp = saved.PrevLglNbrDisp;
  FInputTime = saved.InputTime;
  FCreationDate = saved.CreationDate;
  FVersionOfPosting = saved.VersionOfPosting;
  FScopingInfo = saved.ScopingInfo;
  FLegalNumberHasChanged = saved.LegalNumberHasChanged;
  FUpdateVchLglNum = saved.UpdateVchLglNum;
  FNotifyUserOfDocPropsChange = saved.NotifyUserOfDocPropsChange;
  FLoadedRowVersion = saved.LoadedRowVersion;
}

void TpBufDocCustom::LogEventAfterSave(std::string code, std::string text) {
  if (FPendingEvents != nullptr)
    FPendingEvents->push_back({std::move(code), std::move(text)});
  else
    System().Services().LogEvent(code, kEventKindNormalWork, true, text);
}

// ==== The save ================================================================================

void TpBufDocCustom::SaveAndPost(bool logging) {
  Post();
  const SavedHeader saved = KeepHeader();
  std::vector<PendingEvent> events;
  FPendingEvents = &events;
  XactTablesCreate(*GetCompany());
  try {
    db::Transaction transaction(System().Connection());
    SaveDataDocument();
    TpXactTblDoc& documents = XactTblDoc();
    documents.Post();
    PostDataDocument(true);
    DoBeforeSaveCommit();
    // The next save of this buffer goes over the header as written now.
    documents.SetOrderPrimary();
    if (documents.SeekExact({TpKey(FSerialID.str())})) {
      FLoadedRowVersion = RowVersionOf(documents);
    }
    transaction.Commit();
  } catch (...) {
    FPendingEvents = nullptr;
    XactTablesFree();
    RestoreHeader(saved);
    throw;
  }
  FPendingEvents = nullptr;
  XactTablesFree();
  for (const PendingEvent& event : events)
    System().Services().LogEvent(event.Code, kEventKindNormalWork, true, event.Text);
  if (logging && !FIsNewDocument) LogDocumentUpdateEvent();
}

void TpBufDocCustom::SaveDataDocument() {
  const CompanyContext& company = *GetCompany();
  XactNumberingCompany& numbering = InstalledXactNumberingCompany();
  TXactCompanyFacts& facts = XactCompanyFacts();
  const bool dataImport = !numbering.BranchOfDataToImport(company).empty();
  const bool backOfficeImport = facts.BackOfficeImportRunning(company);
  const bool autoCopyRunning = facts.AutoCopyRunning();
  TpXactTblDoc& documents = XactTblDoc();

  // 1. An auto-copied document draws its own numbers unless the company keeps the source's.
  if (FIsAutoCopyDoc && FIsNewDocument) {
    if (!facts.AutoCopyKeepsOurRef(company)) FOurRef.clear();
    if (!facts.AutoCopyKeepsLegalNumber(company)) FLegalNumber.clear();
  }
  // 2. The branch that numbers the document.
  std::string numberingBranch;
  if (FIsAutoCopyDoc || autoCopyRunning || backOfficeImport) {
    numberingBranch = FBranch;
    FNotifyUserOfDocPropsChange = false;
  }
  if (NumbersInMainBranch()) numberingBranch = "00";
  // 3.
  if (!FIsPrepared) System().RaiseProgram("buffer.SaveDataDocument, not prepared");

  bool tagModified = false;
  if (FIsNewDocument) {
    // 4. A new document.
    FVersionOfPosting = TpXactTblDoc::kCurrentVersionOfPosting;
    if (!FOurRef.empty()) FPrevOurRefDisp = GetOurRefDisp();
    if (!FLegalNumber.empty()) FPrevLglNbrDisp = GetLglNbrDisp();
    if (!FIsAutoCopyDoc && !dataImport && !backOfficeImport) FCreationDate = SystemDate();
    const bool serialGiven = dataImport && !FSerialID.empty() && FSerialID != kNoLinkSerialID;
    if (!serialGiven) {
      if (FInputTime == 0) FInputTime = static_cast<int32_t>(SystemTime());
      const TSerialID serialID = documents.NewXactDocNumbers(
          static_cast<int>(FDocType), GetXactDocSubType(), numberingBranch, GeneratingModule(),
          FNotifyUserOfDocPropsChange, FLegalNumber, FOurRef, FScopingInfo, FInputTime, FInputDate, tagModified);
      FSerialID = serialID;
      documents.SetOrderPrimary();
      if (!documents.SeekExact({TpKey(FSerialID.str())}))
        System().RaiseProgram(Format("buffer.SaveDataDocument: new header [%s] not found", {FSerialID.str()}));
    } else {
      documents.Insert();
      documents.FldWrSerialID(TpXactTblDoc::SERIALID, FSerialID.view());
      documents.FldWrDate(TpXactTblDoc::INPUTDATE, FInputDate);
      documents.FldWrTime(TpXactTblDoc::INPUTTIME, FInputTime);
      documents.FldWrOptionTag(TpXactTblDoc::DOCTYPE, static_cast<int>(FDocType));
      documents.SetOurRef(FOurRef);
      documents.SetLegalNumber(FLegalNumber);
      documents.FldWrString(TpXactTblDoc::OPERATOR, FKelmOperator);
      documents.FldWrString(TpXactTblDoc::BRANCH, numbering.BranchOfDataToImport(company));
      documents.FldWrTimeStamp(TpXactTblDoc::LASTEDITIMPORTDATE, FLastEditImportDate);
      documents.Post();
    }
    documents.Edit();
  } else {
    // 5. An existing document, as it was when loaded.
    documents.SetOrderPrimary();
    const std::string object = documents.GetTableProps().ObjNameSingular;
    if (!documents.SeekExact({TpKey(FSerialID.str())}))
      System().RaiseRuntime(XFormat("%s [%s] was deleted by another user since it was loaded",
                                    {object, GetOurRefDisp()}));
    if (FLoadedRowVersion >= 0) {
      if (RowVersionOf(documents) != FLoadedRowVersion)
        System().RaiseRuntime(XFormat("%s [%s] was changed by another user since it was loaded, load it again",
                                      {object, GetOurRefDisp()}));
    }
    const bool scopeChanged = documents.FldRdString(TpXactTblDoc::SCOPEINFO) != FScopingInfo;
    FUpdateVchLglNum = LegalNumberFollowsScopeOnSave() && scopeChanged;
    const std::string creator = documents.FldRdString(TpXactTblDoc::OPERATOR);
    documents.UnPostDocument(FSerialID.view(), false);
    documents.Edit();
    documents.FldWrString(TpXactTblDoc::OPERATOR, creator);
    documents.FldWrOptionTag(TpXactTblDoc::DOCTYPE, static_cast<int>(FDocType));
    documents.FldWrDate(TpXactTblDoc::INPUTDATE, FInputDate);
    if (!FIsAutoCopyDoc) {
      documents.SetOurRef(FOurRef);
      if (FUpdateVchLglNum) {
        SetNewLegalNumber();
        FLegalNumberHasChanged = true;
      }
      documents.SetLegalNumber(FLegalNumber);
    }
  }
  // 6, 7. To be sent to every branch but the one that holds it.
  documents.FldWrInteger(TpXactTblDoc::VERSIONOFPOSTING, FVersionOfPosting);
  documents.SetExportNeeded(ExportNeededTemplate(efToBeExported));
  const std::string current = company.ValidateBranchCode("");
  if ((FBranch.empty() ? current : FBranch) == current) MarkExportedTo(documents, current);
  // 8.
  if (tagModified)
    LogEventAfterSave("LegalNbr", XFormat("legal number [%s] has been assembled with the modified branch tag [%s]",
                                          {FLegalNumber, BranchTagOf(company, documents.FldRdString(
                                                                                   TpXactTblDoc::BRANCH))}));
  // 9. The edit stamp; a stamp of 0 or in the future is now.
  const TpTimeStamp now = SystemDateTime();
  TpTimeStamp editDate = now;
  if ((dataImport || facts.StockRebuildRunning(company) || facts.AccountingRebuildRunning(company)) &&
      FLastEditDate != 0)
    editDate = FLastEditDate;
  if (editDate == 0 || editDate > now) editDate = now;
  documents.FldWrTimeStamp(TpXactTblDoc::EDITDATE, editDate);
  // 10.
  if (dataImport) {
    documents.FldWrTimeStamp(TpXactTblDoc::LASTEDITIMPORTDATE, editDate);
    documents.FldWrString(TpXactTblDoc::LASTOPERATOR, FLastOperator);
    MarkExportedTo(documents, numbering.BranchOfDataToImport(company));
  } else {
    documents.FldWrString(TpXactTblDoc::LASTOPERATOR, System().Services().CurrentOperatorCode());
    if (backOfficeImport) {
      documents.FldWrString(TpXactTblDoc::LASTOPERATOR, FLastOperator);
      documents.FldWrString(TpXactTblDoc::OPERATOR, FLastOperator);
    }
  }
  // 11.
  documents.SetYourRef(Upper(FYourRef));
  if (documents.FldRdString(TpXactTblDoc::IMPORTMODEL).empty())
    documents.FldWrString(TpXactTblDoc::IMPORTMODEL, FAuthorName);
  documents.FldWrDate(TpXactTblDoc::CREATIONDATE, FCreationDate);
  // 12.
  if (FIsAutoCopyDoc) {
    documents.SetAutoCopyLinkStatus(acLinkIsTarget);
    documents.FldWrSerialID(TpXactTblDoc::AUTOCOPYSERIALID, FAutoCopyInfo.SourceSerialID.view());
    documents.FldWrString(TpXactTblDoc::AUTOCOPYCOMPANYCODE,
                          FAutoCopyInfo.SourceCompany != nullptr ? FAutoCopyInfo.SourceCompany->CodeUpper() : "");
    if (facts.AutoCopyKeepsOurRef(company) && !FAutoCopyInfo.SourceOurRef.empty())
      documents.SetOurRef(FAutoCopyInfo.SourceOurRef);
    if (facts.AutoCopyKeepsLegalNumber(company) && !FAutoCopyInfo.SourceLglNbr.empty()) {
      documents.SetLegalNumber(FAutoCopyInfo.SourceLglNbr);
      documents.FldWrString(TpXactTblDoc::SCOPEINFO, FAutoCopyInfo.SourceScopeInfo);
    } else {
      documents.FldWrString(TpXactTblDoc::SCOPEINFO, FScopingInfo);
    }
  } else {
    documents.FldWrSerialID(TpXactTblDoc::LINKSERIALID, FLinkVoucher.view());
    documents.SetLinkStatus(FLinkStatus);
    documents.FldWrString(TpXactTblDoc::SCOPEINFO, FScopingInfo);
  }
  // 13. The auto-copy status follows the save.
  if (FIsNewDocument) {
    if (FIsAutoCopyDoc)
      UpdateLabelsWithNewAutoCopyValues();
    else
      SetAutoCopyinfo();
  } else if (!FIsAutoCopyDoc) {
    switch (documents.GetAutoCopyLinkStatus()) {
      case acNoLink: SetAutoCopyinfo(); break;
      case acLinkIsTarget: documents.SetAutoCopyLinkStatus(acLinkDamaged); break;
      case acLinkUpToDate:
        if (AutoCopyInPlay())
          documents.SetAutoCopyLinkStatus(acLinkMustCopy);
        else
          SetAutoCopyinfo();
        break;
      case acLinkPostPone:
      case acLinkMustCopy:
        if (!AutoCopyInPlay() || documents.FldRdSerialID(TpXactTblDoc::AUTOCOPYSERIALID) == kNoLinkSerialID)
          SetAutoCopyinfo();
        break;
      default: break;
    }
  }
  // 14. The family writes its header fields and posts.
}

void TpBufDocCustom::SetAutoCopyinfo() {
  TpXactTblDoc& documents = XactTblDoc();
  documents.FldWrSerialID(TpXactTblDoc::AUTOCOPYSERIALID, kNoLinkSerialID);
  documents.SetAutoCopyLinkStatus(acNoLink);
  documents.FldWrString(TpXactTblDoc::AUTOCOPYCOMPANYCODE, "");
}

// ==== Whether a save is needed, and its event =================================================

bool TpBufDocCustom::SaveDataDocNeededCust(TpBufDocCustom& previous) {
  if (FIsNewDocument) return true;
  const bool headerDiffers =
      FInputDate != previous.FInputDate || FInputTime != previous.FInputTime ||
      FLegalNumber != previous.FLegalNumber || GetLglNbrDisp() != previous.GetLglNbrDisp() ||
      FBranch != previous.FBranch || FExported != previous.FExported || FOurRef != previous.FOurRef ||
      GetOurRefDisp() != previous.GetOurRefDisp() || FYourRef != previous.FYourRef || FDocType != previous.FDocType ||
      FScopingInfo != previous.FScopingInfo || FVersionOfPosting != previous.FVersionOfPosting ||
      FCreationDate != previous.FCreationDate || FAuthorName != previous.FAuthorName ||
      FKelmOperator != previous.FKelmOperator || FLastOperator != previous.FLastOperator ||
      FRelatedXactOurRef != previous.FRelatedXactOurRef || FRelatedXactNumber != previous.FRelatedXactNumber ||
      FRelatedXactYurRef != previous.FRelatedXactYurRef || FRelatedXactDate != previous.FRelatedXactDate;
  if (headerDiffers) return true;
  const bool here = HasRecord(), there = previous.HasRecord();
  if (here != there) return true;
  return here && FldRdInteger(LINENO) != previous.FldRdInteger(LINENO);
}

std::string TpBufDocCustom::LogEventMessageHeader(std::string_view documentText, std::string_view extraText) {
  const std::string yourRef = FYourRef.empty() ? std::string() : Format(", YourRef [%s]", {FYourRef});
  std::string text = Format("%s modified, Ref [%s], Nbr [%s]%s", {documentText, GetOurRefDisp(), GetLglNbrDisp(), yourRef});
  if (!extraText.empty()) text = Format("%s, %s", {text, extraText});
  return text;
}

void TpBufDocCustom::LogDocumentUpdateEvent() {
  System().RaiseProgram(Format("LogDocumentUpdateEvent must be defined in descendant %s", {ClassType().Name()}));
}

}  // namespace kelm
