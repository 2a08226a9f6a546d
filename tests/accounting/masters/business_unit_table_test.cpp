// The business units on both engines: the unit "DEFAULT" that always exists
// and cannot be deleted, and the migration of the units into the cost
// centres, one transaction that renames the references of a unit whose cost
// centre code has the other shape.
#include <gtest/gtest.h>

#include "accounting/masters/business_unit_table.h"
#include "accounting/masters/cost_center_table.h"
#include "accounting/masters/masters_fixture.h"
#include "data/query.h"
#include "data/record_deletion.h"
#include "data/table_register.h"

namespace kelm::test {
namespace {

// A record that names a business unit, as employees and fixed-asset items do.
class TTstUnitMember : public TpCompanyTable {
  KELM_TABLE_CLASS(TTstUnitMember, TpCompanyTable)

 public:
  enum : int { CODE, BUSUNIT };

 protected:
  TTstUnitMember() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "UnitMbr";
    props.Persistence = TblPrsCustom;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == BUSUNIT)
      DefFldStrRelated("BUSUNIT", TTblBusinessUnit::StaticClass(), {}, {}, rfAllowFailure);
  }
};

class BusinessUnitTest : public MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    units_ = TpCustomTable::CreateCompany<TTblBusinessUnit>(sys(), *company_);
    centres_ = TpCustomTable::CreateCompany<TTblCostCenterAct>(sys(), *company_);
    members_ = TpCustomTable::CreateCompany<TTstUnitMember>(sys(), *company_);
    units_->SetOrderPrimary();
    units_->First();  // the table and its default unit exist
  }
  void TearDown() override {
    members_.reset();
    centres_.reset();
    units_.reset();
    MastersTest::TearDown();
  }
  std::vector<const TpTableClass*> Classes() override {
    auto classes = MastersTableClasses();
    classes.push_back(&TTstUnitMember::StaticClass());
    return classes;
  }
  TUserOptionSet CompanyOptions() override { return TUserOptionSet{HasAccounting, HasInvoicing, HasPayroll}; }

  static void Put(TpCompTreeTable& tree, const std::string& code, const std::string& name) {
    tree.Insert();
    tree.FldWrString(TpCompTreeTable::CODE, code);
    tree.FldWrString(TpCompTreeTable::TREEFATHER, tree.FatherOfCode(code));
    tree.FldWrString(TpCompTreeTable::kTreeFieldCount, name);
    tree.Post();
  }
  void PutMember(const std::string& code, const std::string& unit) {
    members_->Insert();
    members_->FldWrString(TTstUnitMember::CODE, code);
    members_->FldWrString(TTstUnitMember::BUSUNIT, unit);
    members_->Post();
  }
  // "code|father|has child|name" of every record.
  static std::vector<std::string> Tree(TpCompTreeTable& tree) {
    std::vector<std::string> rows;
    tree.SetOrderPrimary();
    for (tree.First(); !tree.Eof(); tree.Next())
      rows.push_back(tree.FldRdString(TpCompTreeTable::CODE) + "|" + tree.FldRdString(TpCompTreeTable::TREEFATHER) +
                     "|" + (tree.GetTreeHasChild() ? "F" : "T") + "|" + tree.FldRdString(TpCompTreeTable::kTreeFieldCount));
    return rows;
  }
  std::vector<std::string> Members() { return RowTexts(*members_, 2); }
  void Sql(const std::string& sql) {
    TpQuery query(sys());
    query.Add(sql);
    query.ExecSQL();
  }
  // The migration, with only its own events logged.
  bool Migrate() {
    services_.ClearLogs();
    return TTblBusinessUnit::MigrateBusUnitToCCenter(sys(), *company_);
  }

  std::unique_ptr<TTblBusinessUnit> units_;
  std::unique_ptr<TTblCostCenterAct> centres_;
  std::unique_ptr<TTstUnitMember> members_;
};

TEST_P(BusinessUnitTest, TheDefaultUnitAlwaysExistsAndCannotBeDeleted) {
  EXPECT_EQ(Tree(*units_), (std::vector<std::string>{"DEFAULT||T|Default Business Unit"}));
  Put(*units_, "01", "head office");
  const struct {
    const char* code;
    bool mayGo;
    const char* reason;
  } cases[] = {{"DEFAULT", false, "you cannot delete the default business unit"}, {"01", true, ""}};
  for (const auto& c : cases) {
    units_->SetOrderPrimary();
    ASSERT_TRUE(units_->SeekExact({TpKey(c.code)}));
    TDeleteParams params;
    EXPECT_EQ(units_->CheckMayDelete(params), c.mayGo) << c.code;
    EXPECT_EQ(params.WhyMayNot, c.reason) << c.code;
  }
  // Lost outside the program: back at the next login.
  Sql("delete from " + TpCustomTable::TablePhysicalName(TTblBusinessUnit::StaticClass(), company_.get()));
  units_->Close();
  sys().FindRegister(TTblBusinessUnit::StaticClass(), company_.get()).SessionInitAfterLogin(true);
  EXPECT_EQ(Tree(*units_), (std::vector<std::string>{"DEFAULT||T|Default Business Unit"}));
}

