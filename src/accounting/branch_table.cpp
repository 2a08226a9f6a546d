#include "accounting/branch_table.h"

#include <algorithm>
#include <memory>

#include "accounting/branch_flag_fields.h"
#include "accounting/branch_neighbours.h"
#include "app/core/company.h"
#include "app/core/kelm_user_options.h"
#include "app/core/operator_company_table.h"
#include "data/data_services.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/query.h"
#include "data/sql_text.h"
#include "data/table_register.h"
#include "data/table_system.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "foundation/warning_sink.h"

namespace kelm {

namespace {

// The record certification gives a company without branches.
constexpr std::string_view kMainBranchName = "Main Branch";

TpCompany* AsCompany(const CompanyContext* company) {
  return const_cast<TpCompany*>(dynamic_cast<const TpCompany*>(company));
}

// Operators' usual branches are read where the system keeps them; a table
// not created yet holds none.
bool HasOperatorCompanyTable(TableSystem& system) {
  if (!system.IsRegistered(TTblOperComp::StaticClass())) return false;
  auto access = TpCustomTable::Create<TTblOperComp>(system);
  const db::PhysicalTable& physical = access->PhysicalTable();
  return system.Connection().TableExists(physical.scope, physical.baseName);
}

bool IsCodeCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// The company's public branch table on the branch, in code order; null when
// the table cannot be had or has no such branch.
TTblBranch* FindOnPublicTable(std::string_view code, const CompanyContext& company) {
  try {
    TTblBranch& table = TTblBranch::PublicTable(&company);
    table.SetOrderPrimary();
    return table.SeekExact({TpKey(code)}) ? &table : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

TTblBranch::~TTblBranch() { PostOrCancelPending(); }

// ==== Declaration ====================================================================================

void TTblBranch::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "Branch";
  props.Description = "company branches";
  props.ObjNameSingular = "branch";
  props.ObjNamePlural = "branches";
  props.MainCodeSize = kCodeWidth;
  props.Persistence = TblPrsCustom;
  props.DefaultBrowsingForm = "TSelectorBranch";
}

void TTblBranch::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CODE:
      DefFldString("CODE", kCodeWidth);
      break;
    case NAME:
      DefFldString("NAME", 50, TFieldRoles{frMainDescription});
      break;
    case BRANCHTAG:
      DefFldString("BRANCHTAG", 1, {}, [](TpCustomTable& t, int no, TpFieldValueScope scope) {
        static_cast<TTblBranch&>(t).InitBranchTagField(no, scope);
      });
      break;
    case BRANCHRANK:
      DefFldString("BRANCHRANK", 2, {}, [](TpCustomTable& t, int no, TpFieldValueScope scope) {
        static_cast<TTblBranch&>(t).InitBranchRankField(no, scope);
      });
      break;
    default:
      break;
  }
}

void TTblBranch::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary(kByBranchTag, "BRANCHTAG;CODE");
}

// ==== Class operations ===============================================================================

bool TTblBranch::IsBranchCodeValid(std::string_view code) {
  return code.size() == static_cast<std::size_t>(kCodeWidth) && std::all_of(code.begin(), code.end(), IsCodeCharacter);
}

std::string TTblBranch::CheckValidBranchCode(std::string_view code, const CompanyContext& company, bool warn) {
  if (IsBranchCodeValid(code) && IsBranchCodeExists(code, company)) return std::string(code);
  if (IsBranchCodeExists(kMainBranch, company)) return std::string(kMainBranch);
  try {
    TTblBranch& table = PublicTable(&company);
    table.SetOrderPrimary();
    table.First();
    if (!table.HasRecord()) return {};
    if (warn) WarnOperator(XFormat("Branch: [%s] is set as current branch", {table.FldRdString(NAME)}));
    return table.FldRdString(CODE);
  } catch (const std::exception&) {
    return {};
  }
}

bool TTblBranch::IsBranchCodeExists(std::string_view code, const CompanyContext& company) {
  return !code.empty() && FindOnPublicTable(code, company) != nullptr;
}

