#pragma once
// TpCustomTable: the base of every table class. A class declares itself in
// code through class-level hooks (DefineTableProps, DefineField with the
// DefFld* family, DefineCalcFields, DefineIndexes); the framework turns the
// declaration into a physical table, binds each instance to a register, a
// company and the session's connection, and gives typed access to fields by
// number (a field's number is its position in the declaration; new fields
// are appended, numbers never change).
//
// Instances are made in two phases: C++ construction (cheap, nothing bound),
// then binding through Create<T>(owner), CreateCompany<T>(owner, company),
// CreateSameCompany<T>(ownerTable) or CreateOfClass(class, owner). An
// instance wraps one db::TableCursor, opened lazily (SetActive).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/custom_table_types.h"
#include "data/engine/db_value.h"
#include "data/engine/table_layout.h"
#include "data/field_declaration.h"
#include "data/record_deletion.h"
#include "data/record_write_access.h"
#include "data/table_class.h"
#include "data/table_key.h"
#include "data/table_props.h"
#include "data/table_system.h"
#include "data/table_types.h"
#include "foundation/date_value.h"
#include "foundation/format.h"
#include "foundation/times.h"

namespace pugi {
class xml_node;
}

namespace kelm {

namespace db {
class TableCursor;
struct CursorRow;
struct StructureCheckResult;
}  // namespace db

class TpTableRegister;
class TpFieldRegister;
class MultiFileWork;
class TpRestructureProgress;
class TOptionTagSet;
class TAmount;
template <db::TpDataKind>
struct FieldKindTraits;

// Where restructure hooks write their progress lines.
class TpRestructureProgress {
 public:
  TpRestructureProgress(const TableSystem& system, const TpCustomTable& table) : system_(system), table_(table) {}
  void AppendMessage(std::string_view message) const { system_.ReportRestructure(table_, message); }

 private:
  const TableSystem& system_;
  const TpCustomTable& table_;
};

class TpCustomTable : public TpTableOwner {
 public:
  static const TpTableClass& StaticClass();
  virtual const TpTableClass& ClassType() const;
  // Pending edits are posted when the instance goes, or cancelled when the
  // post is refused. A class with checks of its own calls this from its own
  // destructor: by the time the base destructor runs, they are gone.
  void PostOrCancelPending() noexcept;
  ~TpCustomTable() override;
  TpCustomTable(const TpCustomTable&) = delete;
  TpCustomTable& operator=(const TpCustomTable&) = delete;

  // ==== Creation =============================================================

  template <class T>
  static std::unique_ptr<T> Create(TpTableOwner& owner) {
    return Downcast<T>(CreateOfClass(T::StaticClass(), owner));
  }
  template <class T>
  static std::unique_ptr<T> CreateCompany(TpTableOwner& owner, const CompanyContext& company) {
    return Downcast<T>(CreateOfClass(T::StaticClass(), owner, &company));
  }
  // For the company of the owner table.
  template <class T>
  static std::unique_ptr<T> CreateSameCompany(TpCustomTable& ownerTable) {
    return Downcast<T>(CreateOfClass(T::StaticClass(), ownerTable, ownerTable.company_));
  }
  // Opened for this instance alone: the register's public instance is
  // released and no other instance of the register may be open.
  template <class T>
  static std::unique_ptr<T> CreateExclusive(TpTableOwner& owner) {
    return Downcast<T>(CreateExclusiveOfClass(T::StaticClass(), owner));
  }
  static std::unique_ptr<TpCustomTable> CreateOfClass(const TpTableClass& tableClass, TpTableOwner& owner,
                                                      const CompanyContext* company = nullptr);
  static std::unique_ptr<TpCustomTable> CreateExclusiveOfClass(const TpTableClass& tableClass, TpTableOwner& owner,
                                                               const CompanyContext* company = nullptr);
  // A new instance of the same register, owned by this table; a buffer
  // table's clone shares its temporary table.
  std::unique_ptr<TpCustomTable> CloneTable();

  // ==== Class level: public instances and names ==============================

  static TpCustomTable& PublicTableOf(const TpTableClass& tableClass, const CompanyContext* company = nullptr);
  // The public instance when its active index has fields and the key is
  // found on it; null otherwise.
  static TpCustomTable* PublicFindOf(const TpTableClass& tableClass, std::string_view key,
                                     const CompanyContext* company = nullptr);
  // The same with several key values (storage values of the index fields).
  static TpCustomTable* PublicFindAOf(const TpTableClass& tableClass, std::span<const db::DbValue> keys,
                                      const CompanyContext* company = nullptr);
  // The main description of the record of that key, else "< no such %s >".
  static std::string RecordDescriptionForOf(const TpTableClass& tableClass, std::string_view key,
                                            const CompanyContext* company = nullptr);
  // The main code of the first record of the public instance; false when it is empty.
  static bool ClassDefaultKeyValueOf(const TpTableClass& tableClass, std::string& key,
                                     const CompanyContext* company = nullptr);
  // The SQL name of a class's table for a company (the current one when none
  // is given); empty before a system exists. Not for buffer tables.
  static std::string TablePhysicalName(const TpTableClass& tableClass, const CompanyContext* company = nullptr);
  static const TpTableProps& ClassTableProps(const TpTableClass& tableClass);
  std::string BrowsingForm() const { return GetTableProps().DefaultBrowsingForm; }
  virtual std::string DefaultRecordValueToPropose() { return {}; }

  // ==== Binding ==============================================================

  TableSystem& System() const { return *system_; }
  TpTableOwner* Owner() const { return owner_; }
  TpTableRegister* TableRegister() const { return register_; }
  const TpTableProps& GetTableProps() const;
  // None for a global table; a company table raises "has no company" without one.
  virtual const CompanyContext* GetCompany() const { return nullptr; }
  virtual std::string GetCompanyCode() const { return {}; }
  bool CompanyHasOption(TKELMuserOption option) const;
  TpPublicOwnership PublicOwnership() const { return ownership_; }
  bool IsBufferClone() const { return bufferClone_; }
  bool IsBufferTable() const { return GetTableProps().Persistence == TblPrsBuffer; }
  bool IsExclusive() const { return exclusive_; }
  // The physical table as declared: scope, stored fields, indexes.
  const db::PhysicalTable& PhysicalTable() const { return physical_; }
  // The quoted, schema-qualified SQL name of the table.
  std::string SQLTableName() const;
  std::string GetDescription() const { return GetTableProps().Description; }
  std::string IDToReturnOnNumberChange() const { return GetTableProps().ObjNameSingular; }
  int OtherInstances() const;
  int OtherActiveInstances() const;
  // The working date: the owning window's when the owner chain leads to one,
  // else today's date; kept once known.
  TpDate GetWorkingDate();

