#include "data/comp_tree_table.h"

#include <utility>
#include <vector>

#include "data/engine/connection.h"
#include "data/engine/db_error.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

// More levels than any code can have: an upward walk that gets this far is
// going round a loop of fathers.
int WalkLimit(const TpCustomTable& table) { return table.GetTableProps().MainCodeSize + 1; }

int Length(std::string_view text) { return static_cast<int>(utf8::Length(text)); }

// Drops the last code point.
void DropLast(std::string& text) {
  const std::size_t n = utf8::Length(text);
  if (n > 0) text.resize(utf8::ByteOffset(text, n - 1));
}

}  // namespace

// ==== Declaration ======================================================================

void TpCompTreeTable::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.MainCodeSize = 16;
  props.CertifyOptions = props.CertifyOptions | TCertifyOptions{coExtraStrongNonStop};
}

void TpCompTreeTable::DefineField(int fieldNo, const CompanyContext* company) {
  (void)company;
  const int size = ClassTableProps(ClassType()).MainCodeSize;
  switch (fieldNo) {
    case CODE:
      DefFldString("CODE", size, TFieldRoles{frExportable, frExportToBackOff});
      break;
    case TREELEADER:
      DefFldString("TREELEADER", size - 1, TFieldRoles{frExportable});
      break;
    case TREEFATHER:
      DefFldString("TREEFATHER", size - 1, TFieldRoles{frExportable});
      break;
    case TREEHASCHILD:
      // A restructure that adds the flag gives every record false; the
      // leaders rebuilt afterwards set it on every father they meet.
      DefFldBoolean("TREEHASCHILD", TFieldRoles{frExportable, frExportToBackOff},
                    [](TpCustomTable& table, int no, TpFieldValueScope) { table.FldWrBoolean(no, false); });
      break;
    default:
      break;
  }
}

void TpCompTreeTable::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("ByFather", "TREEFATHER;CODE");
  DefineIndexSecondary("NonFather", "TREEHASCHILD;CODE");
}

void TpCompTreeTable::FillAutoCreatedName() {
  throw TpExceptionProgram(Format("FillAutoCreatedName must be defined in descendant %s", {ClassType().Name()}));
}

// ==== Orders =============================================================================

void TpCompTreeTable::SetOrderSelection() { SetOrderIndexKeys("NonFather", {TpKey::Boolean(false)}); }

void TpCompTreeTable::SetOrderSelectionFromTo(std::string_view aFromCode, std::string_view aToCode) {
  SetOrderIndexRange("NonFather", {TpKey::Boolean(false), TpKey(std::string(aFromCode))},
                     {TpKey::Boolean(false), TpKey(std::string(aToCode))});
}

void TpCompTreeTable::SetOrderFathers() { SetOrderIndexKeys("NonFather", {TpKey::Boolean(true)}); }

void TpCompTreeTable::SetOrderByFather(std::string_view aFatherCode, std::string_view aItemCode) {
  if (aItemCode.empty())
    SetOrderIndexKey("ByFather", aFatherCode);
  else
    SetOrderIndexKeys("ByFather", {TpKey(std::string(aFatherCode)), TpKey(std::string(aItemCode))});
}

bool TpCompTreeTable::SetRangeFromToAdjustKeys(std::string& fromKey, std::string& toKey, bool withFather,
                                               const CompanyContext* company) const {
  if (fromKey.empty() || fromKey != toKey) return false;
  auto* found = static_cast<TpCompTreeTable*>(PublicFindOf(ClassType(), fromKey, company));
  if (!found) return false;
  const bool hasChildren = found->FldRdBoolean(TREEHASCHILD);
  if (hasChildren && treeType_ == TreeTypeDirectory && !withFather) fromKey += kLevelSeparator;
  toKey = withFather ? fromKey + kLevelSeparator : fromKey;
  return !hasChildren;
}

// ==== Tree questions =====================================================================

