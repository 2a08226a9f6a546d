// The life of tables: creation of missing tables (asked, refused, silent),
// a table kept through reopening and an appended field, public instances in
// their most-recently-used list, buffer tables, emptying, companies.
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/queries_table.h"
#include "data/table_register.h"
#include "foundation/amount.h"
#include "foundation/format.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

using namespace amount_literals;

// A table that gains a field EXTRA (filled as QTY × 1.5) when `withExtra` is set.
class TTstGrowing : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstGrowing, TpGlobalTable)

 public:
  enum : int { CODE, NAME, QTY, EXTRA };
  static inline bool withExtra = false;
  static inline std::vector<TpFieldValueScope> scopes;
  static inline int firstActivations = 0;
  static inline int initialValues = 0;

 protected:
  TTstGrowing() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Growing";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    switch (fieldNo) {
      case CODE:
        DefFldString("CODE", 8);
        break;
      case NAME:
        DefFldString("NAME", 30, {frMainDescription});
        break;
      case QTY:
        DefFldInt32("QTY");
        break;
      case EXTRA:
        if (withExtra)
          DefFldAmount("EXTRA", 2, fariPosZeroNeg, {}, [](TpCustomTable& t, int no, TpFieldValueScope scope) {
            scopes.push_back(scope);
            t.FldWrAmount(no, TAmount::FromUnits(t.FldRdInteger(QTY)) * 1.5_amt);
          });
        break;
      default:
        break;
    }
  }
  void NewTableInitialValues() override {
    ++initialValues;
    Insert();
    FldWrString(CODE, "A0");
    FldWrString(NAME, "initial");
    Post();
  }
  void DoOnFirstActivate() override { ++firstActivations; }
};

class TableLifecycleTest : public TableFrameworkTest {
 protected:
  void TearDown() override {
    TTstGrowing::withExtra = false;
    TableFrameworkTest::TearDown();
  }
};

TEST_P(TableLifecycleTest, TableKeepsEveryValueThroughReopeningAndAnAppendedField) {
  const std::vector<std::pair<std::string, int>> rows = {{"B1", 10}, {"B2", -4}, {"C3", 0}};
  {
    auto session = NewSession({&TTstGrowing::StaticClass()});
    auto table = TpCustomTable::Create<TTstGrowing>(session->system());
    EXPECT_EQ(session->services().questions,
              std::vector<std::string>{"Table \"Growing\" is missing. Do you want KELM2 to auto-create it?"});
    EXPECT_TRUE(TestServices::Has(session->services().events,
                                  "CreatTbl: table \"Growing\" missing so auto-created by KELM"));
    for (const auto& [code, qty] : rows) {
      table->Insert();
      table->FldWrString(TTstGrowing::CODE, code);
      table->FldWrString(TTstGrowing::NAME, "name of " + code);
      table->FldWrInteger(TTstGrowing::QTY, qty);
      table->Post();
    }
    EXPECT_EQ(TTstGrowing::initialValues, 1);
    EXPECT_EQ(table->GetRecordCount(), 4);
  }
  {
    // Same declaration: nothing asked, nothing changed, nothing initialised again.
    auto session = NewSession({&TTstGrowing::StaticClass()});
    std::vector<std::string> lines;
    session->system().SetRestructureReport([&](const TpCustomTable&, std::string_view l) { lines.emplace_back(l); });
    auto table = TpCustomTable::Create<TTstGrowing>(session->system());
    EXPECT_EQ(table->GetRecordCount(), 4);
    EXPECT_TRUE(session->services().questions.empty());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(TTstGrowing::initialValues, 1);
  }
  TTstGrowing::withExtra = true;
  TTstGrowing::firstActivations = 0;
  {
    auto session = NewSession({&TTstGrowing::StaticClass()});
    std::vector<std::string> lines;
    session->system().SetRestructureReport([&](const TpCustomTable&, std::string_view l) { lines.emplace_back(l); });
    auto table = TpCustomTable::Create<TTstGrowing>(session->system());
    table->Open();
    EXPECT_TRUE(TestServices::Has(lines, "EXTRA: field not in table"));
    EXPECT_TRUE(TestServices::Has(lines, "now attempting to adjust structure"));
    EXPECT_TRUE(TestServices::Has(lines, "initializing contents for 1 new or changed field in 4 records"));
    EXPECT_EQ(TTstGrowing::scopes, std::vector<TpFieldValueScope>(4, fvsRestructFieldAdd));
    EXPECT_EQ(TTstGrowing::firstActivations, 1);

    std::vector<std::pair<std::string, int>> found;
    for (table->First(); !table->Eof(); table->Next()) {
      const std::string code = table->FldRdString(TTstGrowing::CODE);
      const int qty = static_cast<int>(table->FldRdInteger(TTstGrowing::QTY));
      if (code != "A0") {
        found.emplace_back(code, qty);
        EXPECT_EQ(table->FldRdString(TTstGrowing::NAME), "name of " + code);
      }
      EXPECT_EQ(table->FldRdAmount(TTstGrowing::EXTRA), TAmount::FromUnits(qty) * 1.5_amt) << code;
    }
    EXPECT_EQ(found, rows);

    // A second instance opens without any check; a new record gets its value procedure.
    auto second = TpCustomTable::Create<TTstGrowing>(session->system());
    const auto linesBefore = lines.size();
    second->Insert();
    EXPECT_EQ(TTstGrowing::scopes.back(), fvsAppendRegular);
    second->Cancel();
    EXPECT_EQ(lines.size(), linesBefore);
    EXPECT_EQ(TTstGrowing::firstActivations, 1);
  }
}

