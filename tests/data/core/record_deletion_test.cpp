// Deleting records: the deletion event, refusals naming the first referring
// record, the clean-up of references in the same transaction, emptying
// scopes, the refresh stamps of sibling instances, and cloning a record into
// another company.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/custom_table.h"
#include "data/table_register.h"
#include "foundation/errors.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

using Texts = std::vector<std::string>;

class TTstDlGoods : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstDlGoods, TpGlobalTable)

 public:
  enum : int { CODE, GROUP, NAME };
  static inline bool logged = true;
  static inline std::string failOn;  // the deletion of this code fails

 protected:
  TTstDlGoods() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "DlGoods";
    props.Description = "test goods";
    props.ObjNameSingular = "good";
    props.Persistence = TblPrsCustom;
    if (!logged) props.DeleteOptions = TDeleteOptions{};
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == GROUP) DefFldString("GRP", 4);
    if (fieldNo == NAME) DefFldString("NAME", 30, {frMainDescription});
  }
  void DefineIndexes() override {
    inherited::DefineIndexes();
    DefineIndexSecondary("ByGroup", "GRP;CODE");
  }
  void DoBeforeDelete() override {
    if (!failOn.empty() && FldRdString(CODE) == failOn) throw std::runtime_error("injected failure");
    inherited::DoBeforeDelete();
  }
};

// References to goods: one that refuses, one cleared, one deleting its record.
class TTstDlLines : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstDlLines, TpGlobalTable)

 public:
  enum : int { CODE, ITEM, TAGGED, OWNER };

 protected:
  TTstDlLines() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "DlLines";
    props.Description = "lines";
    props.ObjNameSingular = "line";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == ITEM) DefFldStrRelated("ITEM", TTstDlGoods::StaticClass());
    if (fieldNo == TAGGED)
      DefFldStrRelated("TAGGED", TTstDlGoods::StaticClass(), {}, TRelationOptions{roAllowEmptySlave}, rfClearField);
    if (fieldNo == OWNER)
      DefFldStrRelated("OWNER", TTstDlGoods::StaticClass(), {}, TRelationOptions{roAllowEmptySlave}, rfDeleteRecord);
  }
};

// A tree whose fathers may lose their reference to goods; its leaves may not.
class TTstDlTree : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstDlTree, TpGlobalTable)

 public:
  enum : int { CODE, TREEHASCHILD, ITEM };

 protected:
  TTstDlTree() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "DlTree";
    props.Description = "tree";
    props.ObjNameSingular = "node";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == TREEHASCHILD) DefFldBoolean("TREEHASCHILD");
    if (fieldNo == ITEM)
      DefFldStrRelated("ITEM", TTstDlGoods::StaticClass(), {}, TRelationOptions{roAllowEmptySlaveInTreeFather});
  }
};

// A company table copied between companies; a directory tree when asked.
class TTstDlStock : public TpCompanyTable {
  KELM_TABLE_CLASS(TTstDlStock, TpCompanyTable)

 public:
  enum : int { CODE, LEADER, FATHER, HASCHILD, NAME };
  static inline bool directory = false;
  static inline bool certify = true;
  static inline Texts related;

  bool CertifyRecordForAutoCopy(const CompanyContext*, const TAcrtObjectOpts&, std::string& info) override {
    if (!certify) info = "not for copying";
    return certify;
  }
  void AdjustSomeFieldsAfterRecordCloning(const TAcrtObjectOpts& options) override {
    FldWrString(NAME, FldRdString(NAME) + " (copy " + std::to_string(options.size()) + ")");
  }
  void CreateRelatedRecordsInOtherTables(const CompanyContext* company, const TAcrtObjectOpts&) override {
    related.push_back(FldRdString(CODE) + " to " + company->Code());
  }

 protected:
  TTstDlStock() = default;
  TTreeType TreeType() const override { return directory ? TreeTypeDirectory : TreeTypeNone; }
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "DlStock";
    props.Persistence = TblPrsUserData;
    props.OptionsNeeded = TUserOptionSet{50};
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == LEADER) DefFldString("LEADER", 8);
    if (fieldNo == FATHER) DefFldString("FATHER", 8);
    if (fieldNo == HASCHILD) DefFldString("HASCHILD", 1);
    if (fieldNo == NAME) DefFldString("NAME", 40, {frMainDescription});
  }
};



const Texts kGoods{"G1|A|first", "G2|A|second", "G3|B|third", "G4|B|"};

