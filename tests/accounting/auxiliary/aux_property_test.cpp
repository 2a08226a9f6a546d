// Auxiliary properties on both engines: the effective values of an account
// (its own, then its ancestors'), the editing buffer filled and saved back
// (own rows only, all or nothing), the deletion of definitions and values,
// the scoping order and certification.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accounting/auxiliary/aux_fixture.h"
#include "accounting/auxiliary/aux_group_values.h"

namespace kelm::test {
namespace {

// A tree of accounts to hang properties on.
class TTstPropAccounts : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTstPropAccounts, TpCompTreeTable)

 public:
  enum : int { NAME = kTreeFieldCount };

 protected:
  TTstPropAccounts() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "TstPAct";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext* company) override {
    inherited::DefineField(fieldNo, company);
    if (fieldNo == NAME) DefFldString("NAME", 30, TFieldRoles{frMainDescription});
  }
  void FillAutoCreatedName() override { FldWrString(NAME, "auto"); }
};

class AuxPropertyTest : public AuxiliaryTest {
 protected:
  void SetUp() override {
    AuxiliaryTest::SetUp();
    if (IsSkipped()) return;
    sys().RegisterTableClass(TTstPropAccounts::StaticClass());
    accounts_ = TpCustomTable::CreateCompany<TTstPropAccounts>(sys(), *co1_);
    defs_ = TpCustomTable::CreateCompany<TTblAuxGroupDef>(sys(), *co1_);
    values_ = TpCustomTable::CreateCompany<TTblAuxGroupDtl>(sys(), *co1_);
    groups_ = TpCustomTable::CreateCompany<TTblAuxGroups>(sys(), *co1_);
    buffer_ = TpCustomTable::CreateCompany<TBufAuxGroups>(sys(), *co1_);
  }
  void TearDown() override {
    buffer_.reset();
    groups_.reset();
    values_.reset();
    defs_.reset();
    accounts_.reset();
    AuxiliaryTest::TearDown();
  }
  void PutAccount(const std::string& code, const std::string& father = {}) {
    accounts_->Insert();
    accounts_->FldWrString(TTstPropAccounts::CODE, code);
    accounts_->FldWrString(TTstPropAccounts::TREEFATHER, father);
    accounts_->FldWrString(TTstPropAccounts::NAME, "account " + code);
    accounts_->Post();
  }
  void PutDef(const std::string& code, TAuxGroupType type, bool scoping = false) {
    defs_->Insert();
    defs_->FldWrString(TTblAuxGroupDef::CODE, code);
    defs_->FldWrString(TTblAuxGroupDef::NAME, "property " + code);
    defs_->SetAuxGrpField(type);
    defs_->FldWrBoolean(TTblAuxGroupDef::USEINSCOPING, scoping);
    defs_->Post();
  }
  void PutValue(const std::string& group, const std::string& code, const std::string& name) {
    values_->Insert();
    values_->FldWrString(TTblAuxGroupDtl::GROUPCODE, group);
    values_->FldWrString(TTblAuxGroupDtl::CODE, code);
    values_->FldWrString(TTblAuxGroupDtl::NAME, name);
    values_->Post();
  }
  void PutGroup(const std::string& account, int line, const std::string& group, const std::string& value) {
    groups_->Insert();
    groups_->FldWrString(TTblAuxGroups::AUXCODE, account);
    groups_->FldWrInteger(TTblAuxGroups::LINENO, line);
    groups_->FldWrString(TTblAuxGroups::GROUPCODE, group);
    groups_->FldWrString(TTblAuxGroups::VALUECODE, value);
    groups_->Post();
  }
  // "account|line|group|value" of every stored row, read with plain SQL.
  std::vector<std::string> StoredGroups() {
    return QueryRows(sys().Connection(), "select auxcode, lineno, groupcode, valuecode from " +
                                 TableName(TTblAuxGroups::StaticClass()) + " order by auxcode, lineno, groupcode");
  }
  // "account|father|line|group|value|description" of the buffer in primary order.
  std::vector<std::string> BufferRows() {
    std::vector<std::string> rows;
    buffer_->SetOrderPrimary();
    for (buffer_->First(); !buffer_->Eof(); buffer_->Next())
      rows.push_back(buffer_->FldRdString(TBufAuxGroups::AUXCODE) + "|" + buffer_->FldRdString(TBufAuxGroups::FATHER) +
                     "|" + std::to_string(buffer_->FldRdInteger(TBufAuxGroups::LINENO)) + "|" +
                     buffer_->FldRdString(TBufAuxGroups::GROUPCODE) + "|" +
                     buffer_->FldRdString(TBufAuxGroups::VALUECODE) + "|" + buffer_->GetCalcFldValueDesc());
    return rows;
  }
  // The tree of the worked example: F sets REGION and SIZE, F.1 REGION and RATING.
  void PutExample() {
    PutDef("RATING", axgFreeText);
    PutDef("REGION", axgPickTable);
    PutDef("SIZE", axgPickTable);
    PutValue("REGION", "NORTH", "the north");
    PutValue("REGION", "SOUTH", "the south");
    PutValue("SIZE", "LARGE", "large ones");
    PutAccount("F");
    PutAccount("F.1", "F");
    PutGroup("F", 1, "REGION", "SOUTH");
    PutGroup("F", 2, "SIZE", "LARGE");
    PutGroup("F.1", 1, "REGION", "NORTH");
    PutGroup("F.1", 2, "RATING", "A");
  }
  // Inserts into the account rows fail for the value FAIL, in the database itself.
  void FailInsertsOf(const std::string& value) {
    const std::string table = TableName(TTblAuxGroups::StaticClass());
    if (GetParam() == db::EngineKind::SQLite) {
      Sql("create temp trigger aux_fail before insert on " + table + " when new.valuecode = '" + value +
          "' begin select raise(abort, 'injected failure'); end");
    } else {
      Sql("create function public.aux_fail() returns trigger language plpgsql as $f$ begin if new.valuecode = '" +
          value + "' then raise exception 'injected failure'; end if; return new; end $f$");
      Sql("create trigger aux_fail before insert on " + table + " for each row execute function public.aux_fail()");
    }
  }

