#include "app/core/record_group_access.h"

#include <memory>
#include <set>

#include "data/comp_tree_table.h"
#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "foundation/format.h"

namespace kelm {

namespace {

void PostIfEditing(TpCustomTable& table) {
  if (table.State() != TableState::Browse) table.Post();
}

TRecordReadAccessTable* ReadAccessOf(TpCustomTable& table) { return dynamic_cast<TRecordReadAccessTable*>(&table); }

}  // namespace

TRecordGroupAccess::TRecordGroupAccess(TpCustomTable& table, std::string code, TCallerMode mode,
                                       std::vector<TOperatorGroupRow> groups, std::string readOnlyCaption)
    : table_(table),
      code_(std::move(code)),
      mode_(mode),
      groups_(std::move(groups)),
      readOnlyCaption_(readOnlyCaption.empty() ? std::string(kDefaultReadOnlyCaption) : std::move(readOnlyCaption)) {}

bool TRecordGroupAccess::IsAccountTable() const {
  return dynamic_cast<TRecordReadAccessTable*>(&table_) && dynamic_cast<TpCompTreeTable*>(&table_);
}

std::string TRecordGroupAccess::InformationLine() {
  FindRecord();
  return Format("Access rights on %s %s: %s",
                {table_.GetTableProps().ObjNameSingular, table_.RecordMainCodeField(), table_.GetMainDescriptionField()});
}

std::vector<std::string> TRecordGroupAccess::ColumnCaptions() const {
  if (mode_ == tcmReadAccess) return {"group code", "group name", "  hide identity", "  hide balance"};
  return {"group code", "group name", readOnlyCaption_, "  no access"};
}

void TRecordGroupAccess::FindRecord() {
  table_.SetOrderPrimary();
  if (!table_.SeekExact({TpKey(code_)})) table_.System().RaiseRuntime(Format("record: code <%s> not found", {code_}));
}

void TRecordGroupAccess::Fill() {
  FindRecord();
  rows_.clear();
  if (mode_ == tcmReadAccess && !IsAccountTable()) return;
  for (const TOperatorGroupRow& group : groups_) {
    Row row{group.code, group.name};
    if (mode_ == tcmReadAccess) {
      const int level = ReadAccessOf(table_)->ReadGrpReadAccess(group.code);
      row.first = RecordReadAccessHidesIdentity(level);
      row.second = RecordReadAccessHidesBalance(level);
    } else {
      const TWriteRecordAccessRight right = table_.ReadGrpWriteAccess(group.code);
      row.first = right == rwaReadonly;
      row.second = right == rwaFullyPrivate;
    }
    rows_.push_back(std::move(row));
  }
}

void TRecordGroupAccess::Toggle(int row, int column) {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column > 1) return;
  Row& r = rows_[static_cast<std::size_t>(row)];
  bool& cell = column == 0 ? r.first : r.second;
  cell = !cell;
  if (mode_ == tcmWriteAccess && cell) (column == 0 ? r.second : r.first) = false;
}

void TRecordGroupAccess::Save(const TAskYesNo& askYesNo) {
  db::Transaction transaction(table_.System().Connection());
  if (mode_ == tcmWriteAccess)
    PostWriteAccessChanges();
  else if (IsAccountTable())
    PostReadAccessChanges(askYesNo);
  transaction.Commit();
}

void TRecordGroupAccess::PostWriteAccessChanges() {
  FindRecord();
  for (const Row& row : rows_) {
    const TWriteRecordAccessRight right = row.second ? rwaFullyPrivate : row.first ? rwaReadonly : rwaFullAccess;
    table_.WriteGrpWriteAccess(row.code, right);
  }
  PostIfEditing(table_);
}

void TRecordGroupAccess::PostReadAccessChanges(const TAskYesNo& askYesNo) {
  FindRecord();
  propagateAnswer_ = -1;
  std::unique_ptr<TpCustomTable> clone = table_.CloneTable();
  for (const Row& row : rows_) {
    const int level = (row.first ? 1 : 0) + (row.second ? 2 : 0);
    RightReadAccessToGroup(*clone, row.code, level, askYesNo);
  }
}

void TRecordGroupAccess::RightReadAccessToGroup(TpCustomTable& clone, const std::string& group, int level,
                                                const TAskYesNo& askYesNo) {
  auto& tree = dynamic_cast<TpCompTreeTable&>(clone);
  TRecordReadAccessTable& access = *ReadAccessOf(clone);
  FindRecord();
  ReadAccessOf(table_)->WriteGrpReadAccess(group, level);
  PostIfEditing(table_);

  if (dynamic_cast<TpCompTreeTable&>(table_).GetTreeHasChild()) {
    if (propagateAnswer_ < 0)
      propagateAnswer_ =
          askYesNo && askYesNo(Format("propagate this access right to the children of account [%s]", {code_})) ? 1 : 0;
    if (propagateAnswer_ == 1) {
      // Depth first through the fathers' order; the children of a father are
      // read before any of them is written.
      std::vector<std::string> pending{code_};
      std::set<std::string> seen{code_};
      while (!pending.empty()) {
        const std::string father = pending.back();
        pending.pop_back();
        std::vector<std::string> children;
        tree.SetOrderByFather(father);
        for (tree.First(); tree.HasRecord(); tree.Next()) {
          children.push_back(tree.FldRdString(TpCompTreeTable::CODE));
          if (tree.IsLastRecord()) break;
        }
        for (auto it = children.rbegin(); it != children.rend(); ++it)
          if (seen.insert(*it).second) pending.push_back(*it);
        for (const std::string& child : children) {
          tree.SetOrderPrimary();
          if (!tree.SeekExact({TpKey(child)})) continue;
          access.WriteGrpReadAccess(group, level);
          PostIfEditing(tree);
        }
      }
    }
  }

  if (!RecordReadAccessHidesBalance(level)) return;
  // A father shows the total of its children: it hides its balance too.
  tree.SetOrderPrimary();
  if (!tree.SeekExact({TpKey(code_)})) return;
  std::set<std::string> visited{code_};
  for (;;) {
    const std::string father = tree.FldRdString(TpCompTreeTable::TREEFATHER);
    if (father.empty() || !visited.insert(father).second) break;
    tree.SetOrderPrimary();
    if (!tree.SeekExact({TpKey(father)})) break;
    const int current = access.ReadGrpReadAccess(group);
    if (current == 0) access.WriteGrpReadAccess(group, 2);
    if (current == 1) access.WriteGrpReadAccess(group, 3);
    PostIfEditing(tree);
  }
}

}  // namespace kelm
