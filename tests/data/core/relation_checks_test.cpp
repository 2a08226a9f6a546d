// The relation checks before a record is deleted, gets a sub-item or is
// discontinued: which references refuse, the message naming the first
// referring record, companies, codes with quotes, and Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/change_code_rules.h"
#include "data/custom_table.h"
#include "data/relation_checks.h"
#include "data/table_register.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

using Texts = std::vector<std::string>;

class TTstRcParts : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstRcParts, TpGlobalTable)

 public:
  enum : int { CODE, NAME };

 protected:
  TTstRcParts() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "RcParts";
    props.Description = "parts";
    props.ObjNameSingular = "part";
    props.Persistence = TblPrsCustom;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == NAME) DefFldString("NAME", 30, {frMainDescription});
  }
};

// A table whose one field refers to parts with the action and options of the class.
template <TOnRelationFailed Action, TRelationOption... Options>
class TTstRcRefsOf : public TpGlobalTable {
 public:
  enum : int { CODE, NAME, PART };

 protected:
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == NAME) DefFldString("NAME", 30, {frMainDescription});
    if (fieldNo == PART) DefFldStrRelated("PART", TTstRcParts::StaticClass(), {}, TRelationOptions{Options...}, Action);
  }
};

#define KELM_TEST_REFS(Name, Base, Action, Object, ...)                     \
  class Name : public TTstRcRefsOf<Action __VA_OPT__(, ) __VA_ARGS__> {                 \
    KELM_TABLE_CLASS(Name, TpGlobalTable)                                   \
                                                                            \
   protected:                                                               \
    Name() = default;                                                       \
    void DefineTableProps(TpTableProps& props) const override {             \
      inherited::DefineTableProps(props);                                   \
      props.BaseName = Base;                                                \
      props.Description = Base;                                             \
      props.ObjNameSingular = Object;                                       \
      props.Persistence = TblPrsUserData;                                   \
    }                                                                       \
  };

KELM_TEST_REFS(TTstRcOrders, "RcOrders", rfReportFailure, "order")
KELM_TEST_REFS(TTstRcNotes, "RcNotes", rfAllowFailure, "note")
KELM_TEST_REFS(TTstRcTags, "RcTags", rfClearField, "tag")
KELM_TEST_REFS(TTstRcKits, "RcKits", rfReportFailure, "kit", roAllowTreeFatherMaster)
KELM_TEST_REFS(TTstRcOldKits, "RcOldKit", rfReportFailure, "old kit")
// Descends from the old kits: disregarded with them.
class TTstRcOlderKits : public TTstRcOldKits {
  KELM_TABLE_CLASS(TTstRcOlderKits, TTstRcOldKits)

 protected:
  TTstRcOlderKits() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "RcOlderK";
    props.Description = "RcOlderK";
  }
};

// Company data: stores and the company's references to them.
class TTstRcStores : public TpCompanyTable {
  KELM_TABLE_CLASS(TTstRcStores, TpCompanyTable)

 protected:
  TTstRcStores() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "RcStores";
    props.ObjNameSingular = "store";
    props.Persistence = TblPrsUserData;
    props.OptionsNeeded = TUserOptionSet{50};
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == 0) DefFldString("CODE", 8);
  }
};

class TTstRcShelves : public TpCompanyTable {
  KELM_TABLE_CLASS(TTstRcShelves, TpCompanyTable)

 protected:
  TTstRcShelves() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "RcShelf";
    props.ObjNameSingular = "shelf";
    props.Persistence = TblPrsUserData;
    props.OptionsNeeded = TUserOptionSet{50};
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == 0) DefFldString("CODE", 8);
    if (fieldNo == 1) DefFldStrRelated("STORE", TTstRcStores::StaticClass());
  }
};


// Records what the relations window would show, and presses Cancel when told.
class RecordingProgress : public TCheckRelationProgress {
 public:
  Texts captions, tables;
  int advances = 0;
  int cancelAfterAdvances = -1;

  void Show(const std::string& caption, bool) override { captions.push_back(caption); }
  void AddTable(const std::string& description, const std::string&, long long) override {
    tables.push_back(description);
  }
  void Advance() override { ++advances; }
  bool CancelPressed() override { return cancelAfterAdvances >= 0 && advances >= cancelAfterAdvances; }
};

