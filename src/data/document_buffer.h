#pragma once
// TpBufDocCustom: the buffer a business document is edited in. An entry
// form, a wizard or a generating module never writes the document and line
// tables directly: it fills this private buffer, whose records are the
// document's lines and whose members hold the header, and saves it in one
// database transaction. The base numbers the lines, prepares a new document
// with provisional numbers, loads a posted one, follows changes of date and
// scope with their effect on the numbers, saves (document_save.cpp) and
// serves the importers of documents from branch files (xact_import.cpp).
// Each family derives its buffer from it, adds its line and header fields
// and overrides the hooks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/company_table.h"
#include "data/document_type_caller.h"
#include "data/xact_types.h"
#include "foundation/date_value.h"

namespace kelm {

class TpXactTblDoc;
class TXactNbrsChangedReceiver;
class TpXactTblLin;
enum TJrlModule : uint8_t;

// The class of a family's document table.
using TpXactTblDocClass = const TpTableClass*;

class TpBufDocCustom : public TpCompanyTable {
  KELM_ABSTRACT_TABLE_CLASS(TpBufDocCustom, TpCompanyTable)

 public:
  enum : int { LINENO, kBufDocFieldCount };

  // ---- The header (plain members, as the families and importers use them)
  TSerialID FSerialID{kNoLinkSerialID};
  TOurRef FOurRef;
  TLegalNumber FLegalNumber;
  std::string FYourRef;
  std::string FBranch;
  uint32_t FDocType = 0;
  TpDate FInputDate = 0;
  int32_t FInputTime = 0;  // seconds since midnight
  TpDate FInputDatePreEdit = 0;
  std::string FScopingInfo, FPreviousScopingInfo;
  TSerialID FLinkVoucher{kNoLinkSerialID};
  TLinkStatus FLinkStatus = lsNoLink;
  int FVersionOfPosting = 4;
  TpDate FCreationDate = 0;
  std::string FKelmOperator;
  std::string FLastOperator;
  TpTimeStamp FLastEditDate = 0, FLastEditImportDate = 0;
  std::string FAuthorName;
  bool FExported = false;
  std::string FRelatedXactOurRef, FRelatedXactNumber, FRelatedXactYurRef;
  TpDate FRelatedXactDate = 0;
  TOurRef FPrevOurRefDisp;
  TLegalNumber FPrevLglNbrDisp;
  TAutoCopyTrgtInfo FAutoCopyInfo;

  // ---- Flags
  bool FIsAutoCopyDoc = false;
  bool FIsRepostingDoc = false;
  bool FIsImportedXaction = false;
  bool FUpdateVchLglNum = false;
  bool FLegalNumberHasChanged = false;
  bool FWarnAboutScopeInfochange = true;
  bool FNotifyUserOfDocPropsChange = true;
  bool FSeriadIdAssignedByBrchImp = false;
  bool FLglNbrWaskeptEmpty = false;
  bool FActivateDeleteEvent = true;
  bool FMultiLeadingCharNotInvolved = false;
  bool FErrorsFoundWhileImport = false;
  bool FLineNoToBeInsertedManually = false;

  // Given by an importer: the errors of the documents it reads.
  std::vector<std::string>* FImpErrorList = nullptr;
  // Called for each line by PrepareForReEditing.
  std::function<void(TpBufDocCustom&)> FOnPrepareForEditing;

  // ---- The family's document class
  // Reading it before it is set, or setting a second class, is a programming error.
  TpXactTblDocClass XactTableClass() const;
  void SetXactTableClass(TpXactTblDocClass tableClass);
  bool LglNumberApplies() const { return FLglNumberApplies; }

  bool IsNewDocument() const { return FIsNewDocument; }
  // Only a prepared buffer may be told it holds a new or an existing document.
  void SetIsNewDocument(bool value);
  bool IsPrepared() const { return FIsPrepared; }

  // ---- Where the questions and the numbers-changed notices go
  // The scope question ("update legal number?"); without one the operator is
  // asked through the data services.
  using TScopeQuestion = std::function<bool(std::string_view question)>;
  void SetScopeQuestion(TScopeQuestion question) { FScopeQuestion = std::move(question); }
  // The entry form told of new numbers when the date changes.
  void SetNumbersReceiver(TXactNbrsChangedReceiver* receiver) { FNumbersReceiver = receiver; }

  // ---- Preparing and loading
  // A new document with provisional numbers; an empty buffer gets one blank line.
  virtual void PrepareForNew(bool emptyBuffer, std::string_view previousSerialID, int32_t inputTime, TpDate inputDate);
  // A new document of a generating module (no blank line).
  void PrepareForNewGenerated(int32_t inputTime, std::string_view scopingInfo, TJrlModule generatingModule,
                              std::string_view previousSerialID, std::string_view yourRef, std::string_view ourRef,
                              TpDate inputDate);
  // Loads the posted document; false (and an error-log entry) when it is missing.
  bool LoadFromXactTable(std::string_view serialID, bool reverse, const CompanyContext& company);
  bool ReloadGeneratedHeader(std::string_view serialID, std::string_view yourRef, TpDate inputDate);
  void PrepareForReEditing();

  // ---- Date, time and scope
  void SetInputDate(TpDate date);
  void SetSilentInputDate(TpDate date) { FInputDate = date; }
  void SetInputTime(int32_t time) { FInputTime = time; }
  virtual void SetScopingInfo();
  void SetNewLegalNumber();

  // ---- Numbers as shown
  std::string GetOurRefDisp();
  std::string GetLglNbrDisp();
  virtual std::string DeployAccountingLabel(std::string_view label, bool posting);

