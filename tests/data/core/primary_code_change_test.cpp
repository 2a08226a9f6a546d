// The change of a record's code in its table and in every field that
// relates to it: across companies, under a relation's declared condition,
// in trees, refused, and undone completely when a statement fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/custom_table.h"
#include "data/engine/db_error.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

using Texts = std::vector<std::string>;

class TTstGoods : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstGoods, TpGlobalTable)

 public:
  enum : int { CODE, NAME };
  static inline bool allowChange = true;
  static inline bool autocopy = false;
  static inline Texts afterChanges;

  bool TableAllowChangeOfCode() const override { return allowChange; }
  bool AllowChangePrimaryCodeValue(std::string_view newCode, std::string_view oldCode, std::string& whyNot,
                                   bool& autocopyWarning) override {
    const bool allowed = inherited::AllowChangePrimaryCodeValue(newCode, oldCode, whyNot, autocopyWarning);
    autocopyWarning = autocopy;
    return allowed;
  }

 protected:
  TTstGoods() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Goods";
    props.Description = "test goods";
    props.Persistence = TblPrsCustom;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == NAME) DefFldString("NAME", 30, {frMainDescription});
  }
  void AfterChangePrimaryCodeValue(std::string_view oldCode, std::string_view newCode) override {
    afterChanges.push_back(std::string(oldCode) + ">" + std::string(newCode));
  }
};

// Two fields that refer to goods.
class TTstGoodsRefs : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstGoodsRefs, TpGlobalTable)

 public:
  enum : int { CODE, ITEM, SPARE };

 protected:
  TTstGoodsRefs() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "GoodRefs";
    props.Description = "goods references";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == ITEM) DefFldStrRelated("ITEM", TTstGoods::StaticClass());
    if (fieldNo == SPARE) DefFldStrRelated("SPARE", TTstGoods::StaticClass(), {}, TRelationOptions{roAllowEmptySlave});
  }
};

// In each company: REF refers to goods only where KIND is "I".
class TTstGoodsMoves : public TpCompanyTable {
  KELM_TABLE_CLASS(TTstGoodsMoves, TpCompanyTable)

 public:
  enum : int { CODE, ITEM, KIND, REF };

 protected:
  TTstGoodsMoves() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Moves";
    props.Description = "goods moves";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == ITEM) DefFldStrRelated("ITEM", TTstGoods::StaticClass());
    if (fieldNo == KIND) DefFldString("KIND", 1);
    if (fieldNo == REF) {
      TRuntimeRelationDefinition& relation = DefFldStrRelated("REF", TTstGoods::StaticClass()).Relations[0];
      relation.SQLConditionString = "%s = 'I'";
      relation.ConditionFldIndex = KIND;
    }
  }
};

// A relation whose declared condition names a column that does not exist:
// its update fails, after the updates of the tables searched before it.
class TTstBrokenRefs : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstBrokenRefs, TpGlobalTable)

 protected:
  TTstBrokenRefs() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Broken";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == 0) DefFldString("CODE", 8);
    if (fieldNo == 1) {
      TRuntimeRelationDefinition& relation = DefFldStrRelated("ITEM", TTstGoods::StaticClass()).Relations[0];
      relation.SQLConditionString = "%s <> NOSUCHCOLUMN";
      relation.ConditionFldIndex = 0;
    }
  }
};

// A tree of codes, a directory or a chart as the test says; its records know
// their children through the ByFather index.
class TTstTree : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstTree, TpGlobalTable)

 public:
  enum : int { CODE, TREEFATHER };
  static inline TTreeType type = TreeTypeDirectory;
  static inline Texts rebuilt;

  TTreeType TreeType() const override { return type; }

 protected:
  TTstTree() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Tree";
    props.Description = "test tree";
    props.Persistence = TblPrsCustom;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == TREEFATHER) DefFldString("TREEFATHER", 8);
  }
  void DefineIndexes() override {
    inherited::DefineIndexes();
    DefineIndexSecondary("ByFather", "TREEFATHER;CODE");
  }
  bool TreeRecordHasFather() override { return !FldRdString(TREEFATHER).empty(); }
  bool TreeRecordHasChildren() override {
    auto children = CloneTable();
    children->SetOrderIndexKey("ByFather", FldRdString(CODE));
    return children->HasRecords();
  }
  void RebuildTreeLeaders(std::string_view rootCode) override { rebuilt.emplace_back(rootCode); }
};

