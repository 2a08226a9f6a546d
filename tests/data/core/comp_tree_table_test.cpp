// Company code trees: fathers, father flags and leaders kept right on insert
// and delete, repaired by certification; the tree questions and orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/comp_tree_table.h"
#include "data/engine/connection.h"
#include "data/engine/table_cursor.h"
#include "foundation/errors.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

using Texts = std::vector<std::string>;

// A directory tree of groups with a name; certification names the fathers it creates.
class TTstGroupTree : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTstGroupTree, TpCompTreeTable)

 public:
  enum : int { NAME = kTreeFieldCount };
  static inline std::string unnamed;    // a father this class cannot name
  static inline std::string childless;  // a record that may not have children
  bool MayHaveSubItems(std::string& reason) override {
    if (!childless.empty() && FldRdString(CODE) == childless) {
      reason = "closed group";
      return false;
    }
    return inherited::MayHaveSubItems(reason);
  }
  using TpCustomTable::Cursor;

 protected:
  TTstGroupTree() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "GrpTree";
    props.Description = "test groups";
    props.ObjNameSingular = "group";
    props.ObjNamePlural = "groups";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext* company) override {
    inherited::DefineField(fieldNo, company);
    if (fieldNo == NAME) DefFldString("NAME", 30, TFieldRoles{frMainDescription});
  }
  void FillAutoCreatedName() override {
    if (FldRdString(CODE) == unnamed) return inherited::FillAutoCreatedName();
    FldWrString(NAME, "auto " + FldRdString(CODE));
  }
};

// A chart of accounts: a child begins with its father's code.
class TTstChartTree : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTstChartTree, TpCompTreeTable)

 public:
  using TpCustomTable::Cursor;

 protected:
  TTstChartTree() { SetTreeType(TreeTypeChart); }
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "ChtTree";
    props.Description = "test chart";
    props.Persistence = TblPrsUserData;
  }
};

// A tree whose table was made before the father flag existed.
class TTstFlagTree : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTstFlagTree, TpCompTreeTable)

 public:
  static inline bool withFlag = true;

 protected:
  TTstFlagTree() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "FlgTree";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext* company) override {
    if (fieldNo < TREEHASCHILD || withFlag) inherited::DefineField(fieldNo, company);
  }
  void DefineIndexes() override {
    if (withFlag) return inherited::DefineIndexes();
    TpCompanyTable::DefineIndexes();
    DefineIndexSecondary("ByFather", "TREEFATHER;CODE");
  }
};

// The window that owns a table: keeps the notices it is sent.
class NoticeOwner : public TpTableOwner {
 public:
  explicit NoticeOwner(TableSystem& system) : system_(system) {}
  TableSystem& OwnerTableSystem() override { return system_; }
  void OwnerStoreMessage(std::string_view body, std::string_view title) override {
    notices.push_back(std::string(title) + ": " + std::string(body));
  }
  Texts notices;

 private:
  TableSystem& system_;
};

// Inserts records (code, then father) as an editor would: the father named, the flag left to the tree.
void Put(TpCompTreeTable& tree, const std::string& code, const std::string& father) {
  tree.Insert();
  tree.FldWrString(TpCompTreeTable::CODE, code);
  tree.FldWrString(TpCompTreeTable::TREEFATHER, father);
  tree.Post();
}

// "code|leader|flag" of every record in code order.
Texts Rows(TpCompTreeTable& tree) {
  Texts out;
  tree.SetOrderPrimary();
  for (tree.First(); tree.HasRecord(); tree.Next()) {
    out.push_back(tree.FldRdString(TpCompTreeTable::CODE) + "|" + tree.FldRdString(TpCompTreeTable::TREELEADER) +
                  "|" + (tree.FldRdBoolean(TpCompTreeTable::TREEHASCHILD) ? "F" : "-"));
    if (tree.IsLastRecord()) break;
  }
  return out;
}

// Deletes through the table's own deletion, which runs the tree's steps.
template <class T>
void DeleteCode(T& tree, const std::string& code) {
  tree.SetOrderPrimary();
  ASSERT_TRUE(tree.SeekExact({TpKey(code)}));
  TDeleteParams why;
  ASSERT_TRUE(tree.DeleteRecordAndCleanupRelations(&why)) << why.WhyMayNot;
}

class CompTreeTableTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    company_ = &AddCompany("C1", 1, {});
    target_ = &AddCompany("C2", 2, {});
    session_ = NewSession({&TTstGroupTree::StaticClass(), &TTstChartTree::StaticClass()}, {company_, target_});
  }
  void TearDown() override {
    TTstGroupTree::unnamed.clear();
    TTstGroupTree::childless.clear();
    TTstFlagTree::withFlag = true;
    session_.reset();
    TableFrameworkTest::TearDown();
  }
  TableSystem& system() { return session_->system(); }
  TestServices& services() { return session_->services(); }
  std::unique_ptr<TTstGroupTree> Groups(TpTableOwner& owner) {
    return TpCustomTable::CreateCompany<TTstGroupTree>(owner, *company_);
  }
  std::unique_ptr<TTstGroupTree> Groups() { return Groups(system()); }
  std::unique_ptr<TTstChartTree> Chart() { return TpCustomTable::CreateCompany<TTstChartTree>(system(), *company_); }

  TestCompany* company_ = nullptr;
  TestCompany* target_ = nullptr;
  std::unique_ptr<TestSession> session_;
};

TEST_P(CompTreeTableTest, InsertsInAnyOrderGiveTheSameLeadersAndFlags) {
  const Texts expected = {"A||F", "A.1|>|F", "A.1.X|IL|-", "A.2|L|-"};
  const std::vector<std::vector<std::pair<std::string, std::string>>> orders = {
      {{"A", ""}, {"A.1", "A"}, {"A.1.X", "A.1"}, {"A.2", "A"}},
      {{"A", ""}, {"A.2", "A"}, {"A.1", "A"}, {"A.1.X", "A.1"}},
      {{"A", ""}, {"A.1", "A"}, {"A.2", "A"}, {"A.1.X", "A.1"}},
  };
  for (const auto& order : orders) {
    auto tree = Groups();
    ASSERT_TRUE(tree->ZapTable());
    for (const auto& [code, father] : order) Put(*tree, code, father);
    EXPECT_EQ(Rows(*tree), expected) << "first inserted after the root: " << order[1].first;
  }
  auto tree = Groups();
  tree->RebuildLeader(true);
  EXPECT_EQ(Rows(*tree), expected);
  EXPECT_TRUE(services().runtimeErrors.empty());
}

TEST_P(CompTreeTableTest, DeletesKeepLeadersAndFlagsAndTellTheOwnerOfAFatherLost) {
  NoticeOwner owner(system());
  auto tree = Groups(owner);
  for (const auto& [code, father] : std::vector<std::pair<std::string, std::string>>{
           {"A", ""}, {"A.1", "A"}, {"A.1.X", "A.1"}, {"A.1.Y", "A.1"}, {"A.2", "A"}, {"B", ""}})
    Put(*tree, code, father);

  // A father refuses to go and its flag is put right.
  tree->SetOrderPrimary();
  ASSERT_TRUE(tree->SeekExact({TpKey("A.1")}));
  tree->FldWrBoolean(TpCompTreeTable::TREEHASCHILD, false);
  tree->Post();
  TDeleteParams why;
  EXPECT_FALSE(tree->DeleteRecordAndCleanupRelations(&why));
  EXPECT_EQ(why.WhyMayNot, "has children items");
  EXPECT_TRUE(tree->FldRdBoolean(TpCompTreeTable::TREEHASCHILD));
  std::string reason;
  ASSERT_TRUE(tree->SeekExact({TpKey("A.2")}));
  EXPECT_TRUE(tree->TreeCheckMayDelete(reason));

  // One of two children: the father stays a father, nobody is told.
  DeleteCode(*tree, "A.1.Y");
  EXPECT_EQ(Rows(*tree), (Texts{"A||F", "A.1|>|F", "A.1.X|IL|-", "A.2|L|-", "B||-"}));
  EXPECT_TRUE(owner.notices.empty());

  // The last child: the father is no more a father.
  DeleteCode(*tree, "A.1.X");
  EXPECT_EQ(Rows(*tree), (Texts{"A||F", "A.1|>|-", "A.2|L|-", "B||-"}));
  EXPECT_EQ(owner.notices, (Texts{"test groups: group A.1 is no more a father group"}));

  // The last of a level: the one before becomes the last.
  owner.notices.clear();
  DeleteCode(*tree, "A.2");
  EXPECT_EQ(Rows(*tree), (Texts{"A||F", "A.1|L|-", "B||-"}));
  EXPECT_TRUE(owner.notices.empty());

  // Notices can be suppressed.
  tree->SetNotifyInhibit(true);
  DeleteCode(*tree, "A.1");
  EXPECT_EQ(Rows(*tree), (Texts{"A||-", "B||-"}));
  EXPECT_TRUE(owner.notices.empty());
}

