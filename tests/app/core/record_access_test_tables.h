#pragma once
// A test chart of accounts that keeps read and write rights per operator
// group, for the tests of record-level group access and its dialog.
#include <string>
#include <string_view>

#include "app/core/access_right.h"
#include "app/core/record_group_access.h"
#include "data/comp_tree_table.h"

namespace kelm::test {

// An access string as stored, read padded to the 24 groups.
inline std::string Padded(std::string text, char pad) {
  if (text.size() < 24) text.resize(24, pad);
  return text;
}

// A chart of accounts with per-group read and write rights.
class TTstAccounts : public TpCompTreeTable, public TRecordReadAccessTable {
  KELM_TABLE_CLASS(TTstAccounts, TpCompTreeTable)

 public:
  enum : int { NAME = kTreeFieldCount, GRPREADACCESS, GRPWRITEACCESS };

  int ReadGrpReadAccess(std::string_view group) override {
    const int n = GroupNumberOrZero(group);
    return n == 0 ? 0 : RecordAccessCharToRight(Padded(FldRdString(GRPREADACCESS), 'F')[n - 1]);
  }
  void WriteGrpReadAccess(std::string_view group, int level) override {
    const int n = GroupNumberOrZero(group);
    if (n == 0 || level < 0 || level > 3) return;
    std::string s = Padded(FldRdString(GRPREADACCESS), 'F');
    s[n - 1] = kRecordReadAccessChars[level];
    FldWrString(GRPREADACCESS, s);
  }
  TWriteRecordAccessRight ReadGrpWriteAccess(std::string_view group) override {
    const int n = GroupNumberOrZero(group);
    return n == 0 ? rwaFullAccess : WriteRecordAccessCharToRight(Padded(FldRdString(GRPWRITEACCESS), 'W')[n - 1]);
  }
  void WriteGrpWriteAccess(std::string_view group, TWriteRecordAccessRight right) override {
    const int n = GroupNumberOrZero(group);
    if (n == 0) return;
    std::string s = Padded(FldRdString(GRPWRITEACCESS), 'W');
    s[n - 1] = WriteRecordAccessRightToChar(right);
    FldWrString(GRPWRITEACCESS, s);
  }

 protected:
  TTstAccounts() { SetTreeType(TreeTypeChart); }
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "TstActs";
    props.Description = "test accounts";
    props.ObjNameSingular = "account";
    props.ObjNamePlural = "accounts";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext* company) override {
    inherited::DefineField(fieldNo, company);
    if (fieldNo == NAME) DefFldString("NAME", 30, TFieldRoles{frMainDescription});
    if (fieldNo == GRPREADACCESS) DefFldString("GRPREADACCESS", 24);
    if (fieldNo == GRPWRITEACCESS) DefFldString("GRPWRITEACCESS", 24);
  }
};

}  // namespace kelm::test