class TTstTreeRefs : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstTreeRefs, TpGlobalTable)

 protected:
  TTstTreeRefs() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "TreeRefs";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == 0) DefFldString("CODE", 8);
    if (fieldNo == 1) DefFldStrRelated("NODE", TTstTree::StaticClass());
  }
};

// References to the items of one company.
class TTstCoItemRefs : public TpCompanyTable {
  KELM_TABLE_CLASS(TTstCoItemRefs, TpCompanyTable)

 protected:
  TTstCoItemRefs() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "ItemRefs";
    props.Persistence = TblPrsUserData;
    props.OptionsNeeded = TUserOptionSet{50};
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == 0) DefFldString("CODE", 8);
    if (fieldNo == 1) DefFldStrRelated("ITEM", TTstCoItems::StaticClass());
  }
};


// One field of every record, in the order of the codes, read again from the database.
Texts Column(TpCustomTable& table, int fieldNo) {
  Texts out;
  table.SetOrderPrimary();
  for (table.First(); table.HasRecord() && !table.Eof(); table.Next()) out.push_back(table.FldRdString(fieldNo));
  return out;
}

constexpr const char* kAutoCopyWarning =
    "Since this company is the source for another company, this code should also be changed in the target company";

class PrimaryCodeChangeTest : public TableFrameworkTest {
 protected:
  void TearDown() override {
    TTstGoods::allowChange = true;
    TTstGoods::autocopy = false;
    TTstGoods::afterChanges.clear();
    TTstTree::type = TreeTypeDirectory;
    TTstTree::rebuilt.clear();
    TableFrameworkTest::TearDown();
  }
};

TEST_P(PrimaryCodeChangeTest, AGlobalCodeChangesInEveryCompanyAndGlobalTableInOneGo) {
  TestCompany& c1 = AddCompany("C1", 1, {50, 12});
  TestCompany& c2 = AddCompany("C2", 2, {50});
  auto session = NewSession(
      {&TTstGoods::StaticClass(), &TTstGoodsRefs::StaticClass(), &TTstGoodsMoves::StaticClass()}, {&c1, &c2});
  TableSystem& system = session->system();
  TestServices& services = session->services();
  auto goods = TpCustomTable::Create<TTstGoods>(system);
  auto refs = TpCustomTable::Create<TTstGoodsRefs>(system);
  auto moves1 = TpCustomTable::CreateCompany<TTstGoodsMoves>(system, c1);
  auto moves2 = TpCustomTable::CreateCompany<TTstGoodsMoves>(system, c2);
  PutTexts(*goods, {"K1", "first"});
  PutTexts(*goods, {"K2", "second"});
  PutTexts(*refs, {"R1", "K1", "K1"});
  PutTexts(*refs, {"R2", "K2", "K1"});
  PutTexts(*refs, {"R3", "K10", ""});
  PutTexts(*moves1, {"M1", "K1", "I", "K1"});
  PutTexts(*moves1, {"M2", "K2", "X", "K1"});
  PutTexts(*moves2, {"M1", "K1", "I", "K1"});

  // Another session holds a record that the change rewrites.
  auto other = NewSession({&TTstGoods::StaticClass(), &TTstGoodsRefs::StaticClass()});
  auto staleRefs = TpCustomTable::Create<TTstGoodsRefs>(other->system());
  staleRefs->First();
  ASSERT_EQ(staleRefs->FldRdString(TTstGoodsRefs::ITEM), "K1");

  goods->SetOrderPrimary();
  ASSERT_TRUE(goods->SeekExact({"K1"}));
  TTstGoods::autocopy = true;
  services.ClearLogs();
  Texts progress;
  const auto result = goods->ChangePrimaryCodeValue("N1", true, [&](int64_t, std::string_view info) {
    if (!info.empty()) progress.emplace_back(info);
    return false;
  });
  ASSERT_TRUE(result);

  EXPECT_EQ(goods->FldRdString(TTstGoods::CODE), "N1");
  EXPECT_EQ(goods->FldRdString(TTstGoods::NAME), "first");
  EXPECT_EQ(Column(*goods, TTstGoods::CODE), (Texts{"K2", "N1"}));
  EXPECT_EQ(Column(*refs, TTstGoodsRefs::ITEM), (Texts{"N1", "K2", "K10"}));
  EXPECT_EQ(Column(*refs, TTstGoodsRefs::SPARE), (Texts{"N1", "N1", ""}));
  EXPECT_EQ(Column(*moves1, TTstGoodsMoves::ITEM), (Texts{"N1", "K2"}));
  EXPECT_EQ(Column(*moves1, TTstGoodsMoves::REF), (Texts{"N1", "K1"}));  // M2 is not of kind I
  EXPECT_EQ(Column(*moves2, TTstGoodsMoves::ITEM), (Texts{"N1"}));
  EXPECT_EQ(Column(*moves2, TTstGoodsMoves::REF), (Texts{"N1"}));
  EXPECT_EQ(services.events, (Texts{"CODECHNG: code of test goods changed from K1 to N1"}));
  EXPECT_EQ(TTstGoods::afterChanges, (Texts{"K1>N1"}));
  EXPECT_EQ(result.Warning, kAutoCopyWarning);
  EXPECT_TRUE(services.warnings.empty());  // the window that asked shows it
  // The file of the record first, then each company.
  EXPECT_EQ(progress, (Texts{"goods references", "goods moves", "goods moves"}));

  // The stale record cannot put the old code back.
  staleRefs->SetLockedRecordHandler([](std::string_view, std::string_view, std::string_view, bool& retry) {
    retry = false;
  });
  staleRefs->FldWrString(TTstGoodsRefs::SPARE, "K2");
  try {
    staleRefs->Post();
    ADD_FAILURE() << "posted over the change";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.kind(), db::DbErrorKind::RowChanged);
  }
  staleRefs->Cancel();

  // The references alone: the table keeps its code, and no event is written.
  services.ClearLogs();
  ASSERT_TRUE(goods->SeekExact({"K2"}));
  TTstGoods::autocopy = false;
  const auto referencesOnly = goods->ChangePrimaryCodeValue("N2", false);
  ASSERT_TRUE(referencesOnly);
  EXPECT_EQ(referencesOnly.Warning, "");
  EXPECT_EQ(Column(*goods, TTstGoods::CODE), (Texts{"K2", "N1"}));
  EXPECT_EQ(Column(*refs, TTstGoodsRefs::ITEM), (Texts{"N1", "N2", "K10"}));
  EXPECT_EQ(Column(*moves1, TTstGoodsMoves::ITEM), (Texts{"N1", "N2"}));
  EXPECT_TRUE(services.events.empty());
  EXPECT_TRUE(services.warnings.empty());
}