TEST_P(CompTreeTableTest, CertificationRepairsCodesFathersAndLeaders) {
  auto tree = Groups();
  Texts reports;
  auto report = [&](TCertifyStatus status, const std::string& text) {
    reports.push_back((status == csCorrected ? "corrected: " : "other: ") + text);
  };
  struct Case {
    std::string code, storedFather;
    Texts reports;
  };
  const std::vector<Case> cases = {
      {"A..B.", "", {"corrected: code <A..B.> contained misplaced dots, corrected to <A.B>",
                      "corrected: father <A> of <A.B> did not exist, created",
                      "corrected: had wrong father '', corrected to 'A'"}},
      {".C", "", {"corrected: code <.C> contained misplaced dots, corrected to <C>"}},
      {"X.Y.Z", "X.Y", {"corrected: father <X.Y> of <X.Y.Z> did not exist, created",
                        "corrected: father <X> of <X.Y> did not exist, created"}},
      {"X.Q", "W", {"corrected: had wrong father 'W', corrected to 'X'"}},
  };
  for (const Case& c : cases) {
    reports.clear();
    tree->SetCertifying(true);
    Put(*tree, c.code, c.storedFather);
    tree->SetCertifying(false);
    tree->SetOrderPrimary();
    ASSERT_TRUE(tree->SeekExact({TpKey(c.code)}));
    EXPECT_TRUE(tree->CertifyTreeRecord(report));
    EXPECT_EQ(reports, c.reports) << c.code;
  }
  tree->CertifyTreeAfterTable(false);
  EXPECT_EQ(Rows(*tree), (Texts{"A||F", "A.B|L|-", "C||-", "X||F", "X.Q|>|-", "X.Y|L|F", "X.Y.Z| L|-"}));
  tree->SetOrderPrimary();
  ASSERT_TRUE(tree->SeekExact({TpKey("X.Y")}));
  EXPECT_EQ(tree->FldRdString(TTstGroupTree::NAME), "auto X.Y");
  EXPECT_EQ(tree->FldRdString(TpCompTreeTable::TREEFATHER), "X");

  // A father that cannot be named is a programming fault, and the fathers
  // created before it are not kept.
  TTstGroupTree::unnamed = "N";
  Put(*tree, "N.M.K", "N.M");
  ASSERT_TRUE(tree->SeekExact({TpKey("N.M.K")}));
  try {
    tree->CertifyTreeRecord(report);
    FAIL() << "a father was created without a name";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "FillAutoCreatedName must be defined in descendant TTstGroupTree");
  }
  EXPECT_EQ(tree->State(), TableState::Browse);
  EXPECT_EQ(tree->FldRdString(TpCompTreeTable::CODE), "N.M.K");
  EXPECT_FALSE(tree->SeekExact({TpKey("N.M")}));
}

// A certification run through the table's own hooks creates the missing
// fathers and puts the leaders right (the common relation check has already
// reported the missing father by then, so the status is at least corrected).
TEST_P(CompTreeTableTest, ACertificationRunRepairsTheTree) {
  auto tree = Groups();
  tree->SetCertifying(true);
  Put(*tree, "X.Y.Z", "X.Y");
  tree->SetCertifying(false);
  tree->BeforeCertifyTable();
  tree->First();
  while (tree->HasRecord()) {
    tree->BeforeCertifyRecord();
    if (tree->CertifyRecord()) {
      tree->AfterCertifyRecord();
      if (tree->IsLastRecord()) break;
      tree->Next();
    }
  }
  tree->AfterCertifyTable();
  EXPECT_EQ(Rows(*tree), (Texts{"X||F", "X.Y|L|F", "X.Y.Z| L|-"}));
  EXPECT_GE(tree->GetTableCertifyStatus(), csCorrected);
}

