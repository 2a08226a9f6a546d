#include "accounting/auxiliary/auxiliary_tree_cleanup.h"

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "accounting/auxiliary/auxiliary_neighbours.h"
#include "accounting/events_after_commit.h"
#include "accounting/maintenance_tool_access.h"
#include "app/core/company_settings.h"
#include "data/engine/connection.h"
#include "data/query.h"
#include "data/record_deletion.h"
#include "data/table_system.h"

namespace kelm {
namespace {

using A = TTblAuxilAct;

struct AccountInfo {
  std::string Code, Father;
  bool HasChild = false;
  std::string ChartAct, Category, Address, Address2;
};

// The private instances the tools work through, opened before the
// transaction so that no table is created inside it.
struct CleanupTables {
  CleanupTables(TpTableOwner& owner, const CompanyContext& company)
      : accounts(TpCustomTable::CreateCompany<A>(owner, company)),
        rows(TpCustomTable::CreateCompany<TTblAuxilCur>(owner, company)),
        settings(company, &owner) {
    accounts->Open();
    rows->Open();
    accounts->GetTableAuxilActClone().Open();
    (void)settings.GetIsAccountingRebuildNeeded();
  }
  TableSystem& System() { return accounts->System(); }
  bool Seek(const std::string& code) {
    accounts->SetOrderPrimary();
    return accounts->SeekExact({TpKey(code)});
  }
  // After a rollback no instance may keep an edit or rows it read inside.
  void Forget() {
    for (TpCustomTable* table : {static_cast<TpCustomTable*>(accounts.get()), static_cast<TpCustomTable*>(rows.get()),
                                 static_cast<TpCustomTable*>(&accounts->GetTableAuxilActClone())}) {
      if (table->State() != TableState::Browse) table->Cancel();
      table->Refresh();
    }
  }
  std::unique_ptr<A> accounts;
  std::unique_ptr<TTblAuxilCur> rows;
  TpCompanySettings settings;
};

std::vector<AccountInfo> ReadAccounts(A& accounts) {
  std::vector<AccountInfo> infos;
  accounts.SetOrderPrimary();
  for (accounts.First(); accounts.HasRecord() && !accounts.Eof(); accounts.Next())
    infos.push_back({accounts.FldRdString(A::CODE), accounts.FldRdString(A::TREEFATHER), accounts.GetTreeHasChild(),
                     accounts.FldRdString(A::CHARTACT), accounts.FldRdString(A::CATEGORY),
                     accounts.FldRdString(A::ADDRESS), accounts.FldRdString(A::ADDRESS2)});
  return infos;
}

// Whether the root is above the code; fathers in a loop end the walk.
bool IsBelow(const std::string& code, const std::string& root, const std::map<std::string, std::string>& fathers,
             int depthLeft) {
  std::string at = code;
  for (; depthLeft > 0; --depthLeft) {
    const auto father = fathers.find(at);
    if (father == fathers.end() || father->second.empty()) return false;
    if (father->second == root) return true;
    at = father->second;
  }
  return false;
}

// The first grouping account met among the terminal accounts is the
// reference (`grouping`); the terminal accounts without one met before it
// do not count.
bool AllChildrenHasSameGrouping(const std::vector<const AccountInfo*>& terminals, std::string& grouping) {
  const std::string* reference = nullptr;
  for (const AccountInfo* terminal : terminals) {
    if (!reference) {
      if (!terminal->ChartAct.empty()) reference = &terminal->ChartAct;
    } else if (terminal->ChartAct != *reference) {
      return false;
    }
  }
  grouping = reference ? *reference : std::string();
  return true;
}

// Whether any currency row of the account holds a total.
bool HasTotalInRows(TTblAuxilCur& rows, const std::string& code) {
  std::string condition;
  for (int f = TTblAuxilCur::OPDBCUR; f <= TTblAuxilCur::TXCRLBP; ++f)
    condition += std::string(condition.empty() ? "" : " or ") + db::QuoteIdentifier(rows.FieldPropsPtr(f).Name) +
                 " <> 0";
  TpQuery query(rows.System(), "AuxilCleanupRowTotals");
  query.Add("select count(*) from " + rows.SQLTableName() + " where " + db::QuoteIdentifier("CODE") + " = ? and (" +
            condition + ")");
  query.SetParams({code});
  query.Open();
  return !query.Eof() && query.AsInteger(0) > 0;
}

// Deletes the account `accounts` stands on with its currency rows; the
// account's own totals, the sums of those rows, are cleared first (its
// father's rows keep the sums). False with `why`, nothing changed, when
// the relation check keeps the account.
bool DeleteWithRows(CleanupTables& t, std::string& why) {
  A& accounts = *t.accounts;
  const std::string code = accounts.FldRdString(A::CODE);
  db::Transaction step(t.System().Connection());
  TpQuery query(t.System(), "AuxilCleanupDeleteRows");
  query.Add("delete from " + t.rows->SQLTableName() + " where " + db::QuoteIdentifier("CODE") + " = ?");
  query.SetParams({code});
  query.ExecSQL();
  for (int f = A::OPDBUSD; f <= A::TXCRLBP; ++f)
    if (!accounts.FldRdAmount(f).isZero()) accounts.FldWrAmount(f, TAmount());
  if (accounts.State() != TableState::Browse) accounts.Post();
  TDeleteParams whyNot;
  if (accounts.DeleteRecordAndCleanupRelations(&whyNot)) {
    step.Commit();
    t.rows->Refresh();
    return true;
  }
  why = whyNot.WhyMayNot;
  return false;
}

}  // namespace

TAuxilTreeCleanup::TAuxilTreeCleanup(TpTableOwner& owner, const CompanyContext& company)
    : owner_(owner), company_(company) {}

TAuxilCleanupOutcome TAuxilTreeCleanup::TransactFathersDirectly() {
  TAuxilCleanupOutcome outcome;
  std::unique_ptr<CleanupTables> tables;
  bool committed = false;
  try {
    tables = std::make_unique<CleanupTables>(owner_, company_);
    outcome.Refusal = MaintenanceToolRefusal(tables->System());
    if (!outcome.Refusal.empty()) return outcome;
    CleanupTables& t = *tables;
    const int depth = t.accounts->GetTableProps().MainCodeSize;
    const std::vector<AccountInfo> infos = ReadAccounts(*t.accounts);
    std::map<std::string, std::string> fathers;
    for (const AccountInfo& info : infos) fathers[info.Code] = info.Father;

    EventsAfterCommit events(t.System());
    db::Transaction transaction(t.System().Connection());
    for (const AccountInfo& root : infos) {
      if (!root.Father.empty() || !root.HasChild) continue;
      std::vector<const AccountInfo*> subtree, terminals;
      for (const AccountInfo& info : infos)
        if (IsBelow(info.Code, root.Code, fathers, depth)) {
          subtree.push_back(&info);
          if (!info.HasChild) terminals.push_back(&info);
        }
      std::string grouping;
      if (terminals.empty() || !AllChildrenHasSameGrouping(terminals, grouping)) continue;

      // The whole tree or nothing of it.
      const auto collapse = [&] {
        db::Transaction rootStep(t.System().Connection());
        for (const AccountInfo* terminal : terminals)
          AuxiliaryNeighbours().MoveAuxiliaryTransactions(company_, terminal->Code, root.Code);
        for (auto account = subtree.rbegin(); account != subtree.rend(); ++account) {
          std::string why;
          if (t.Seek((*account)->Code) && !DeleteWithRows(t, why)) {
            outcome.Kept.push_back((*account)->Code + ": " + why);
            return false;
          }
        }
        // The last terminal account's values, with the grouping account
        // common to the tree.
        const AccountInfo& last = *terminals.back();
        t.Seek(root.Code);
        t.accounts->FldWrString(A::CHARTACT, grouping);
        t.accounts->FldWrString(A::CATEGORY, last.Category);
        t.accounts->FldWrString(A::ADDRESS, last.Address);
        t.accounts->FldWrString(A::ADDRESS2, last.Address2);
        if (t.accounts->State() != TableState::Browse) t.accounts->Post();
        rootStep.Commit();
        return true;
      };
      if (collapse())
        outcome.Changed.push_back(root.Code);
      else
        t.Forget();  // the tree stays as it was
    }
    if (!outcome.Changed.empty()) t.settings.SetIsAccountingRebuildNeeded(true);
    transaction.Commit();
    committed = true;
    events.Committed();
  } catch (const std::exception& e) {
    outcome = TAuxilCleanupOutcome{};
    outcome.Refusal = e.what();
  }
  if (tables && !committed) tables->Forget();
  return outcome;
}

TAuxilCleanupOutcome TAuxilTreeCleanup::DeleteNonTransactedAuxiliaries(const std::function<void()>& step) {
  TAuxilCleanupOutcome outcome;
  std::unique_ptr<CleanupTables> tables;
  bool committed = false;
  try {
    tables = std::make_unique<CleanupTables>(owner_, company_);
    outcome.Refusal = MaintenanceToolRefusal(tables->System());
    if (!outcome.Refusal.empty()) return outcome;
    CleanupTables& t = *tables;
    std::vector<std::string> codes;
    for (const AccountInfo& info : ReadAccounts(*t.accounts)) codes.push_back(info.Code);

    EventsAfterCommit events(t.System());
    db::Transaction transaction(t.System().Connection());
    // From the last to the first: children are met before their father,
    // which may be left terminal and unused by then.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
      if (step) step();
      t.accounts->Refresh();
      if (!t.Seek(*code)) continue;
      A& account = *t.accounts;
      const bool couldBeDeleted = account.IsTerminalAccount() && account.HasZeroOpeningBalances() &&
                                  account.HasZeroMovement() && !HasTotalInRows(*t.rows, *code) &&
                                  !AuxiliaryNeighbours().AuxiliaryNamedByModuleTransactions(company_, *code);
      if (!couldBeDeleted) continue;
      std::string why;
      if (DeleteWithRows(t, why)) {
        outcome.Changed.push_back(*code);
      } else {
        outcome.Kept.push_back(*code + ": " + why);
        t.Forget();
      }
    }
    if (!outcome.Changed.empty()) t.settings.SetIsAccountingRebuildNeeded(true);
    transaction.Commit();
    committed = true;
    events.Committed();
  } catch (const std::exception& e) {
    outcome = TAuxilCleanupOutcome{};
    outcome.Refusal = e.what();
  }
  if (tables && !committed) tables->Forget();
  return outcome;
}

}  // namespace kelm