bool TpCompTreeTable::SeekCode(std::string_view code) {
  if (GetADVIndexName() != "PRIMARY" || CurrentRangeKeysCount() > 0) SetOrderPrimary();
  return !code.empty() && SeekExact({TpKey(std::string(code))});
}

std::string TpCompTreeTable::FatherOfCode(std::string_view code) {
  if (treeType_ == TreeTypeDirectory) {
    const auto at = code.rfind(kLevelSeparator);
    return at == std::string_view::npos ? std::string() : std::string(code.substr(0, at));
  }
  TpCustomTable& probe = Probe();
  probe.SetOrderPrimary();
  std::string father(code);
  while (!father.empty()) {
    DropLast(father);
    if (!father.empty() && probe.SeekExact({TpKey(father)})) break;
  }
  probe.Close();
  return father;
}

int TpCompTreeTable::GetDepthLevel(std::string_view aCode) {
  auto& table = static_cast<TpCompTreeTable&>(PublicTableOf(ClassType(), GetCompany()));
  if (!table.SeekCode(aCode)) return 0;
  int depth = 0;
  for (std::string father = table.FldRdString(TREEFATHER); !father.empty() && depth < WalkLimit(table);
       father = table.FldRdString(TREEFATHER)) {
    if (!table.SeekCode(father)) break;
    ++depth;
  }
  return depth;
}

std::string TpCompTreeTable::GetFatherAtDepthLevel(std::string_view aCode, int aDepthLevelNeeded) {
  std::string code(aCode);
  int depth = GetDepthLevel(code);
  if (depth < aDepthLevelNeeded) return code;
  auto& table = static_cast<TpCompTreeTable&>(PublicTableOf(ClassType(), GetCompany()));
  if (!table.SeekCode(code)) return code;
  std::string at = code;
  while (depth >= aDepthLevelNeeded) {
    const std::string father = table.FldRdString(TREEFATHER);
    if (father.empty() || !table.SeekCode(father)) return code;
    at = father;
    --depth;
  }
  return at;
}

std::string TpCompTreeTable::GetTreeRootCode(std::string_view aCode) {
  if (!SeekCode(aCode)) return {};
  std::string root(aCode);
  for (int steps = 0; steps < WalkLimit(*this); ++steps) {
    const std::string father = FldRdString(TREEFATHER);
    if (father.empty() || !SeekCode(father)) break;
    root = father;
  }
  return root;
}

std::string TpCompTreeTable::GetTreeLeftmostTerminalCode(std::string_view aRootCode) {
  std::string code(aRootCode);
  const int limit = GetTableProps().MainCodeSize - 1;
  for (int steps = 0; Length(code) <= limit && steps < WalkLimit(*this); ++steps) {
    SetOrderByFather(code);
    if (!HasRecords()) break;
    code = FldRdString(CODE);
  }
  SetOrderPrimary();
  return code;
}

std::string TpCompTreeTable::GetTreeRightmostTerminalCode(std::string_view aRootCode) {
  std::string code(aRootCode);
  const int limit = GetTableProps().MainCodeSize - 1;
  for (int steps = 0; Length(code) <= limit && steps < WalkLimit(*this); ++steps) {
    SetOrderByFather(code);
    if (!HasRecords()) break;
    Last();
    code = FldRdString(CODE);
  }
  SetOrderPrimary();
  return code;
}

bool TpCompTreeTable::IsChildInThisFatherTreeRoot(const TpTableClass& tableClass, std::string_view aFatherCode,
                                                  std::string_view aChildCode, const CompanyContext* company) {
  auto& table = static_cast<TpCompTreeTable&>(PublicTableOf(tableClass, company));
  if (aFatherCode.empty() || !table.SeekCode(aChildCode)) return false;
  for (int steps = 0; steps < WalkLimit(table); ++steps) {
    const std::string father = table.FldRdString(TREEFATHER);
    if (father.empty()) return false;
    if (father == aFatherCode) return true;
    if (!table.SeekCode(father)) return false;
  }
  return false;
}