std::string TTblBranch::TagOfBranch(std::string_view code, const CompanyContext& company) {
  TTblBranch* table = code.empty() ? nullptr : FindOnPublicTable(code, company);
  return table ? table->FldRdString(BRANCHTAG) : std::string();
}

std::string TTblBranch::NameOfBranch(std::string_view code, const CompanyContext& company) {
  if (TTblBranch* table = code.empty() ? nullptr : FindOnPublicTable(code, company)) return table->FldRdString(NAME);
  return IsMainBranch(code) ? XFormat("Main Branch") : XFormat("(branch unknown)");
}

int TTblBranch::RankOfBranch(std::string_view code, const CompanyContext& company) {
  TTblBranch* table = code.empty() ? nullptr : FindOnPublicTable(code, company);
  return table ? table->BranchRank() : 0;
}

bool TTblBranch::ClassDefaultKeyValue(std::string& key, const CompanyContext*) {
  key = std::string(kMainBranch);
  return true;
}

void TTblBranch::UpdateBranchCount(TTblBranch& table) {
  TpCompany* company = AsCompany(table.GetCompany());
  if (!company) return;
  std::vector<std::string> codes;
  for (StoredBranch& branch : table.StoredBranches()) codes.push_back(std::move(branch.Code));
  std::sort(codes.begin(), codes.end());
  const int count = static_cast<int>(codes.size());
  company->SetBranchCodes(std::move(codes));
  company->UpdateBranchCount(count);
}

// ==== Instance operations ============================================================================

std::vector<TTblBranch::StoredBranch> TTblBranch::StoredBranches() {
  TpQuery query(System(), "StoredBranches");
  query.Add("select " + db::QuoteIdentifier("CODE") + ", " + db::QuoteIdentifier("BRANCHTAG") + ", " +
            db::QuoteIdentifier("BRANCHRANK") + " from " + SQLTableName());
  std::vector<StoredBranch> branches;
  for (query.Open(); !query.Eof(); query.Next())
    branches.push_back({query.AsString(0), query.AsString(1), ReadBranchRank(query.AsString(2))});
  return branches;
}

bool TTblBranch::BranchWithSameTag(std::string_view tag, std::string_view ownCode, std::string& codes) {
  codes.clear();
  TpQuery query(System(), "BranchWithSameTag");
  query.Add("select " + db::QuoteIdentifier("CODE") + " from " + SQLTableName() + " where (" +
            db::QuoteIdentifier("BRANCHTAG") + " = ?) and (" + db::QuoteIdentifier("CODE") + " <> ?) order by " +
            db::QuoteIdentifier("CODE"));
  query.SetParams({std::string(tag), std::string(ownCode)});
  query.Open();
  if (query.Eof()) return false;
  codes = query.AsString(0);
  for (query.Next(); !query.Eof(); query.Next()) codes = Format("[%s], [%s]", {codes, query.AsString(0)});
  return true;
}

int TTblBranch::GetMaxBranchRank() {
  int highest = 0;
  for (const StoredBranch& branch : StoredBranches()) highest = std::max(highest, branch.Rank);
  return highest + 1;
}

int TTblBranch::FirstFreeBranchRank() {
  std::vector<bool> held(kBranchFlagPositions + 1, false);
  for (const StoredBranch& branch : StoredBranches()) held[static_cast<std::size_t>(branch.Rank)] = true;
  for (int rank = 1; rank <= kBranchFlagPositions; ++rank)
    if (!held[static_cast<std::size_t>(rank)]) return rank;
  return 0;
}

// ==== Value procedures and new records ===============================================================

void TTblBranch::InitBranchTagField(int fieldNo, TpFieldValueScope scope) {
  if (scope == fvsRestructFieldResize) return;
  if (IsMainBranch(FldRdString(CODE))) {
    FldWrString(fieldNo, "M");
    return;
  }
  auto byTag = CreateSameCompany<TTblBranch>(*this);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    byTag->SetOrderIndexKey(kByBranchTag, std::string(1, letter));
    if (!byTag->HasRecords(true)) {
      FldWrString(fieldNo, std::string(1, letter));
      return;
    }
  }
}

