#pragma once
// TpXactTblDoc: the header of a business document. Every family (vouchers,
// stock and commercial documents, payslips, fixed-asset documents ...)
// derives its header table from it and gets the common fields (serial ID,
// our and your references, legal number, date, branch, operators, voucher
// and auto-copy links, branch export flags), their indexes and orders. A
// family names its document types through the type hooks; the hooks a
// family must give raise a programming error until it does.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/document_code_sets.h"
#include "data/engine/db_value.h"
#include "data/xact_custom_table.h"

namespace kelm {

class TpXactTblDoc : public TpXactCustomTable {
  KELM_ABSTRACT_TABLE_CLASS(TpXactTblDoc, TpXactCustomTable)

 public:
  enum : int {
    SERIALID, OURREF, YURREF, LEGALNBR, INPUTDATE, PREOPENING, BRANCH, OPERATOR, EXPORTNEEDED,
    LASTEDITIMPORTDATE, LINKSERIALID, LINKVALID, DOCTYPE, LINKSTATUS, LASTOPERATOR, EDITDATE,
    AUTOCOPYCOMPANYCODE, AUTOCOPYSERIALID, AUTOCOPYLINKSTATUS, SCOPEINFO, VERSIONOFPOSTING, CREATIONDATE,
    EXTRAFIELD, IMPORTMODEL, INPUTTIME, kXactDocFieldCount
  };
  // The posting rules new documents are posted with.
  static constexpr int kCurrentVersionOfPosting = 4;

  // ---- The current record
  TOurRef GetOurRef() { return FldRdString(OURREF); }
  void SetOurRef(std::string_view value) { FldWrString(OURREF, value); }
  TLegalNumber GetLegalNumber() { return FldRdString(LEGALNBR); }
  void SetLegalNumber(std::string_view value);
  // Your references are upper case.
  std::string GetYourRef();
  void SetYourRef(std::string_view value);
  TLinkStatus GetLinkStatus() { return static_cast<TLinkStatus>(FldRdOptionTag(LINKSTATUS)); }
  void SetLinkStatus(TLinkStatus value) { FldWrOptionTag(LINKSTATUS, value); }
  TAutoCopyLinkStatus GetAutoCopyLinkStatus() {
    return static_cast<TAutoCopyLinkStatus>(FldRdOptionTag(AUTOCOPYLINKSTATUS));
  }
  void SetAutoCopyLinkStatus(TAutoCopyLinkStatus value) { FldWrOptionTag(AUTOCOPYLINKSTATUS, value); }
  // One flag per branch rank: a shorter value reads padded with "T", a
  // longer one is cut, so every branch has its flag.
  std::string GetExportNeeded();
  void SetExportNeeded(std::string_view value);
  std::string GetSerialID() { return FldRdSerialID(SERIALID); }
  TpDate GetInputDate() { return FldRdDate(INPUTDATE); }
  void SetPreOpenField(bool value) { FldWrBoolean(PREOPENING, value); }
  // The current operator creates the document.
  void CurrentOperatorSignature();
  // A voucher stands behind the document: not the pending marker, not damaged.
  bool IsVoucherLinkValid();
  // The line table of the same company.
  TpCustomTable& GetPublicLinTable() { return GetPublicPartnerTable(); }
  // "<type caption> <our reference>".
  std::string RecordFriendlyCode() override;

  // ---- Family hooks
  virtual bool CheckForScopingInfo() { return true; }
  // "<singular name> <our reference>" (the table's own description is GetDescription).
  virtual std::string GetDocDescription();
  virtual void SetCertifyOrder() { SetOrderIndex("DocTypeInputDate"); }
  virtual bool CertifyLinkStatus() { return true; }
  virtual int GetXactDocSubType() { return 0; }
  virtual bool WarnOnFutureInputDate() { return true; }
  virtual std::string HeaderInfoForCertificationReporting() { return GetOurRef(); }
  virtual int DocType2JournalLinkModule(int docType) {
    (void)docType;
    return 0;
  }
  virtual bool HeaderShouldHaveLines() { return true; }
  virtual bool DocShouldHaveLinkedDocument() { return false; }
  virtual bool MayDeleteThisDocWithNoLine() { return false; }
  virtual bool DocumentAcceptsOurRef() { return true; }
  virtual void SetXactSubType(int subType) { (void)subType; }
  virtual void AjustmentToDoOnExtraFldCreation() {}
  // The characters that store the family's document types and their captions.
  virtual std::string GetDocTypeOptionChars() const;
  virtual std::vector<std::string> GetDocTypeOptionString() const;
  virtual std::vector<std::string> GetDocSubTypeOptionString() const;
  // How a document type (sub-type, generating module) is numbered.
  virtual TpXactNumberingOptions GetNumberingOptions(int docType, int subType, TJrlModule generatingModule) {
    (void)docType, (void)subType, (void)generatingModule;
    return {};
  }
  // The type's our references and legal numbers run per sub-type.
  virtual bool IsNumberBySubType(int docType) {
    (void)docType;
    return false;
  }
  virtual bool WarnOnBranchImportDuplication() { return true; }
  virtual std::string GetScopingInfoValue() { return {}; }
  // Reverses the document's postings; the base finds the document and keeps
  // its creator for the next save. An unknown serial ID raises.
  virtual void UnPostDocument(std::string_view serialID, bool deleted);