int TpCompTreeTable::BuildDepthLevel() {
  const std::string code = FldRdString(CODE);
  int depth = 0;
  bool missing = false;
  for (std::string father = FldRdString(TREEFATHER); !father.empty(); father = FldRdString(TREEFATHER)) {
    if (depth >= WalkLimit(*this) || !SeekCode(father)) {
      missing = true;
      break;
    }
    ++depth;
  }
  SeekCode(code);
  if (!missing) return depth;
  SetMustReindexFile(true);
  return -1;
}

TpCustomTable& TpCompTreeTable::Probe() {
  if (!probe_) probe_ = CloneTable();
  return *probe_;
}

bool TpCompTreeTable::TreeRecordHasChildren() {
  TpCustomTable& children = Probe();
  children.SetOrderIndexKey("ByFather", FldRdString(CODE));
  const bool has = children.HasRecords();
  children.Close();
  return has;
}

// ==== Leaders ============================================================================

std::string TpCompTreeTable::NextKeyAfterSubtree(const std::string& code) const {
  if (treeType_ == TreeTypeDirectory && Length(code) < GetTableProps().MainCodeSize)
    return code + static_cast<char>(kLevelSeparator + 1);
  std::string next = code;
  if (!next.empty()) {
    // The last code point, raised by one.
    std::size_t pos = utf8::ByteOffset(next, utf8::Length(next) - 1);
    const std::size_t at = pos;
    const char32_t last = utf8::Next(next, pos);
    next.resize(at);
    utf8::Append(next, last + 1);
  }
  return next;
}

void TpCompTreeTable::StoreTreeHasChild(bool value) {
  if (FldRdBoolean(TREEHASCHILD) == value) return;
  SetTreeHasChild(value);
  Post();
}

void TpCompTreeTable::RebuildOne(const std::string& code) {
  if (!SeekCode(code)) return;
  std::string leader;
  char last = 'L', more = '>';
  std::string at = code;
  std::string father = FldRdString(TREEFATHER);
  const int codeLength = Length(code);
  DataServices& services = System().Services();
  while (!father.empty()) {
    const bool sibling = SeekNearest({TpKey(NextKeyAfterSubtree(at))}) && FldRdString(CODE) != at &&
                         FldRdString(TREEFATHER) == father;
    leader.insert(leader.begin(), sibling ? more : last);
    last = ' ', more = 'I';
    if (Length(leader) >= codeLength) {
      // Deeper than the code allows: the fathers go round in a loop.
      leader = "?";
      break;
    }
    if (!SeekCode(father)) {
      services.LogRuntimeError(Format("RebuildLeader: failed finding father of [%s]", {at}));
      break;
    }
    StoreTreeHasChild(true);
    at = father;
    father = FldRdString(TREEFATHER);
  }
  SeekCode(code);
  FldWrString(TREELEADER, leader);
  Post();
}

bool TpCompTreeTable::RebuildLeader(bool aForAllTable) {
  if (!HasRecords()) return true;
  const std::string current = FldRdString(CODE);
  if (!aForAllTable) {
    RebuildOne(current);
    return true;
  }
  SetOrderPrimary();
  for (First(); HasRecord(); Next()) {
    RebuildOne(FldRdString(CODE));
    if (IsLastRecord()) break;
  }
  SeekCode(current);
  return true;
}

void TpCompTreeTable::DoAfterRestructure(const TpRestructureProgress& progress) {
  inherited::DoAfterRestructure(progress);
  RebuildLeader(true);
}

void TpCompTreeTable::RebuildTreeLeaders(std::string_view rootCode) {
  (void)rootCode;
  // A change of code moves a whole subtree among its new neighbours: every
  // leader is built again.
  RebuildLeader(true);
}

