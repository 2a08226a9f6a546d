// Certification of document headers and lines: what every family's tables
// check and repair before the family adds its own rules. Headers are walked
// in their certification order (by type and date), lines in primary order,
// so that a family can bracket the lines of each document.
#include <algorithm>
#include <string>
#include <vector>

#include "data/company_context.h"
#include "data/data_services.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/table_cursor.h"
#include "data/export_needed_flags.h"
#include "data/late_master_classes.h"
#include "data/legal_number.h"
#include "data/our_reference.h"
#include "data/table_class.h"
#include "data/table_system.h"
#include "data/xact_document_table.h"
#include "data/xact_line_table.h"
#include "data/xact_numbering_company.h"
#include "foundation/civil_calendar.h"
#include "foundation/date_text.h"
#include "foundation/strings.h"

namespace kelm {

namespace {

constexpr TKELMuserOption kHasAutoCopy = 12;

bool ContainsCompany(const std::vector<const CompanyContext*>& companies, std::string_view code) {
  const std::string wanted = UpperStr(code);
  return std::any_of(companies.begin(), companies.end(),
                     [&](const CompanyContext* company) { return company && company->CodeUpper() == wanted; });
}

}  // namespace

// ==== Headers =================================================================================

void TpXactTblDoc::PrepareDocumentWalk() {
  FCertifyCurrentDocument = -1;
  FLastLegalNumber.clear();
  FYear1980 = TpDate(civil::SerialFromCivil(1980, 1, 1));
  SetCertifyOrder();
}

void TpXactTblDoc::BeforeCertifyTable() {
  FCompanyOpeningDate = GetCompany() ? InstalledXactNumberingCompany().OpeningDate(*GetCompany()) : 0;
  inherited::BeforeCertifyTable();
  PrepareDocumentWalk();
}

bool TpXactTblDoc::HasLines(std::string_view serialID) {
  TpCustomTable& lines = GetPublicLinTable();
  auto statement = System().Connection().Prepare("SELECT 1 FROM " + lines.SQLTableName() + " WHERE " +
                                                 db::QuoteIdentifier("SERIALID") + " = ? LIMIT 1");
  statement->BindText(1, serialID);
  const bool found = statement->Step();
  statement->Reset();
  return found;
}

std::vector<db::DbValue> TpXactTblDoc::CertifyOrderKeys() {
  db::TableCursor& cursor = Cursor();
  std::vector<db::DbValue> keys;
  if (const db::PhysicalIndex* index = cursor.index())
    for (std::size_t position = cursor.equalityKeys().size(); position < index->columns.size(); ++position)
      keys.push_back(cursor.Field(cursor.IndexFieldNumber(static_cast<int>(position))));
  return keys;
}

void TpXactTblDoc::ResumeWalkAfter(const std::vector<db::DbValue>& keys) {
  Cursor().SeekNearest(db::TableCursor::Keys(keys.data(), keys.size()));
}

bool TpXactTblDoc::CertifyRecord() {
  // The repairs that move the record in the walk come first: the record is
  // then met again further on and certified there, once.
  // 2. A serial ID that is no key gets the next one of its branch.
  if (!CertifyHeaderSerialID()) return false;
  // 6 (first half). An empty input date becomes the working date. Done
  // before the field checks, which would give it today's date under their
  // own message.
  if (!CertifyHeaderEmptyInputDate()) return false;
  // 14 (done here for the same reason). An empty creation date is the input date.
  if (FldRdDate(CREATIONDATE) == 0) {
    Edit();
    FldWrDate(CREATIONDATE, GetInputDate());
    Post();
  }
  // 4. Field values and relations.
  const std::vector<db::DbValue> place = CertifyOrderKeys();
  if (!inherited::CertifyRecord()) return false;
  if (CertifyOrderKeys() != place) {
    ResumeWalkAfter(place);
    return false;
  }
  // 1. A header without lines: deleted where the family allows it.
  if (HeaderShouldHaveLines() && !HasLines(GetSerialID())) {
    const std::string header = HeaderInfoForCertificationReporting();
    if (MayDeleteThisDocWithNoLine()) {
      CertifyError("%s: no related lines for this document", {header}, csCorrected);
      Delete();
      return false;
    }
    CertifyError("%s: no related lines for this document", {header}, csError);
  }
  // 3. The last legal number belongs to one type.
  if (const int type = FldRdOptionTag(DOCTYPE); type != FCertifyCurrentDocument) {
    FLastLegalNumber.clear();
    FCertifyCurrentDocument = type;
  }
  // 5. The numbering options of the record.
  const TpXactNumberingOptions options = CertifyNumberingOptions();
  // 6. Input dates in the future or unlikely old.
  CertifyHeaderInputDate();
  // 7. Export flags.
  CertifyHeaderExportFlags();
  // 8. Scoping information.
  if (CheckForScopingInfo()) {
    const std::string scope = FldRdString(SCOPEINFO);
    if (scope != GetScopingInfoValue())
      CertifyError("%s: not a valid scoping info, renumbering must be done", {scope}, csError);
  }
  // 9. Our reference.
  CertifyHeaderOurRef(options);
  // 10. Your reference.
  if (const std::string yourRef = FldRdString(YURREF); yourRef != UpperStr(yourRef)) {
    Edit();
    SetYourRef(yourRef);
    Post();
    CertifyError("YourRef [%s] was not UpperCase", {yourRef}, csCorrected);
  }
  // 11. Legal number.
  CertifyHeaderLegalNumber(options);
  // 12. Lines, under the serial ID the header has now.
  if (HeaderShouldHaveLines() && !HasLines(GetSerialID()))
    CertifyError("Document [%s] dated %s, has no Lines at all",
                 {HeaderInfoForCertificationReporting(), Date2Short(GetInputDate())}, csError);
  // 13. Depreciation documents of fixed assets carry nothing more.
  if (IsDepreciationDocument()) return true;
  // 15. Auto-copy target.
  if (CompanyHasOption(kHasAutoCopy)) CertifyHeaderAutoCopyTarget();
  // 16. Voucher link.
  CertifyHeaderVoucherLink();
  return true;
}

TpXactNumberingOptions TpXactTblDoc::CertifyNumberingOptions() {
  // A voucher is numbered as the module that generated it.
  int module = 0;
  const TpTableClass* voucherClass = LateMasterClass(TLateMaster::Voucher);
  if (voucherClass && ClassType().InheritsFrom(*voucherClass))
    if (const int moduleField = FieldPropsIndex("LINKMODULE"); moduleField >= 0) module = FldRdOptionTag(moduleField);
  return GetNumberingOptions(FldRdOptionTag(DOCTYPE), GetXactDocSubType(), static_cast<TJrlModule>(module));
}

void TpXactTblDoc::CertifyHeaderOurRef(const TpXactNumberingOptions& options) {
  // The check reports and repairs by itself; a repair is left in the record.
  std::string message;
  OurRefCertify(message, *this, options, true);
  if (State() == TableState::Edit) Post();
}

void TpXactTblDoc::CertifyHeaderLegalNumber(const TpXactNumberingOptions& options) {
  const std::string number = GetLegalNumber();
  if (!options.LegalNumberApplies || FldRdString(SCOPEINFO).empty()) {
    // No legal number belongs here.
    if (!number.empty()) {
      Edit();
      SetLegalNumber("");
      Post();
    }
    return;
  }
  std::string checked = number;
  std::string message;
  bool takenFromSeries = false;
  if (number.empty() || !CheckLegalNumber(*this, checked, message, takenFromSeries)) {
    CertifyError("%s, must renumber", {number.empty() ? std::string("has no LegalNumber") : message}, csError);
    FLastLegalNumber.clear();
  } else {
    FLastLegalNumber = number;
  }
}

bool TpXactTblDoc::IsDepreciationDocument() {
  const int type = FldRdOptionTag(DOCTYPE);
  const std::vector<std::string> captions = GetDocTypeOptionString();
  return type >= 0 && type < static_cast<int>(captions.size()) &&
         captions[static_cast<std::size_t>(type)] == "Depreciation";
}

bool TpXactTblDoc::CertifyHeaderSerialID() {
  const std::string old = GetSerialID();
  if (IsValidSerialID(old) && old != kNoLinkSerialID) return true;
  const std::vector<db::DbValue> place = CertifyOrderKeys();
  const std::string branch = FldRdString(BRANCH);
  // Allocated on a clone: the allocation orders and seeks its table.
  std::string fresh;
  {
    auto clone = CloneTable();
    fresh = static_cast<TpXactTblDoc&>(*clone).AllocNextSerialID(branch).str();
  }
  Edit();
  FldWrSerialID(SERIALID, fresh);
  Post();
  if (!old.empty()) {
    TpCustomTable& lines = GetPublicLinTable();
    lines.SetOrderPrimary();
    while (lines.SeekExact({TpKey(old)})) {
      lines.Edit();
      lines.FldWrSerialID(TpXactTblLin::SERIALID, fresh);
      lines.Post();
    }
  }
  CertifyError("Document SerialID [%s] invalid, [%s] allocated instead", {old, fresh}, csCorrected);
  ResumeWalkAfter(place);
  return false;
}

bool TpXactTblDoc::CertifyHeaderEmptyInputDate() {
  if (GetInputDate() != 0) return true;
  const std::vector<db::DbValue> place = CertifyOrderKeys();
  Edit();
  FldWrDate(INPUTDATE, GetWorkingDate());
  Post();
  CertifyError("Document has no input-date, assumed to be today", csCorrected);
  ResumeWalkAfter(place);
  return false;
}

void TpXactTblDoc::CertifyHeaderInputDate() {
  const TpDate date = GetInputDate();
  if (date > GetWorkingDate() && WarnOnFutureInputDate())
    CertifyError("Document input-date %s, in the future", {Date2Short(date)}, csCritical);
  else if (date < FYear1980)
    CertifyError("Document input-date %s, unlikely old", {Date2Short(date)}, csWarning);
}

void TpXactTblDoc::CertifyHeaderExportFlags() {
  // Other characters than "T" become "o"; a short value is padded with "T"
  // as the accessors read it, so that no branch loses a document it never got.
  bool changed = false;
  const std::string flags = CertifiedExportNeeded(FldRdString(EXPORTNEEDED), changed);
  if (!changed) return;
  Edit();
  FldWrString(EXPORTNEEDED, flags);
  Post();
  CertifyError("field [EXPORTNEEDED] includes invalid characters", csCorrected);
}

void TpXactTblDoc::CertifyHeaderAutoCopyTarget() {
  switch (GetAutoCopyLinkStatus()) {
    case acLinkPostPone:
    case acLinkMustCopy:
    case acLinkUpToDate: break;
    default: return;
  }
  const std::string target = FldRdString(AUTOCOPYCOMPANYCODE);
  const std::string header = HeaderInfoForCertificationReporting();
  if (target.empty())
    CertifyError("%s: no target company has been specified for auto-copy", {header}, csError);
  else if (!ContainsCompany(System().Companies(), target))
    CertifyError("%s: target company [%s] set for auto-copy does not exist in your system", {header, target}, csError);
}

void TpXactTblDoc::CertifyHeaderVoucherLink() {
  // Vouchers are the other end of the link; scheduled entries answer false
  // to CertifyLinkStatus.
  const TpTableClass* voucherClass = LateMasterClass(TLateMaster::Voucher);
  if (!CertifyLinkStatus() || (voucherClass && ClassType().InheritsFrom(*voucherClass))) return;
  const std::string serialID = GetSerialID();
  const std::string link = FldRdSerialID(LINKSERIALID);
  if (link.empty() || link == kNoLinkSerialID) {
    if (DocShouldHaveLinkedDocument()) CertifyError("%s: no related accounting voucher", {serialID}, csError);
    return;
  }
  // Without the accounting layer's voucher class there is no voucher table
  // to look into: the link is left as it is rather than declared broken.
  if (voucherClass == nullptr) return;
  auto* vouchers = dynamic_cast<TpXactTblDoc*>(&PublicTableOf(*voucherClass, GetCompany()));
  if (vouchers == nullptr) return;
  auto disconnect = [&](bool voucherToo) {
    if (voucherToo) {
      vouchers->Edit();
      vouchers->SetLinkStatus(lsDamaged);
      vouchers->Post();
    }
    Edit();
    SetLinkStatus(lsDamaged);
    Post();
  };
  vouchers->SetOrderPrimary();
  if (!vouchers->SeekExact({TpKey(link)})) {
    if (GetLinkStatus() == lsArchived) {
      CertifyError("%s: related accounting voucher %s does not exist, link archived", {serialID, link}, csWarning);
    } else {
      CertifyError("%s: related accounting voucher %s does not exist, link disconnected", {serialID, link},
                   csCritical);
      disconnect(false);
    }
    return;
  }
  const int moduleField = vouchers->FieldPropsIndex("LINKMODULE");
  if (moduleField >= 0 &&
      vouchers->FldRdOptionTag(moduleField) != DocType2JournalLinkModule(FldRdOptionTag(DOCTYPE))) {
    CertifyError("%s: related accounting voucher does not indicate same document type, link disconnected", {serialID},
                 csCritical);
    disconnect(true);
  } else if (vouchers->GetLinkStatus() == lsLinkValid) {
    if (vouchers->FldRdSerialID(LINKSERIALID) != serialID) {
      CertifyError("%s: related accounting voucher does not indicate same document, link disconnected", {serialID},
                   csCritical);
      disconnect(true);
    } else if (GetLinkStatus() == lsDamaged) {
      CertifyError("%s: related accounting voucher %s exists, and yet LINKSTATUS field is marked as disconnected",
                   {serialID, link}, csError);
    } else if (GetLinkStatus() == lsArchived) {
      CertifyError("%s: related accounting voucher %s exists, and yet LINKSTATUS field is marked as archived",
                   {serialID, link}, csError);
    }
  } else {
    CertifyError("%s: related accounting voucher indicate a broken link, link disconnected", {serialID}, csCritical);
    disconnect(true);
  }
}

// ==== Lines ===================================================================================

void TpXactTblLin::BeforeCertifyTable() {
  FCrtfDocStarted = false;
  inherited::BeforeCertifyTable();
}

bool TpXactTblLin::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  const std::string serialID = FldRdSerialID(SERIALID);
  TpXactTblDoc* header = GetPublicDocRecord();
  if (header != nullptr) {
    const int type = header->FldRdOptionTag(TpXactTblDoc::DOCTYPE);
    const TpDate date = header->GetInputDate();
    if (FldRdOptionTag(DOCTYPE) != type || FldRdDate(INPUTDATE) != date) {
      Edit();
      FldWrOptionTag(DOCTYPE, type);
      FldWrDate(INPUTDATE, date);
      Post();
    }
  }
  bool startsDocument = !FCrtfDocStarted;
  if (FCrtfDocStarted && serialID != FCrtfSameDocSerialID) {
    // The previous document has ended: its hook runs on its last line.
    const int64_t lineNumber = FldRdInteger(LINENO);
    Prior();
    CertifyDocumentEnd();
    SetOrderPrimary();
    SeekExact({TpKey(serialID), TpKey(lineNumber)});
    startsDocument = true;
  }
  if (startsDocument) {
    if (header == nullptr && System().Services().CertifySwitches().ExtraStrong) CreateMissingHeader();
    CertifyDocumentStart();
    FCrtfSameDocSerialID = serialID;
    FCrtfDocStarted = true;
  }
  return true;
}

void TpXactTblLin::AfterCertifyTable() {
  if (FCrtfDocStarted && GetTableCertifyStatus() != csAborted) CertifyDocumentEnd();
  FCrtfDocStarted = false;
  inherited::AfterCertifyTable();
}

void TpXactTblLin::CreateMissingHeader() {
  const std::string serialID = FldRdSerialID(SERIALID);
  TpDate date = FldRdDate(INPUTDATE);
  if (date == 0) date = GetWorkingDate();
  TpXactTblDoc& documents = GetPublicDocTable();
  documents.Insert();
  documents.FldWrSerialID(TpXactTblDoc::SERIALID, serialID);
  documents.FldWrDate(TpXactTblDoc::INPUTDATE, date);
  documents.FldWrString(TpXactTblDoc::BRANCH, BranchOfSerialID(serialID));
  documents.CurrentOperatorSignature();
  documents.FldWrOptionTag(TpXactTblDoc::DOCTYPE, FldRdOptionTag(DOCTYPE));
  documents.Post();
  CertifyError("Line with SerialID [%s] relates to no Document: Document created, dated %s",
               {serialID, Date2Pack(date)}, csCorrected);
}

}  // namespace kelm