// A service-layer stand-in for a table of the system files.
class TTstSysFile : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstSysFile, TpGlobalTable)

 protected:
  TTstSysFile() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "SysFile";
    props.Persistence = TblPrsSystemFile;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == 0) DefFldString("CODE", 8);
  }
};

TEST_P(TableLifecycleTest, MissingTablesAreCreatedOnlyAsTheOperatorMay) {
  struct Case {
    const char* name;
    bool administrator;
    bool upgrade;
    bool answerYes;
    const TpTableClass& (*tableClass)();
    const char* fatal;  // empty: the table is created
    bool asked;
  };
  const Case cases[] = {
      {"administrator says yes", true, false, true, &TTstCodes::StaticClass, "", true},
      {"administrator says no", true, false, false, &TTstCodes::StaticClass, "KELM2 will not start", true},
      {"operator", false, false, true, &TTstCodes::StaticClass,
       "Table \"Codes\" is missing. KELM2 will not start.\rAuto-creation would be proposed to a KELM2 administrator",
       false},
      {"operator, stored queries", false, false, true, &TTblQueries::StaticClass, "", true},
      {"upgrade", false, true, false, &TTstCodes::StaticClass, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto database = TestDatabase::Create(GetParam());
    auto session = std::make_unique<TestSession>(database->Connect(), TUserOptionSet{50}, std::vector<const CompanyContext*>{},
                                                 std::vector<const TpTableClass*>{&c.tableClass()});
    TestServices& services = session->services();
    services.administrator = c.administrator;
    services.upgrade = c.upgrade;
    services.answerYes = c.answerYes;
    std::string fatal;
    try {
      auto table = TpCustomTable::CreateOfClass(c.tableClass(), session->system());
      EXPECT_EQ(table->GetRecordCount(), 0);
    } catch (const EFatalStop& e) {
      fatal = e.what();
    }
    EXPECT_EQ(fatal, c.fatal);
    EXPECT_EQ(services.fatalStops.empty(), fatal.empty());
    EXPECT_EQ(!services.questions.empty(), c.asked);
    const std::string base = c.tableClass().DeclaredProps().BaseName;
    EXPECT_EQ(TestServices::Has(services.events, "CreatTbl: table \"" + base + "\" missing so auto-created by KELM"),
              fatal.empty());
    EXPECT_EQ(session->system().Connection().TableExists(db::StorageScope::Global(), base), fatal.empty());
  }

  // A table of the system files is never created; opening it is refused.
  auto session = NewSession({&TTstSysFile::StaticClass()});
  auto table = TpCustomTable::Create<TTstSysFile>(session->system());
  try {
    table->Open();
    ADD_FAILURE() << "opened";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_STREQ(e.what(), "attempt to activate non-existent system-table");
  }
  EXPECT_TRUE(session->services().questions.empty());
  EXPECT_FALSE(session->system().Connection().TableExists(db::StorageScope::Global(), "SysFile"));
}

// Twenty-six classes for the list of public tables.
template <int N>
class TTstPublic final : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstPublic, TpGlobalTable)

 protected:
  TTstPublic() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = Format("Pub%d", {N});
    props.Persistence = TblPrsCustom;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == 0) DefFldString("CODE", 8);
  }
};