  // ==== Open, close, refresh ==================================================

  void SetActive(bool active);
  bool Active() const { return cursor_ != nullptr; }
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  // Opens a closed table; refreshes an open one in browse state when marked.
  void CheckActive();
  bool CheckTableActive();
  TTableRefreshStatus RefreshStatus() const { return refreshStatus_; }
  void SetRefreshStatus(TTableRefreshStatus status) { refreshStatus_ = status; }
  // Refreshes when marked for an immediate refresh; gives the status found.
  TTableRefreshStatus BDErefresh();
  // Records in the current range; the table must open.
  int64_t GetRecordCount();
  // Empties the table when no other instance of it is open here.
  bool ZapTable(std::string& reason, bool keepSilent);
  bool ZapTable();

  // The active index ("PRIMARY", a declared name, or empty for insertion order).
  std::string GetADVIndexName() const { return indexName_; }
  void SetADVIndexName(std::string_view name);
  // Tables are ordered by named indexes only: always refused.
  void SetIndexFieldNames(std::string_view fieldNames);

  // ==== Physical check, restructure, reindex ==================================

  // The register's creation stage, checked once per register and session;
  // a missing table is created (after a question, see DataServices).
  TpTableCreateStage CheckPhysicalTableExists();
  // Compares the physical table with the declaration and brings it into
  // line, then reindexes when marked. False with `reason` when it could not
  // run, false with an empty reason when there was nothing to do.
  bool CheckStructureIndex(TStructIndexOptions options, std::string& reason, bool deleteExtraFields);
  bool GetMustReindexFile() const;
  void SetMustReindexFile(bool value);
  bool GetMustCheckPhysTblFields() const;

  // ==== Declaration ============================================================

  // Stored fields first, then calculated ones.
  int FieldCount() const { return static_cast<int>(fieldProps_.size()); }
  int StoredFieldCount() const { return storedFieldCount_; }
  int PrimaryKeyFieldCount() const { return primaryKeyFields_; }
  int MainDescFieldNo() const { return mainDescFieldNo_; }
  // The number of the field of that name (and kind, unless pdkUnknown), or -1.
  int FieldPropsIndex(std::string_view name, TpDataKind kind = db::pdkUnknown) const;
  // Raises "FieldPropsPtr: field-index %d, out of bounds)" outside the fields.
  const TpFieldProps& FieldPropsPtr(int fieldNo) const;
  // Null when the name (and kind) is unknown.
  const TpFieldProps* FieldPropsPtr(std::string_view name, TpDataKind kind) const;
  const std::vector<TpIndexDef>& IndexDefs() const { return indexDefs_; }
  // The description of the option stored in the field (of `dataSet`, or of
  // this table); failures give "<< field [%s] %s >>" and are logged.
  std::string OptionTagDescription(std::string_view fieldName, TpCustomTable* dataSet = nullptr);
  int OptionTagCardinal(std::string_view fieldName, TpCustomTable* dataSet = nullptr);
  // The primary-key field names, and the main description's when beyond them, joined by ";".
  std::string LookupDisplayFieldList() const;

  // ==== Typed field access ======================================================
  // Readers give a neutral value when the table has no current record;
  // writers write only a changed value and put the record into edit.

  std::string FldRdString(int fieldNo);
  void FldWrString(int fieldNo, std::string_view value);
  TAmount FldRdAmount(int fieldNo);
  void FldWrAmount(int fieldNo, TAmount value);
  int64_t FldRdInteger(int fieldNo);
  void FldWrInteger(int fieldNo, int64_t value);
  TpDate FldRdDate(int fieldNo);
  void FldWrDate(int fieldNo, TpDate value);
  TpTime FldRdTime(int fieldNo);
  void FldWrTime(int fieldNo, TpTime value);
  TpDateTime FldRdDateTime(int fieldNo);
  void FldWrDateTime(int fieldNo, TpDateTime value);
  TpTimeStamp FldRdTimeStamp(int fieldNo);
  void FldWrTimeStamp(int fieldNo, TpTimeStamp value);
  bool FldRdBoolean(int fieldNo);
  void FldWrBoolean(int fieldNo, bool value);
  int FldRdOptionTag(int fieldNo);
  void FldWrOptionTag(int fieldNo, int option);
  std::string FldRdSerialID(int fieldNo);
  void FldWrSerialID(int fieldNo, std::string_view value);
  std::string FldRdMemo(int fieldNo);
  void FldWrMemo(int fieldNo, std::string_view value);
  // The picture's bytes as its writer made them (an empty text: no picture).
  std::string FldRdGraphic(int fieldNo);
  void FldWrGraphic(int fieldNo, std::string_view bytes);
  // A control wrote this field: a field with the role of marking its record
  // for the other branches marks it, once per edit and never while certifying.
  void FieldWriteAfter(int fieldNo);

  // Reads that respect the field's read rights (reports and grids).
  static std::string AuthorizedFldReadString(TpCustomTable* table, int fieldNo);
  static TAmount AuthorizedFldReadAmount(TpCustomTable* table, int fieldNo);
  static TAmount RestrictedAmount();
  // The option index of an imported value; -1 and false when none matches.
  bool CheckOnOptionTagsValueWhileImport(std::string_view value, int fieldNo, int& index) const;
  // True while an accessor (or new-record defaults) is writing.
  bool GetProgrammaticChange() const { return changeDepth_ > 0; }
  // Set by grids while they paint from a copy of the record: no repairs then.
  void SetGridPaint(bool painting) { gridPaint_ = painting; }
  // While set, the typed readers read the stored fields of this row (one
  // PeekRows gave) instead of the current record's, which does not move:
  // grids paint and copy other rows so. Null: the current record again.
  // Calculated fields without a read routine then hold that row's own values,
  // as DoOnCalcFields computes them (neutral when it computes nothing).
  void SetGridPaintRow(const db::CursorRow* row);

  // ==== Navigation (the component's own) ========================================

  void First();
  void Last();
  void Next();
  void Prior();
  bool Bof() const;
  bool Eof() const;
  bool HasRecord() const;
  // Reads the current record again and forgets rows read ahead.
  void Refresh();
  // The current record's position in the range, from 0 (-1 without one):
  // carried through moves, counted once after a seek; never walked.
  int64_t RecordNumber();
  // Rows next to the current record read without moving it, nearest first
  // (`backward`: those before it), appended to `out`; the number added.
  int PeekRows(bool backward, int count, std::vector<db::CursorRow>& out);
  // The same reading on from a row a peek gave.
  int PeekRowsFrom(const db::CursorRow& from, bool backward, int count, std::vector<db::CursorRow>& out);
  int PeekEdgeRows(bool backward, int count, std::vector<db::CursorRow>& out);
  bool PeekRowById(int64_t rowId, db::CursorRow& out);
  // The current record as a row (the values being edited while editing).
  void CurrentRow(db::CursorRow& out);
  // Statements the table's cursor ran so far (for measurements and tests).
  int64_t StatementRuns() const;