void TpCompTreeTable::AfterInsertPost() {
  if (rebuildLeaderDisable_) return;
  const std::string code = FldRdString(CODE);
  const std::string father = FldRdString(TREEFATHER);
  RebuildOne(code);
  // The records above may have been the last of their level until now.
  std::string at = code;
  while (!father.empty()) {
    SeekCode(at);
    Prior();
    if (Bof()) break;
    at = FldRdString(CODE);
    const std::string atFather = FldRdString(TREEFATHER);
    RebuildOne(at);
    if (at == father || atFather == father) break;
  }
  SeekCode(code);
}

// ==== Editing ============================================================================

bool TpCompTreeTable::MayHaveSubItems(std::string& reason) {
  const int room = GetTableProps().MainCodeSize - Length(FldRdString(CODE));
  if (room < (treeType_ == TreeTypeDirectory ? 2 : 1)) {
    reason = "maximum code-length reached";
    return false;
  }
  // The tables that refer to the record may object to children too.
  TDeleteParams params;
  if (!CheckMayCreateSubChild(params)) {
    reason = params.WhyMayNot;
    return false;
  }
  return true;
}

void TpCompTreeTable::AppendTreeRecord(bool aNewIsRoot, std::string& aCodeFixedPart, int& aSlotWidth,
                                       int& aLeftProtect) {
  SetOrderPrimary();
  const bool hasRecords = HasRecords();
  const std::string code = hasRecords ? FldRdString(CODE) : std::string();
  std::string fatherDescription;
  const bool child = !aNewIsRoot && hasRecords;
  if (child) {
    PropertiesInheritanceCollect(3);
    fatherDescription = GetMainDescriptionField();
  } else {
    PropertiesDefaultCollect();
  }
  aCodeFixedPart.clear();
  aSlotWidth = 0;
  aLeftProtect = 0;
  std::string newFather;
  if (child) {
    newFather = code;
    aCodeFixedPart = treeType_ == TreeTypeDirectory ? code + kLevelSeparator : code;
    aLeftProtect = Length(aCodeFixedPart);
  }
  if (treeType_ == TreeTypeChart && hasRecords) {
    // A chart's children (or roots) keep the width of the first one met.
    TpCustomTable& probe = Probe();
    probe.SetOrderIndexKey("ByFather", newFather);
    if (probe.HasRecords()) aSlotWidth = Length(probe.FldRdString(CODE)) - Length(newFather);
    probe.Close();
  }
  Insert();
  FldWrString(TREEFATHER, newFather);
  FldWrBoolean(TREEHASCHILD, false);
  if (child) {
    PropertiesInheritanceRestore(3);
    PropertiesBrotherCollect();
    if (!fatherDescription.empty()) SetMainDescriptionField(fatherDescription);
  } else {
    PropertiesDefaultRestore();
  }
}

// ==== Deletion ===========================================================================

bool TpCompTreeTable::TreeCheckMayDelete(std::string& reason) {
  const std::string code = FldRdString(CODE);
  if (!SeekCode(code)) return true;
  Next();
  const bool hasChild = !Eof() && FldRdString(TREEFATHER) == code;
  SeekCode(code);
  if (!hasChild) return true;
  reason = "has children items";
  StoreTreeHasChild(true);
  return false;
}

void TpCompTreeTable::TreeBeforeDelete() {
  PropertiesInheritanceCollect(7);
  const std::string code = FldRdString(CODE);
  savedFatherOfDeleted_ = FldRdString(TREEFATHER);
  savedPriorToDeleted_.clear();
  if (savedFatherOfDeleted_.empty()) return;
  SeekCode(code);
  Prior();
  if (!Bof()) savedPriorToDeleted_ = FldRdString(CODE);
  SeekCode(code);
}