void TTblBranch::InitBranchRankField(int fieldNo, TpFieldValueScope scope) {
  // New records take their rank when inserted; this numbers the records of a
  // table that had no ranks yet.
  if (scope == fvsRestructFieldAdd) FldWrString(fieldNo, std::to_string(RecordNumber() + 1));
}

void TTblBranch::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  // With all 36 ranks held the new branch has none, and its post is refused.
  FldWrString(BRANCHRANK, BranchRankText(FirstFreeBranchRank()));
}

// ==== Posting ========================================================================================

void TTblBranch::DoBeforePost() {
  inherited::DoBeforePost();
  const bool inserting = State() == TableState::Insert;
  const std::string code = FldRdString(CODE);
  if (!IsBranchCodeValid(code)) throw TpExceptionRuntime(XFormat("invalid branch-code [%s]", {code}));

  const std::vector<StoredBranch> stored = StoredBranches();
  const StoredBranch* self = nullptr;
  for (const StoredBranch& branch : stored)
    if (branch.Code == code) self = &branch;
  if (inserting && stored.size() >= static_cast<std::size_t>(kBranchFlagPositions))
    throw TpExceptionRuntime(XFormat("a company cannot have more than %d branches", {kBranchFlagPositions}));

  const std::string tag = FldRdString(BRANCHTAG);
  if (!tag.empty()) {
    if (tag[0] < 'A' || tag[0] > 'Z')
      throw TpExceptionRuntime(XFormat("the tag of a branch must be a capital letter from A to Z"));
    std::string others;
    if (BranchWithSameTag(tag, code, others))
      throw TpExceptionRuntime(XFormat("the tag [%s] is already used by branch %s", {tag, others}));
  }

  const auto holder = [&](int rank) -> const StoredBranch* {
    for (const StoredBranch& branch : stored)
      if (branch.Rank == rank && branch.Code != code) return &branch;
    return nullptr;
  };
  int rank = ReadBranchRank(FldRdString(BRANCHRANK));
  const int storedRank = self && !inserting ? self->Rank : 0;
  if (inserting) {
    // Another workstation may have taken the rank since the insert began.
    if (rank == 0 || holder(rank)) {
      rank = 0;
      for (int candidate = 1; candidate <= kBranchFlagPositions && rank == 0; ++candidate)
        if (!holder(candidate)) rank = candidate;
      FldWrString(BRANCHRANK, BranchRankText(rank));
    }
  } else if (rank != storedRank) {
    if (rank == 0) throw TpExceptionRuntime(XFormat("invalid branch-rank for branch [%s]", {code}));
    if (const StoredBranch* other = holder(rank))
      throw TpExceptionRuntime(XFormat("rank %d is already given to branch [%s]", {rank, other->Code}));
  }
  // The branch takes a position no other branch holds: whatever the records
  // say there belonged to a deleted branch (or to certification's padding),
  // so every record is to be exported to the new holder.
  if (rank != 0 && rank != storedRank) ResetBranchFlagPosition(System(), *GetCompany(), rank);
}

void TTblBranch::Post() {
  if (State() != TableState::Insert) {
    inherited::Post();
    return;
  }
  db::Transaction transaction(System().Connection());
  inherited::Post();
  transaction.Commit();
}

void TTblBranch::AfterInsertPost() {
  inherited::AfterInsertPost();
  // The records made for the branch first: when they fail the branch is
  // taken back and the company keeps its count.
  if (CompanyHasOption(HasInvoicing))
    InstalledBranchNeighbours().CreateMissingBranchDepartments(System(), *GetCompany(), FldRdString(CODE));
  UpdateBranchCount(*this);
}

void TTblBranch::AfterChangePrimaryCodeValue(std::string_view oldCode, std::string_view newCode) {
  inherited::AfterChangePrimaryCodeValue(oldCode, newCode);
  UpdateBranchCount(*this);
}

// ==== Deletion =======================================================================================