  // ==== Ordering, ranges and seeks =============================================
  // A table is read through one of its named indexes. The leading fields of
  // the index may be held equal to range keys (SetOrderIndexKeys), which every
  // later seek and from-to range puts silently in front of its own keys: after
  // SetOrderIndexKey("ByFather", "A"), SeekExact({"A1"}) looks for ("A", "A1").
  // Every other ordering operation forgets the range keys. The table opens
  // when needed, and a record being edited is posted first, as with a move.

  static constexpr int kMaxRangeKeys = 10;

  // Switches to the index (an empty name: "PRIMARY" when the table has
  // primary fields) and holds it equal to the keys, on the first record of
  // the range; without keys the range is cancelled and the record kept.
  void SetOrderIndexKeys(std::string_view indexName, TpKeys keys);
  void SetOrderIndexKey(std::string_view indexName, std::string_view key);
  void SetOrderIndex(std::string_view indexName);
  void SetOrderPrimaryKeys(TpKeys keys);
  void SetOrderPrimaryKey(std::string_view key);
  // "PRIMARY" without range; a table without current record goes to its first.
  void SetOrderPrimary();
  // The order of selectors.
  virtual void SetOrderSelection();
  // Switches to the index and keeps the records from `fromKeys` to `toKeys`,
  // both inclusive (a shorter list compares only its fields); both empty:
  // no range. The two lists may differ in their last key only.
  void SetOrderIndexRange(std::string_view indexName, TpKeys fromKeys, TpKeys toKeys);
  // The same on the current index.
  void SetOrderIndexRange(TpKeys fromKeys, TpKeys toKeys);
  // The index and the range keys of another table.
  void SetSameIndexRangeAs(const TpCustomTable& table);
  int CurrentRangeKeysCount() const { return static_cast<int>(rangeKeys_.size()); }
  const std::vector<TpKey>& CurrentRangeKeys() const { return rangeKeys_; }

  // True when a record has exactly these keys (after the range keys): the
  // table is on it. The current index must have fields; otherwise the table
  // is marked for reindexing, its structure checked, and the answer is false.
  virtual bool SeekExact(TpKeys keys);
  // The first record at or after the keys (after the range keys); false, on
  // the last record, when there is none.
  virtual bool SeekNearest(TpKeys keys);
  // Keys from the first field of the index, range keys included: true without
  // moving (and without reading) when the current record has them, else an exact seek.
  bool FindKeyOptimized(TpKeys keys);
  // The record whose index text (after the range keys) shares the longest
  // beginning with the key, ignoring case; of several, the first.
  void SeekBestMatch(std::string_view key);
  // A current record (always while editing or inserting); with the flag,
  // false also when the range holds no record or only the void record.
  bool HasRecords(bool ignoreSingleVoidRecord = false);
  // No record after the current one in the range (true without a record).
  bool IsLastRecord();

  // From-to ranges on the text field that follows the range keys. The edges
  // are the codes of the first and last records between `fromKey` and every
  // code that begins with `toKey` (from "B" to "C" takes "C35"), compared
  // ignoring case; both keys empty: the range keys alone, and true. False
  // when no record lies between them (the range is then empty, and the edges
  // are the keys). A class that knows the codes of the field may give the
  // edges itself (SetRangeFromToAdjustKeys).
  bool SetRangeFromTo(std::string_view fromKey, std::string_view toKey, bool withFather, std::string& lowEdge,
                      std::string& highEdge);
  bool SetRangeFromTo(std::string_view fromKey, std::string_view toKey, bool withFather);
  // From = to = the root.
  bool SetRangeFromTo(std::string_view rootKey, bool withFather);
  bool SetRangeFromTo(std::string_view rootKey, bool withFather, std::string& lowEdge, std::string& highEdge);
  // Two texts would otherwise reach the root forms, the second as a Boolean.
  bool SetRangeFromTo(std::string_view, const char*) = delete;
  bool SetRangeFromTo(std::string_view, const char*, std::string&, std::string&) = delete;
  // Back to the range keys alone.
  void SetRangeFromToCancel();
  // The same behind a Boolean field that follows the range keys and is held
  // equal to `baseKey`.
  bool SetRangeUponBaseAndFromTo(bool baseKey, std::string_view fromKey, std::string_view toKey, bool withFather,
                                 std::string& lowEdge, std::string& highEdge);
  // Switches to the index first; from = to = the root.
  bool SetRangeUponBaseAndFromTo(std::string_view indexName, bool baseKey, std::string_view rootKey, bool withFather);
  // Dates of the date field that follows the range keys; an empty date is the
  // system's first (last) date. Both limits: the range keys alone. The answer
  // is HasRecords, or true when nothing at all restricts the table.
  bool SetRangeFromToDate(TpDate fromDate, TpDate toDate);
  void SetRangeFromToDateCancel();
  // A class hook (run on the class's prototype): true when the class computes
  // the edges of a from-to range on its codes itself, changing the keys.
  virtual bool SetRangeFromToAdjustKeys(std::string& fromKey, std::string& toKey, bool withFather,
                                        const CompanyContext* company) const {
    (void)fromKey, (void)toKey, (void)withFather, (void)company;
    return false;
  }

  // ==== Codes and descriptions ====================================================

  virtual std::string MainCodeFieldName() const;
  // Field 0 of the current record as text.
  std::string RecordMainCodeField();
  // The value finders search for.
  virtual std::string SearchMainCodeField() { return RecordMainCodeField(); }
  // The index field that follows the range keys, as text.
  std::string RecordCurrentIndexStrValue();
  // Field `indexFieldNum` (from 0) of the current index, as text.
  std::string ReturnIndexedFieldValues(int indexFieldNum);
  // The current record's values of the current index's fields (at most
  // `limit`), as seeks take them: a refresh uses them to come back here.
  std::vector<TpKey> CurrentIndexKeys(std::size_t limit);
  // The field of role frMainDescription; nothing when the table has none.
  std::string GetMainDescriptionField();
  void SetMainDescriptionField(std::string_view value);
  virtual int CodeExtraLengthToReserve() const { return 0; }
  virtual int CodeMinimumLength() const { return 0; }
  // Whether the current record has something to warn about, and what.
  virtual bool RecordHasWarning(std::string& warning) {
    (void)warning;
    return false;
  }
  virtual void CreateDefaultRecord() {}
  // Whether the current record is hidden from an operator group (empty: the
  // current operator's): selectors skip it and refuse to pick it. Tables that
  // keep such rights override it.
  virtual bool IsRecordRestricted(std::string_view operatorGroup = {}) {
    (void)operatorGroup;
    return false;
  }
  // The last text this table instance was searched by name with: the find
  // dialog offers it again.
  std::string& FindKeyStorage() { return findKeyStorage_; }