TEST_P(BusinessUnitTest, UnitsWithoutCostCentresAreCarriedOverAsTheyAre) {
  Put(*units_, "01", "north");
  Put(*units_, "01.05", "harbour");
  Put(*units_, "02", "south");
  PutMember("E1", "01.05");
  ASSERT_TRUE(Migrate());
  EXPECT_EQ(Tree(*centres_), (std::vector<std::string>{"01||F|north", "01.05|01|T|harbour", "02||T|south",
                                                       "DEFAULT||T|Default Business Unit"}));
  EXPECT_EQ(Members(), (std::vector<std::string>{"E1|01.05"}));
  EXPECT_TRUE(services_.events.empty());
}

TEST_P(BusinessUnitTest, AUnitWhoseCostCentreHasTheOtherShapeMovesItsReferencesToANewCode) {
  Put(*centres_, "01", "centre 01");
  Put(*centres_, "01.05", "centre 01.05");
  Put(*centres_, "01.05.1", "centre 01.05.1");  // 01.05 is a father here
  Put(*centres_, "02", "centre 02");
  Put(*units_, "01", "north");
  Put(*units_, "01.05", "harbour");  // terminal here
  Put(*units_, "02", "south");       // same shape: the cost centre stands for it
  PutMember("E1", "01.05");
  PutMember("E2", "02");
  ASSERT_TRUE(Migrate());
  EXPECT_EQ(Tree(*centres_),
            (std::vector<std::string>{"01||F|centre 01", "01.05|01|F|centre 01.05", "01.05.1|01.05|T|centre 01.05.1",
                                      "01._05|01|T|harbour", "02||T|centre 02",
                                      "DEFAULT||T|Default Business Unit"}));
  EXPECT_EQ(Members(), (std::vector<std::string>{"E1|01._05", "E2|02"}));
  // The units keep their codes.
  EXPECT_EQ(Tree(*units_), (std::vector<std::string>{"01||F|north", "01.05|01|T|harbour", "02||T|south",
                                                     "DEFAULT||T|Default Business Unit"}));
  EXPECT_EQ(services_.events, (std::vector<std::string>{
                                  "CODECHNG: code of cost-centers changed from 01.05 to 01._05 upon migration from "
                                  "business unit to cost center"}));
  EXPECT_EQ(services_.eventKinds, (std::vector<std::string>{"2 C"}));
}

TEST_P(BusinessUnitTest, RootCodesThatClashOnceCutAreMadeUnique) {
  // Both roots lose their first character: "._B" twice.
  Put(*centres_, "AB", "centre AB");
  Put(*centres_, "AB.1", "centre AB.1");
  Put(*centres_, "XB", "centre XB");
  Put(*centres_, "XB.1", "centre XB.1");
  Put(*units_, "AB", "unit AB");
  Put(*units_, "XB", "unit XB");
  PutMember("E1", "AB");
  PutMember("E2", "XB");
  ASSERT_TRUE(Migrate());
  EXPECT_EQ(Members(), (std::vector<std::string>{"E1|._B", "E2|._B2"}));
  EXPECT_EQ(services_.events.size(), 2u);
  const struct {
    std::string_view code, father, migrated;
  } cases[] = {{"01.05", "01", "01._05"}, {"AB", "", "._B"}, {"A.B.C", "A.B", "A.B._C"}};
  for (const auto& c : cases) EXPECT_EQ(TTblBusinessUnit::MigratedCode(c.code, c.father), c.migrated) << c.code;
}

TEST_P(BusinessUnitTest, AFailedRenameLeavesBothTreesAndTheReferencesUnchanged) {
  Put(*centres_, "01", "centre 01");
  Put(*centres_, "01.05", "centre 01.05");
  Put(*centres_, "01.05.1", "centre 01.05.1");
  Put(*units_, "01", "north");
  Put(*units_, "01.05", "harbour");
  Put(*units_, "03", "west");
  PutMember("E1", "01.05");
  const auto centresBefore = Tree(*centres_);
  const std::string table = TpCustomTable::TablePhysicalName(TTstUnitMember::StaticClass(), company_.get());
  if (GetParam() == db::EngineKind::SQLite) {
    Sql("create temp trigger unit_fail before update on " + table +
        " begin select raise(abort, 'injected failure'); end");
  } else {
    Sql("create or replace function public.unit_mbr_fail() returns trigger language plpgsql as $f$ begin raise exception "
        "'injected failure'; end $f$");
    Sql("create trigger unit_fail before update on " + table + " for each row execute function public.unit_mbr_fail()");
  }
  EXPECT_FALSE(Migrate());
  EXPECT_EQ(Tree(*centres_), centresBefore);
  EXPECT_EQ(Members(), (std::vector<std::string>{"E1|01.05"}));
  EXPECT_TRUE(services_.events.empty());
}

KELM_INSTANTIATE_ENGINE_TESTS(BusinessUnitTest);

}  // namespace
}  // namespace kelm::test
