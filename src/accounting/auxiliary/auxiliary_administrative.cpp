// The administrative account of an auxiliary account, the names stored from
// it (ADMINSTRATIVENAME, SMARTNAME), their propagation down the tree when a
// name or a status changes, and the name printed on documents.
#include <string>
#include <vector>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_names.h"
#include "accounting/auxiliary/auxiliary_neighbours.h"
#include "app/core/kelm_user_options.h"
#include "data/engine/connection.h"
#include "data/table_system.h"
#include "foundation/format.h"

namespace kelm {
namespace {

constexpr std::string_view kSeparator = " / ";

}  // namespace

// ==== The administrative account ===============================================================

TTblAuxilAct* TTblAuxilAct::AdministrativeFatherOnClone() {
  TTblAuxilAct& clone = GetTableAuxilActClone();
  clone.SetOrderPrimary();
  std::string father = FldRdString(TREEFATHER);
  // Fathers in a loop end the walk: a tree is never deeper than its code is long.
  for (int steps = GetTableProps().MainCodeSize; steps > 0 && !father.empty(); --steps) {
    if (!clone.SeekExact({TpKey(father)})) return nullptr;
    if (clone.GetIsAdministrative()) return &clone;
    father = clone.FldRdString(TREEFATHER);
  }
  return nullptr;
}

bool TTblAuxilAct::HasAdministrativeFather() { return AdministrativeFatherOnClone() != nullptr; }

std::string TTblAuxilAct::GetAdministrativeFather() {
  TTblAuxilAct* admin = AdministrativeFatherOnClone();
  return admin ? admin->FldRdString(CODE) : std::string();
}

std::string TTblAuxilAct::GetSmartName() { return AuxSmartName(FldRdString(ADMINSTRATIVENAME), GetActName()); }

std::string TTblAuxilAct::GetSmarterName() { return AuthorizedFldReadString(this, SMARTERNAME); }

TAuxilAdministrativeInfo TTblAuxilAct::GetAdministrativeInfo() {
  const std::string code = FldRdString(CODE);
  std::string contactAddress;
  const std::string contact = FldRdSerialID(CONTACTID);
  const bool hasContactAddress = CompanyHasOption(HasContacts) && !contact.empty() && contact != kNoContact &&
                                 FldRdBoolean(OVERRIDEADDRESS) &&
                                 AuxiliaryNeighbours().ContactFullAddress(*GetCompany(), contact, contactAddress);
  if (FAdministrativeInfoFor != code || code.empty()) {
    TAuxilAdministrativeInfo info;
    info.AccountName = GetActName();
    TTblAuxilAct* admin = GetIsAdministrative() ? nullptr : AdministrativeFatherOnClone();
    TTblAuxilAct& found = admin ? *admin : *this;
    info.AdminAdress = hasContactAddress ? contactAddress : found.GetAddress();
    info.SecondDesc = found.FldRdString(SECONDDESCRIPTION);
    if (!admin) {
      info.ForCode = code;
      info.AdminName = info.AccountName;
      info.FullNameWithAdm = info.AccountName;
    } else {
      info.AdminName = admin->GetActName();
      info.ForCode = admin->FldRdString(CODE);
      info.FullNameWithAdm = info.AdminName != info.AccountName
                                 ? info.AdminName + std::string(kSeparator) + info.AccountName
                                 : info.AdminName;
    }
    FAdministrativeInfo = std::move(info);
    FAdministrativeInfoFor = code;
  }
  return FAdministrativeInfo;
}

// ==== Names kept down the tree =================================================================

void TTblAuxilAct::SetActName(std::string_view value) {
  const bool changed = value != GetActName();
  // The write may begin the edit, which starts without changes.
  inherited::SetActName(value);
  FNameChanged = changed;
}

std::vector<std::string> TTblAuxilAct::ChildCodes(const std::string& fatherCode) {
  TTblAuxilAct& clone = GetTableAuxilActClone();
  std::vector<std::string> codes;
  clone.SetOrderByFather(fatherCode);
  if (clone.HasRecords())
    for (clone.First(); clone.HasRecord(); clone.Next()) {
      codes.push_back(clone.FldRdString(CODE));
      if (clone.IsLastRecord()) break;
    }
  clone.SetOrderPrimary();
  return codes;
}

void TTblAuxilAct::PropagateAdminName(const std::string& rootCode, std::string_view adminName, int depthLeft) {
  if (depthLeft <= 0) return;
  TTblAuxilAct& clone = GetTableAuxilActClone();
  for (const std::string& code : ChildCodes(rootCode)) {
    if (!clone.SeekExact({TpKey(code)})) continue;
    clone.Edit();
    clone.FldWrString(ADMINSTRATIVENAME, adminName);
    clone.FldWrString(SMARTNAME, clone.GetSmartName());
    clone.Post();
    if (clone.GetTreeHasChild()) PropagateAdminName(code, adminName, depthLeft - 1);
  }
  clone.SetOrderPrimary();
}

void TTblAuxilAct::PropagateAdminNameDownTheTree(std::string_view aRootCode, std::string_view aAdminName) {
  db::Transaction transaction(System().Connection());
  PropagateAdminName(std::string(aRootCode), aAdminName, GetTableProps().MainCodeSize);
  transaction.Commit();
}

void TTblAuxilAct::UpdateChildrenAdministrative(bool value, const std::string& fatherCode, int depthLeft) {
  if (depthLeft <= 0) return;
  TTblAuxilAct& clone = GetTableAuxilActClone();
  for (const std::string& code : ChildCodes(fatherCode)) {
    if (!clone.SeekExact({TpKey(code)})) continue;
    clone.Edit();
    clone.FldWrBoolean(ISADMINISTRATIVE, value);
    if (value) {
      const std::string name = clone.GetActName();
      clone.FldWrString(ADMINSTRATIVENAME, name);
      clone.FldWrString(SMARTNAME, clone.GetSmartName());
      clone.Post();
      if (clone.GetTreeHasChild()) PropagateAdminName(code, name, depthLeft - 1);
    } else {
      const bool father = clone.GetTreeHasChild();
      clone.Post();
      if (father) UpdateChildrenAdministrative(value, code, depthLeft - 1);
    }
  }
}

void TTblAuxilAct::UpdateAdministrativeAccounts(bool aIsAdministrative, bool aStatusChanged, bool aNameChanged) {
  if (!aNameChanged && !aStatusChanged) return;
  const std::string code = FldRdString(CODE);
  db::Transaction transaction(System().Connection());
  try {
    TTblAuxilAct* admin = AdministrativeFatherOnClone();
    const std::string adminName = admin ? admin->GetActName() : GetActName();
    Edit();
    FldWrString(ADMINSTRATIVENAME, adminName);
    FldWrString(SMARTNAME, GetSmartName());
    Post();
    if (GetTreeHasChild() && (aStatusChanged || aIsAdministrative)) {
      const int depth = GetTableProps().MainCodeSize;
      if (aStatusChanged) UpdateChildrenAdministrative(!aIsAdministrative, code, depth);
      if (aIsAdministrative) PropagateAdminName(code, GetActName(), depth);
    }
    transaction.Commit();
  } catch (...) {
    for (TTblAuxilAct* table : {this, &GetTableAuxilActClone()})
      if (table->State() == TableState::Edit || table->State() == TableState::Insert) table->Cancel();
    throw;
  }
  FAdministrativeInfoFor.clear();
}

// ==== Printed names ============================================================================

std::string TTblAuxilAct::GetAuxNameToPrintGeneral() {
  const std::string name = AuthorizedFldReadString(this, NAME);
  if (GetIsAdministrative() || !HasAdministrativeFather()) return name;
  switch (GetNameFrmtToPrint()) {
    case nfpAdminName: return AuthorizedFldReadString(this, ADMINSTRATIVENAME);
    case nfpSmartName: return AuthorizedFldReadString(this, SMARTNAME);
    case nfpName:
    case nfpSecondName: break;
  }
  return name;
}

std::string TTblAuxilAct::GetAuxNameToPrintOnXaction() {
  if (GetNameFrmtToPrint() == nfpSecondName) {
    const std::string second = FldRdString(SECONDDESCRIPTION);
    if (!second.empty()) return second;
  }
  return GetAuxNameToPrintGeneral();
}

void TTblAuxilAct::EnableAuxilNameToPrtOptions(std::vector<bool>& enabled) {
  if (!GetIsAdministrative() && HasAdministrativeFather()) return;
  for (const TAuxNameFrmtToPrint disabled : {nfpAdminName, nfpSmartName})
    if (static_cast<std::size_t>(disabled) < enabled.size()) enabled[disabled] = false;
}

std::string TTblAuxilAct::RecordDescriptionFor(std::string_view code, const CompanyContext* company) {
  if (auto* found = static_cast<TTblAuxilAct*>(PublicFindOf(StaticClass(), code, company)))
    return found->GetAuxNameToPrintGeneral();
  return Format("< no such %s >", {ClassTableProps(StaticClass()).ObjNameSingular});
}

}  // namespace kelm