TEST_P(PrimaryCodeChangeTest, RefusalsChangeNothing) {
  auto session = NewSession({&TTstGoods::StaticClass(), &TTstGoodsRefs::StaticClass()});
  TestServices& services = session->services();
  auto goods = TpCustomTable::Create<TTstGoods>(session->system());
  auto refs = TpCustomTable::Create<TTstGoodsRefs>(session->system());
  PutTexts(*goods, {"K1"});
  PutTexts(*goods, {"K2"});
  PutTexts(*refs, {"R1", "K1", "K2"});
  const struct {
    const char* newCode;
    bool allowChange;
    const char* warning;
  } cases[] = {
      {"K2", true, "this code is already used in this table"},
      {"N1", false, "this table does not allow changing of its objects code"},
      {"", true, "the new code is empty"},
      {"ABCDEFGHI", true, "the new code is longer than 8 characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    TTstGoods::allowChange = c.allowChange;
    services.ClearLogs();
    goods->SetOrderPrimary();
    ASSERT_TRUE(goods->SeekExact({"K1"}));
    const auto refused = goods->ChangePrimaryCodeValue(c.newCode, true);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Warning, c.warning);
    EXPECT_EQ(Column(*goods, TTstGoods::CODE), (Texts{"K1", "K2"}));
    EXPECT_EQ(Column(*refs, TTstGoodsRefs::ITEM), (Texts{"K1"}));
    EXPECT_TRUE(services.events.empty());
    EXPECT_TRUE(TTstGoods::afterChanges.empty());
  }
}

