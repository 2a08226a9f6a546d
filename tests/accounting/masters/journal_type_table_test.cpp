// The journal types on both engines: the standard type of a new table, the
// one default type and what it protects, the leading characters that make
// the company show them in legal numbers, the per-branch export flags, the
// auto-copy settings and the repairs of certification.
#include <gtest/gtest.h>

#include "accounting/branch_table.h"
#include "accounting/journal_type_table.h"
#include "accounting/masters/masters_fixture.h"
#include "data/query.h"
#include "data/table_register.h"
#include "foundation/errors.h"

namespace kelm::test {
namespace {

class JournalTypeTableTest : public MastersTest {
 protected:
  void TearDown() override {
    types_.reset();
    MastersTest::TearDown();
  }
  TTblJournalType& Types() {
    if (!types_) types_ = TpCustomTable::CreateCompany<TTblJournalType>(sys(), *company_);
    return *types_;
  }
  void PutType(const std::string& code, const std::string& leading = "0", const std::string& typeID = "JV") {
    Types().Insert();
    Types().FldWrString(TTblJournalType::CODE, code);
    Types().FldWrString(TTblJournalType::NAME, "type " + code);
    Types().FldWrString(TTblJournalType::TYPEID, typeID);
    Types().FldWrString(TTblJournalType::LEADINGCHR, leading);
    Types().Post();
  }
  TTblJournalType& Type(const std::string& code) {
    Types().SetOrderPrimary();
    Types().Refresh();
    EXPECT_TRUE(Types().SeekExact({TpKey(code)})) << code;
    return Types();
  }
  // Every type as "code:typeID:leading" with "D" for the default, read afresh.
  std::vector<std::string> Stored() {
    auto types = TpCustomTable::CreateCompany<TTblJournalType>(sys(), *company_);
    std::vector<std::string> out;
    types->SetOrderPrimary();
    for (types->First(); types->HasRecord() && !types->Eof(); types->Next())
      out.push_back(types->FldRdString(TTblJournalType::CODE) + ":" + types->FldRdString(TTblJournalType::TYPEID) +
                    ":" + types->FldRdString(TTblJournalType::LEADINGCHR) +
                    (types->FldRdBoolean(TTblJournalType::ISDEFAULTJRLTYPE) ? ":D" : ""));
    return out;
  }
  void Sql(const std::string& statement, std::vector<db::DbValue> params) {
    TpQuery query(sys());
    query.Add(statement);
    query.SetParams(std::move(params));
    query.ExecSQL();
    Types().Refresh();
  }
  void PutBranch(const std::string& code, const std::string& rank) {
    auto branches = TpCustomTable::CreateCompany<TTblBranch>(sys(), *company_);
    branches->Insert();
    branches->FldWrString(TTblBranch::CODE, code);
    branches->FldWrString(TTblBranch::NAME, "branch " + code);
    branches->Post();
    // The rank as an older program may have left it.
    Sql("update " + branches->SQLTableName() + " set branchrank = ? where code = ?", {rank, code});
  }

