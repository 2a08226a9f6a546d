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
  virtual TpXactNumberingOptions GetNumberingOptions() { return {}; }
  virtual bool IsNumberBySubType() { return false; }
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

 protected:
  TpXactTblDoc() = default;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineCalcFields() override;
  void DefineIndexes() override;
  bool IsDocumentTable() const override { return true; }
  // The stored character of a document type.
  std::string DocTypeChar(int docType) const;

  std::string FOriginalOperator;  // the creator of a document being saved again
  // How the company numbers our references (the numbering sets it).
  TOurRefMethod FOurRefMethod = ormGlobalRandom;
};

}  // namespace kelm