  // ==== Change of a primary code ====================================================
  // The code (field 0) of the current record changes in this table and in
  // every field of every table that relates to it: all of it or nothing. In
  // server mode one transaction; on the embedded engine one transaction per
  // database file under an intent that the next start completes after a stop.

  virtual bool TableAllowChangeOfCode() const { return true; }
  // May the code change? The base refuses when the table does not allow it,
  // and a code already used; `autocopyWarningEnabled` asks for the warning
  // about companies that copy from this one.
  virtual bool AllowChangePrimaryCodeValue(std::string_view newCode, std::string_view oldCode, std::string& whyNotMessage,
                                           bool& autocopyWarningEnabled);
  // Progress of a long run: a running count and a text; the answer is not used.
  using TRecordScanOdometerAbortWithInfo = std::function<bool(int64_t count, std::string_view info)>;
  // The outcome of a change of code: made or not, and what the operator is
  // to be told (a refusal, or the reminder about companies that copy from
  // this one); the window that asked shows it.
  struct TCodeChangeResult {
    bool Changed = false;
    std::string Warning;
    explicit operator bool() const { return Changed; }
  };
  // A failed statement is logged and undoes everything.
  TCodeChangeResult ChangePrimaryCodeValue(std::string_view newCode, bool changeTheCodeOfTheCurrentTable,
                                           const TRecordScanOdometerAbortWithInfo& userOdometerAbort = {});
  // Completes a change of code that a stop cut (the start-up's pending work).
  static void ResumeCodeChange(MultiFileWork& work);
  // Completes a deletion whose clean-up in other database files a stop cut.
  static void ResumeDeletion(MultiFileWork& work);

  // ==== Serial IDs ===================================================================

  // A field line of an XML import file or of clipboard text: "<NAME>value</NAME>",
  // or a base64 value in a CDATA section after the opening tag
  // ("<NAME> size=\"8\" <![CDATA[...]]> </NAME>"). Gives the number of the
  // field the closing tag names (-1, and no value, when the table has no such
  // field or the line is a comment beginning with ";") and its value, base64
  // decoded, any other value unescaped. A malformed base64 value raises a
  // run-time error.
  void DecodeFieldNameAndGetItsIndexAndValue(std::string_view line, int& fieldNo, std::string& value) const;

  // ==== Branch and back-office export (row_export.cpp) ===============================
  // The branch form is a list of text lines in an XML layout that another
  // branch of the company reads back (a document table adds its lines); the
  // back-office form is elements of an XML document. Fields are chosen by
  // their roles (frExportable, frExportToBackOff; frMimeEncodeAtExport
  // writes base64). Values in the branch form are escaped
  // (export_text_escaping.h). Classes choose the records and add their own
  // information through the hooks; the base hooks accept every record and add
  // nothing.

  // Told the number of records scanned so far; true stops the scan.
  using TRecordScanOdometerAbort = std::function<bool(int64_t count)>;
  using TExportList = std::vector<std::string>;
  // One call of the branch form keeps at most this many lines.
  static constexpr std::size_t kExportListMaxLines = 3000000;
  // Where a full list stopped: the primary keys of the record the next call
  // begins with.
  struct TExportBookmark {
    std::vector<TpKey> Keys;
    bool IsValid() const { return !Keys.empty(); }
  };

  // The record goes to that branch in that period (empty dates: any period).
  virtual bool IsRecordExportable(std::string_view aDestinationBranch, TpDate aFromDate, TpDate aToDate);
  virtual bool IsRecordExportableToBackOff(TpTimeStamp aModifiedSince);
  // The class's own lines after a record's fields.
  virtual void ExportBranchExtraInfo(std::string_view aDestinationBranch, TExportList& aList);
  // Lines (or, for the back office, elements of the line) for special
  // document lines: called after a "DOCTYPE" of the stock document type.
  virtual void ExportSpecialLinFields(std::string_view aLineCode, TExportList& aList, bool aCalledFromBackOffice,
                                      int64_t aLineField5, std::string_view aDocType, pugi::xml_node aLineElement);
  virtual void ExportBackOfficeExtraInfoToXML(pugi::xml_node aRecord);
  // The whole mobile export of the class; the base writes nothing.
  virtual bool ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable,
                                                    const TRecordScanOdometerAbort& aUserOdometerAbort,
                                                    bool aUseOldFormatTags);
  // Marks the current record as sent to the branch (posting is the caller's).
  virtual void StampRecordAsHasBeenExported(std::string_view aDestinationBranchCode);

  // Appends the table's exportable records to the list in the branch form,
  // in primary order. False when the odometer stopped the scan; true when the
  // table is done or when the list is full, the bookmark then holding the
  // record the next call goes on with. The list always ends with the
  // closing line of the table.
  bool ExportDataToBranch(TExportBookmark& aBookMark, std::string_view aDestinationBranch, TExportList& aList,
                          const TRecordScanOdometerAbort& aOdometer, TpDate aFromDate, TpDate aToDate);
  // Stamps and posts every record IsRecordExportable accepts; false when the
  // odometer stopped it.
  bool StampDataAsExportedToBranch(std::string_view aDestinationBranch, const TRecordScanOdometerAbort& aOdometer,
                                   TpDate aFromDate, TpDate aToDate);
  // One field line of the branch form (18 blanks, the element, the escaped
  // value); with the back-office flag, the bare value alone. Nothing for an
  // empty value (but for an option tag), a void serial ID, or a field
  // without the role.
  void ExportField(TFieldRole aRole, TExportList& aList, bool aCalledFromBackOffice,
                   std::string_view aOptionDescription, std::string_view aValue, const TpFieldProps& aField);
  // The lines of a document: in the branch layout, or as "RCDLINE" elements
  // of the record element in back-office mode. Without a line table an
  // instance of the partner table is made for the call.
  void ExportHeaderRelatedDetails(std::string_view aHeaderCode, std::string_view aDestinationBranch,
                                  bool aCalledFromBackOffice, pugi::xml_node aRecordElement, TpCustomTable* aLineTable,
                                  TExportList& aList);
  bool ExportDataToBackOffToXML(pugi::xml_node aTableElement, TpTimeStamp aModifiedSince,
                                const TRecordScanOdometerAbort& aOdometer);
  void ExportFieldToXML(pugi::xml_node aRecordElement, int aFieldNo);
  bool ExportDataMobileBackOffToXML(pugi::xml_node aTableElement, const TRecordScanOdometerAbort& aOdometer,
                                    bool aUseOldFormatTags);
  // A field's value as the branch form writes it (dates "dd-mm-yyyy",
  // time stamps "dd/mm/yyyy hh:nn:ss", an option tag's character), and an
  // option tag's description.
  std::string FieldExportText(int fieldNo, std::string* optionDescription = nullptr);