  // ---- Lines
  virtual void InsertLine();
  virtual void MoveLineUp();
  virtual void MoveLineDown();
  void MoveLine(int distance);
  // Numbers the lines 1, 2, 3 ... in order; the line numbered `lineNumber`
  // tells its new number back.
  void RenumberLines(int& lineNumber);
  bool HasVoidRecord();
  // A print-stop "~" may not open or close an item description.
  bool CheckForTildeCharAbnormalPosition(std::string& message);

  // ---- The document and line tables of the company, while loading or saving
  void XactTablesCreate(const CompanyContext& company);
  void XactTablesFree();
  TpXactTblDoc& XactTblDoc();
  TpXactTblLin& XactTblLin();

  // ---- Saving (document_save.cpp)
  // The whole save, one transaction: header, numbers, lines, the family's
  // postings. Nothing stays of a save that fails, and the buffer keeps the
  // numbers it had; events are written after the commit.
  void SaveAndPost(bool logging);
  // True when the document must be saved: new, or its header or lines differ from `previous`.
  bool SaveDataDocNeededCust(TpBufDocCustom& previous);
  // "<document> modified, Ref [..], Nbr [..], YourRef [..], <extra>".
  std::string LogEventMessageHeader(std::string_view documentText, std::string_view extraText);

  // ---- Importing (xact_import.cpp)
  // One header value of an imported document, by its field index in the file.
  void LoadCommonDocValuesWhileImporting(int fieldIndex, std::string_view value);
  // Whether an imported document may be written over the company's copy.
  // `action` says what the company does; ivNoViolation with false: the file
  // brings nothing newer than what was imported before.
  bool VerifyIfImportedXactionCouldBePosted(std::string_view serialID, TpXactTblDoc& documents,
                                            TOnImportViolationDo& action, bool& newDocument,
                                            std::vector<std::string>& errors, TXationTypeCaller caller);
  virtual void CertifyXaction();
  void PostToListOfImportErrors(std::string_view format, std::initializer_list<std::string_view> args);
  // One document of a branch file: the header values by field index, the
  // lines filled by `fillLines`; checked, then written in one transaction or
  // not at all. True when it was written.
  bool ImportXactDocument(std::string_view serialID, const std::vector<std::pair<int, std::string>>& headerValues,
                          const std::function<void(TpBufDocCustom&)>& fillLines, TXationTypeCaller caller,
                          TOnImportViolationDo& action);

  // ---- Family hooks, in the order of their slots
  virtual void LogDocumentUpdateEvent();
  virtual bool AutoCopyInPlay() { return false; }
  virtual void SetAutoCopyinfo();
  virtual int GetXactDocSubType() { return 0; }
  // Names the kind of legal number in the scope question.
  virtual std::string InfoOnParametersChange() { return {}; }
  virtual void UpdateLinksToThisLine() {}
  virtual void UpdateLabelsWithNewAutoCopyValues() {}
  virtual bool UseDocValueFromRelatedXaction() { return false; }
  virtual void LoadDataFromBuffer(TpBufDocCustom& previous) { (void)previous; }
  virtual void LoadDataDocument(bool reverse);
  virtual void SaveDataDocument();
  virtual void PostDataDocument(bool saveNeeded) { (void)saveNeeded; }
  virtual bool SaveDataDocNeeded() { return true; }
  virtual bool PostDataDocNeeded() { return true; }

 protected:
  TpBufDocCustom() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DoOnNewRecord() override;
  void DoBeforeDelete() override;
  void DoAfterDelete() override;

  // The journal module that generated the document (vouchers); 0 elsewhere.
  virtual TJrlModule GeneratingModule() const;
  // Vouchers of the closing, opening and depreciation modules take their numbers in branch "00".
  virtual bool NumbersInMainBranch() const { return false; }
  // A saved document takes a new legal number when its scope changed
  // (vouchers of other modules, stock documents).
  virtual bool LegalNumberFollowsScopeOnSave() const { return false; }
  // The last step inside the save's transaction, after the family's
  // postings: a check of the whole document; a failure undoes the save.
  virtual void DoBeforeSaveCommit() {}

  // The legal number of a new document taken again with its scope.
  void AskOrTakeNewLegalNumber();
  // An event written once the save is committed.
  void LogEventAfterSave(std::string code, std::string text);

  bool FIsNewDocument = false;
  bool FIsPrepared = false;
  bool FLglNumberApplies = false;
  bool FInBeforeInsertPhase = false;
  int FLineNoToInsert = 0;
  int FLineNoToDelete = 0;
  TpXactTblDocClass FXactTableClass = nullptr;
  std::unique_ptr<TpXactTblDoc> FXactTblDoc;
  std::unique_ptr<TpXactTblLin> FXactTblLin;
  // The row version of the header as loaded (-1: none): a save over a
  // header changed or deleted since is refused.
  int64_t FLoadedRowVersion = -1;

 private:
  struct SavedHeader;
  SavedHeader KeepHeader() const;
  void RestoreHeader(const SavedHeader& saved);
  void LoadHeaderFromTable(TpXactTblDoc& documents);
  bool FileIsNewerThanLastImport(TpXactTblDoc& documents) const;
  // The row version of a table's current record.
  static int64_t RowVersionOf(TpCustomTable& table);

  TScopeQuestion FScopeQuestion;
  TXactNbrsChangedReceiver* FNumbersReceiver = nullptr;
  struct PendingEvent {
    std::string Code, Text;
  };
  std::vector<PendingEvent>* FPendingEvents = nullptr;
};

}  // namespace kelm