class RelationChecksTest : public TableFrameworkTest {
 protected:
  std::unique_ptr<TestSession> PartsSession() {
    return NewSession({&TTstRcParts::StaticClass(), &TTstRcOrders::StaticClass(), &TTstRcNotes::StaticClass(),
                       &TTstRcTags::StaticClass(), &TTstRcKits::StaticClass(), &TTstRcOldKits::StaticClass(),
                       &TTstRcOlderKits::StaticClass()});
  }
};

TEST_P(RelationChecksTest, EachModeRefusesOnlyWhereItsReferencesCount) {
  auto session = PartsSession();
  TableSystem& system = session->system();
  auto parts = TpCustomTable::Create<TTstRcParts>(system);
  PutTexts(*parts, {"P1", "wheel"});
  PutTexts(*parts, {"P'2", "axle"});
  PutTexts(*parts, {"P3", "frame"});
  PutTexts(*parts, {"P4", "seat"});
  PutTexts(*parts, {"P5", "bell"});
  PutTexts(*TpCustomTable::Create<TTstRcOrders>(system), {"O1", "first order", "P4"});
  PutTexts(*TpCustomTable::Create<TTstRcOrders>(system), {"O2", "", "P'2"});
  PutTexts(*TpCustomTable::Create<TTstRcNotes>(system), {"N1", "note", "P1"});
  PutTexts(*TpCustomTable::Create<TTstRcTags>(system), {"T1", "tag", "P1"});
  PutTexts(*TpCustomTable::Create<TTstRcKits>(system), {"K1", "kit", "P3"});
  PutTexts(*TpCustomTable::Create<TTstRcOlderKits>(system), {"K9", "older kit", "P5"});

  const std::string deleting = "this part which you are attempting to delete is being\r\nused by the ";
  struct Case {
    const char* code;
    TCheckRelationCallerMode mode;
    std::string why;  // empty: allowed
    const char* slaveTable;
    const char* slaveCodes;
  } cases[] = {
      // Only fields that let the relation fail, or are cleaned up afterwards.
      {"P1", cmDeleteRelation, "", "", ""},
      {"P4", cmDeleteRelation, deleting + "order <O1: first order>.", "RcOrders", "O1"},
      {"P'2", cmDeleteRelation, deleting + "order <O2>.", "RcOrders", "O2"},
      {"P3", cmDeleteRelation, deleting + "kit <K1: kit>.", "RcKits", "K1"},
      {"P3", cmSubAccountCreation, "", "", ""},
      {"P4", cmSubAccountCreation,
       "you cannot create a sub-account for <P4> because it is being\r\nused by the order <O1: first order>.",
       "RcOrders", "O1"},
      {"P5", cmDiscontinuation, "", "", ""},
      {"P5", cmDeleteRelation, deleting + "old kit <K9: older kit>.", "RcOlderK", "K9"},
      {"P4", cmDiscontinuation,
       "this part which you are attempting to discontinue is being\r\nused by the order <O1: first order>.",
       "RcOrders", "O1"},
  };
  const std::vector<const TpTableClass*> disregard{&TTstRcOldKits::StaticClass()};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " mode " + std::to_string(c.mode));
    parts->SetOrderPrimary();
    ASSERT_TRUE(parts->SeekExact({c.code}));
    TDeleteParams params;
    params.WhyMayNot = "left over";
    RecordingProgress progress;
    RecordDeleteCheckRelated(*parts, c.mode, disregard, params, &progress);
    EXPECT_EQ(params.MayDelete, c.why.empty());
    EXPECT_EQ(params.WhyMayNot, c.why);
    EXPECT_FALSE(params.UserAbort);
    EXPECT_EQ(params.SlaveTableReg ? params.SlaveTableReg->GetTableProps().BaseName : "", c.slaveTable);
    EXPECT_EQ(params.SlaveFieldName, c.why.empty() ? "" : "PART");
    EXPECT_EQ(params.RecordPrimaryCodes, c.slaveCodes);
    EXPECT_EQ(params.MasterTable, c.why.empty() ? nullptr : parts.get());
    if (!progress.captions.empty()) {
      EXPECT_EQ(progress.captions, (Texts{std::string("checking relations of ") + c.code}));
    }
  }

  // A reference that may fail, or is cleaned up afterwards, is not even looked for.
  parts->SetOrderPrimary();
  ASSERT_TRUE(parts->SeekExact({"P1"}));
  RecordingProgress progress;
  TDeleteParams params;
  EXPECT_TRUE(parts->CheckMayDelete(params, &progress));
  // (A table never created holds no reference.)
  EXPECT_EQ(progress.tables, (Texts{"RcOrders", "RcKits", "RcOlderK"}));
  EXPECT_EQ(progress.advances, 0);

  // The sub-item check of the table marks its parameters, and the dialog
  // that explains the refusal says so.
  ASSERT_TRUE(parts->SeekExact({"P4"}));
  EXPECT_FALSE(parts->CheckMayCreateSubChild(params));
  EXPECT_TRUE(params.CreatingSubChild);
  TWhyMayNotDeleteTexts texts = WhyMayNotDeleteTexts(params);
  EXPECT_EQ(texts.Intro, "you cannot create a sub-account for this part for the following reason:");
  EXPECT_EQ(texts.Reason, params.WhyMayNot);
  EXPECT_EQ(texts.MasterObject, "parts:");
  EXPECT_EQ(texts.MasterTable, "RcParts");
  EXPECT_EQ(texts.MasterField, "CODE");
  EXPECT_EQ(texts.SlaveObject, "RcOrders:");
  EXPECT_EQ(texts.SlaveField, "PART");
  EXPECT_TRUE(texts.DetailsEnabled);
  EXPECT_FALSE(texts.LocateEnabled);  // not a table whose records can be located

  params = TDeleteParams{};
  params.WhyMayNot = "somewhere";
  texts = WhyMayNotDeleteTexts(params);
  EXPECT_EQ(texts.Intro, "you cannot delete this entry/object for the following reason:");
  EXPECT_FALSE(texts.MasterShown || texts.SlaveShown || texts.DetailsEnabled);
}