  // ==== Record editing ===========================================================

  TableState State() const;
  void Edit();
  // A new record with its defaults (DoOnNewRecord).
  void Insert();
  void Append() { Insert(); }
  // Posts in edit or insert state: duplicate keys go through DoKeyViolation,
  // a record changed by another session through DoOnLockedRecord. A table
  // whose saves carry cascades overrides it to store both in one transaction.
  virtual void Post();
  // Posts unless the table is in browse state.
  void TTablePost() { Post(); }
  void Cancel();
  // Private window messages of the apply and cancel buttons.
  bool KELMmessageHandler(int message);
  void SetLockedRecordHandler(TTableRecordLockHandler handler) { lockHandler_ = std::move(handler); }
  // The record's primary-index values joined with "."; dates as "yyyy-mm-dd",
  // empty values as "<void>".
  std::string RecordPrimaryCodes();
  // The primary codes, and ": " with the main description when there is one.
  virtual std::string RecordFriendlyDescription();
  // No record, or one void record.
  bool IsVoidTable();
  virtual bool IsVoidRecord() { return false; }

  // ==== Certification state (for the certification run) =========================

  TCertifyStatus GetTableCertifyStatus() const;
  void SetTableCertifyStatus(TCertifyStatus status);
  TCertifyOptions GetCertifyOptions() const { return GetTableProps().CertifyOptions; }
  bool IsCertifying() const { return certifying_; }
  void SetCertifying(bool certifying) { certifying_ = certifying; }

  // ==== Certification: checks and repairs of fields, records and relations ====
  // A run (the maintenance tool) sets the stage, calls BeforeCertifyTable,
  // then for each record BeforeCertifyRecord, CertifyRecord and, when that
  // answers true, AfterCertifyRecord and a move to the next record; false
  // means the record was deleted or its key rewritten and the table already
  // stands on the record the walk goes on with. Descendants add their own
  // rules by overriding the hooks and calling the base first. Findings go to
  // DataServices::ReportCertification; statuses only rise.

  virtual void BeforeCertifyTable();
  virtual void AfterCertifyTable();
  virtual bool CertifyRecord();
  // False when the record may have moved in the primary order (see above).
  virtual bool CertifyField(int fieldNo, TpFieldRegister& fieldReg);
  void BeforeCertifyRecord() { recordCertifyStatus_ = csOk; }
  void AfterCertifyRecord() { certifiedFirstRecord_ = true; }
  TCertifyStage GetCertifyStage() const;
  // Gives the previous stage.
  TCertifyStage SetCertifyStage(TCertifyStage stage);
  TCertifyStatus RecordCertifyStatus() const { return recordCertifyStatus_; }
  bool CertifiedFirstRecord() const { return certifiedFirstRecord_; }
  // Raises the record's and the register's status and reports the message.
  void CertifyError(std::string_view message, TCertifyStatus status);
  void CertifyError(std::string_view format, std::initializer_list<FormatArg> args, TCertifyStatus status);
  // An empty related field is accepted on this record.
  virtual bool AllowEmptySlaveInCertainConditions() { return false; }
  // The first character of the primary key may be other than a digit or A-Z.
  virtual bool AllowNonAlphaNumericAsFirstCharacterInPrimayIndex() const { return false; }
  // The further characters of the first primary field are checked (tables
  // whose codes are free text answer false).
  virtual bool CertifyPrimaryIndexCharacters() const { return true; }
  // An integer field outside its range is only reported (as an error), not
  // clamped: for counts whose range the data may rightly exceed.
  virtual bool CertifyIntegerRangeReportOnly(int fieldNo) const {
    (void)fieldNo;
    return false;
  }
  // A picture path stored relative to the data root ("@@" and the rest) that
  // lies in the current company's folder: true, with the path upper-cased and
  // the company folder replaced by ">>" in `modifiedImagePath` (reported as
  // corrected; the calling table stores it). False otherwise.
  bool PictureIsInCompanyFolderAndImageLinkAdjusted(std::string_view originalImagePath,
                                                    std::string& modifiedImagePath);

  // ==== As owner ======================================================================

  TableSystem& OwnerTableSystem() override { return *system_; }
  TpCustomTable* OwnerAsTable() override { return this; }
  TpDate OwnerWorkingDate() override { return GetWorkingDate(); }

  // The table's name in storage (a buffer table's own unique name).
  std::string PhysicalBaseName() const { return physical_.baseName; }

  // ==== Deletion, change notifications and cloning =================================
  // A deletion with the clean-up of the records that refer to it, and the
  // emptying of a whole scope, are each one database transaction. The
  // deletion event ("RcdDel") is written once the deletion is committed.

  // Deletes the current record (DoBeforeDelete, the deletion, DoAfterDelete).
  void Delete();
  // The same without the deletion event.
  void DeleteWithoutLog();
  // Refuses (false, with the reasons in `whyNot`) when another record still
  // refers to the current one; otherwise clears or deletes the referring
  // records as their relations declare, then deletes the record, all of it
  // or nothing.
  virtual bool DeleteRecordAndCleanupRelations(TDeleteParams* whyNot = nullptr,
                                               TCheckRelationProgress* progress = nullptr);
  // Whether the current record may be deleted, or get a sub-item (tree
  // tables); the answer is also in `params`.
  bool CheckMayDelete(TDeleteParams& params, TCheckRelationProgress* progress = nullptr);
  bool CheckMayCreateSubChild(TDeleteParams& params, TCheckRelationProgress* progress = nullptr);
  // Empties the scope: the records of the range keys in force (every record
  // without) when scanning, the whole table by statement or zap. False when
  // the way asked for failed; nothing is then deleted.
  bool DeleteAllRecordsInScope(TDeletionType deletionType);
  // Every other open instance of the register must refresh at once.
  void StampAllRelatedInstancesAsNeedRefresh();
  // Handlers around each deletion (forms); a table with one is emptied record by record.
  using TDeleteHandler = std::function<void(TpCustomTable& table)>;
  void SetBeforeDeleteHandler(TDeleteHandler handler) { beforeDeleteHandler_ = std::move(handler); }
  void SetAfterDeleteHandler(TDeleteHandler handler) { afterDeleteHandler_ = std::move(handler); }