template <std::size_t... I>
std::vector<const TpTableClass*> PublicClasses(std::index_sequence<I...>) {
  return {&TTstPublic<static_cast<int>(I)>::StaticClass()...};
}

TEST_P(TableLifecycleTest, TwentySixthPublicTablePushesOutTheLeastRecentlyUsed) {
  const auto classes = PublicClasses(std::make_index_sequence<26>{});
  auto session = NewSession(classes);
  TableSystem& system = session->system();
  auto reg = [&](int i) -> TpTableRegister& { return system.FindRegister(*classes[static_cast<std::size_t>(i)]); };
  for (int i = 0; i < 25; ++i) TpCustomTable::PublicTableOf(*classes[static_cast<std::size_t>(i)]);
  EXPECT_EQ(system.PublicTables().Count(), 25);
  // Used again: the first is now the most recent, the second the least.
  TpCustomTable& first = TTstPublic<0>::PublicTable();
  EXPECT_EQ(&first, reg(0).FPublicTable());
  TpCustomTable& last = TpCustomTable::PublicTableOf(*classes[25]);
  EXPECT_EQ(system.PublicTables().Count(), 25);
  EXPECT_EQ(system.PublicTables()[0], &last);
  EXPECT_EQ(reg(1).FPublicTable(), nullptr);
  EXPECT_TRUE(reg(1).FInstances().empty());
  EXPECT_EQ(reg(0).FPublicTable(), &first);
  EXPECT_EQ(last.PublicOwnership(), tpoPublic);
  EXPECT_TRUE(last.Active());
  EXPECT_EQ(last.GetADVIndexName(), "PRIMARY");
  // Asked again, the pushed-out class gets a new public instance, and the next least recent goes.
  TpCustomTable& again = TpCustomTable::PublicTableOf(*classes[1]);
  EXPECT_EQ(reg(1).FPublicTable(), &again);
  EXPECT_EQ(reg(2).FPublicTable(), nullptr);
  // An instance owned by a public one is owned by public.
  auto owned = TpCustomTable::CreateOfClass(*classes[3], again);
  EXPECT_EQ(owned->PublicOwnership(), tpoOwnedByPublic);
  auto owner = TpCustomTable::CreateOfClass(*classes[3], system);
  EXPECT_EQ(owner->PublicOwnership(), tpoOwnedByPrivate);
}

TEST_P(TableLifecycleTest, BufferTablesArePrivateToTheirSessionAndGoWithTheirFirstInstance) {
  auto s1 = NewSession({&TTstBuffer::StaticClass()});
  db::Connection& conn = s1->system().Connection();
  auto first = TpCustomTable::Create<TTstBuffer>(s1->system());
  EXPECT_EQ(first->PhysicalBaseName(), "_KELM000");
  EXPECT_TRUE(s1->services().questions.empty());
  EXPECT_TRUE(s1->services().events.empty());
  first->Insert();
  first->FldWrInteger(TTstBuffer::LINE, 1);
  first->FldWrString(TTstBuffer::TEXT, "one");
  first->Post();

  auto clone = first->CloneTable();
  EXPECT_TRUE(clone->IsBufferClone());
  EXPECT_EQ(clone->PhysicalBaseName(), "_KELM000");
  EXPECT_EQ(clone->GetRecordCount(), 1);
  clone->First();
  EXPECT_EQ(clone->FldRdString(TTstBuffer::TEXT), "one");

  auto second = TpCustomTable::Create<TTstBuffer>(s1->system());
  EXPECT_EQ(second->PhysicalBaseName(), "_KELM001");
  EXPECT_EQ(second->GetRecordCount(), 0);
  {
    // Another session: a table of its own, whatever its name.
    auto s2 = NewSession({&TTstBuffer::StaticClass()});
    auto other = TpCustomTable::Create<TTstBuffer>(s2->system());
    EXPECT_EQ(other->GetRecordCount(), 0);
    other->Insert();
    other->FldWrInteger(TTstBuffer::LINE, 2);
    other->Post();
  }
  EXPECT_EQ(first->GetRecordCount(), 1);

  clone.reset();
  EXPECT_TRUE(conn.TableExists(db::StorageScope::Buffer(), "_KELM000"));
  first.reset();
  EXPECT_FALSE(conn.TableExists(db::StorageScope::Buffer(), "_KELM000"));
  EXPECT_TRUE(conn.TableExists(db::StorageScope::Buffer(), "_KELM001"));
  // The freed name is taken again.
  auto third = TpCustomTable::Create<TTstBuffer>(s1->system());
  EXPECT_EQ(third->PhysicalBaseName(), "_KELM000");
}