void TpCompTreeTable::TreeAfterDelete() {
  const std::string father = savedFatherOfDeleted_;
  const std::string prior = savedPriorToDeleted_;
  savedFatherOfDeleted_.clear();
  savedPriorToDeleted_.clear();
  if (father.empty() || prior.empty()) return;
  std::string at = prior;
  for (bool first = true; SeekCode(at); first = false) {
    const std::string atFather = FldRdString(TREEFATHER);
    RebuildOne(at);
    if (atFather.empty() || at == father || (!first && atFather == father)) break;
    Prior();
    if (Bof()) break;
    at = FldRdString(CODE);
  }
  if (SeekCode(father)) {
    Next();
    const bool stillFather = !Eof() && FldRdString(TREEFATHER) == father;
    SeekCode(father);
    StoreTreeHasChild(stillFather);
    if (!stillFather) {
      PropertiesInheritanceRestore(7);
      Post();
      if (!notifyInhibit_ && Owner()) {
        const std::string& name = GetTableProps().ObjNameSingular;
        Owner()->OwnerStoreMessage(Format("%s %s is no more a father %s", {name, father, name}), GetDescription());
      }
    }
  }
  SeekCode(prior);
}

// ==== Certification ======================================================================

bool TpCompTreeTable::CertifyTreeRecord(const TCertifyReport& report) {
  // The repairs of one record (a corrected code, the fathers created, the
  // father and the leader) are kept together or not at all.
  const std::string code = FldRdString(CODE);
  std::vector<std::pair<TCertifyStatus, std::string>> findings;
  bool ok = false;
  try {
    db::Transaction transaction(System().Connection());
    ok = RepairTreeRecord([&](TCertifyStatus status, const std::string& text) { findings.emplace_back(status, text); });
    transaction.Commit();
  } catch (...) {
    if (State() != TableState::Browse) Cancel();
    Refresh();
    SeekCode(code);
    throw;
  }
  if (report)
    for (const auto& [status, text] : findings) report(status, text);
  return ok;
}

bool TpCompTreeTable::RepairTreeRecord(const TCertifyReport& report) {
  auto say = [&](TCertifyStatus status, const std::string& text) {
    if (report) report(status, text);
  };
  std::string code = FldRdString(CODE);
  if (treeType_ == TreeTypeDirectory) {
    const std::string sep(1, kLevelSeparator);
    std::string fixed = code;
    for (bool changed = true; changed;) {
      changed = false;
      if (const auto at = fixed.find(sep + sep); at != std::string::npos) fixed.erase(at, 1), changed = true;
      if (!fixed.empty() && fixed.front() == kLevelSeparator) fixed.erase(0, 1), changed = true;
      if (!fixed.empty() && fixed.back() == kLevelSeparator) fixed.pop_back(), changed = true;
    }
    if (fixed != code && !fixed.empty()) {
      try {
        FldWrString(CODE, fixed);
        Post();
      } catch (const db::DbError& e) {
        if (e.kind() != db::DbErrorKind::DuplicateKey) throw;
        say(csError, Format("code <%s> contained misplaced dots, but <%s> already exists", {code, fixed}));
        return false;
      }
      say(csCorrected, Format("code <%s> contained misplaced dots, corrected to <%s>", {code, fixed}));
      code = fixed;
    }
  }
  SeekCode(code);
  const std::string father = FatherOfCode(code);
  if (treeType_ == TreeTypeDirectory) {
    // Missing fathers are created up to the root.
    for (std::string child = code, up = father; !up.empty(); child = up, up = FatherOfCode(up)) {
      if (!SeekCode(up)) {
        Insert();
        FldWrString(CODE, up);
        FldWrString(TREEFATHER, FatherOfCode(up));
        FldWrBoolean(TREEHASCHILD, true);
        FillAutoCreatedName();
        Post();
        say(csCorrected, Format("father <%s> of <%s> did not exist, created", {up, child}));
        SeekCode(up);
      }
      StoreTreeHasChild(true);
    }
  } else if (!father.empty() && SeekCode(father)) {
    StoreTreeHasChild(true);
  }
  SeekCode(code);
  const std::string stored = FldRdString(TREEFATHER);
  if (stored != father) {
    say(csCorrected, Format("had wrong father '%s', corrected to '%s'", {stored, father}));
    FldWrString(TREEFATHER, father);
    Post();
    RebuildOne(code);
  }
  return true;
}