bool TTblBranch::MayDeleteCurrentRecord(std::string& reason) {
  if (!inherited::MayDeleteCurrentRecord(reason)) return false;
  // Every failing check replaces the reason: the last one is shown.
  bool mayDelete = true;
  const std::string code = FldRdString(CODE);
  if (IsMainBranch(code)) {
    mayDelete = false;
    reason = XFormat("cannot delete the Main Branch");
  }
  const TpCompany* company = AsCompany(GetCompany());
  if (company && code == company->CurrentBranchCode()) {
    mayDelete = false;
    reason = XFormat("this is the current branch, you cannot delete it");
  }
  if (company && company->IsMultiBranch() && HasOperatorCompanyTable(System())) {
    // The usual branch of an operator in this company (the same code in
    // another company is another branch).
    TpQuery query(System(), "BranchAsDefaultBranch");
    query.Add("select " + db::QuoteIdentifier("OPERCODE") + ", " + db::QuoteIdentifier("DEFAULTBRANCH") + " from " +
              TablePhysicalName(TTblOperComp::StaticClass()) + " where " + db::QuoteIdentifier("DEFAULTBRANCH") +
              " = ? and " + db::QuoteIdentifier("COMPCODE") + " = ? order by " + db::QuoteIdentifier("OPERCODE"));
    query.SetParams({code, company->CodeUpper()});
    query.Open();
    if (!query.Eof()) {
      mayDelete = false;
      reason = XFormat("this branch is used as the usual branch of operator %s", {SQLStrParam(query.AsString(0))});
    }
  }
  return mayDelete;
}

void TTblBranch::DoBeforeDelete() {
  std::string reason;
  if (!MayDeleteCurrentRecord(reason)) throw TpExceptionRuntime(reason);
  inherited::DoBeforeDelete();
}

void TTblBranch::DoAfterDelete() {
  inherited::DoAfterDelete();
  UpdateBranchCount(*this);
}

// ==== Login ==========================================================================================

void TTblBranch::SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const {
  inherited::SessionInitAfterLogin(reg, currentOperAccessCompany);
  TpCompany* company = AsCompany(reg.FCompany());
  if (!company) return;
  TableSystem& system = reg.System();
  auto branches = CreateCompany<TTblBranch>(system, *company);
  UpdateBranchCount(*branches);
  if (!company->IsMultiBranch() || !HasOperatorCompanyTable(system)) return;
  const std::string operCode = system.Services().CurrentOperatorCode();
  auto access = Create<TTblOperComp>(system);
  if (!access->FindAccess(operCode, company->Code())) return;
  const std::string usual = access->FldRdString(TTblOperComp::DEFAULTBRANCH);
  const std::string current = company->CurrentBranchCode();
  if (usual.empty() || usual == current) return;
  WarnOperator(XFormat("The last branch [%s] accessed by operator [%s] was not his\\her default branch. Current "
                       "branch is now reverted to [%s].",
                       {current, operCode, usual}));
  company->SetCurrentBranchCode(usual);
  TTblOperComp::SaveCompanyBranch(system, operCode, company);
}

// ==== Certification ==================================================================================

void TTblBranch::BeforeCertifyTable() {
  inherited::BeforeCertifyTable();
  First();
  if (HasRecord()) return;
  Insert();
  FldWrString(CODE, kMainBranch);
  FldWrString(NAME, kMainBranchName);
  Post();
  CertifyError("Main Brnach was missing. Record auto-created.", csCorrected);
}

bool TTblBranch::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  const std::string code = FldRdString(CODE);
  if (!IsBranchCodeValid(code)) {
    CertifyError("invalid branch-code [%s]", {code}, csCritical);
    return true;
  }
  if (!System().Services().CertifySwitches().ExtraStrong || BranchRank() != 0) return true;
  // The next rank after the highest; the last position, 36, may be given too.
  const int rank = GetMaxBranchRank();
  if (rank <= kBranchFlagPositions) {
    FldWrString(BRANCHRANK, BranchRankText(rank));
    Post();
    CertifyError("branch [%s] had invalid rank, adjusted", {code}, csCorrected);
  } else {
    CertifyError("invalid branch-rank for branch [%s]", {code}, csCritical);
  }
  return true;
}

}  // namespace kelm
