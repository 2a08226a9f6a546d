// What a document header knows of other tables: its accounting voucher, the
// other documents that carry its manual reference, and the cost-centre
// journal lines of its postings. The voucher and cost-centre journal classes
// belong to the accounting layer, which installs them as late masters; until
// it does, the company has no accounting tables to look into.
#include <string>

#include "data/data_services.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/late_master_classes.h"
#include "data/table_class.h"
#include "data/table_system.h"
#include "data/xact_document_table.h"
#include "data/xact_line_table.h"
#include "foundation/multi_language.h"

namespace kelm {

namespace {

// Company options, as the application core numbers them.
constexpr TKELMuserOption kUserIsAuditor = 15;
constexpr TKELMuserOption kHasAccounting = 49;

bool IsNoLink(std::string_view serialID) { return serialID.empty() || serialID == kNoLinkSerialID; }

}  // namespace

// ==== Voucher link ============================================================================

bool TpXactTblDoc::CheckDocLink(std::string& message) {
  message.clear();
  const std::string link = FldRdSerialID(LINKSERIALID);
  // A document without a voucher has no link to check (and none to accept).
  if (IsNoLink(link)) return false;
  bool result = true;
  // Without the accounting layer's voucher class the company has no voucher
  // table to look into, as a company without the accounting module.
  const TpTableClass* voucherClass = LateMasterClass(TLateMaster::Voucher);
  if (CompanyHasOption(kHasAccounting) && voucherClass != nullptr) {
    auto& vouchers = static_cast<TpXactTblDoc&>(PublicTableOf(*voucherClass, GetCompany()));
    vouchers.SetOrderPrimary();
    if (!vouchers.SeekExact({TpKey(link)})) {
      message = XFormat("document linked to a voucher, but that voucher was not found");
      result = false;
    } else if (vouchers.FldRdSerialID(LINKSERIALID) != GetSerialID()) {
      message = XFormat("document linked to a voucher , while voucher [%s] is not linked to this document",
                        {vouchers.GetOurRef()});
      result = false;
    }
  } else {
    message = XFormat("document linked to a voucher, but company does not have an accounting module");
    result = !CompanyHasOption(kUserIsAuditor);
  }
  return result;
}

// ==== Your references =========================================================================

bool TpXactTblDoc::IgnoreOnDuplicateYourRef(const CompanyContext* company, std::string_view yourRef, int docType,
                                            std::string_view serialID) {
  if (yourRef.empty()) return true;
  auto& documents = static_cast<TpXactTblDoc&>(PublicTableOf(ClassType(), company));
  documents.SetOrderByYourRef(docType, yourRef);
  // Any other document of the type with the reference; the document itself
  // may come first among them.
  bool duplicate = false;
  for (documents.First(); documents.HasRecord() && !documents.Eof(); documents.Next())
    if (documents.GetSerialID() != serialID) {
      duplicate = true;
      break;
    }
  if (!duplicate) return true;
  return System().Services().AskYesNo(
      XFormat("manual reference %s already exist, continue anyway", {documents.GetYourRef()}));
}

// ==== Cost-centre journal =====================================================================

TpCustomTable* TpXactTblDoc::GetCostCenterJrnl() {
  if (!FTblCostCenterJrnl) {
    const TpTableClass* journalClass = LateMasterClass(TLateMaster::CostCenterJournal);
    if (journalClass == nullptr) return nullptr;
    FTblCostCenterJrnl = CreateOfClass(*journalClass, *this, GetCompany());
  }
  return FTblCostCenterJrnl.get();
}

void TpXactTblDoc::RemoveRelatedCostCenterLines(std::string_view costCenterSerialID) {
  if (IsNoLink(costCenterSerialID)) return;
  TpCustomTable* journal = GetCostCenterJrnl();
  if (journal == nullptr) return;  // no cost-centre journal: no lines to delete
  auto statement = System().Connection().Prepare("DELETE FROM " + journal->SQLTableName() + " WHERE " +
                                                 db::QuoteIdentifier("SERIALID") + " = ?");
  statement->BindText(1, std::string(costCenterSerialID));
  statement->Execute();
  journal->Refresh();
  journal->StampAllRelatedInstancesAsNeedRefresh();
}

void TpXactTblLin::RemoveRelatedCostCenterLines(std::string_view costCenterSerialID) {
  if (TpXactTblDoc* header = GetPublicDocRecord()) header->RemoveRelatedCostCenterLines(costCenterSerialID);
}

}  // namespace kelm