  // The primary codes joined with ".".
  virtual std::string RecordFriendlyCode();

  // Copies the current record into `destination` (same class, another
  // company) under the keys: overwrites when asked, else only a directory
  // tree's own fields of an existing record change. The copy and the related
  // records of CreateRelatedRecordsInOtherTables are one transaction.
  void CloneRecordIntoaDestinationCompany(TpKeys keys, const TAcrtObjectOpts& options, bool overwrite,
                                          TpCustomTable& destination);
  // Clones with overwrite when CertifyRecordForAutoCopy agrees; false, and
  // the destination untouched, otherwise.
  bool TryToCloneRecordIntoCompanyDestinationTable(TpKeys keys, const TAcrtObjectOpts& options, std::string& info,
                                                   TpCustomTable& destination);
  virtual bool CertifyRecordForAutoCopy(const CompanyContext* company, const TAcrtObjectOpts& options,
                                        std::string& info) {
    (void)company, (void)options, (void)info;
    return true;
  }
  virtual void AdjustSomeFieldsAfterRecordCloning(const TAcrtObjectOpts& options) { (void)options; }
  virtual void CreateRelatedRecordsInOtherTables(const CompanyContext* company, const TAcrtObjectOpts& options) {
    (void)company, (void)options;
  }
  // Record-level write rights of a group (tables that keep them override both).
  virtual void WriteGrpWriteAccess(std::string_view groupCode, TWriteRecordAccessRight access) {
    (void)groupCode, (void)access;
  }
  virtual TWriteRecordAccessRight ReadGrpWriteAccess(std::string_view groupCode) {
    (void)groupCode;
    return rwaFullAccess;
  }

 protected:
  // The dataset events around a deletion; a descendant calls the base.
  virtual void DoBeforeDelete();
  virtual void DoAfterDelete();
  // The record's own objection to its deletion, asked before the tables that
  // refer to it are searched (a tree father with children objects).
  virtual bool MayDeleteCurrentRecord(std::string& reason) {
    (void)reason;
    return true;
  }
  // Asks MayDeleteCurrentRecord; a refusal fills `params`.
  bool OwnDeleteCheck(TDeleteParams& params);
  // An existing record of a directory tree that is not overwritten by a
  // clone takes the source's tree fields (leader, father, has-children); a
  // table with more such fields adds them.
  virtual void CopyTreeFieldsOnClone(TpCustomTable& source);

 private:
  // Deletion events wait for the end of the outermost deleting transaction.
  struct DeleteEventHold;
  void WriteDeleteEvent();
  bool DeleteScopeByScanning();
  bool DeleteScopeBySql();

  bool delEventLogInhibit_ = false;
  int deleteEventHolds_ = 0;
  std::vector<std::string> heldDeleteEvents_;
  TDeleteHandler beforeDeleteHandler_;
  TDeleteHandler afterDeleteHandler_;

 protected:
  TpCustomTable();

  // ==== Class hooks (run on the class's prototype; they must not depend on
  // instance state beyond their arguments) ========================================

  // The base sets the defaults; a descendant calls it first.
  virtual void DefineTableProps(TpTableProps& props) const;
  virtual void TablePropsCheck(TpTableProps& props) const;
  // One DefFld* call for each field number; nothing past the last field.
  virtual void DefineField(int fieldNo, const CompanyContext* company) = 0;
  virtual void SessionInitBeforeLogin(TpTableRegister& reg) const { (void)reg; }
  virtual void SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const {
    (void)reg, (void)currentOperAccessCompany;
  }
  virtual bool CheckCurrentDateAndLastXactionDate(TpTableRegister& reg) const {
    (void)reg;
    return true;
  }
  // Transaction tables refuse auto-increment fields.
  virtual bool IsTransactionTable() const { return false; }

  // ==== Instance hooks =================================================================

  virtual void DefineCalcFields() {}
  // Fills the calculated fields that have no read routine from the record
  // being read (typed readers and writers as usual). Runs for each row a
  // grid paints or copies beside the current record; the current record's
  // own values are the ones the program left in them.
  virtual void DoOnCalcFields() {}
  // A descendant calls the base first.
  virtual void DefineIndexes() {}
  // Records of a newly created table.
  virtual void NewTableInitialValues() {}
  virtual void DoAfterReindex() {}
  // The first opening after the structure was checked.
  virtual void DoOnFirstActivate() {}
  virtual void DoBeforeRestructure(const TpRestructureProgress& progress) { (void)progress; }
  virtual void DoAfterRestructure(const TpRestructureProgress& progress) { (void)progress; }
  virtual void StampRecordAsExportableToOtherBranches() {}
  // A post met a duplicate key: set tryAgain (after changing the key) or keepQuiet.
  virtual void DoKeyViolation(bool& tryAgain, bool& keepQuiet) { (void)tryAgain, (void)keepQuiet; }
  // Retries within NetLockTimeOut; false when the wait is over.
  virtual bool DoOnLockedRecord(std::string_view operatorInfo, std::string_view description, bool& retry,
                                std::string_view objectName);
  virtual void AfterInsertPost() {}
  // New-record defaults of every stored field, then value procedures; a
  // descendant calls the base first.
  virtual void DoOnNewRecord();
  virtual bool IsTreeFather() { return false; }

  // ==== Tree tables (codes in a tree, each record naming its father) ================

  // The kind of tree, none for an ordinary table.
  virtual TTreeType TreeType() const { return TreeTypeNone; }
  // Of the current record.
  virtual bool TreeRecordHasFather() { return false; }
  virtual bool TreeRecordHasChildren() { return false; }
  // Ranges the tree under the root and rebuilds its leaders (on the public instance).
  virtual void RebuildTreeLeaders(std::string_view rootCode) { (void)rootCode; }

  // ==== Tree tables and closing dates: editing hooks ================================
  // Called by Edit before a browsed record goes into edit, and by Post before
  // an edited or new record is written (a throw leaves the record unposted).
  virtual void DoBeforeEdit() {}
  virtual void DoBeforePost() {}

  // After a change of primary code, inside its transaction.
  virtual void AfterChangePrimaryCodeValue(std::string_view oldCode, std::string_view newCode) {
    (void)oldCode, (void)newCode;
  }

  // ==== The field-definition family (inside DefineField) ================================