  std::unique_ptr<TTblJournalType> types_;
};

TEST_P(JournalTypeTableTest, ANewTableHoldsTheStandardTypeWhichStaysTheDefaultUntilAnotherIsSet) {
  EXPECT_EQ(Stored(), (std::vector<std::string>{"STANDARD:JV:0"}));
  EXPECT_EQ(Type("STANDARD").FldRdString(TTblJournalType::NAME), "Standard Journal Type");
  EXPECT_EQ(TTblJournalType::DefaultJrlTypeCode(company_.get()), "STANDARD");
  // A new type starts with the default ID and leading character.
  Types().Insert();
  EXPECT_EQ(Types().FldRdString(TTblJournalType::TYPEID), "JV");
  EXPECT_EQ(Types().FldRdString(TTblJournalType::LEADINGCHR), "0");
  Types().Cancel();

  PutType("B");
  PutType("C");
  ASSERT_TRUE(Types().SetJournalTypeAsDefault("B"));
  EXPECT_EQ(Stored(), (std::vector<std::string>{"B:JV:0:D", "C:JV:0", "STANDARD:JV:0"}));
  EXPECT_EQ(TTblJournalType::DefaultJrlTypeCode(company_.get()), "B");
  ASSERT_TRUE(Types().SetJournalTypeAsDefault("C"));
  EXPECT_EQ(Stored(), (std::vector<std::string>{"B:JV:0", "C:JV:0:D", "STANDARD:JV:0"}));
  EXPECT_FALSE(Types().SetJournalTypeAsDefault("NONE"));
  // A code that would close the statement is only a value.
  EXPECT_FALSE(Types().SetJournalTypeAsDefault("B' or '1'='1"));
  EXPECT_EQ(TTblJournalType::DefaultJrlTypeCode(company_.get()), "C");
}

TEST_P(JournalTypeTableTest, TheStandardAndTheDefaultTypeAreNeitherDeletedNorIsStandardRenamed) {
  PutType("B");
  PutType("C");
  ASSERT_TRUE(Types().SetJournalTypeAsDefault("B"));
  const struct {
    const char* code;
    bool mayDelete;
    const char* why;
  } cases[] = {
      {"STANDARD", false, "you cannot delete the standard journal type"},
      {"B", false, "you cannot delete the deafault journal type"},
      {"C", true, ""},
  };
  for (const auto& c : cases) {
    TDeleteParams why;
    EXPECT_EQ(Type(c.code).CheckMayDelete(why), c.mayDelete) << c.code;
    EXPECT_NE(why.WhyMayNot.find(c.why), std::string::npos) << c.code << ": " << why.WhyMayNot;
  }
  std::string reason;
  bool warn = false;
  EXPECT_FALSE(Type("STANDARD").AllowChangePrimaryCodeValue("OTHER", "STANDARD", reason, warn));
  EXPECT_EQ(reason, "you cannot change the code of the standard journal type");
  EXPECT_TRUE(Type("C").AllowChangePrimaryCodeValue("D", "C", reason, warn));
}

TEST_P(JournalTypeTableTest, ALeadingCharacterOtherThanZeroMarksTheCompanyForGood) {
  company_->HasMultipleLeadingChr = false;
  PutType("B");
  EXPECT_FALSE(company_->HasMultipleLeadingChr);
  PutType("A", "A");
  EXPECT_TRUE(company_->HasMultipleLeadingChr);
  Type("A").FldWrString(TTblJournalType::LEADINGCHR, "0");
  Types().Post();
  EXPECT_TRUE(company_->HasMultipleLeadingChr);
  // At login the company learns it from the stored types.
  company_->HasMultipleLeadingChr = false;
  sys().FindRegister(TTblJournalType::StaticClass(), company_.get()).SessionInitAfterLogin(true);
  EXPECT_FALSE(company_->HasMultipleLeadingChr);
  Sql("update " + Types().SQLTableName() + " set leadingchr = ? where code = ?", {std::string("#"), std::string("B")});
  sys().FindRegister(TTblJournalType::StaticClass(), company_.get()).SessionInitAfterLogin(true);
  EXPECT_TRUE(company_->HasMultipleLeadingChr);

  EXPECT_EQ(TTblJournalType::GetJrnlTypeLeadingChar("B", company_.get()), "#");
  EXPECT_EQ(TTblJournalType::GetJrnlTypeLeadingChar("NONE", company_.get()), "0");
  EXPECT_TRUE(TTblJournalType::IsJournalTypeCodeExists("B", company_.get()));
  EXPECT_FALSE(TTblJournalType::IsJournalTypeCodeExists("NONE", company_.get()));
  EXPECT_FALSE(TTblJournalType::IsJournalTypeCodeExists("", company_.get()));
}

TEST_P(JournalTypeTableTest, TheExportFlagOfABranchIsReadAtItsRankPaddedWithT) {
  PutBranch("00", "1");
  PutBranch("05", "5");
  PutBranch("30", "30");
  PutType("B");
  PutType("C");
  Type("B").FldWrString(TTblJournalType::ISEXPORTEDTOBRANCH, "TTTToTT");
  Types().Post();
  const struct {
    const char* branch;
    TExportNeededFlag flag;
  } cases[] = {{"05", efExported}, {"30", efToBeExported}, {"00", efToBeExported}, {"77", efToBeExported}};
  for (const auto& c : cases) EXPECT_EQ(Type("B").GetIsExportedToBranchFlag(c.branch), c.flag) << c.branch;
  EXPECT_EQ(Type("B").GetIsExportedToBranch(), "TTTToTT" + std::string(29, 'T'));

  Type("C").SetIsExportedToBranchFlag("30", efExported);
  Types().SetIsExportedToBranchFlag("77", efExported);  // no such branch: nothing
  Types().Post();
  EXPECT_EQ(Type("C").FldRdString(TTblJournalType::ISEXPORTEDTOBRANCH), std::string(29, 'T') + "o" + "TTTTTT");

  // The empty type is the default one.
  EXPECT_TRUE(TTblJournalType::IsJournalTypeExportable("", company_.get(), "05"));
  ASSERT_TRUE(Types().SetJournalTypeAsDefault("B"));
  const struct {
    const char* type;
    const char* branch;
    bool exportable;
  } exports[] = {{"", "05", false}, {"B", "05", false}, {"", "30", true},  {"C", "30", false},
                 {"C", "05", true}, {"NONE", "05", false}};
  for (const auto& e : exports)
    EXPECT_EQ(TTblJournalType::IsJournalTypeExportable(e.type, company_.get(), e.branch), e.exportable)
        << e.type << " " << e.branch;
}

TEST_P(JournalTypeTableTest, AutoCopySettingsAreStoredAndAskedFor) {
  PutType("B");
  EXPECT_FALSE(Types().AnyJrnlTypeHasAutocopy());
  Types().AdjustAutocopySettings("B", true, "CO2");
  EXPECT_TRUE(Type("B").FldRdBoolean(TTblJournalType::HASAUTOCOPY));
  EXPECT_EQ(Types().FldRdString(TTblJournalType::TARGETCOMPANY), "CO2");
  EXPECT_TRUE(Types().AnyJrnlTypeHasAutocopy());
  try {
    Types().AdjustAutocopySettings("NONE", true, "CO2");
    ADD_FAILURE() << "a missing type raises";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_STREQ(e.what(), "AdjustAutocopySettings: journal type NONE not found");
  }
}

TEST_P(JournalTypeTableTest, CertificationRepairsIDsLeadingCharactersAutoCopyAndTheStandardType) {
  PutType("A");
  services_.switches.ReportWarnings = true;
  using T = TTblJournalType;
  const struct {
    const char* typeID;
    const char* leading;
    bool autoCopy;
    const char* target;
    std::vector<std::string> findings;
    const char* after;  // typeID:leading:autocopy:target
  } cases[] = {
      {"SL", "0", false, "", {"3|type ID is set same as one of system ID types, reset to default"}, "JV:0:F:"},
      {"XY", "", false, "", {"3|no leading character defined, default value was set"}, "XY:0:F:"},
      {"JV", "A", true, "", {"3|no target company specified for autocopy (autocopy is now set to False)"}, "JV:A:F:"},
      {"JV", "0", true, "ELSE", {"2|target company [ELSE] specified for autocopy does not exist"}, "JV:0:T:ELSE"},
      {"JV", "0", true, "co",
       {"3|target company for autocopy is the same as source company (autocopy is now set to False)"},
       "JV:0:F:"},
      {"PY", "", false, "",
       {"3|type ID is set same as one of system ID types, reset to default",
        "3|no leading character defined, default value was set"},
       "JV:0:F:"},
  };
  for (const auto& c : cases) {
    Sql("update " + Types().SQLTableName() +
            " set typeid = ?, leadingchr = ?, hasautocopy = ?, targetcompany = ? where code = ?",
        {std::string(c.typeID), std::string(c.leading), int64_t{c.autoCopy}, std::string(c.target),
         std::string("A")});
    EXPECT_EQ(Certify(Type("A")), c.findings) << c.typeID << " " << c.leading << " " << c.target;
    auto& a = Type("A");
    EXPECT_EQ(a.FldRdString(T::TYPEID) + ":" + a.FldRdString(T::LEADINGCHR) + ":" +
                  (a.FldRdBoolean(T::HASAUTOCOPY) ? "T" : "F") + ":" + a.FldRdString(T::TARGETCOMPANY),
              c.after)
        << c.typeID << " " << c.leading << " " << c.target;
  }

  // The standard type removed behind the table's back comes back.
  Sql("delete from " + Types().SQLTableName() + " where code = ?", {std::string("STANDARD")});
  Types().BeforeCertifyTable();
  Certify(Type("A"));
  Types().AfterCertifyTable();
  EXPECT_EQ(Stored(), (std::vector<std::string>{"A:JV:0", "STANDARD:JV:0"}));
}

TEST_P(JournalTypeTableTest, AnAddedDefaultFlagGoesToTheStandardType) {
  PutType("B");
  for (const char* code : {"STANDARD", "B"}) {
    TTblJournalType& t = Type(code);
    t.FieldPropsPtr(TTblJournalType::ISDEFAULTJRLTYPE).ValueProc(t, TTblJournalType::ISDEFAULTJRLTYPE,
                                                                  fvsRestructFieldAdd);
    EXPECT_EQ(t.FldRdBoolean(TTblJournalType::ISDEFAULTJRLTYPE), std::string(code) == "STANDARD") << code;
    t.Cancel();
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(JournalTypeTableTest);

}  // namespace
}  // namespace kelm::test
