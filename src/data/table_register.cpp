#include "data/table_register.h"

#include <algorithm>

#include "data/company_context.h"
#include "data/custom_table.h"
#include "data/table_class.h"
#include "data/table_system.h"
#include "foundation/format.h"

namespace kelm {

// ==== Field registers ==========================================================

TpFieldRegister::TpFieldRegister(TpTableRegister& owner, std::string name, int index, TpDataKind kind, int size,
                                 TFieldRoles roles, int relationMaxFldSize)
    : owner_(owner),
      name_(std::move(name)),
      index_(index),
      kind_(kind),
      size_(size),
      roles_(roles),
      relationMaxFldSize_(relationMaxFldSize) {
  if (kind == db::pdkTAmount)
    sizeForRest_.clear();
  else if (kind == db::pdkSerialID)
    sizeForRest_ = ",8";
  else
    sizeForRest_ = "," + std::to_string(size);
}

const TpTableClass* TpFieldRegister::MasterTableClass(TpCustomTable& instance) const {
  switch (relationType_) {
    case rltNone:
      return nullptr;
    case rltStatic:
      return definitions_.front().RelationTableClass;
    case rltDynamic:
      return getRelationMasterTableClass_ ? getRelationMasterTableClass_(instance) : nullptr;
  }
  return nullptr;
}

const TRuntimeRelationDefinition* TpFieldRegister::DefinitionFor(TpCustomTable& instance) const {
  const TpTableClass* master = MasterTableClass(instance);
  if (!master) return nullptr;
  for (const auto& d : definitions_)
    if (d.RelationTableClass == master) return &d;
  return nullptr;
}

TRelationOptions TpFieldRegister::RelationOptions(TpCustomTable& instance) const {
  const TRuntimeRelationDefinition* d = DefinitionFor(instance);
  return d ? d->RelationOptions : TRelationOptions{};
}

TOnRelationFailed TpFieldRegister::OnRelationFailed(TpCustomTable& instance) const {
  const TRuntimeRelationDefinition* d = DefinitionFor(instance);
  return d ? d->OnRelationFailed : rfAllowFailure;
}

const CompanyContext* TpFieldRegister::MasterCompany(TpCustomTable& instance) const {
  const TpTableClass* master = MasterTableClass(instance);
  return master && master->IsCompanyTable() ? owner_.FCompany() : nullptr;
}

TpTableRegister* TpFieldRegister::MasterTableReg(TpCustomTable& instance) const {
  const TpTableClass* master = MasterTableClass(instance);
  if (!master) return nullptr;
  std::string reason;
  return owner_.System().FindRegister(*master, MasterCompany(instance), reason);
}

TpFieldRegister* TpFieldRegister::MasterFieldReg(TpCustomTable& instance) const {
  TpTableRegister* reg = MasterTableReg(instance);
  return reg && !reg->FFieldRegs().empty() ? reg->FFieldRegs().front().get() : nullptr;
}

int TpFieldRegister::IsClassOneOfRelationsTableClass(const TpTableClass& tableClass,
                                                     const CompanyContext* company) const {
  for (std::size_t i = 0; i < definitions_.size(); ++i) {
    const auto& d = definitions_[i];
    if (d.RelationTableClass == &tableClass && d.MasterCompany == company)
      return relationType_ == rltStatic ? 0 : static_cast<int>(i);
  }
  return -1;
}

void TpFieldRegister::ResolveFieldsDependence(TableSystem& system) {
  const std::string head = Format("ResolveDependence(%s.%s)", {owner_.GetTableProps().BaseName, name_});
  for (auto& d : definitions_) {
    if (!d.RelationTableClass) system.RaiseProgram(Format("%s: Relation Table class not defined", {head}));
    const TpTableClass& masterClass = *d.RelationTableClass;
    const CompanyContext* masterCompany = nullptr;
    if (masterClass.IsCompanyTable()) {
      if (!owner_.IsCompanyTable())
        system.RaiseProgram(Format("%s: Slave is a Global table, Master %s is a Company table",
                                   {head, masterClass.DeclaredProps().BaseName}));
      masterCompany = owner_.FCompany();
    }
    std::string reason;
    TpTableRegister* masterReg = system.FindRegister(masterClass, masterCompany, reason);
    if (!masterReg) system.RaiseProgram(Format("%s: master register not found", {head}) + "\r " + reason);
    if (masterReg->FFieldRegs().empty())
      system.RaiseProgram(
          Format("%s: Master field not found in table %s", {head, masterReg->GetTableProps().BaseName}));
    TpFieldRegister& masterField = *masterReg->FFieldRegs().front();
    const bool kindsAgree = kind_ == masterField.kind_ ||
                            (kind_ == db::pdkString && masterField.kind_ == db::pdkSerialID) ||
                            (kind_ == db::pdkSerialID && masterField.kind_ == db::pdkString);
    const bool wideEnough = relationType_ != rltDynamic || relationMaxFldSize_ >= masterField.size_;
    if (!kindsAgree || !wideEnough)
      system.RaiseProgram(Format("%s: Master field %s, different type or size", {head, masterField.name_}));
    d.MasterCompany = masterCompany;
    d.MasterTableReg = masterReg;
    d.MasterFieldReg = &masterField;
  }
}

// ==== Table registers ================================================================

TpTableRegister::TpTableRegister(TableSystem& system, const TpTableClass& tableClass, const CompanyContext* company)
    : system_(system), tableClass_(tableClass), company_(company) {
  TpCustomTable& prototype = tableClass.Prototype();
  prototype.DefineTableProps(props_);
  prototype.TablePropsCheck(props_);
  CollectFieldsSpecs();
}

TpTableRegister::~TpTableRegister() {
  for (TpCustomTable* t : instances_) t->register_ = nullptr;
}

void TpTableRegister::CollectFieldsSpecs() {
  auto fail = [this](const std::string& reason) {
    system_.RaiseProgram(Format("CollectFieldsSpecs.<%s>: %s", {tableClass_.Name(), reason}));
  };
  TpCustomTable::RunFieldLoop(tableClass_.Prototype(), tableClass_, company_, [&](TpFieldSpecs& s, int fieldNo) {
    auto reg = std::make_unique<TpFieldRegister>(*this, s.Name, fieldNo, s.Kind,
                                                 s.Kind == db::pdkSerialID ? 8 : s.Size, s.Roles,
                                                 s.LargestRelatedSize);
    for (const auto& d : s.Relations) {
      // A global table has no company: its relations are always kept.
      const bool kept = !company_ || company_->HasAnyOption(d.OptionsNeeded);
      if (!kept) continue;
      if (d.RelationTableClass)
        reg->definitions_.push_back(d);
      else
        reg->nilRelationIsAllowed_ = true;
    }
    if (reg->definitions_.empty()) {
      reg->relationType_ = rltNone;
      reg->nilRelationIsAllowed_ = true;
    } else if (reg->definitions_.size() == 1 && !reg->nilRelationIsAllowed_) {
      reg->relationType_ = rltStatic;
    } else {
      if (!s.MasterClassFn) fail("a dynamic relation with no GetRelationMasterTableClass");
      reg->relationType_ = rltDynamic;
      reg->getRelationMasterTableClass_ = s.MasterClassFn;
    }
    if (s.Roles.Has(frMainDescription)) {
      if (mainDescFieldNo_ >= 0) fail("more than 1 field with Role MainDescription");
      mainDescFieldNo_ = fieldNo;
    }
    fieldRegs_.push_back(std::move(reg));
  });
  if (fieldRegs_.empty()) fail("no fields defined");
}

bool TpTableRegister::IsCompanyTable() const { return tableClass_.IsCompanyTable(); }

std::string TpTableRegister::GetCompanyCode() const { return company_ ? company_->Code() : std::string(); }

std::unique_ptr<TpCustomTable> TpTableRegister::CreateTableInstance(TpTableOwner& owner) {
  return TpCustomTable::CreateOfClass(tableClass_, owner, company_);
}

void TpTableRegister::AddTableInstance(TpCustomTable& table) {
  if (std::find(instances_.begin(), instances_.end(), &table) != instances_.end()) return;
  instances_.push_back(&table);
  // Field accessors are checked by kind at each call: nothing to compare here.
  FFieldsPropsChecked = true;
}

void TpTableRegister::RemoveTableInstance(TpCustomTable& table) {
  auto it = std::find(instances_.begin(), instances_.end(), &table);
  if (it != instances_.end()) instances_.erase(it);
  if (publicTable_ == &table) publicTable_ = nullptr;
}

TpCustomTable& TpTableRegister::GetPublicTable() {
  if (!publicTable_) {
    std::unique_ptr<TpCustomTable> table = TpCustomTable::CreateOfClass(tableClass_, system_, company_);
    table->ownership_ = tpoPublic;
    publicTable_ = table.get();
    system_.PublicTables().Remember(std::move(table));
  } else {
    system_.PublicTables().Remember(publicTable_);
  }
  TpCustomTable& table = *publicTable_;
  table.SetActive(true);
  // Every user of the shared instance finds it on its primary order, without range.
  table.indexName_ = table.PrimaryKeyFieldCount() > 0 ? "PRIMARY" : "";
  table.ApplyIndexName();
  return table;
}

void TpTableRegister::ClosePublicTable() {
  if (publicTable_) publicTable_->SetActive(false);
}

void TpTableRegister::ReleasePublicTable() {
  if (!publicTable_) return;
  std::unique_ptr<TpCustomTable> table = system_.PublicTables().Forget(publicTable_);
  table.reset();
}

int TpTableRegister::OtherInstances(const TpCustomTable* except) const {
  return static_cast<int>(std::count_if(instances_.begin(), instances_.end(),
                                        [except](const TpCustomTable* t) { return t != except; }));
}

int TpTableRegister::OtherActiveInstances(const TpCustomTable* except) const {
  return static_cast<int>(std::count_if(instances_.begin(), instances_.end(),
                                        [except](const TpCustomTable* t) { return t != except && t->Active(); }));
}

int64_t TpTableRegister::GetRecordCount() { return GetPublicTable().GetRecordCount(); }

TpFieldRegister* TpTableRegister::FindFieldRegister(std::string_view name) const {
  for (const auto& r : fieldRegs_)
    if (r->FFldName() == name) return r.get();
  return nullptr;
}

TpFieldRegister& TpTableRegister::FindFieldRegister(int fieldNo, std::string_view name) const {
  const bool inside = fieldNo >= 0 && fieldNo < static_cast<int>(fieldRegs_.size());
  if (!inside || fieldRegs_[static_cast<std::size_t>(fieldNo)]->FFldName() != name)
    system_.RaiseProgram(Format("Field %d named %s, FieldReg %0:d named %s",
                                {fieldNo, name, inside ? fieldRegs_[static_cast<std::size_t>(fieldNo)]->FFldName()
                                                       : std::string()}));
  return *fieldRegs_[static_cast<std::size_t>(fieldNo)];
}

TpTableRegister* TpTableRegister::GetPartnerTableReg() {
  if (!partnerLooked_) {
    partnerLooked_ = true;
    if (const TpTableClass* partner = props_.PartnerTableClass) {
      std::string reason;
      partnerTableReg_ = system_.FindRegister(*partner, partner->IsCompanyTable() ? company_ : nullptr, reason);
    }
  }
  return partnerTableReg_;
}

void TpTableRegister::SessionInitBeforeLogin() { tableClass_.Prototype().SessionInitBeforeLogin(*this); }

void TpTableRegister::SessionInitAfterLogin(bool currentOperAccessCompany) {
  tableClass_.Prototype().SessionInitAfterLogin(*this, currentOperAccessCompany);
}

bool TpTableRegister::CheckCurrentDateAndLastXactionDate() {
  return tableClass_.Prototype().CheckCurrentDateAndLastXactionDate(*this);
}

void TpTableRegister::ResolveFieldsDependence() {
  for (auto& f : fieldRegs_) f->ResolveFieldsDependence(system_);
}

}  // namespace kelm