void TpCompTreeTable::CertifyTreeBeforeTable(const TCertifyReport& report) {
  SetOrderPrimary();
  std::vector<std::string> codes;
  for (First(); HasRecord(); Next()) {
    codes.push_back(FldRdString(CODE));
    if (Eof() || IsLastRecord()) break;
  }
  for (const std::string& code : codes) {
    if (!SeekCode(code)) continue;  // removed or renamed on the way
    CertifyTreeRecord(report);
  }
  // Every flag is cleared (fathers created on the way too); the rebuild sets them again.
  for (SetOrderFathers(); HasRecords();) {
    StoreTreeHasChild(false);
    SetOrderFathers();
  }
  SetOrderPrimary();
  RebuildLeader(true);
}

void TpCompTreeTable::CertifyTreeAfterTable(bool aborted) {
  if (!aborted) RebuildLeader(true);
}

void TpCompTreeTable::DoBeforeDelete() {
  TreeBeforeDelete();
  inherited::DoBeforeDelete();
}

void TpCompTreeTable::DoAfterDelete() {
  inherited::DoAfterDelete();
  TreeAfterDelete();
}

TpCompTreeTable::TCertifyReport TpCompTreeTable::ReportToCertification() {
  return [this](TCertifyStatus status, const std::string& text) { CertifyError(text, status); };
}

void TpCompTreeTable::BeforeCertifyTable() {
  inherited::BeforeCertifyTable();
  if (System().Services().CertifySwitches().ExtraStrong) CertifyTreeBeforeTable(ReportToCertification());
}

void TpCompTreeTable::AfterCertifyTable() {
  CertifyTreeAfterTable(false);
  inherited::AfterCertifyTable();
}

bool TpCompTreeTable::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  return CertifyTreeRecord(ReportToCertification());
}

bool TpCompTreeTable::TryToCloneTreeRecordInDestinationCompany(TpKeys keys, std::string& message,
                                                              const TAcrtObjectOpts& options,
                                                              TpCompTreeTable& destination) {
  SetOrderPrimary();
  destination.SetOrderPrimary();
  if (!SeekExact(keys)) {
    message = Format("auto-create failed in %s: record not found", {PhysicalBaseName()});
    return false;
  }
  // The fathers up to the root, nearest first (bounded: fathers in a loop end the walk).
  std::vector<std::string> fathers;
  for (std::string father = FldRdString(TREEFATHER); !father.empty() && static_cast<int>(fathers.size()) < WalkLimit(*this);) {
    fathers.push_back(father);
    if (!SeekExact({TpKey(father)})) break;
    father = FldRdString(TREEFATHER);
  }
  for (const std::string& father : fathers) {
    if (!destination.SeekExact({TpKey(father)})) continue;
    std::string reason;
    if (!destination.MayHaveSubItems(reason)) {
      message = Format("auto-create failed in %s: [%s] could not have children, reason: %s",
                       {PhysicalBaseName(), father, reason});
      return false;
    }
  }
  if (!SeekExact(keys)) return false;
  if (!CertifyRecordForAutoCopy(destination.GetCompany(), options, message)) return false;

  destination.SetRebuildLeaderDisable(true);
  struct Resume {
    TpCompTreeTable& table;
    ~Resume() { table.SetRebuildLeaderDisable(false); }
  } resume{destination};
  db::Transaction transaction(System().Connection());
  CloneRecordIntoaDestinationCompany(keys, options, true, destination);
  for (const std::string& father : fathers) {
    if (!SeekExact({TpKey(father)})) break;
    CloneRecordIntoaDestinationCompany({TpKey(father)}, options, false, destination);
  }
  destination.SetRebuildLeaderDisable(false);
  destination.RebuildLeader(true);
  transaction.Commit();
  SeekExact(keys);
  return true;
}

}  // namespace kelm
