#pragma once
// Stand-ins for the master tables of the scopings, until their subsystems
// bring the real ones: salesmen, stock items (with the salesman who sells
// them and a discontinuation date) and a tree of auxiliary accounts.
#include "data/comp_tree_table.h"
#include "data/core/table_test_support.h"

namespace kelm::test {

class TTstScpSalesmen : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstScpSalesmen, TpGlobalTable)

 public:
  enum : int { CODE, NAME };

 protected:
  TTstScpSalesmen() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Salesman";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == NAME) DefFldString("NAME", 30, {frMainDescription});
  }
};

class TTstScpItems : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstScpItems, TpGlobalTable)

 public:
  enum : int { CODE, NAME, SALESMAN, DISCONTDATE };

 protected:
  TTstScpItems() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "StkItem";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 12);
    if (fieldNo == NAME) DefFldString("NAME", 30, {frMainDescription});
    if (fieldNo == SALESMAN) DefFldString("SALESMAN", 8);
    if (fieldNo == DISCONTDATE) DefFldDate("DISCONTDATE", true);
  }
};

// Auxiliary accounts: a directory tree ("S1.A" under "S1").
class TTstScpAccounts : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTstScpAccounts, TpCompTreeTable)

 public:
  enum : int { SMARTNAME = kTreeFieldCount };

 protected:
  TTstScpAccounts() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "AuxAct";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext* company) override {
    inherited::DefineField(fieldNo, company);
    if (fieldNo == SMARTNAME) DefFldString("SMARTNAME", 30, TFieldRoles{frMainDescription});
  }
};

// An account under its father, named after its code.
inline void PutAccount(TpCompTreeTable& tree, const std::string& code, const std::string& father) {
  tree.Insert();
  tree.FldWrString(TpCompTreeTable::CODE, code);
  tree.FldWrString(TpCompTreeTable::TREEFATHER, father);
  tree.FldWrString(TTstScpAccounts::SMARTNAME, "account " + code);
  tree.Post();
}

}  // namespace kelm::test