// Copying a record into another company brings the fathers it lacks there,
// all of it or nothing.
TEST_P(CompTreeTableTest, CloningIntoAnotherCompanyBringsTheMissingFathers) {
  auto source = Groups();
  for (const auto& [code, father] : std::vector<std::pair<std::string, std::string>>{
           {"A", ""}, {"A.1", "A"}, {"A.1.X", "A.1"}, {"B", ""}})
    Put(*source, code, father);
  auto target = TpCustomTable::CreateCompany<TTstGroupTree>(system(), *target_);
  Put(*target, "A", "");

  std::string message;
  ASSERT_TRUE(source->TryToCloneTreeRecordInDestinationCompany({TpKey("A.1.X")}, message, {}, *target)) << message;
  EXPECT_EQ(Rows(*target), (Texts{"A||F", "A.1|L|F", "A.1.X| L|-"}));

  // A father there that may not have children stops the copy before anything is written.
  TTstGroupTree::childless = "A";
  EXPECT_FALSE(source->TryToCloneTreeRecordInDestinationCompany({TpKey("A.1")}, message, {}, *target));
  EXPECT_EQ(message, "auto-create failed in GrpTree: [A] could not have children, reason: closed group");
  EXPECT_EQ(Rows(*target), (Texts{"A||F", "A.1|L|F", "A.1.X| L|-"}));
}

TEST_P(CompTreeTableTest, ExtraStrongCertificationRebuildsEveryFlagAndLeader) {
  auto tree = Groups();
  for (const auto& [code, father] : std::vector<std::pair<std::string, std::string>>{
           {"A", ""}, {"A.1", "A"}, {"A.2", "A"}, {"B", ""}})
    Put(*tree, code, father);
  // Corrupt what is derived: B claims children, A.1 has a wrong leader and father.
  tree->SetOrderPrimary();
  ASSERT_TRUE(tree->SeekExact({TpKey("B")}));
  tree->FldWrBoolean(TpCompTreeTable::TREEHASCHILD, true);
  tree->Post();
  ASSERT_TRUE(tree->SeekExact({TpKey("A.1")}));
  tree->FldWrString(TpCompTreeTable::TREELEADER, "??");
  tree->FldWrString(TpCompTreeTable::TREEFATHER, "B");
  tree->Post();
  tree->CertifyTreeBeforeTable({});
  tree->CertifyTreeAfterTable(false);
  EXPECT_EQ(Rows(*tree), (Texts{"A||F", "A.1|>|-", "A.2|L|-", "B||-"}));
}

TEST_P(CompTreeTableTest, ChartFathersAreTheLongestExistingPrefix) {
  auto chart = Chart();
  for (const char* code : {"6", "601", "6011", "602"}) Put(*chart, code, "");
  EXPECT_EQ(chart->FatherOfCode("6011"), "601");
  EXPECT_EQ(chart->FatherOfCode("602"), "6");
  EXPECT_EQ(chart->FatherOfCode("6"), "");
  chart->CertifyTreeBeforeTable({});
  chart->SetOrderPrimary();
  Texts fathers;
  for (chart->First(); chart->HasRecord(); chart->Next()) {
    fathers.push_back(chart->FldRdString(TpCompTreeTable::TREEFATHER));
    if (chart->IsLastRecord()) break;
  }
  EXPECT_EQ(fathers, (Texts{"", "6", "601", "6"}));
  EXPECT_EQ(Rows(*chart), (Texts{"6||F", "601|>|F", "6011|IL|-", "602|L|-"}));
}

TEST_P(CompTreeTableTest, SubItemsNeedRoomInTheCode) {
  auto groups = Groups();
  auto chart = Chart();
  const std::string fifteen = "ABCDEFGHIJKLMNO";
  struct Case {
    TpCompTreeTable* tree;
    std::string code;
    bool may;
  };
  for (const Case& c : std::vector<Case>{{groups.get(), fifteen, false},
                                         {groups.get(), "ABCDEFGHIJKLMN", true},
                                         {chart.get(), "123456789012345", true},
                                         {chart.get(), "1234567890123456", false}}) {
    Put(*c.tree, c.code, "");
    std::string reason;
    EXPECT_EQ(c.tree->MayHaveSubItems(reason), c.may) << c.code;
    EXPECT_EQ(reason, c.may ? "" : "maximum code-length reached") << c.code;
  }
  // A code wider than the field is refused, not cut.
  groups->Insert();
  try {
    groups->FldWrString(TpCompTreeTable::CODE, "ABCDEFGHIJKLMNOPQ");
    FAIL() << "a 17-character code was taken";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("a text of 17 characters is longer than the field's width of 16"),
              std::string::npos)
        << e.what();
  }
  groups->Cancel();
}