TEST_P(PrimaryCodeChangeTest, CodesWithAQuote) {
  auto session = NewSession({&TTstGoods::StaticClass(), &TTstGoodsRefs::StaticClass()});
  auto goods = TpCustomTable::Create<TTstGoods>(session->system());
  auto refs = TpCustomTable::Create<TTstGoodsRefs>(session->system());
  PutTexts(*goods, {"K'1"});
  PutTexts(*goods, {"O'NE"});
  PutTexts(*refs, {"R1", "K'1", "O'NE"});
  goods->SetOrderPrimary();
  ASSERT_TRUE(goods->SeekExact({"K'1"}));
  session->services().ClearLogs();
  EXPECT_FALSE(goods->ChangePrimaryCodeValue("O'NE", true));
  ASSERT_TRUE(goods->ChangePrimaryCodeValue("D'ARC", true));
  EXPECT_EQ(Column(*goods, TTstGoods::CODE), (Texts{"D'ARC", "O'NE"}));
  EXPECT_EQ(Column(*refs, TTstGoodsRefs::ITEM), (Texts{"D'ARC"}));
  EXPECT_EQ(Column(*refs, TTstGoodsRefs::SPARE), (Texts{"O'NE"}));
  EXPECT_EQ(session->services().events, (Texts{"CODECHNG: code of test goods changed from K'1 to D'ARC"}));
}

TEST_P(PrimaryCodeChangeTest, AFailingStatementLeavesEveryTableUnchanged) {
  TestCompany& c1 = AddCompany("C1", 1, {50});
  auto session = NewSession({&TTstGoods::StaticClass(), &TTstGoodsRefs::StaticClass(),
                             &TTstGoodsMoves::StaticClass(), &TTstBrokenRefs::StaticClass()},
                            {&c1});
  TableSystem& system = session->system();
  TestServices& services = session->services();
  auto goods = TpCustomTable::Create<TTstGoods>(system);
  auto refs = TpCustomTable::Create<TTstGoodsRefs>(system);
  auto moves = TpCustomTable::CreateCompany<TTstGoodsMoves>(system, c1);
  auto broken = TpCustomTable::Create<TTstBrokenRefs>(system);
  PutTexts(*goods, {"K1", "first"});
  PutTexts(*refs, {"R1", "K1", "K1"});
  PutTexts(*moves, {"M1", "K1", "I", "K1"});
  PutTexts(*broken, {"B1", "K1"});

  goods->SetOrderPrimary();
  ASSERT_TRUE(goods->SeekExact({"K1"}));
  services.ClearLogs();
  // The broken table comes fourth, after the company's moves, the goods and
  // their references: its statement is refused before any table changes.
  int progressCalls = 0;
  EXPECT_FALSE(goods->ChangePrimaryCodeValue("N1", true, [&](int64_t, std::string_view) {
    ++progressCalls;
    return false;
  }));
  EXPECT_EQ(progressCalls, 0);

  ASSERT_EQ(services.runtimeErrors.size(), 1u);
  EXPECT_EQ(services.runtimeErrors[0].rfind("ChangePrimaryCodeValue: ", 0), 0u) << services.runtimeErrors[0];
  EXPECT_EQ(goods->FldRdString(TTstGoods::CODE), "K1");
  EXPECT_EQ(Column(*goods, TTstGoods::CODE), (Texts{"K1"}));
  EXPECT_EQ(Column(*refs, TTstGoodsRefs::ITEM), (Texts{"K1"}));
  EXPECT_EQ(Column(*refs, TTstGoodsRefs::SPARE), (Texts{"K1"}));
  EXPECT_EQ(Column(*moves, TTstGoodsMoves::ITEM), (Texts{"K1"}));
  EXPECT_EQ(Column(*moves, TTstGoodsMoves::REF), (Texts{"K1"}));
  EXPECT_TRUE(services.events.empty());
  EXPECT_TRUE(TTstGoods::afterChanges.empty());
  // Nothing is left half done for the next change.
  EXPECT_EQ(goods->State(), TableState::Browse);
}