TEST_P(RelationChecksTest, ACompanyRecordIsCheckedInItsOwnCompanyOnly) {
  TestCompany& c1 = AddCompany("C1", 1, {50});
  TestCompany& c2 = AddCompany("C2", 2, {50});
  auto session = NewSession({&TTstRcStores::StaticClass(), &TTstRcShelves::StaticClass()}, {&c1, &c2});
  TableSystem& system = session->system();
  auto stores1 = TpCustomTable::CreateCompany<TTstRcStores>(system, c1);
  auto stores2 = TpCustomTable::CreateCompany<TTstRcStores>(system, c2);
  PutTexts(*stores1, {"S1"});
  PutTexts(*stores1, {"S2"});
  PutTexts(*stores2, {"S1"});
  PutTexts(*TpCustomTable::CreateCompany<TTstRcShelves>(system, c2), {"H1", "S1"});
  PutTexts(*TpCustomTable::CreateCompany<TTstRcShelves>(system, c1), {"H7", "S2"});

  TDeleteParams params;
  stores1->SetOrderPrimary();
  ASSERT_TRUE(stores1->SeekExact({"S1"}));
  EXPECT_TRUE(stores1->CheckMayDelete(params));
  ASSERT_TRUE(stores1->SeekExact({"S2"}));
  EXPECT_FALSE(stores1->CheckMayDelete(params));
  EXPECT_EQ(params.WhyMayNot,
            "In company <C1>, this store which you are attempting to delete is being\r\nused by the shelf <H7>.");
  stores2->SetOrderPrimary();
  ASSERT_TRUE(stores2->SeekExact({"S1"}));
  EXPECT_FALSE(stores2->CheckMayDelete(params));
  EXPECT_EQ(params.RecordPrimaryCodes, "H1");
}

TEST_P(RelationChecksTest, CancelStopsAtTheNextRecord) {
  auto session = PartsSession();
  TableSystem& system = session->system();
  auto parts = TpCustomTable::Create<TTstRcParts>(system);
  PutTexts(*parts, {"P1", "wheel"});
  auto orders = TpCustomTable::Create<TTstRcOrders>(system);
  PutTexts(*orders, {"O1", "", "P7"});
  PutTexts(*orders, {"O2", "", "P8"});
  PutTexts(*orders, {"O3", "", "P1"});
  parts->First();
  RecordingProgress progress;
  progress.cancelAfterAdvances = 1;
  TDeleteParams params;
  EXPECT_FALSE(parts->CheckMayDelete(params, &progress));
  EXPECT_EQ(params.WhyMayNot, "operation stopped by user");
  EXPECT_TRUE(params.UserAbort);
  EXPECT_EQ(progress.advances, 1);
  EXPECT_EQ(progress.tables, (Texts{"RcOrders"}));
}

KELM_INSTANTIATE_ENGINE_TESTS(RelationChecksTest);

}  // namespace
}  // namespace kelm::test