  // ---- Orders (document types as their enumeration ordinals)
  void SetOrderByInputDate() { SetOrderIndex("ByInputDate"); }
  void SetOrderByInputDate(TpDate fromDate, TpDate toDate);
  void SetOrderByEditDate() { SetOrderIndex("ByEditDate"); }
  void SetOrderByEditDate(TpDate fromDate, TpDate toDate);
  void SetOrderByYourRef() { SetOrderIndex("ByYourRef"); }
  void SetOrderByYourRef(int docType);
  void SetOrderByYourRef(int docType, std::string_view yourRef);
  void SetOrderByYourRefInputDate(int docType);
  void SetOrderByDocType() { SetOrderIndex("DocTypeInputDate"); }
  void SetOrderRangeDocTypeInputDate(int docType);
  void SetOrderRangeDocTypeInputDate(int fromType, int toType);
  void SetOrderRangeDocTypeInputDate(int docType, TpDate fromDate, TpDate toDate);
  void SetOrderRangeDocTypeEditDate(int docType);
  void SetOrderRangeBranchDocTypeInputDateOurRef(std::string_view branch);
  void SetOrderRangeBranchDocTypeInputDateOurRef(std::string_view branch, int docType, TpDate fromDate,
                                                 TpDate toDate);
  void SetOrderRangeDocTypeOurRefInputDate(int docType, std::string_view branch, std::string_view ourRef);
  void SetOrderRangeLegalNumberInputDate(int docType);
  void SetOrderRangeBranchLegalNumber(std::string_view branch);
  void SetOrderRangeBranchLegalNumberAllScopeInfo(std::string_view branch);
  void SetOrderRangeDocTypeBrchScopeLegalNumber(int docType);
  void SetOrderRangeDocTypeBrchScopeLegalNumber(int docType, std::string_view branch, std::string_view scopeInfo);
  // The orders by type and sub-type belong to the families that have sub-types.
  virtual void SetOrderRangeBranchDocTypeAndSubTypeInputDateOurRef(std::string_view branch, int docType,
                                                                   int subType);
  virtual void SetOrderRangeDocTypeAndSubTypeOurRefInputDate(int docType, int subType);
  virtual void SetOrderRangeDocAndSubTypeBrchScopeLegalNumber(int docType, int subType);
  virtual void SetOrderRangeDocAndSubTypeBrchScopeLegalNumber(int docType, int subType, std::string_view scopeInfo,
                                                              std::string_view branch);
  virtual void SetOrderRangeLegalNumberInputDateBySubType(int docType, int subType);

  // The smallest and largest your references of the table (of one type, and
  // sub-type, when asked). The smallest stays empty while a document has none.
  void GetMinMaxYourRefs(std::string& minimum, std::string& maximum, std::string_view subTypeChars,
                         std::string_view typeChars, bool withType);

