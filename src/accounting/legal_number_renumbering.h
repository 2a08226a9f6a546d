#pragma once
// The renumbering of legal numbers. Legal numbers are given in the order in
// which documents are saved, while the legal books want them in the order of
// the documents' dates. A renumbering gives every document of one document
// type new legal numbers: within each branch and scoping information (the
// leading character), in order of input date and serial ID, counting from a
// start number the operator chooses.
//
// It runs in two steps. Prepare computes the new numbers and scoping
// information in memory and lists every changed number in the log table
// TBufferRenumbering; it writes nothing to the documents. Apply writes them
// in one transaction: a failure leaves every number as it was. The whole
// renumbering holds the company's "Journal Renumbering" lock exclusively and
// marks the company's major operation, so that no other long operation and
// no document window runs meanwhile. Documents, postings and our references
// are never touched.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/company_table.h"
#include "data/data_status.h"
#include "data/document_code_sets.h"
#include "foundation/date_value.h"

namespace kelm {

class TpXactTblDoc;

// The log of a renumbering ("BufRenum"), one row per changed legal number in
// the order of the renumbering; other windows use it as a scratch list.
class TBufferRenumbering : public TpCompanyTable {
  KELM_TABLE_CLASS(TBufferRenumbering, TpCompanyTable)

 public:
  enum : int { NBRBEFORE, NBRAFTER, ONDATE, DESCRIP, SERIALID };

  // Appends one entry and posts it.
  void AddEntry(std::string_view aSerialID, std::string_view aNbrBefore, std::string_view aDescription,
                TpDate aDate, std::string_view aNbrAfter);
  ~TBufferRenumbering() override;

 protected:
  TBufferRenumbering() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
};

// What a renumbering works on: one document type of a document header table.
struct TRenumberingTarget {
  const TpTableClass* TableClass = nullptr;
  int DocType = 0;
  int SubType = 0;
  bool WithSubType = false;    // the sub-type counts
  bool DocTypeGiven = false;   // the documents are described by their type
  bool IsJournal = false;      // the company's renumbering-needed flag follows
};

// One document whose legal number or scoping information changes.
struct TRenumberingChange {
  std::string SerialID;
  std::string NumberBefore, NumberAfter;
  std::string ScopeBefore, ScopeAfter;
};

class TLegalNumberRenumbering {
 public:
  enum class TPrepareResult { Done, Aborted, Refused };
  // Called once per document (Prepare) or per change (Apply); false asks to stop.
  using TProgress = std::function<bool()>;

  // Takes the lock and marks the major operation; none (the holder shown
  // unless quiet) when another session holds the lock.
  static std::unique_ptr<TLegalNumberRenumbering> Open(TableSystem& system, const CompanyContext& company,
                                                       const TRenumberingTarget& target, bool quiet = false);
  // Releases the lock; the major operation is none again.
  ~TLegalNumberRenumbering();
  TLegalNumberRenumbering(const TLegalNumberRenumbering&) = delete;
  TLegalNumberRenumbering& operator=(const TLegalNumberRenumbering&) = delete;

  TpXactTblDoc& Documents() { return *documents_; }
  TBufferRenumbering& Log() { return *log_; }
  const TRenumberingTarget& Target() const { return target_; }
  // The documents of the type, in the renumbering order.
  int64_t DocumentCount();
  // The description of the document type (of the sub-type when it counts).
  std::string DocTypeDescription();
  // The legal number of the first document that has one when it is of the
  // older 7-digit form, else "0000001".
  std::string ProposedStart();
  // The typed start: exactly 7 digits (else dsOutOfRange with the reason);
  // a start of 1000000 or more is accepted with a warning (dsWarning).
  static TDataStatus CheckStart(std::string_view text, std::string& message);

  // Computes the new numbers from the start and fills the log; writes
  // nothing to the documents. Refused, with the reason, for a group whose
  // branch is missing or whose series would run past 9999999. For the
  // journal, a log left empty clears the renumbering-needed flag.
  TPrepareResult Prepare(std::string_view start, const TProgress& progress, std::string& message);
  bool Prepared() const { return prepared_; }
  const std::vector<TRenumberingChange>& Changes() const { return changes_; }
  // Writes the prepared numbers in one transaction, logs the event and, for
  // the journal, clears the renumbering-needed flag. A failure rolls every
  // document back and raises; the preparation stays to be applied again.
  void Apply(const TProgress& progress);

 private:
  TLegalNumberRenumbering(TableSystem& system, const CompanyContext& company, const TRenumberingTarget& target,
                          std::string lockId);
  void SetRenumberingOrder();
  // The log's description of the current document.
  std::string DocumentDescription(TOurRefMethod method, bool multiBranch);
  void SetMajorOperation(bool running);

  TableSystem& system_;
  const CompanyContext& company_;
  TRenumberingTarget target_;
  std::string lockId_;
  std::unique_ptr<TpXactTblDoc> documents_;
  std::unique_ptr<TBufferRenumbering> log_;
  std::vector<TRenumberingChange> changes_;
  bool prepared_ = false;
};

}  // namespace kelm
