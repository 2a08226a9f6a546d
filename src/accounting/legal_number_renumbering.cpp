#include "accounting/legal_number_renumbering.h"

#include <algorithm>
#include <tuple>

#include "accounting/branch_table.h"
#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "data/data_services.h"
#include "data/legal_number.h"
#include "data/engine/connection.h"
#include "data/net_locks.h"
#include "data/our_reference.h"
#include "data/xact_document_table.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"

namespace kelm {
namespace {

constexpr std::string_view kRenumberingEvent = "Renmbrng";
// The event of a renumbering: an operating serious event.
constexpr int kRenumberingEventKind = 2;

const TpCompany* AsCompany(const CompanyContext& company) { return dynamic_cast<const TpCompany*>(&company); }

// One document as the preparation reads it.
struct TDocumentRow {
  std::string serialID, branch, scopeBefore, scopeAfter, number, description;
  TpDate date = 0;
};

}  // namespace

// ==== The log ===================================================================================

TBufferRenumbering::~TBufferRenumbering() { PostOrCancelPending(); }

void TBufferRenumbering::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "BufRenum";
  props.Description = "accounting journal renumbering log";
  props.ObjNameSingular = "number";
  props.ObjNamePlural = "numbers";
  // Read in the order the entries were added.
  props.PrimaryIndexFields = 0;
  props.Persistence = TblPrsBuffer;
}

void TBufferRenumbering::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case NBRBEFORE: DefFldString("NBRBEFORE", 10); break;
    case NBRAFTER: DefFldString("NBRAFTER", 10); break;
    case ONDATE: DefFldDate("ONDATE"); break;
    case DESCRIP: DefFldString("DESCRIP", 50, TFieldRoles{frMainDescription}); break;
    case SERIALID: DefFldSerialID("SERIALID"); break;
    default: break;
  }
}

void TBufferRenumbering::AddEntry(std::string_view aSerialID, std::string_view aNbrBefore,
                                  std::string_view aDescription, TpDate aDate, std::string_view aNbrAfter) {
  Insert();
  FldWrSerialID(SERIALID, aSerialID);
  FldWrString(NBRBEFORE, aNbrBefore);
  FldWrString(DESCRIP, StrLeft(aDescription, 50));
  FldWrDate(ONDATE, aDate);
  FldWrString(NBRAFTER, aNbrAfter);
  Post();
}

// ==== Opening and closing ==========================================================================

std::unique_ptr<TLegalNumberRenumbering> TLegalNumberRenumbering::Open(TableSystem& system,
                                                                       const CompanyContext& company,
                                                                       const TRenumberingTarget& target, bool quiet) {
  if (!target.TableClass) throw TpExceptionProgram("TLegalNumberRenumbering.Open: no table class");
  std::string lockId;
  if (!pGetLock(system, kLockScopeJournalRenumbering, &company, kLockWordRenumbering, true,
                kLockDescFormCannotBeOpened, lockId, quiet))
    return nullptr;
  std::unique_ptr<TLegalNumberRenumbering> renumbering;
  try {
    renumbering.reset(new TLegalNumberRenumbering(system, company, target, lockId));
  } catch (...) {
    pReleaseLock(system, lockId);
    throw;
  }
  return renumbering;
}

TLegalNumberRenumbering::TLegalNumberRenumbering(TableSystem& system, const CompanyContext& company,
                                                 const TRenumberingTarget& target, std::string lockId)
    : system_(system), company_(company), target_(target), lockId_(std::move(lockId)) {
  std::unique_ptr<TpCustomTable> table = TpCustomTable::CreateOfClass(*target.TableClass, system, &company);
  auto* documents = dynamic_cast<TpXactTblDoc*>(table.get());
  if (!documents) throw TpExceptionProgram("TLegalNumberRenumbering: not a document table");
  table.release();
  documents_.reset(documents);
  log_ = TpCustomTable::CreateCompany<TBufferRenumbering>(system, company);
  SetMajorOperation(true);
  SetRenumberingOrder();
}

