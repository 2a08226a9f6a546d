#pragma once
// A table register is a table class made concrete for one company (or for
// the installation, for global tables): the class's properties, one field
// register per declared field with its relations to master tables, the open
// instances, the shared public instance, and the state of the physical checks
// and of the last certification.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/data_kind.h"
#include "data/field_declaration.h"
#include "data/table_props.h"
#include "data/table_types.h"

namespace kelm {

class CompanyContext;
class TableSystem;
class TpCustomTable;
class TpTableClass;
class TpTableOwner;
class TpTableRegister;

enum TRelationType { rltNone, rltStatic, rltDynamic };

// The result of the last relation check of a field (certification); rsEmpty:
// the check cleared the field.
enum TRelationStatus { rsNotChecked, rsOk, rsEmpty, rsFailed };

class TpFieldRegister {
 public:
  TpFieldRegister(TpTableRegister& owner, std::string name, int index, TpDataKind kind, int size, TFieldRoles roles,
                  int relationMaxFldSize);

  const std::string& FFldName() const { return name_; }
  int FFldIndex() const { return index_; }
  TpDataKind FDataKind() const { return kind_; }
  int FFldSize() const { return size_; }
  // The width clause of restructure definitions: empty for amounts, ",8" for
  // serial IDs, "," and the width otherwise.
  const std::string& FFieldSizeforRest() const { return sizeForRest_; }
  TFieldRoles FFldRoles() const { return roles_; }
  TpTableRegister& FOwnerTableReg() const { return owner_; }
  TRelationStatus FRelationStatus() const { return relationStatus_; }
  void SetRelationStatus(TRelationStatus status) { relationStatus_ = status; }
  bool FNilRelationIsAllowed() const { return nilRelationIsAllowed_; }
  TRelationType FRelationType() const { return relationType_; }
  int FRelationMaxFldSize() const { return relationMaxFldSize_; }
  const std::vector<TRuntimeRelationDefinition>& FRuntimeRelationDefinitions() const { return definitions_; }

  // The master class of the field for the instance's current record (none
  // without relation).
  const TpTableClass* MasterTableClass(TpCustomTable& instance) const;
  TRelationOptions RelationOptions(TpCustomTable& instance) const;
  TOnRelationFailed OnRelationFailed(TpCustomTable& instance) const;
  const CompanyContext* MasterCompany(TpCustomTable& instance) const;
  TpTableRegister* MasterTableReg(TpCustomTable& instance) const;
  TpFieldRegister* MasterFieldReg(TpCustomTable& instance) const;
  // Index of the definition whose class and master company match; -1 when none.
  int IsClassOneOfRelationsTableClass(const TpTableClass& tableClass, const CompanyContext* company) const;

  // Finds every master register and checks that the fields agree.
  void ResolveFieldsDependence(TableSystem& system);

 private:
  friend class TpTableRegister;
  const TRuntimeRelationDefinition* DefinitionFor(TpCustomTable& instance) const;

  TpTableRegister& owner_;
  std::string name_;
  int index_;
  TpDataKind kind_;
  int size_;
  std::string sizeForRest_;
  TFieldRoles roles_;
  TRelationStatus relationStatus_ = rsNotChecked;
  bool nilRelationIsAllowed_ = false;
  TRelationType relationType_ = rltNone;
  int relationMaxFldSize_ = 0;
  TpRuntimeRelationConditionFunction getRelationMasterTableClass_;
  std::vector<TRuntimeRelationDefinition> definitions_;
};

class TpTableRegister {
 public:
  // Declares the class for the company (none for a global table): properties,
  // their check, the field registers.
  TpTableRegister(TableSystem& system, const TpTableClass& tableClass, const CompanyContext* company);
  ~TpTableRegister();
  TpTableRegister(const TpTableRegister&) = delete;
  TpTableRegister& operator=(const TpTableRegister&) = delete;

  TableSystem& System() const { return system_; }
  const TpTableClass& FTableClass() const { return tableClass_; }
  const CompanyContext* FCompany() const { return company_; }
  const TpTableProps& GetTableProps() const { return props_; }
  TpTableProps& TableProps() { return props_; }
  bool IsCompanyTable() const;
  bool IsBufferTable() const { return props_.Persistence == TblPrsBuffer; }
  std::string GetCompanyCode() const;
  const std::string& GetDescription() const { return props_.Description; }

  // ---- Instances
  const std::vector<TpCustomTable*>& FInstances() const { return instances_; }
  // A new private instance (for the register's company).
  std::unique_ptr<TpCustomTable> CreateTableInstance(TpTableOwner& owner);
  void AddTableInstance(TpCustomTable& table);
  void RemoveTableInstance(TpCustomTable& table);
  // The shared instance: made on first use with the application as owner,
  // remembered as most recently used, opened, ordered on "PRIMARY".
  TpCustomTable& GetPublicTable();
  TpCustomTable* FPublicTable() const { return publicTable_; }
  void ClosePublicTable();
  void ReleasePublicTable();
  // Open instances other than `except`.
  int OtherInstances(const TpCustomTable* except) const;
  int OtherActiveInstances(const TpCustomTable* except) const;
  // Records of the public instance.
  int64_t GetRecordCount();

  // ---- Fields
  const std::vector<std::unique_ptr<TpFieldRegister>>& FFieldRegs() const { return fieldRegs_; }
  // The field register of that exact name, or null.
  TpFieldRegister* FindFieldRegister(std::string_view name) const;
  // The field register of that number, whose name must agree.
  TpFieldRegister& FindFieldRegister(int fieldNo, std::string_view name) const;
  int FMainDescFieldNo() const { return mainDescFieldNo_; }
  TpTableRegister* GetPartnerTableReg();

  // ---- Certification
  TCertifyStatus FCertifyStatus() const { return certifyStatus_; }
  // Raises the status, never lowers it.
  void SetCertifyStatus(TCertifyStatus value) {
    if (value > certifyStatus_) certifyStatus_ = value;
  }
  void ResetCertifyStatus() { certifyStatus_ = csOk; }
  TCertifyStage FCertifyStage() const { return certifyStage_; }
  void SetCertifyStage(TCertifyStage stage) { certifyStage_ = stage; }

  // ---- Physical state, once per register and session
  TpTableCreateStage FTableCreateStage = tcsNotChecked;
  bool FMustCheckPhysTblFields = true;
  bool FMustCheckIndexesCount = true;
  bool FMustReindexFile = false;
  int FIndexCount = 0;
  bool FFieldsPropsChecked = false;

  void ResolveFieldsDependence();

  // ---- The class's session hooks, run by the system object for every register
  void SessionInitBeforeLogin();
  void SessionInitAfterLogin(bool currentOperAccessCompany);
  bool CheckCurrentDateAndLastXactionDate();

 private:
  void CollectFieldsSpecs();

  TableSystem& system_;
  const TpTableClass& tableClass_;
  const CompanyContext* company_;
  TpTableProps props_;
  std::vector<TpCustomTable*> instances_;
  std::vector<std::unique_ptr<TpFieldRegister>> fieldRegs_;
  TpCustomTable* publicTable_ = nullptr;
  TpTableRegister* partnerTableReg_ = nullptr;
  bool partnerLooked_ = false;
  TCertifyStatus certifyStatus_ = csOk;
  TCertifyStage certifyStage_ = csNotCertified;
  int mainDescFieldNo_ = -1;
};

}  // namespace kelm