  std::unique_ptr<TTstPropAccounts> accounts_;
  std::unique_ptr<TTblAuxGroupDef> defs_;
  std::unique_ptr<TTblAuxGroupDtl> values_;
  std::unique_ptr<TTblAuxGroups> groups_;
  std::unique_ptr<TBufAuxGroups> buffer_;
};

TEST_P(AuxPropertyTest, TheNearestAccountThatSetsAPropertyGivesItsValue) {
  PutExample();
  PutAccount("F.1.1", "F.1");
  PutAccount("G");
  struct Case {
    std::string account;
    TAuxilGroupArray values;
  };
  const std::vector<Case> cases{
      {"F.1", {{"RATING", "A", 2, "F.1", 0}, {"REGION", "NORTH", 1, "F.1", 0}, {"SIZE", "LARGE", 2, "F", 1}}},
      {"F.1.1", {{"RATING", "A", 2, "F.1", 1}, {"REGION", "NORTH", 1, "F.1", 1}, {"SIZE", "LARGE", 2, "F", 2}}},
      {"F", {{"REGION", "SOUTH", 1, "F", 0}, {"SIZE", "LARGE", 2, "F", 0}}},
      {"G", {}},
  };
  for (const Case& c : cases) {
    TAuxilGroupArray values{{"STALE", "X", 0, "", 0}};
    EXPECT_EQ(LoadFlexiGroupValues(sys(), *co1_, TTstPropAccounts::StaticClass(), c.account, values),
              !c.values.empty())
        << c.account;
    EXPECT_EQ(values, c.values) << c.account;
  }
  // Fathers that point at each other end the walk.
  Sql("update " + TableName(TTstPropAccounts::StaticClass()) + " set treefather = ? where code = ?",
      {std::string("F.1"), std::string("F")});
  TAuxilGroupArray values;
  EXPECT_TRUE(LoadFlexiGroupValues(sys(), *co1_, TTstPropAccounts::StaticClass(), "F.1", values));
  EXPECT_EQ(values.size(), 3u);
}