  TpFieldSpecs& DefFldString(std::string_view name, int width, TFieldRoles roles = {}, TpFieldValueProc valueProc = {},
                             TpFieldReadAccessFn readAccess = {});
  TpFieldSpecs& DefFldStrRelated(std::string_view name, const TpTableClass& master, TFieldRoles roles = {},
                                 TRelationOptions options = {}, TOnRelationFailed onFailed = rfReportFailure,
                                 TpFieldValueProc valueProc = {});
  TpFieldSpecs& DefFldStrRelatedDyn(std::string_view name, std::vector<TRuntimeRelationDefinition> relations,
                                    TFieldRoles roles, TpFieldValueProc valueProc,
                                    TpRuntimeRelationConditionFunction masterClassFn);
  TpFieldSpecs& DefFldAmount(std::string_view name, int decimals, TFieldAmountRangeInternal range = fariPosZero,
                             TFieldRoles roles = {}, TpFieldValueProc valueProc = {},
                             TpAmountDecimalsProc decimalsProc = {});
  // An explicit range (kind fariInRange).
  TpFieldSpecs& DefFldAmount(std::string_view name, int decimals, bool hasMin, TAmount min, bool hasMax, TAmount max,
                             TFieldRoles roles = {}, TpFieldValueProc valueProc = {},
                             TpAmountDecimalsProc decimalsProc = {});
  TpFieldSpecs& DefFldCurRate(std::string_view name, TpFieldValueProc valueProc = {});
  TpFieldSpecs& DefFldInt16(std::string_view name);
  TpFieldSpecs& DefFldInt16(std::string_view name, int64_t max, TFieldRoles roles = {}, TpFieldValueProc valueProc = {});
  TpFieldSpecs& DefFldInt16(std::string_view name, int64_t min, int64_t max, TFieldRoles roles = {},
                            TpFieldValueProc valueProc = {});
  TpFieldSpecs& DefFldInt32(std::string_view name);
  TpFieldSpecs& DefFldInt32(std::string_view name, int64_t min, int64_t max, TFieldRoles roles = {},
                            TpFieldValueProc valueProc = {});
  TpFieldSpecs& DefFldAutoInc(std::string_view name);
  TpFieldSpecs& DefFldBoolean(std::string_view name, TFieldRoles roles = {}, TpFieldValueProc valueProc = {});
  TpFieldSpecs& DefFldOptionTag(std::string_view name, std::string_view chars, std::vector<std::string> descriptions,
                                TFieldRoles roles = {}, TpFieldValueProc valueProc = {},
                                TpOptionTagEnabledFn enabledFn = {});
  TpFieldSpecs& DefFldOptionTag(std::string_view name, const TOptionTagSet& tags, TFieldRoles roles = {},
                                TpFieldValueProc valueProc = {}, TpOptionTagEnabledFn enabledFn = {});
  TpFieldSpecs& DefFldSerialID(std::string_view name, TFieldRoles roles = {}, TpFieldValueProc valueProc = {});
  TpFieldSpecs& DefFldSerialIDrel(std::string_view name, const TpTableClass& master, TFieldRoles roles = {},
                                  TRelationOptions options = {}, TOnRelationFailed onFailed = rfReportFailure);
  // Void allowance with both limits (0: none).
  TpFieldSpecs& DefFldDate(std::string_view name, bool voidAllowed, TpDate min, TpDate max, TFieldRoles roles = {},
                           TpFieldValueProc valueProc = {});
  // No minimum; the maximum is today's date at declaration.
  TpFieldSpecs& DefFldDate(std::string_view name, bool voidAllowed);
  // Void not allowed; the maximum is today's date at declaration.
  TpFieldSpecs& DefFldDate(std::string_view name);
  TpFieldSpecs& DefFldTime(std::string_view name, TTimeType type, TpFieldValueProc valueProc = {},
                           TFieldRoles roles = {});
  TpFieldSpecs& DefFldDateTime(std::string_view name);
  TpFieldSpecs& DefFldTimeStamp(std::string_view name, TFieldRoles roles = {}, TpFieldValueProc valueProc = {});
  TpFieldSpecs& DefFldMemo(std::string_view name, TFieldRoles roles = {}, TpFieldValueProc valueProc = {});
  TpFieldSpecs& DefFldGraphic(std::string_view name);

  // ==== Calculated fields (inside DefineCalcFields); each gives its field number ==========

  int NewCalcFieldAmount(std::string_view name, int decimals, TpAmountDecimalsProc decimalsProc = {});
  int DefCalcFieldAmount(std::string_view name, int decimals, TpCalcAmountReadProc read,
                         TpFieldReadAccessFn readAccess = {}, TpAmountDecimalsProc decimalsProc = {},
                         TFieldRoles roles = {});
  int DefCalcFieldString(std::string_view name, int width, TpCalcStringReadProc read, TFieldRoles roles = {},
                         TpFieldReadAccessFn readAccess = {});
  int NewCalcFieldString(std::string_view name, int width, TFieldRoles roles = {});
  int NewCalcFieldDate(std::string_view name);

  // ==== Indexes (inside DefineIndexes) =========================================================

  void DefineIndexSecondary(std::string_view indexName, std::string_view fieldList, TIndexOptions options = {});
  void DefineIndex(std::string_view fieldList, std::string_view indexName, TIndexOptions options);

  // The cursor of an open table (opened on demand), for descendants and tools.
  db::TableCursor& Cursor();

 private:
  std::string findKeyStorage_;

  friend class TableSystem;
  friend class TpTableRegister;
  friend class TpTableClass;
  friend class TpCompanyTable;

  template <class T>
  static std::unique_ptr<T> Downcast(std::unique_ptr<TpCustomTable> table) {
    return std::unique_ptr<T>(static_cast<T*>(table.release()));
  }

  // ---- Deletion with its clean-up in other database files (record_deletion.cpp)
  void RunDeletion(MultiFileWork& work, TDeleteParams& params, TCheckRelationProgress* progress);

  // ---- Change of a primary code (primary_code_change.cpp)
  void RunCodeChange(MultiFileWork& work, const TRecordScanOdometerAbortWithInfo& odometer);

  // ---- Lifecycle (table_lifecycle.cpp)
  void Bind(TpTableOwner& owner, const CompanyContext* company, const TpCustomTable* cloneOf);
  void UpdateTableNameRegister();
  void LeaveRegister();
  [[noreturn]] void RaiseProgram(const std::string& message) const;
  void RaiseIfUnbound(const char* operation) const;

