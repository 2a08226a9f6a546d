#pragma once
// TpXactTblLin: the lines of business documents, keyed by the header's
// serial ID and a line number. A line keeps copies of its header's date and
// type and reaches the header through the partner document table.
#include <string>
#include <string_view>
#include <vector>

#include "data/xact_custom_table.h"

namespace kelm {

class TpXactTblDoc;

class TpXactTblLin : public TpXactCustomTable {
  KELM_ABSTRACT_TABLE_CLASS(TpXactTblLin, TpXactCustomTable)

 public:
  enum : int { SERIALID, LINENO, INPUTDATE, DOCTYPE, EXTRAFIELD, kXactLinFieldCount };

  // Appends a line of the document with the requested number (> 0), the
  // table's step (0) or the number after the document's last line (< 0);
  // the line takes its header's date and type and stays in insert state for
  // the caller to fill and post. Returns the number the next line should take.
  virtual int AppendXactLine(std::string_view serialID, int lineNumber);
  // The line-number step: 1, or 10 for families that leave room between lines.
  int LineNumberModulo() const { return FLineNumberModulo; }

  // The header table of the same company; the one positioned on this line's
  // header, or none when the header is missing.
  TpXactTblDoc& GetPublicDocTable();
  TpXactTblDoc* GetPublicDocRecord();
  // Seeks this line's header in the given document table.
  bool SeekDocRecord(TpXactTblDoc& documents);
  // The posting rules of the line's header, 0 without a header.
  int GetVersionOfPosting();
  // "<header's friendly code>.<line number in 5 digits>".
  std::string RecordFriendlyCode() override;
  // The label with its tags expanded from the line's header and the line's
  // own date (xact_labels.cpp); "???" for the references without a header.
  std::string DeployAccountingLabel(std::string_view label);

  void SetOrderByInputDate() { SetOrderIndex("ByInputDate"); }
  void SetOrderByInputDate(TpDate fromDate, TpDate toDate);

  // Deletes the cost-centre journal lines of that serial ID, through the
  // line's header (nothing when the header is missing).
  void RemoveRelatedCostCenterLines(std::string_view costCenterSerialID);

  // ---- Certification of lines (xact_certification.cpp): the lines of each
  // document are bracketed by CertifyDocumentStart and CertifyDocumentEnd.
  void BeforeCertifyTable() override;
  void AfterCertifyTable() override;
  bool CertifyRecord() override;
  virtual void CertifyDocumentStart() {}
  virtual void CertifyDocumentEnd() {}
  virtual void AjustmentToDoOnExtraFldCreation() {}
  virtual std::string GetLineTypeOptionChars() const;
  virtual std::vector<std::string> GetLineTypeOptionString() const;

 protected:
  TpXactTblLin() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineCalcFields() override;
  void DefineIndexes() override;
  bool IsDocumentTable() const override { return false; }
  // The line number as friendly codes show it (journal and stock lines divide by their step).
  virtual int FriendlyLineNumber() { return static_cast<int>(FldRdInteger(LINENO)); }

  // A missing header rebuilt from its first line (extra-strong certification).
  void CreateMissingHeader();

  bool FCrtfDocStarted = false;
  std::string FCrtfSameDocSerialID;
  int FLineNumberModulo = 1;
};

// The number after `number` for a step: the next multiple of the step.
int NextLineNumber(int number, int step);

}  // namespace kelm