class RecordDeletionTest : public TableFrameworkTest {
 protected:
  void TearDown() override {
    TTstDlGoods::logged = true;
    TTstDlGoods::failOn.clear();
    TTstDlStock::directory = false;
    TTstDlStock::certify = true;
    TTstDlStock::related.clear();
    TableFrameworkTest::TearDown();
  }
  void FillGoods(TpCustomTable& goods) {
    for (const std::string& row : kGoods) {
      Texts values;
      for (std::size_t from = 0, bar; from <= row.size(); from = bar + 1) {
        bar = row.find('|', from);
        if (bar == std::string::npos) bar = row.size();
        values.push_back(row.substr(from, bar - from));
      }
      PutTexts(goods, values);
    }
  }
};

TEST_P(RecordDeletionTest, TheDeletionEventAndItsExceptions) {
  struct Case {
    bool logged;
    bool withoutLog;
    Texts events;
  } cases[] = {
      {true, false, {"RcdDel: deleted [G2] in \"test goods\" table [DlGoods]"}},
      {true, true, {}},
      {false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.logged) + std::to_string(c.withoutLog));
    TTstDlGoods::logged = c.logged;
    auto session = NewSession({&TTstDlGoods::StaticClass()});
    auto goods = TpCustomTable::Create<TTstDlGoods>(session->system());
    goods->DeleteAllRecordsInScope(BySql);
    FillGoods(*goods);
    goods->SetOrderPrimary();
    ASSERT_TRUE(goods->SeekExact({"G2"}));
    EXPECT_EQ(goods->RecordFriendlyDescription(), "G2: second");
    session->services().ClearLogs();
    if (c.withoutLog)
      goods->DeleteWithoutLog();
    else
      goods->Delete();
    EXPECT_EQ(session->services().events, c.events);
    EXPECT_EQ(RowTexts(*goods, 1), (Texts{"G1", "G3", "G4"}));
    // The inhibition lasts one deletion.
    if (c.withoutLog) {
      goods->Delete();
      EXPECT_EQ(session->services().events.size(), 1u);
    }
  }
}

TEST_P(RecordDeletionTest, ARefusalNamesTheFirstReferrerAndTheCleanUpGoesWithTheDeletion) {
  auto session = NewSession({&TTstDlGoods::StaticClass(), &TTstDlLines::StaticClass()});
  TableSystem& system = session->system();
  TestServices& services = session->services();
  auto goods = TpCustomTable::Create<TTstDlGoods>(system);
  auto lines = TpCustomTable::Create<TTstDlLines>(system);
  FillGoods(*goods);
  PutTexts(*lines, {"L1", "G1", "G2", ""});
  PutTexts(*lines, {"L2", "G1", "", "G2"});
  PutTexts(*lines, {"L3", "G3", "G2", "G4"});
  PutTexts(*lines, {"L4", "", "G2", ""});
  const Texts before = RowTexts(*lines, 4);

  goods->SetOrderPrimary();
  ASSERT_TRUE(goods->SeekExact({"G1"}));
  TDeleteParams why;
  services.ClearLogs();
  EXPECT_FALSE(goods->DeleteRecordAndCleanupRelations(&why));
  EXPECT_EQ(why.WhyMayNot, "this good which you are attempting to delete is being\r\nused by the line <L1>.");
  EXPECT_EQ(why.SlaveFieldName, "ITEM");
  EXPECT_EQ(RowTexts(*goods, 1), (Texts{"G1", "G2", "G3", "G4"}));
  EXPECT_EQ(RowTexts(*lines, 4), before);
  EXPECT_TRUE(services.events.empty());

  // A failure after the clean-up has run leaves every table as it was.
  TTstDlGoods::failOn = "G2";
  ASSERT_TRUE(goods->SeekExact({"G2"}));
  EXPECT_THROW(goods->DeleteRecordAndCleanupRelations(&why), std::runtime_error);
  EXPECT_EQ(RowTexts(*goods, 1), (Texts{"G1", "G2", "G3", "G4"}));
  EXPECT_EQ(RowTexts(*lines, 4), before);
  EXPECT_TRUE(services.events.empty());

  // Allowed: the tags are cleared, the owned line goes without an event.
  TTstDlGoods::failOn.clear();
  ASSERT_TRUE(goods->SeekExact({"G2"}));
  EXPECT_TRUE(goods->DeleteRecordAndCleanupRelations(&why));
  EXPECT_TRUE(why.MayDelete);
  EXPECT_EQ(RowTexts(*goods, 1), (Texts{"G1", "G3", "G4"}));
  EXPECT_EQ(RowTexts(*lines, 4), (Texts{"L1|G1||", "L3|G3||G4", "L4|||"}));
  EXPECT_EQ(services.events, (Texts{"RcdDel: deleted [G2] in \"test goods\" table [DlGoods]"}));
}