TEST_P(CompTreeTableTest, AnswersTreeQuestionsAndRanges) {
  auto tree = Groups();
  for (const auto& [code, father] : std::vector<std::pair<std::string, std::string>>{
           {"A", ""}, {"A.1", "A"}, {"A.1.X", "A.1"}, {"A.1.X.7", "A.1.X"}, {"A.2", "A"}, {"A.2.Z", "A.2"}, {"B", ""}})
    Put(*tree, code, father);

  EXPECT_EQ(tree->GetDepthLevel("A"), 0);
  EXPECT_EQ(tree->GetDepthLevel("A.1.X.7"), 3);
  EXPECT_EQ(tree->GetDepthLevel("NOPE"), 0);
  EXPECT_EQ(tree->GetFatherAtDepthLevel("A.1.X.7", 2), "A.1");
  EXPECT_EQ(tree->GetFatherAtDepthLevel("A.1", 2), "A.1");
  EXPECT_EQ(tree->GetTreeRootCode("A.1.X.7"), "A");
  EXPECT_EQ(tree->GetTreeRootCode("B"), "B");
  EXPECT_EQ(tree->GetTreeRootCode("NOPE"), "");
  EXPECT_EQ(tree->GetTreeLeftmostTerminalCode("A"), "A.1.X.7");
  EXPECT_EQ(tree->GetTreeRightmostTerminalCode("A"), "A.2.Z");
  EXPECT_EQ(tree->GetADVIndexName(), "PRIMARY");
  EXPECT_TRUE(TpCompTreeTable::IsChildInThisFatherTreeRoot(TTstGroupTree::StaticClass(), "A", "A.1.X.7", company_));
  EXPECT_FALSE(TpCompTreeTable::IsChildInThisFatherTreeRoot(TTstGroupTree::StaticClass(), "A.2", "A.1.X", company_));
  tree->SetOrderPrimary();
  ASSERT_TRUE(tree->SeekExact({TpKey("A.1.X")}));
  EXPECT_EQ(tree->BuildDepthLevel(), 2);
  EXPECT_EQ(tree->FldRdString(TpCompTreeTable::CODE), "A.1.X");

  struct Range {
    std::string code;
    bool withFather;
    bool answer;
    std::string from, to;
  };
  for (const Range& r : std::vector<Range>{{"A", false, false, "A.", "A."},
                                           {"A", true, false, "A", "A."},
                                           {"B", true, true, "B", "B."},
                                           {"B", false, true, "B", "B"}}) {
    std::string from = r.code, to = r.code;
    EXPECT_EQ(tree->SetRangeFromToAdjustKeys(from, to, r.withFather, company_), r.answer) << r.code;
    EXPECT_EQ(from + "|" + to, r.from + "|" + r.to) << r.code << " with father " << r.withFather;
  }
  std::string from = "NOPE", to = "NOPE";
  EXPECT_FALSE(tree->SetRangeFromToAdjustKeys(from, to, true, company_));
  EXPECT_EQ(to, "NOPE");

  auto codes = [&] {
    Texts out;
    for (tree->First(); tree->HasRecord() && !tree->Eof(); tree->Next()) {
      out.push_back(tree->FldRdString(TpCompTreeTable::CODE));
      if (tree->IsLastRecord()) break;
    }
    return out;
  };
  tree->SetOrderSelection();
  EXPECT_EQ(codes(), (Texts{"A.1.X.7", "A.2.Z", "B"}));
  tree->SetOrderFathers();
  EXPECT_EQ(codes(), (Texts{"A", "A.1", "A.1.X", "A.2"}));
  tree->SetOrderByFather("A");
  EXPECT_EQ(codes(), (Texts{"A.1", "A.2"}));
  tree->SetOrderSelectionFromTo("A.2", "B");
  EXPECT_EQ(codes(), (Texts{"A.2.Z", "B"}));
}