TLegalNumberRenumbering::~TLegalNumberRenumbering() {
  try {
    if (documents_ && documents_->State() != TableState::Browse) documents_->Cancel();
    documents_.reset();
    log_.reset();
    SetMajorOperation(false);
  } catch (...) {
  }
  pReleaseLock(system_, lockId_);
}

void TLegalNumberRenumbering::SetMajorOperation(bool running) {
  const TpCompany* company = AsCompany(company_);
  if (!company) return;
  TCompMajorOperationInfo info;
  info.MajorOperation = running ? moRenumbering : moNone;
  if (running) info.OperCode = system_.Services().CurrentOperatorCode();
  company->SetMajorOperationInfo(info);
}

// ==== What is renumbered ===========================================================================

void TLegalNumberRenumbering::SetRenumberingOrder() {
  if (target_.WithSubType)
    documents_->SetOrderRangeLegalNumberInputDateBySubType(target_.DocType, target_.SubType);
  else
    documents_->SetOrderRangeLegalNumberInputDate(target_.DocType);
}

int64_t TLegalNumberRenumbering::DocumentCount() {
  SetRenumberingOrder();
  return documents_->HasRecords() ? documents_->GetRecordCount() : 0;
}

std::string TLegalNumberRenumbering::DocTypeDescription() {
  const std::vector<std::string> names =
      target_.WithSubType ? documents_->GetDocSubTypeOptionString() : documents_->GetDocTypeOptionString();
  const int index = target_.WithSubType ? target_.SubType : target_.DocType;
  if (index < 0 || index >= static_cast<int>(names.size())) return {};
  return names[static_cast<std::size_t>(index)];
}

std::string TLegalNumberRenumbering::ProposedStart() {
  SetRenumberingOrder();
  if (documents_->HasRecords()) {
    for (documents_->First(); documents_->HasRecord() && !documents_->Eof(); documents_->Next()) {
      const std::string number = documents_->GetLegalNumber();
      if (number.empty()) continue;
      if (CheckLegalNumberAsDigits(number)) return number;
      break;
    }
  }
  return InitialLegalNumber();
}

TDataStatus TLegalNumberRenumbering::CheckStart(std::string_view text, std::string& message) {
  message.clear();
  if (!CheckLegalNumberAsDigits(text)) {
    message = XFormat("the typed number was invalid");
    return dsOutOfRange;
  }
  // Compared as texts, as the operator sees them.
  if (text > std::string_view("100000")) {
    message = XFormat("seems much too large for a starting number");
    return dsWarning;
  }
  return dsAllFine;
}

std::string TLegalNumberRenumbering::DocumentDescription(TOurRefMethod method, bool multiBranch) {
  if (!target_.DocTypeGiven) return documents_->GetDocDescription();
  return Format("%s: %s", {DocTypeDescription(), ReturnOurRefToDisp(documents_->GetOurRef(), method, multiBranch)});
}

// ==== Prepare =====================================================================================