  // ---- Numbering (xact_numbering.cpp)
  // Numbers are drawn inside the caller's save transaction under the
  // numbering lock of the company's document table; called outside a
  // transaction, the numbering opens its own. A lock not obtained within
  // kNumberingLockTimeOutMs refuses the numbering.
  static constexpr int kNumberingLockTimeOutMs = 7000;
  // Appends and posts a new header with all its numbers; returns its serial ID.
  TSerialID NewXactDoc(int docType, int subType, int32_t gap, TJrlModule generatingModule, std::string_view branch,
                       std::string_view scopeInfo, int32_t inputTime, TpDate inputDate);
  // A new header at the start of the day (time 0): the opening vouchers of a period.
  TSerialID NewXactDayStart(int docType, int subType, int32_t gap, TJrlModule generatingModule,
                            std::string_view branch, std::string_view scopeInfo, TpDate inputDate);
  // As NewXactDoc, from the numbers shown while the document was entered:
  // they come back final, with whether the legal number was assembled with
  // a modified branch tag.
  TSerialID NewXactDocNumbers(int docType, int subType, std::string_view branch, TJrlModule generatingModule,
                              bool notify, TLegalNumber& legalNumber, TOurRef& ourRef, std::string_view scopeInfo,
                              int32_t inputTime, TpDate inputDate, bool& lglNbrBranchTagModified);
  // Provisional numbers (and a suggested date when none is given) for a
  // document being entered; writes nothing.
  void GetNewDocProps(int docType, int subType, TJrlModule generatingModule, std::string_view branch,
                      std::string_view previousSerialID, std::string& yourRef, TLegalNumber& legalNumber,
                      TOurRef& ourRef, std::string_view scopeInfo, int32_t inputTime, TpDate& inputDate);
  // The numbers again after the date of a document changed; writes nothing.
  void UpdateDocProps(TXactNbrsChangedReceiver* control, int docType, bool notify, TLegalNumber& legalNumber,
                      TOurRef& ourRef, std::string_view branch, std::string_view scopeInfo, int32_t timeAfter,
                      int32_t timeBefore, TpDate dateAfter, TpDate dateBefore, bool newDocument, int subType);
  // The next our reference of the document's sequence (empty when none can be built).
  TOurRef DoAssignNewOurRef(int docType, int subType, std::string_view branch, const TpXactNumberingOptions& options,
                            TpDate inputDate);
  // The next automatic your reference, or empty.
  std::string DoAssignNewYourRef(int docType, int subType, std::string_view previousSerialID,
                                 TJrlModule generatingModule, const CompanyContext& company);
  // The next legal number of the document's series (empty when none applies).
  TLegalNumber NewXactlegalnumber(int docType, int subType, TJrlModule generatingModule, std::string_view scopeInfo,
                                  std::string_view branch, bool& branchTagModified);
  // Tells the control (else the owner form) that the numbers changed.
  void NotifyNumbersChanged(TXactNbrsChangedReceiver* control, std::string_view ourRefBefore,
                            std::string_view legalNumberAfter, std::string_view legalNumberBefore,
                            std::string_view ourRefAfter);
  // True when the legal numbers of the walked documents never go down.
  bool CheckifLglNumbersInOrder(TXactDocRangeBy rangeBy, int docType, std::string_view legalNumberFrom,
                                std::string_view legalNumberTo, TpDate toDate, TpDate fromDate);
  // The label with "<OURREF>", "<YOURREF>", "<DOCNBR>", "<DATEINP>", "<MONTH>" and "<YEAR>" expanded (xact_labels.cpp).
  std::string DeployAccountingLabel(std::string_view label);
  // The last numbers told to the entry form.
  const TNotifyXactNbrsChangedMsg& NumbersChanged() const { return FNumbersChanged; }

 protected:
  TpXactTblDoc() = default;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineCalcFields() override;
  void DefineIndexes() override;
  bool IsDocumentTable() const override { return true; }
  // The stored character of a document type.
  std::string DocTypeChar(int docType) const;

  // ---- Numbering (xact_numbering.cpp)
  // Takes the numbering lock of the company's document table (opening a
  // transaction when none is open); refuses with "could not obtain lock to
  // post document" after kNumberingLockTimeOutMs. Release commits the
  // transaction it opened, or rolls it back on failure.
  void GetSemaphoreLock();
  void ReleaseSemaphoreLock(bool succeeded);
  // A header whose post met a duplicate key gets a new serial ID and new numbers.
  void DoKeyViolation(bool& tryAgain, bool& keepQuiet) override;
  // The documents a new automatic your reference follows, as a condition
  // added to the type's ("and (...)", values bound); the voucher table keeps
  // to the vouchers of the generating module.
  virtual void YourRefNumberingCondition(TJrlModule generatingModule, std::string& condition,
                                         std::vector<db::DbValue>& values) {
    (void)generatingModule, (void)condition, (void)values;
  }
  // The numbers of a document: suggests a date when none is given, draws
  // the our reference (when renumbering or missing), the legal number and
  // the your reference (when assigning), and notifies when they changed.
  // Answers the input date.
  TpDate DocumentProperties(TXactNbrsChangedReceiver* control, int docType, int subType, TJrlModule generatingModule,
                            std::string_view previousSerialID, std::string& yourRef, TLegalNumber& legalNumber,
                            TOurRef& ourRef, std::string_view branch, std::string_view scopeInfo, TpDate inputDate,
                            bool renumber, bool assign, bool notify, bool& lglNbrBranchTagModified);
  // Appends and posts the new header under the numbering lock.
  TSerialID AppendNewHeader(int docType, int subType, int32_t gap, TJrlModule generatingModule,
                            std::string_view branch, bool notify, TLegalNumber& legalNumber, TOurRef& ourRef,
                            std::string_view scopeInfo, int32_t inputTime, TpDate inputDate,
                            bool& lglNbrBranchTagModified);
  // The branch that numbers a document: the imported data's during a branch
  // import, else the one given, else the company's current one.
  std::string NumberingBranch(std::string_view branch);

  // The stored character of a sub-type, for families numbered by sub-type
  // (a table with a "SUBTYPE" field); the others never ask.
  virtual std::string NumberingSubTypeChar(int subType) const;

  TNotifyXactNbrsChangedMsg FNumbersChanged;
  int FNumberingLockDepth = 0;
  bool FOwnNumberingTransaction = false;

  std::string FOriginalOperator;  // the creator of a document being saved again
  // How the company numbers our references (the numbering sets it).
  TOurRefMethod FOurRefMethod = ormGlobalRandom;
};

}  // namespace kelm