TEST_P(CompTreeTableTest, AppendedRecordsKnowTheirFatherAndFixedPart) {
  auto groups = Groups();
  Put(*groups, "A", "");
  groups->SetOrderPrimary();
  ASSERT_TRUE(groups->SeekExact({TpKey("A")}));
  groups->FldWrString(TTstGroupTree::NAME, "first");
  groups->Post();
  std::string fixed;
  int slot = -1, protect = -1;
  groups->AppendTreeRecord(false, fixed, slot, protect);
  EXPECT_EQ(fixed, "A.");
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(protect, 2);
  EXPECT_EQ(groups->FldRdString(TpCompTreeTable::TREEFATHER), "A");
  EXPECT_EQ(groups->FldRdString(TTstGroupTree::NAME), "first");
  groups->FldWrString(TpCompTreeTable::CODE, "A.1");
  groups->Post();
  EXPECT_EQ(Rows(*groups), (Texts{"A||F", "A.1|L|-"}));

  auto chart = Chart();
  Put(*chart, "6", "");
  Put(*chart, "601", "6");
  chart->SetOrderPrimary();
  ASSERT_TRUE(chart->SeekExact({TpKey("6")}));
  chart->AppendTreeRecord(false, fixed, slot, protect);
  EXPECT_EQ(fixed, "6");
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(protect, 1);
  chart->Cancel();
  chart->AppendTreeRecord(true, fixed, slot, protect);
  EXPECT_EQ(fixed, "");
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(protect, 0);
  EXPECT_EQ(chart->FldRdString(TpCompTreeTable::TREEFATHER), "");
  chart->Cancel();
}

TEST_P(CompTreeTableTest, WalksEndOnFathersInALoop) {
  auto tree = Groups();
  tree->SetRebuildLeaderDisable(true);
  Put(*tree, "P", "Q");
  Put(*tree, "Q", "P");
  tree->SetRebuildLeaderDisable(false);
  tree->RebuildLeader(true);
  EXPECT_EQ(Rows(*tree), (Texts{"P|?|-", "Q|?|-"}));
  EXPECT_GT(tree->GetDepthLevel("P"), 0);
  EXPECT_FALSE(tree->GetTreeRootCode("P").empty());
  EXPECT_FALSE(TpCompTreeTable::IsChildInThisFatherTreeRoot(TTstGroupTree::StaticClass(), "Z", "P", company_));
  // A father that cannot be found is logged; the leader is kept as far as it was built.
  Put(*tree, "M.N", "M");
  EXPECT_TRUE(TestServices::Has(services().runtimeErrors, "RebuildLeader: failed finding father of [M.N]"));
  tree->SetOrderPrimary();
  ASSERT_TRUE(tree->SeekExact({TpKey("M.N")}));
  EXPECT_EQ(tree->FldRdString(TpCompTreeTable::TREELEADER), "L");
  EXPECT_EQ(tree->BuildDepthLevel(), -1);
  EXPECT_TRUE(tree->GetMustReindexFile());
}

TEST_P(CompTreeTableTest, AnAddedFatherFlagIsSetOnEveryFather) {
  session_.reset();
  TTstFlagTree::withFlag = false;
  {
    auto session = NewSession({&TTstFlagTree::StaticClass()}, {company_});
    auto tree = TpCustomTable::CreateCompany<TTstFlagTree>(session->system(), *company_);
    tree->SetRebuildLeaderDisable(true);
    for (const auto& [code, father] : std::vector<std::pair<std::string, std::string>>{
             {"A", ""}, {"A.1", "A"}, {"A.1.X", "A.1"}, {"B", ""}}) {
      tree->Insert();
      tree->FldWrString(TpCompTreeTable::CODE, code);
      tree->FldWrString(TpCompTreeTable::TREEFATHER, father);
      tree->Post();
    }
  }
  TTstFlagTree::withFlag = true;
  auto session = NewSession({&TTstFlagTree::StaticClass()}, {company_});
  auto tree = TpCustomTable::CreateCompany<TTstFlagTree>(session->system(), *company_);
  tree->Open();
  EXPECT_EQ(Rows(*tree), (Texts{"A||F", "A.1|L|F", "A.1.X| L|-", "B||-"}));
}

KELM_INSTANTIATE_ENGINE_TESTS(CompTreeTableTest);

}  // namespace
}  // namespace kelm::test