TLegalNumberRenumbering::TPrepareResult TLegalNumberRenumbering::Prepare(std::string_view start,
                                                                         const TProgress& progress,
                                                                         std::string& message) {
  prepared_ = false;
  changes_.clear();
  message.clear();
  log_->DeleteAllRecordsInScope(ByAuto);
  if (CheckStart(start, message) == dsOutOfRange) return TPrepareResult::Refused;
  message.clear();

  // The documents with the scoping information their table gives them now.
  TOurRefMethod method = ormGlobalRandom;
  bool multiBranch = false;
  if (const TpCompany* company = AsCompany(company_)) {
    method = const_cast<TpCompany*>(company)->GetOurRefMethod();
    multiBranch = company->IsMultiBranch();
  }
  std::vector<TDocumentRow> rows;
  SetRenumberingOrder();
  if (documents_->HasRecords()) {
    for (documents_->First(); documents_->HasRecord() && !documents_->Eof(); documents_->Next()) {
      TDocumentRow row;
      row.serialID = documents_->GetSerialID();
      row.branch = documents_->FldRdString(TpXactTblDoc::BRANCH);
      row.scopeBefore = documents_->FldRdString(TpXactTblDoc::SCOPEINFO);
      row.scopeAfter = documents_->GetScopingInfoValue();
      row.number = documents_->GetLegalNumber();
      row.date = documents_->GetInputDate();
      row.description = DocumentDescription(method, multiBranch);
      rows.push_back(std::move(row));
    }
  }
  // Grouped by branch and scoping information; by date and serial ID inside a group.
  std::stable_sort(rows.begin(), rows.end(), [](const TDocumentRow& a, const TDocumentRow& b) {
    return std::tie(a.branch, a.scopeAfter, a.date, a.serialID) < std::tie(b.branch, b.scopeAfter, b.date, b.serialID);
  });

  std::vector<TRenumberingChange> changes;
  std::string running, groupBranch, groupScope;
  bool first = true;
  for (const TDocumentRow& row : rows) {
    if (progress && !progress()) {
      log_->DeleteAllRecordsInScope(ByAuto);
      return TPrepareResult::Aborted;
    }
    if (row.scopeAfter.empty()) {
      running.clear();
    } else if (first || row.branch != groupBranch || row.scopeAfter != groupScope) {
      // A group starts: the branch's tag, "-", the leading character and the start.
      const std::string tag = TTblBranch::TagOfBranch(row.branch, company_);
      if (tag.empty()) {
        log_->DeleteAllRecordsInScope(ByAuto);
        message = XFormat("branch [%s] does not exist, its documents cannot be renumbered", {row.branch});
        return TPrepareResult::Refused;
      }
      running = Format("%s-%s%s", {tag, row.scopeAfter.substr(0, 1), std::string(start)});
    } else {
      try {
        running = IncrementLegalNumber(running);
      } catch (const TpExceptionGeneral& full) {
        // The group has more documents than seven digits can number from the start.
        log_->DeleteAllRecordsInScope(ByAuto);
        message = full.what();
        return TPrepareResult::Refused;
      }
    }
    first = false;
    groupBranch = row.branch;
    groupScope = row.scopeAfter;
    if (row.number == running && row.scopeBefore == row.scopeAfter) continue;
    changes.push_back({row.serialID, row.number, running, row.scopeBefore, row.scopeAfter});
    if (row.number != running) log_->AddEntry(row.serialID, row.number, row.description, row.date, running);
  }
  changes_ = std::move(changes);
  prepared_ = true;
  SetRenumberingOrder();
  // Every number already right: the journal needs no renumbering any more.
  if (target_.IsJournal && !log_->HasRecords())
    if (const TpCompany* company = AsCompany(company_)) company->Settings().SetIsAccountingRenumberingNeeded(false);
  return TPrepareResult::Done;
}

// ==== Apply =======================================================================================

void TLegalNumberRenumbering::Apply(const TProgress& progress) {
  if (!prepared_) throw TpExceptionProgram("TLegalNumberRenumbering.Apply: not prepared");
  documents_->SetOrderPrimary();
  try {
    db::Transaction transaction(system_.Connection());
    for (const TRenumberingChange& change : changes_) {
      if (progress) progress();
      if (!documents_->SeekExact({TpKey(change.SerialID)}))
        throw TpExceptionRuntime(Format("document [%s] not found", {change.SerialID}));
      documents_->Edit();
      documents_->SetLegalNumber(change.NumberAfter);
      documents_->FldWrString(TpXactTblDoc::SCOPEINFO, change.ScopeAfter);
      documents_->Post();
    }
    transaction.Commit();
  } catch (...) {
    if (documents_->State() != TableState::Browse) documents_->Cancel();
    documents_->StampAllRelatedInstancesAsNeedRefresh();
    SetRenumberingOrder();
    throw;
  }
  documents_->StampAllRelatedInstancesAsNeedRefresh();
  prepared_ = false;
  changes_.clear();
  if (target_.DocTypeGiven)
    system_.Services().LogEvent(kRenumberingEvent, kRenumberingEventKind, true,
                                Format("%s renumbered.", {StrPluralName(DocTypeDescription(), true)}));
  if (target_.IsJournal)
    if (const TpCompany* company = AsCompany(company_)) company->Settings().SetIsAccountingRenumberingNeeded(false);
  SetRenumberingOrder();
}

}  // namespace kelm