TEST_P(AuxPropertyTest, TheBufferShowsInheritedValuesAndSavesOnlyTheAccountsOwn) {
  PutExample();
  buffer_->FillForAccount(TTstPropAccounts::StaticClass(), "F.1", 2);
  EXPECT_EQ(BufferRows(), (std::vector<std::string>{"F.1|F|-998|SIZE|LARGE|large ones", "F.1|F.1|1|REGION|NORTH|the north",
                                                    "F.1|F.1|2|RATING|A|"}));
  EXPECT_EQ(buffer_->FldRdString(TBufAuxGroups::GROUPCODE), "RATING");  // on the line asked for
  EXPECT_EQ(buffer_->GetLocalGroupsNumber(), 2);

  // The operator changes a value of the account and adds one.
  buffer_->SetOrderPrimary();
  ASSERT_TRUE(buffer_->SeekExact({TpKey("F.1"), TpKey(2), TpKey("RATING")}));
  buffer_->FldWrString(TBufAuxGroups::VALUECODE, "B");
  buffer_->Post();
  buffer_->Insert();
  buffer_->FldWrString(TBufAuxGroups::AUXCODE, "F.1");
  buffer_->FldWrString(TBufAuxGroups::FATHER, "F.1");
  buffer_->FldWrInteger(TBufAuxGroups::LINENO, 3);
  buffer_->FldWrString(TBufAuxGroups::GROUPCODE, "SIZE");
  buffer_->FldWrString(TBufAuxGroups::VALUECODE, "LARGE");
  buffer_->Post();
  EXPECT_EQ(buffer_->GetLocalGroupsNumber(), 3);
  buffer_->SaveToAccount("F.1");
  EXPECT_EQ(StoredGroups(), (std::vector<std::string>{"F|1|REGION|SOUTH|", "F|2|SIZE|LARGE|", "F.1|1|REGION|NORTH|",
                                                      "F.1|2|RATING|B|", "F.1|3|SIZE|LARGE|"}));

  // An account that does not exist shows nothing.
  buffer_->FillForAccount(TTstPropAccounts::StaticClass(), "NOPE", 1);
  EXPECT_TRUE(BufferRows().empty());
}

TEST_P(AuxPropertyTest, AFailedSaveLeavesTheAccountsValuesAsTheyWere) {
  PutExample();
  const std::vector<std::string> before = StoredGroups();
  buffer_->FillForAccount(TTstPropAccounts::StaticClass(), "F.1", 1);
  buffer_->SetOrderPrimary();
  ASSERT_TRUE(buffer_->SeekExact({TpKey("F.1"), TpKey(2), TpKey("RATING")}));
  buffer_->FldWrString(TBufAuxGroups::VALUECODE, "FAIL");
  buffer_->Post();
  FailInsertsOf("FAIL");
  EXPECT_ANY_THROW(buffer_->SaveToAccount("F.1"));
  EXPECT_EQ(StoredGroups(), before);
  // The table goes without writing anything either.
  groups_.reset();
  buffer_.reset();
  EXPECT_EQ(StoredGroups(), before);
}

