#pragma once
// Rights of operator groups on single records: read rights on ledger accounts
// (hide an account's identity, its balance, or both) and write rights on
// records of tables that keep them (full access, read only, no access). This
// is the logic of the "Access rights on record" dialog: one row per operator
// group with two ticks, filled from the record and saved back to it; account
// read rights are carried down to sub-accounts and up to fathers.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/access_right.h"

namespace kelm {

class TpCustomTable;

// An account table: one read-access level per group on each record (0 full,
// 1 identity hidden, 2 balance hidden, 3 both). The table must be a code tree.
class TRecordReadAccessTable {
 public:
  virtual ~TRecordReadAccessTable() = default;
  // Any failure gives 0.
  virtual int ReadGrpReadAccess(std::string_view groupCode) = 0;
  // On the current record; the caller posts.
  virtual void WriteGrpReadAccess(std::string_view groupCode, int level) = 0;
};

enum TCallerMode { tcmReadAccess, tcmWriteAccess };

struct TOperatorGroupRow {
  std::string code;
  std::string name;
};

class TRecordGroupAccess {
 public:
  static constexpr std::string_view kCaption = "Access rights on record";
  static constexpr std::string_view kDefaultReadOnlyCaption = "  read only";

  struct Row {
    std::string code;
    std::string name;
    bool first = false;   // read mode: hide identity; write mode: read only
    bool second = false;  // read mode: hide balance; write mode: no access
  };
  // Yes/no question to the operator.
  using TAskYesNo = std::function<bool(std::string_view question)>;

  // `groups`: the operator groups in the group table's order.
  // `readOnlyCaption` empty: "  read only".
  TRecordGroupAccess(TpCustomTable& table, std::string code, TCallerMode mode, std::vector<TOperatorGroupRow> groups,
                     std::string readOnlyCaption = {});

  // "Access rights on %s %s: %s": the object name, the record's first field, its description.
  std::string InformationLine();
  // "group code", "group name" and the two tick columns.
  std::vector<std::string> ColumnCaptions() const;

  // Reads the record's rights into the rows; raises "record: code <%s> not
  // found" when the record is missing. A non-account table in read mode has no rows.
  void Fill();
  const std::vector<Row>& Rows() const { return rows_; }
  // Ticks or clears a cell (column 0 or 1); in write mode a tick clears the other column.
  void Toggle(int row, int column);

  // Stores every row's right on the record, in one transaction. Read mode
  // asks once per save whether to carry a right down to sub-accounts.
  void Save(const TAskYesNo& askYesNo);

 private:
  void FindRecord();
  bool IsAccountTable() const;
  void PostWriteAccessChanges();
  void PostReadAccessChanges(const TAskYesNo& askYesNo);
  void RightReadAccessToGroup(TpCustomTable& clone, const std::string& group, int level, const TAskYesNo& askYesNo);

  TpCustomTable& table_;
  std::string code_;
  TCallerMode mode_;
  std::vector<TOperatorGroupRow> groups_;
  std::string readOnlyCaption_;
  std::vector<Row> rows_;
  int propagateAnswer_ = -1;  // -1 not asked in this save, 0 no, 1 yes
};

}  // namespace kelm