TEST_P(RecordDeletionTest, ATreeFatherLosesItsReferenceALeafRefuses) {
  auto session = NewSession({&TTstDlGoods::StaticClass(), &TTstDlTree::StaticClass()});
  TableSystem& system = session->system();
  auto goods = TpCustomTable::Create<TTstDlGoods>(system);
  auto tree = TpCustomTable::Create<TTstDlTree>(system);
  FillGoods(*goods);
  auto node = [&](const char* code, bool father, const char* item) {
    tree->Insert();
    tree->FldWrString(TTstDlTree::CODE, code);
    tree->FldWrBoolean(TTstDlTree::TREEHASCHILD, father);
    tree->FldWrString(TTstDlTree::ITEM, item);
    tree->Post();
  };
  node("A", true, "G1");
  node("A1", false, "G2");
  node("B", true, "G2");

  goods->SetOrderPrimary();
  ASSERT_TRUE(goods->SeekExact({"G2"}));
  TDeleteParams why;
  EXPECT_FALSE(goods->DeleteRecordAndCleanupRelations(&why));
  EXPECT_EQ(why.WhyMayNot, "this good which you are attempting to delete is being\r\nused by the node <A1>.");
  ASSERT_TRUE(goods->SeekExact({"G1"}));
  EXPECT_TRUE(goods->DeleteRecordAndCleanupRelations(&why));
  EXPECT_EQ(RowTexts(*tree, 1), (Texts{"A", "A1", "B"}));
  tree->First();
  EXPECT_EQ(tree->FldRdString(TTstDlTree::ITEM), "");
  EXPECT_EQ(RowTexts(*goods, 1), (Texts{"G2", "G3", "G4"}));
}