TEST_P(AuxPropertyTest, APropertyInUseStaysAndAnUnusedOneGoesWithItsValues) {
  PutExample();
  PutDef("COLOR", axgPickTable);
  PutValue("COLOR", "RED", "red");
  PutValue("COLOR", "BLUE", "blue");
  PutDef("NOTE", axgFreeText);
  struct Case {
    std::string code;
    bool goes;
    std::string reason;
  };
  const std::vector<Case> cases{
      {"REGION", false, "Property assigned to auxiliaries"},
      {"RATING", false, "Property assigned to auxiliaries"},
      {"COLOR", true, ""},
      {"NOTE", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    services_.ClearLogs();
    defs_->SetOrderPrimary();
    ASSERT_TRUE(defs_->SeekExact({TpKey(c.code)}));
    TDeleteParams whyNot;
    EXPECT_EQ(defs_->DeleteRecordAndCleanupRelations(&whyNot), c.goes);
    EXPECT_EQ(whyNot.WhyMayNot, c.reason);
    defs_->SetOrderPrimary();
    EXPECT_EQ(defs_->SeekExact({TpKey(c.code)}), !c.goes);
    const bool logged = std::any_of(services_.events.begin(), services_.events.end(), [&](const std::string& e) {
      return e.rfind("RcdDel: deleted [" + c.code + "]", 0) == 0;
    });
    EXPECT_EQ(logged, c.goes);
  }
  // The values of the deleted property went with it; the others stayed.
  EXPECT_EQ(QueryRows(sys().Connection(), "select groupcode, code from " + TableName(TTblAuxGroupDtl::StaticClass()) +
                                  " order by groupcode, code"),
            (std::vector<std::string>{"REGION|NORTH|", "REGION|SOUTH|", "SIZE|LARGE|"}));
}

TEST_P(AuxPropertyTest, AValueCodeCarriedUnderAnyPropertyIsNotDeleted) {
  PutDef("COLOR", axgPickTable);
  PutDef("SHADE", axgPickTable);
  PutDef("NOTE", axgFreeText);
  PutValue("COLOR", "RED", "red");
  PutValue("COLOR", "BLUE", "blue");
  PutValue("SHADE", "RED", "reddish");
  PutValue("SHADE", "O'NEIL", "quoted");
  PutAccount("A");
  PutGroup("A", 1, "NOTE", "RED");
  struct Case {
    std::string group, code;
    bool goes;
  };
  for (const Case& c : std::vector<Case>{{"COLOR", "RED", false}, {"SHADE", "RED", false}, {"COLOR", "BLUE", true},
                                         {"SHADE", "O'NEIL", true}}) {
    SCOPED_TRACE(c.group + " " + c.code);
    values_->SetOrderPrimary();
    ASSERT_TRUE(values_->SeekExact({TpKey(c.group), TpKey(c.code)}));
    TDeleteParams whyNot;
    EXPECT_EQ(values_->DeleteRecordAndCleanupRelations(&whyNot), c.goes);
    EXPECT_EQ(whyNot.WhyMayNot, c.goes ? "" : "Value assigned to auxiliaries");
  }
}

TEST_P(AuxPropertyTest, ScopingOffersTheFlaggedProperties) {
  PutDef("AREA", axgPickTable, true);
  PutDef("NOTE", axgFreeText);
  PutDef("ZONE", axgFreeText, true);
  auto codes = [&] {
    std::vector<std::string> found;
    for (defs_->First(); !defs_->Eof(); defs_->Next()) found.push_back(defs_->FldRdString(TTblAuxGroupDef::CODE));
    return found;
  };
  defs_->SetOrderByGrpsUsedInScoping();
  EXPECT_EQ(codes(), (std::vector<std::string>{"AREA", "ZONE"}));
  defs_->SetOrderByGrpsUsedInScoping("ZONE");
  EXPECT_EQ(codes(), (std::vector<std::string>{"ZONE"}));
  defs_->SetOrderByGrpsUsedInScoping("NOTE");
  EXPECT_TRUE(codes().empty());
}

TEST_P(AuxPropertyTest, CertificationUpperCasesValuesAndReportsBadValueCodes) {
  PutDef("NOTE", axgFreeText);
  PutAccount("A");
  PutGroup("A", 1, "NOTE", "good one");
  groups_->SetOrderPrimary();
  ASSERT_TRUE(groups_->SeekExact({TpKey("A"), TpKey(1), TpKey("NOTE")}));
  const std::vector<std::string> found = Certify(*groups_);
  EXPECT_NE(std::find(found.begin(), found.end(),
                      std::to_string(csCorrected) +
                          "|VALUECODE [good one] includes lowercase chartacters. Reset to uppercase."),
            found.end());
  EXPECT_EQ(StoredGroups(), (std::vector<std::string>{"A|1|NOTE|GOOD ONE|"}));

  struct Case {
    std::string code;
    bool valid;
  };
  for (const Case& c : std::vector<Case>{{"RED", true},
                                         {"A1\"$&-./:[]", true},
                                         {"RED 1", false},
                                         {"red", false},
                                         {"R_D", false},
                                         {"", true}})
    EXPECT_EQ(TTblAuxGroupDtl::IsValidValueCode(c.code), c.valid) << c.code;
  PutValue("NOTE", "BAD VALUE", "spaced");
  values_->SetOrderPrimary();
  ASSERT_TRUE(values_->SeekExact({TpKey("NOTE"), TpKey("BAD VALUE")}));
  const std::vector<std::string> reported = Certify(*values_);
  EXPECT_NE(std::find(reported.begin(), reported.end(),
                      std::to_string(csError) + "|Code [BAD VALUE] includes invalid characters"),
            reported.end());
}

}  // namespace

KELM_INSTANTIATE_ENGINE_TESTS(AuxPropertyTest);

}  // namespace kelm::test