  // ---- Declaration (table_declaration.cpp)
  TpFieldSpecs& DefineFieldSpec(std::string_view name, TpDataKind kind);
  // Runs DefineField for 0, 1, 2 ... into `out` (the register's loop).
  static void RunFieldLoop(TpCustomTable& on, const TpTableClass& tableClass, const CompanyContext* company,
                           const std::function<void(TpFieldSpecs&, int)>& perField);
  static void CheckValidity(const TpFieldSpecs& specs, const std::string& className);
  static TpFieldProps PropsFromSpecs(const TpFieldSpecs& specs);
  void GetFieldsSpecifications();
  void GenerateFields();
  void BuildIndexDefs();
  void BuildPhysicalTable();
  int AppendCalcField(TpFieldSpecs& specs);

  // ---- Field access (field_access.cpp): one read and one write path; what
  // each kind does differently is in its traits (field_kind_traits.h).
  template <db::TpDataKind>
  friend struct FieldKindTraits;
  template <db::TpDataKind kKind>
  typename FieldKindTraits<kKind>::Value ReadField(int fieldNo);
  template <db::TpDataKind kKind>
  void WriteField(int fieldNo, typename FieldKindTraits<kKind>::Arg value);
  const TpFieldProps& CheckKind(int fieldNo, TpDataKind expected, bool writing) const;
  const db::DbValue* ReadableValue(int fieldNo, const TpFieldProps& props);
  bool WritableStored();
  void WriteStored(int fieldNo, db::DbValue value);
  void AfterFieldWrite(const TpFieldProps& props);
  template <class Writer>
  void Repair(Writer&& write);
  int AmountDecimals(int fieldNo, const TpFieldProps& props);
  db::DbValue& CalcValue(int fieldNo);
  // The stored value as text whatever the field's kind (empty when not readable).
  std::string StoredText(int fieldNo);
  [[noreturn]] void RaiseKind(const TpFieldProps& props, const std::string& message) const;

  // ---- Ordering (table_ordering.cpp) and change of code (primary_code_change.cpp)
  db::TableCursor& BrowseCursor();
  const TpIndexDef* FindIndexDef(std::string_view name) const;
  void ApplyOrderKeys(std::string_view indexName, std::vector<TpKey> rangeKeys, std::vector<TpKey> heldKeys);
  int IndexFieldCount() const;
  void CheckSeekKeyCount(std::size_t count, const char* operation) const;
  // Whether the current record has the keys on the index fields from `position` on.
  bool CurrentRecordHas(TpKeys keys, std::size_t position);
  // Seeks keys that start at index field `position`: those the cursor holds
  // equal are compared here, the rest go to the cursor.
  bool SeekFrom(TpKeys keys, std::size_t position, bool exact);
  bool NoIndexFieldsForSeek();
  void BackToRangeKeys();
  bool RangeFromTo(const bool* baseKey, std::string fromKey, std::string toKey, bool withFather, std::string& lowEdge,
                   std::string& highEdge);
  // A field's value as text: dates "yyyy-mm-dd", empty for the empty date.
  std::string FieldKeyText(int fieldNo);
  std::string CurrentKeyFieldText(int fieldNo);

  // ---- Editing and structure (record_editing.cpp, table_lifecycle.cpp)
  void OpenCursor();
  void CloseCursor();
  void StateChanged();
  void PostWithLockRetry();
  void FillNewFields(const db::StructureCheckResult& found);
  void ApplyIndexName();

  // ---- State
  TableSystem* system_ = nullptr;
  TpTableOwner* owner_ = nullptr;
  TpTableRegister* register_ = nullptr;
  const CompanyContext* company_ = nullptr;
  TpPublicOwnership ownership_ = tpoOwnedByPrivate;
  bool bufferClone_ = false;
  bool exclusive_ = false;

  db::PhysicalTable physical_;
  std::unique_ptr<db::TableCursor> cursor_;
  std::string indexName_;
  std::vector<TpKey> rangeKeys_;  // held equal on the leading index fields; seeks take them in front
  std::vector<TpKey> heldKeys_;   // held equal after them by a from-to range; not given to seeks
  std::vector<db::DbValue> seekKeys_;  // reused for the keys handed to the cursor

  TpFieldSpecs* declaring_ = nullptr;  // the field being declared
  std::vector<TpFieldProps> fieldProps_;
  std::vector<db::DbValue> calcValues_;  // calculated fields, by number - StoredFieldCount()
  std::vector<TpIndexDef> indexDefs_;
  int storedFieldCount_ = 0;
  int primaryKeyFields_ = 0;
  int mainDescFieldNo_ = -1;

  TTableRefreshStatus refreshStatus_ = trsRefreshNotNeeded;
  TpDate workingDate_ = 0;
  int changeDepth_ = 0;
  bool repairing_ = false;
  bool gridPaint_ = false;
  // The current record's calculated values, kept while a grid's row holds its own.
  std::vector<db::DbValue> currentCalcValues_;
  bool calcValuesOfPaintRow_ = false;
  const db::CursorRow* paintRow_ = nullptr;
  bool suppressRangeReport_ = false;
  bool exportStamped_ = false;
  bool certifying_ = false;
  bool insideStructureCheck_ = false;
  // ---- Certification (certification.cpp)
  TCertifyStatus recordCertifyStatus_ = csOk;
  bool certifiedFirstRecord_ = false;
  bool CertifyString(int fieldNo, const TpFieldProps& props);
  bool PostCorrection(int fieldNo, const std::vector<TpKey>* keysBefore);
  void CertifyAmount(int fieldNo, const TpFieldProps& props);
  void CertifyInteger(int fieldNo, const TpFieldProps& props);
  void CertifyOptionTag(int fieldNo, const TpFieldProps& props);
  void CertifySerialID(int fieldNo, const TpFieldProps& props);
  void CertifyDate(int fieldNo, const TpFieldProps& props);
  void CertifyTime(int fieldNo, const TpFieldProps& props);
  void CertifyTimeStamp(int fieldNo, const TpFieldProps& props);
  // The relation of a related field to its master; false when the record was deleted.
  bool CertifyRelation(int fieldNo, TpFieldRegister& fieldReg);
  bool CertifyEmptySlave(int fieldNo, TpFieldRegister& fieldReg, const std::string& emptyDescription);
  bool CertifyDeleteRecord(TpFieldRegister& fieldReg, const std::string& description, std::string_view reason);
  void CertifyRelationFailed(TpFieldRegister& fieldReg, const std::string& description);
  void CertifyWriteKeyText(int fieldNo, std::string_view value);
  bool needInitialValues_ = false;
  int64_t lockRetryStart_ = -1;  // steady-clock ms, -1: no lock wait under way
  TTableRecordLockHandler lockHandler_;
};

}  // namespace kelm