TEST_P(PrimaryCodeChangeTest, TreeCodesCarryTheirChildren) {
  auto session = NewSession({&TTstTree::StaticClass(), &TTstTreeRefs::StaticClass()});
  TestServices& services = session->services();
  auto tree = TpCustomTable::Create<TTstTree>(session->system());
  auto refs = TpCustomTable::Create<TTstTreeRefs>(session->system());
  struct Case {
    const char* what;
    TTreeType type;
    std::vector<Texts> nodes;  // code, father
    const char* changed;
    const char* newCode;
    bool done;
    Texts codes, fathers;  // after, in the order of the codes
    Texts references;      // of the nodes as put, in their order
  };
  const std::vector<Texts> directory = {{"A", ""},      {"A.1", "A"}, {"A.2", "A"},
                                        {"A.1.1", "A.1"}, {"AB", ""},  {"X", ""}};
  const std::vector<Texts> chart = {{"1", ""}, {"11", "1"}, {"12", "1"}, {"111", "11"}, {"2", ""}, {"21", "2"}};
  const Case cases[] = {
      {"directory node with children", TreeTypeDirectory, directory, "A", "B", true,
       {"AB", "B", "B.1", "B.1.1", "B.2", "X"}, {"", "", "B", "B.1", "B", ""},
       {"B", "B.1", "B.2", "B.1.1", "AB", "X"}},
      {"directory leaf", TreeTypeDirectory, directory, "A.2", "A.9", true,
       {"A", "A.1", "A.1.1", "A.9", "AB", "X"}, {"", "A", "A.1", "A", "", ""},
       {"A", "A.1", "A.9", "A.1.1", "AB", "X"}},
      // Every child cut to "ABCDEFG.": the codes would collide, so nothing changes.
      {"directory codes cut to the same", TreeTypeDirectory, directory, "A", "ABCDEFG", false,
       {"A", "A.1", "A.1.1", "A.2", "AB", "X"}, {"", "A", "A.1", "A", "", ""},
       {"A", "A.1", "A.2", "A.1.1", "AB", "X"}},
      {"chart node with children", TreeTypeChart, chart, "1", "5", true, {"2", "21", "5", "51", "511", "52"},
       {"", "2", "", "5", "51", "5"}, {"5", "51", "52", "511", "2", "21"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTstTree::type = c.type;
    TTstTree::rebuilt.clear();
    tree->ZapTable();
    refs->ZapTable();
    int n = 0;
    for (const Texts& node : c.nodes) {
      PutTexts(*tree, node);
      PutTexts(*refs, {"R" + std::to_string(++n), node[0]});
    }
    services.ClearLogs();
    tree->SetOrderPrimary();
    ASSERT_TRUE(tree->SeekExact({c.changed}));
    EXPECT_EQ(static_cast<bool>(tree->ChangePrimaryCodeValue(c.newCode, true)), c.done);
    EXPECT_EQ(Column(*tree, TTstTree::CODE), c.codes);
    EXPECT_EQ(Column(*tree, TTstTree::TREEFATHER), c.fathers);
    EXPECT_EQ(Column(*refs, 1), c.references);
    if (c.done) {
      EXPECT_EQ(services.events,
                (Texts{std::string("CODECHNG: code of test tree changed from ") + c.changed + " to " + c.newCode}));
      EXPECT_EQ(TTstTree::rebuilt, (Texts{c.newCode}));
    } else {
      EXPECT_TRUE(services.events.empty());
      EXPECT_EQ(services.runtimeErrors.size(), 1u);
    }
  }
}

TEST_P(PrimaryCodeChangeTest, ACompanyCodeChangesInItsOwnCompanyOnly) {
  TestCompany& c1 = AddCompany("C1", 1, {50});
  TestCompany& c2 = AddCompany("C2", 2, {50});
  auto session = NewSession({&TTstCoItems::StaticClass(), &TTstCoItemRefs::StaticClass()}, {&c1, &c2});
  TableSystem& system = session->system();
  auto items1 = TpCustomTable::CreateCompany<TTstCoItems>(system, c1);
  auto items2 = TpCustomTable::CreateCompany<TTstCoItems>(system, c2);
  auto refs1 = TpCustomTable::CreateCompany<TTstCoItemRefs>(system, c1);
  auto refs2 = TpCustomTable::CreateCompany<TTstCoItemRefs>(system, c2);
  for (TpCustomTable* t : {static_cast<TpCustomTable*>(items1.get()), static_cast<TpCustomTable*>(items2.get())})
    PutTexts(*t, {"K1", "item"});
  for (TpCustomTable* t : {static_cast<TpCustomTable*>(refs1.get()), static_cast<TpCustomTable*>(refs2.get())})
    PutTexts(*t, {"R1", "K1"});
  items1->SetOrderPrimary();
  ASSERT_TRUE(items1->SeekExact({"K1"}));
  session->services().ClearLogs();
  ASSERT_TRUE(items1->ChangePrimaryCodeValue("N1", true));
  EXPECT_EQ(Column(*items1, 0), (Texts{"N1"}));
  EXPECT_EQ(Column(*refs1, 1), (Texts{"N1"}));
  EXPECT_EQ(Column(*items2, 0), (Texts{"K1"}));
  EXPECT_EQ(Column(*refs2, 1), (Texts{"K1"}));
  EXPECT_EQ(session->services().events.size(), 1u);
}

KELM_INSTANTIATE_ENGINE_TESTS(PrimaryCodeChangeTest);

}  // namespace
}  // namespace kelm::test