TEST_P(TableLifecycleTest, EmptyingNeedsTheTableAloneOnThisStation) {
  auto session = NewSession({&TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  for (const char* code : {"A1", "A2"}) {
    table->Insert();
    table->FldWrString(TTstCodes::CODE, code);
    table->FldWrString(TTstCodes::NAME, std::string("name ") + code);
    table->Post();
  }
  // The public instance, open but unused, is released first.
  EXPECT_NE(TTstCodes::PublicFind("A1"), nullptr);
  EXPECT_EQ(TpCustomTable::RecordDescriptionForOf(TTstCodes::StaticClass(), "A2"), "name A2");
  EXPECT_EQ(TpCustomTable::RecordDescriptionForOf(TTstCodes::StaticClass(), "ZZ"), "< no such code >");
  std::string key;
  EXPECT_TRUE(TpCustomTable::ClassDefaultKeyValueOf(TTstCodes::StaticClass(), key));
  EXPECT_EQ(key, "A1");
  std::string reason;
  EXPECT_TRUE(table->ZapTable(reason, true));
  EXPECT_EQ(table->GetRecordCount(), 0);
  EXPECT_EQ(session->system().FindRegister(TTstCodes::StaticClass()).FPublicTable(), nullptr);
  EXPECT_FALSE(TpCustomTable::ClassDefaultKeyValueOf(TTstCodes::StaticClass(), key));

  table->Insert();
  table->FldWrString(TTstCodes::CODE, "A3");
  table->Post();
  auto other = TpCustomTable::Create<TTstCodes>(session->system());
  other->Open();
  EXPECT_EQ(table->OtherInstances(), 2);  // the public instance and the other
  EXPECT_EQ(table->OtherActiveInstances(), 2);
  EXPECT_FALSE(table->ZapTable(reason, true));
  EXPECT_EQ(reason, "in use elsewhere here");
  EXPECT_EQ(table->GetRecordCount(), 1);
}

TEST_P(TableLifecycleTest, CompaniesHaveRegistersByTheirModuleOptions) {
  TestCompany& c1 = AddCompany("C1", 1, {50});
  TestCompany& c2 = AddCompany("C2", 2, {51});
  TestCompany& c3 = AddCompany("C3", 3, {50, 51});
  auto session = NewSession({&TTstCodes::StaticClass(), &TTstCoItems::StaticClass()}, {&c1, &c2, &c3});
  TableSystem& system = session->system();
  ASSERT_EQ(system.CompanyRegisters(c1).size(), 1u);
  EXPECT_TRUE(system.CompanyRegisters(c2).empty());
  ASSERT_EQ(system.AllRegisters().size(), 3u);
  EXPECT_EQ(system.AllRegisters()[0]->FCompany(), nullptr);
  EXPECT_EQ(system.AllRegisters()[1]->FCompany(), &c1);
  EXPECT_EQ(system.AllRegisters()[2]->FCompany(), &c3);

  auto items = TpCustomTable::Create<TTstCoItems>(system);  // the current company: C1
  EXPECT_EQ(items->GetCompanyCode(), "C1");
  EXPECT_TRUE(TestServices::Has(session->services().questions,
                                "Table \"C1/Items\" is missing. Do you want KELM2 to auto-create it?"));
  EXPECT_EQ(TpCustomTable::TablePhysicalName(TTstCoItems::StaticClass()),
            TpCustomTable::TablePhysicalName(TTstCoItems::StaticClass(), &c1));
  EXPECT_NE(TpCustomTable::TablePhysicalName(TTstCoItems::StaticClass()),
            TpCustomTable::TablePhysicalName(TTstCoItems::StaticClass(), &c3));
  items->Insert();
  items->FldWrString(TTstCoItems::CODE, "X1");
  items->Post();
  auto same = TpCustomTable::CreateSameCompany<TTstCoItems>(*items);
  EXPECT_EQ(same->GetCompany(), &c1);
  EXPECT_EQ(same->GetRecordCount(), 1);

  // Moved to another company: its register and its data.
  same.reset();
  items->SetCompany(c3);
  EXPECT_EQ(items->GetCompanyCode(), "C3");
  EXPECT_EQ(items->TableRegister()->FCompany(), &c3);
  EXPECT_EQ(items->GetRecordCount(), 0);

  const struct {
    const CompanyContext* current;
    std::function<void()> act;
    const char* message;
  } refusals[] = {
      {&c2, [&] { TpCustomTable::Create<TTstCoItems>(system); },
       "PTbl TTstCoItems: not in TableRegisters\r\ntable not applicable to this KELM-user or to current Company [C2]"},
      {nullptr, [&] { TpCustomTable::Create<TTstCoItems>(system); }, "ObtainTableNamePath: no CurrentCompany"},
      {nullptr, [&] { system.FindRegister(TTstCoItems::StaticClass()); },
       "PTbl TTstCoItems: no KELMsystem.CurrentCompany yet"},
      {&c1, [&] { TpCustomTable::CreateCompany<TTstCodes>(system, c1); },
       "PTbl TTstCodes: non-company table, but company specified"},
      {&c1, [&] { items->SetCompany(c2); },
       "PTbl TTstCoItems: not in TableRegisters\r\ntable not applicable to this KELM-user or to current Company [C1]"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.message);
    system.SetCurrentCompany(r.current);
    try {
      r.act();
      ADD_FAILURE() << "not refused";
    } catch (const TpExceptionProgram& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
}

TEST_P(TableLifecycleTest, ClassesNeedingOptionsTheInstallationLacksGetNoRegister) {
  TestCompany& c1 = AddCompany("C1", 1, {50});
  auto session = NewSession({&TTstCoItems::StaticClass()}, {&c1}, TUserOptionSet{51});
  EXPECT_TRUE(session->system().AllRegisters().empty());
  EXPECT_TRUE(session->system().IsRegistered(TTstCoItems::StaticClass()));
  try {
    TpCustomTable::Create<TTstCoItems>(session->system());
    ADD_FAILURE() << "created";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(),
                 "PTbl TTstCoItems: not in TableRegisters\r\ntable not applicable to this KELM-user or to current "
                 "Company [C1]");
  }
  // A class never registered.
  try {
    TpCustomTable::Create<TTstCodes>(session->system());
    ADD_FAILURE() << "created";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "PTbl: TableClass TTstCodes not yet registered");
  }
}

TEST_P(TableLifecycleTest, AnExclusiveInstanceIsAloneOnThisStation) {
  auto session = NewSession({&TTstCodes::StaticClass()});
  TTstCodes::PublicTable();
  auto exclusive = TpCustomTable::CreateExclusive<TTstCodes>(session->system());
  EXPECT_TRUE(exclusive->IsExclusive());
  EXPECT_TRUE(exclusive->Active());
  // The public instance was released for it.
  EXPECT_EQ(session->system().FindRegister(TTstCodes::StaticClass()).FPublicTable(), nullptr);
  auto other = TpCustomTable::Create<TTstCodes>(session->system());
  EXPECT_THROW(other->Open(), TpExceptionRuntime);
  try {
    exclusive->CloneTable();
    ADD_FAILURE() << "cloned";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "trying to clone an exclusive table");
  }
  exclusive.reset();
  other->Open();
  EXPECT_THROW(TpCustomTable::CreateExclusive<TTstCodes>(session->system()), TpExceptionRuntime);
  EXPECT_EQ(session->services().warnings,
            std::vector<std::string>{"this table \"test codes\" is in use by another\r\ntry this operation later"});
}

KELM_INSTANTIATE_ENGINE_TESTS(TableLifecycleTest);

}  // namespace
}  // namespace kelm::test