TEST_P(RecordDeletionTest, EmptyingAScope) {
  struct Case {
    const char* name;
    TDeletionType type;
    bool rangeKey;        // SetOrderIndexKey("ByGroup", "A") first, else SetOrderIndexRange over the same
    bool afterHandler;    // a handler after each deletion
    bool otherInstance;   // another instance is open
    bool done;
    Texts left;
    int handled;
  } cases[] = {
      {"auto on range keys", ByAuto, true, false, false, true, {"G3", "G4"}, 0},
      {"auto on a from-to range", ByAuto, false, false, false, true, {}, 0},
      {"scanning on range keys", ByScannig, true, false, false, true, {"G3", "G4"}, 0},
      {"statement", BySql, true, false, false, true, {}, 0},
      {"handler forces scanning", BySql, true, true, false, true, {"G3", "G4"}, 2},
      {"zap while in use", ByZap, false, false, true, false, {"G1", "G2", "G3", "G4"}, 0},
      {"auto while in use", ByAuto, false, false, true, true, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto session = NewSession({&TTstDlGoods::StaticClass()});
    TableSystem& system = session->system();
    auto goods = TpCustomTable::Create<TTstDlGoods>(system);
    goods->DeleteAllRecordsInScope(BySql);
    FillGoods(*goods);
    auto other = TpCustomTable::Create<TTstDlGoods>(system);
    if (c.otherInstance) other->First();
    if (c.rangeKey)
      goods->SetOrderIndexKey("ByGroup", "A");
    else
      goods->SetOrderIndexRange("ByGroup", {"A"}, {"A"});
    int handled = 0;
    if (c.afterHandler) goods->SetAfterDeleteHandler([&](TpCustomTable&) { ++handled; });
    EXPECT_EQ(goods->DeleteAllRecordsInScope(c.type), c.done);
    goods->SetAfterDeleteHandler({});
    EXPECT_EQ(handled, c.handled);
    EXPECT_EQ(RowTexts(*goods, 1), c.left);
  }
}

TEST_P(RecordDeletionTest, AScopeIsDeletedWhollyOrNotAtAll) {
  auto session = NewSession({&TTstDlGoods::StaticClass()});
  auto goods = TpCustomTable::Create<TTstDlGoods>(session->system());
  FillGoods(*goods);
  session->services().ClearLogs();
  TTstDlGoods::failOn = "G1";  // the last to go, scanning from the end
  EXPECT_THROW(goods->DeleteAllRecordsInScope(ByScannig), std::runtime_error);
  EXPECT_EQ(RowTexts(*goods, 1), (Texts{"G1", "G2", "G3", "G4"}));
  EXPECT_TRUE(session->services().events.empty());
  TTstDlGoods::failOn.clear();
  EXPECT_TRUE(goods->DeleteAllRecordsInScope(ByScannig));
  EXPECT_TRUE(RowTexts(*goods, 1).empty());
  EXPECT_EQ(session->services().events.size(), 4u);
}

TEST_P(RecordDeletionTest, SiblingInstancesAreToldToRefresh) {
  auto session = NewSession({&TTstDlGoods::StaticClass()});
  TableSystem& system = session->system();
  auto goods = TpCustomTable::Create<TTstDlGoods>(system);
  auto sibling = TpCustomTable::Create<TTstDlGoods>(system);
  FillGoods(*goods);
  sibling->SetOrderPrimary();
  ASSERT_TRUE(sibling->SeekExact({"G2"}));
  EXPECT_EQ(sibling->RefreshStatus(), trsRefreshNotNeeded);

  goods->SetOrderPrimary();
  ASSERT_TRUE(goods->SeekExact({"G2"}));
  goods->Delete();
  EXPECT_EQ(sibling->RefreshStatus(), trsRefreshImmediate);
  EXPECT_EQ(goods->RefreshStatus(), trsRefreshNotNeeded);
  EXPECT_EQ(sibling->BDErefresh(), trsRefreshImmediate);
  EXPECT_EQ(sibling->RefreshStatus(), trsRefreshNotNeeded);
  EXPECT_NE(sibling->FldRdString(TTstDlGoods::CODE), "G2");

  goods->First();
  goods->FldWrString(TTstDlGoods::NAME, "renamed");
  goods->Post();
  EXPECT_EQ(sibling->RefreshStatus(), trsRefreshImmediate);
}

TEST_P(RecordDeletionTest, CloningARecordIntoAnotherCompany) {
  TestCompany& c1 = AddCompany("C1", 1, {50});
  TestCompany& c2 = AddCompany("C2", 2, {50});
  auto session = NewSession({&TTstDlStock::StaticClass(), &TTstDlGoods::StaticClass()}, {&c1, &c2});
  TableSystem& system = session->system();
  auto source = TpCustomTable::CreateCompany<TTstDlStock>(system, c1);
  auto target = TpCustomTable::CreateCompany<TTstDlStock>(system, c2);
  PutTexts(*source, {"S1", "L1", "F1", "Y", "bolt"});
  PutTexts(*target, {"S1", "L0", "F0", "N", "old bolt"});
  source->SetOrderPrimary();
  ASSERT_TRUE(source->SeekExact({"S1"}));
  const TAcrtObjectOpts options{TAcrtObjectOpt{&TTstDlStock::StaticClass(), true, false, false}};

  struct Case {
    const char* name;
    bool directory;
    bool overwrite;
    std::string targetRow;
    Texts related;
  } cases[] = {
      {"kept", false, false, "S1|L0|F0|N|old bolt", {}},
      {"kept but for its tree", true, false, "S1|L1|F1|Y|old bolt", {}},
      {"overwritten", false, true, "S1|L1|F1|Y|bolt (copy 1)", {"S1 to C2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTstDlStock::directory = c.directory;
    TTstDlStock::related.clear();
    source->CloneRecordIntoaDestinationCompany({"S1"}, options, c.overwrite, *target);
    EXPECT_EQ(RowTexts(*target, 5), (Texts{c.targetRow}));
    EXPECT_EQ(TTstDlStock::related, c.related);
  }

  // A new record, unless the source refuses to be copied.
  PutTexts(*source, {"S2", "", "", "N", "nut"});
  std::string info;
  TTstDlStock::certify = false;
  EXPECT_FALSE(source->TryToCloneRecordIntoCompanyDestinationTable({"S2"}, options, info, *target));
  EXPECT_EQ(info, "not for copying");
  EXPECT_EQ(RowTexts(*target, 1), (Texts{"S1"}));
  TTstDlStock::certify = true;
  source->SetOrderPrimary();
  ASSERT_TRUE(source->SeekExact({"S2"}));
  EXPECT_TRUE(source->TryToCloneRecordIntoCompanyDestinationTable({"S2"}, options, info, *target));
  EXPECT_EQ(RowTexts(*target, 5), (Texts{"S1|L1|F1|Y|bolt (copy 1)", "S2|||N|nut (copy 1)"}));
  EXPECT_EQ(RowTexts(*source, 5), (Texts{"S1|L1|F1|Y|bolt", "S2|||N|nut"}));

  auto goods = TpCustomTable::Create<TTstDlGoods>(system);
  try {
    source->CloneRecordIntoaDestinationCompany({"S1"}, options, true, *goods);
    ADD_FAILURE() << "cloned between different tables";
  } catch (const TpExceptionProgram& e) {
    EXPECT_NE(std::string(e.what()).find("you are trying to duplicate record of two different tables, "
                                         "TTstDlGoods and TTstDlStock"),
              std::string::npos);
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(RecordDeletionTest);

}  // namespace
}  // namespace kelm::test
