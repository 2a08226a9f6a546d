// Declarations: each fault of a table class is refused with its own text,
// at registration (properties and fields) or at the first instance (indexes);
// the sound declarations around those limits are accepted.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/closing_dates.h"
#include "data/custom_table.h"
#include "data/queries_table.h"
#include "data/registry_tables.h"
#include "data/table_register.h"
#include "data/table_registration.h"
#include "foundation/amount.h"
#include "foundation/system_clock.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

using namespace amount_literals;

TRuntimeRelationDefinition RelationTo(const TpTableClass* master) {
  TRuntimeRelationDefinition d;
  d.RelationTableClass = master;
  return d;
}

// One table class per case: case N declares the fault of row N below.
template <int N>
class TTstFault final : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstFault, TpGlobalTable)

 protected:
  TTstFault() = default;

  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Fault";
    props.Persistence = TblPrsCustom;
    if constexpr (N == 1) props.BaseName = "TooLongName";
    if constexpr (N == 2) props.MainCodeSize = 0;
    if constexpr (N == 3) props.Persistence = TblPrsUnknown;
    if constexpr (N == 20) props.PrimaryIndexFields = 0;
    if constexpr (N == 23) props.PrimaryIndexOptions = TIndexOptions{ixCaseInsensitive};
    if constexpr (N == 24) props.PrimaryIndexOptions = TIndexOptions{ixDescending};
  }

  bool IsTransactionTable() const override { return N == 27; }

  void DefineField(int fieldNo, const CompanyContext*) override {
    if constexpr (N == 15) return;  // no fields at all
    switch (fieldNo) {
      case 0:
        DefFldString("CODE", 8);
        if constexpr (N == 4) DefFldString("SECOND", 8);
        break;
      case 1:
        DefFldString("NAME", 30, {frMainDescription});
        break;
      case 2:
        if constexpr (N == 5) DefFldAmount("MONEY", 2);
        if constexpr (N == 6) DefFldBoolean("IS");
        if constexpr (N == 7) DefFldAmount("AMT", 2).HasMin = true;
        if constexpr (N == 8) DefFldAmount("AMT", 2, fariInRange);
        if constexpr (N == 9) DefFldAmount("AMT", 2, true, 10_amt, true, 5_amt);
        if constexpr (N == 10) DefFldInt16("QTY", 10, 5);
        if constexpr (N == 11) DefFldOptionTag("KIND", "AB", {"alpha"});
        if constexpr (N == 12) DefFldDate("DUE", true, 45000, 44000);
        if constexpr (N == 13) DefFldTime("STARTAT", ttTimeClock).TimeMax = 90000;
        if constexpr (N == 14) DefFldAmount("AMT", 2, fariPosZero, {frMainDescription});
        if constexpr (N == 16) DefFldString("OTHER", 30, {frMainDescription});
        if constexpr (N == 17)
          DefFldStrRelatedDyn("LINK", {RelationTo(&TTblQueries::StaticClass())}, {}, {}, {});
        if constexpr (N == 18)
          DefFldStrRelatedDyn("LINK", {RelationTo(&TTblQueries::StaticClass()), RelationTo(nullptr)}, {}, {}, {});
        if constexpr (N == 25) DefFldString("WIDE", 1001);
        if constexpr (N == 26) DefFldAmount("AMT", 5);
        if constexpr (N == 27) DefFldAutoInc("SEQNO");
        break;
      default:
        break;
    }
  }

  void DefineIndexes() override {
    inherited::DefineIndexes();
    if constexpr (N == 19) DefineIndexSecondary("ByName", "NAME");
    if constexpr (N == 20) DefineIndexSecondary("", "NAME");
    if constexpr (N == 21) DefineIndexSecondary("ByTwo", "CODE,NAME");
    if constexpr (N == 22) DefineIndexSecondary("ByX", "CODE;NOPE");
    if constexpr (N == 28) DefineIndex("NAME", "ByExpr", TIndexOptions{ixExpression});
  }
};

struct FaultCase {
  const TpTableClass& (*tableClass)();
  const char* message;
};

class TableDeclarationTest : public TableFrameworkTest {};

TEST_P(TableDeclarationTest, EachFaultIsRefusedWithItsOwnText) {
  const FaultCase cases[] = {
      {&TTstFault<1>::StaticClass, "TTstFault.TableProps.BaseName = [TooLongName] > 8-chars"},
      {&TTstFault<2>::StaticClass, "TTstFault.TableProps.MainCodeSize < 1-char"},
      {&TTstFault<3>::StaticClass, "Fault: TableProps.Persistence undefined"},
      {&TTstFault<4>::StaticClass,
       "in table-class TTstFault\r\nattempt to define field SECOND\r\nat same index where field CODE is already defined"},
      {&TTstFault<5>::StaticClass,
       "TpFieldSpecs.CheckValidity, table TTstFault, field MONEY: field named MONEY, incompatible with some SQL systems"},
      {&TTstFault<6>::StaticClass,
       "TpFieldSpecs.CheckValidity, table TTstFault, field IS: field named IS, incompatible with some SQL systems"},
      {&TTstFault<7>::StaticClass,
       "TpFieldSpecs.CheckValidity, table TTstFault, field AMT: TAmount-field has Min/Max but is not InRange"},
      {&TTstFault<8>::StaticClass,
       "TpFieldSpecs.CheckValidity, table TTstFault, field AMT: TAmount-field declared InRange, but has no Min, no Max"},
      {&TTstFault<9>::StaticClass, "TpFieldSpecs.CheckValidity, table TTstFault, field AMT: TAmount-field min-max overlap"},
      {&TTstFault<10>::StaticClass, "TpFieldSpecs.CheckValidity, table TTstFault, field QTY: Integer-field min-max overlap"},
      {&TTstFault<11>::StaticClass,
       "TpFieldSpecs.CheckValidity, table TTstFault, field KIND: Option-Tag TpString-map / descriptions: different count"},
      {&TTstFault<12>::StaticClass, "TpFieldSpecs.CheckValidity, table TTstFault, field DUE: date-field min-max overlap"},
      {&TTstFault<13>::StaticClass,
       "TpFieldSpecs.CheckValidity, table TTstFault, field STARTAT: clock-time field max-exceeds 24hrs"},
      {&TTstFault<14>::StaticClass,
       "TpFieldSpecs.CheckValidity, table TTstFault, field AMT: incompatible field-Roles and field data-kind"},
      {&TTstFault<15>::StaticClass, "CollectFieldsSpecs.<TTstFault>: no fields defined"},
      {&TTstFault<16>::StaticClass, "CollectFieldsSpecs.<TTstFault>: more than 1 field with Role MainDescription"},
      {&TTstFault<17>::StaticClass,
       "TpCustomTable.DefFldStrRelatedDyn, table TTstFault, field LINK, dynamic relation should have at least two "
       "relations defined"},
      {&TTstFault<18>::StaticClass, "CollectFieldsSpecs.<TTstFault>: a dynamic relation with no GetRelationMasterTableClass"},
      {&TTstFault<19>::StaticClass,
       "DefineIndexSecondary: index 'ByName', fields [NAME]: single-field index must have same Name as field"},
      {&TTstFault<20>::StaticClass, "DefineIndexSecondary: index 'NAME', fields [NAME]: a primary index must be defined"},
      {&TTstFault<21>::StaticClass,
       "DefineIndex 'ByTwo', fields [CODE,NAME]: comma separator in field names: use semicolon"},
      {&TTstFault<22>::StaticClass, "DefineIndex 'ByX', fields [CODE;NOPE]: field NOPE do not exist"},
      {&TTstFault<23>::StaticClass, "DefineIndex 'PRIMARY', fields [CODE]: primary-index cannot be  [CaseInsensitive]"},
      {&TTstFault<24>::StaticClass, "DefineIndex 'PRIMARY', fields [CODE]: primary-index cannot be  [Descending]"},
      {&TTstFault<25>::StaticClass,
       "TpFieldSpecs.CheckValidity, table TTstFault, field WIDE: TpString-field length out-of-range"},
      {&TTstFault<26>::StaticClass, "TpFieldSpecs.CheckValidity, table TTstFault, field AMT: TAmount-field decimals overflow"},
      {&TTstFault<27>::StaticClass, "AutoInc not to be used for Transaction Tables"},
      {&TTstFault<28>::StaticClass, "DefineIndex 'ByExpr', fields [NAME]: expression-index not supported by Paradox"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.message);
    auto session = NewSession({});
    std::string raised;
    try {
      session->system().RegisterTableClass(c.tableClass());
      TpCustomTable::CreateOfClass(c.tableClass(), session->system());
    } catch (const TpExceptionProgram& e) {
      raised = e.what();
    }
    EXPECT_EQ(raised, c.message);
    // A programming fault is logged before it is raised.
    EXPECT_TRUE(TestServices::Has(session->services().programErrors, c.message));
  }
}

// The declarations at the edge of each rule that must pass.
template <int N>
class TTstSound final : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstSound, TpGlobalTable)

 public:
  using TpCustomTable::SetIndexFieldNames;

 protected:
  TTstSound() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = N == 1 ? "Bare" : "Sound";
    props.Persistence = TblPrsCustom;
    props.PrimaryIndexFields = N == 1 ? 0 : 1;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == 0) DefFldString("CODE", 8);
    if (fieldNo == 1) DefFldString("NAME", 30, {frMainDescription});
    if (fieldNo == 2) DefFldOptionTag("KIND", "AB", std::vector<std::string>(100, "option"));
    if (fieldNo == 3) DefFldDate("DUE");
  }
  void DefineIndexes() override {
    inherited::DefineIndexes();
    if (N == 0) {
      DefineIndexSecondary("ByName", "NAME;CODE");
      DefineIndexSecondary("ACTIVE", "CODE;NAME");
      DefineIndexSecondary("ByNameCi", "NAME", TIndexOptions{ixCaseInsensitive});
    }
  }
};

TEST_P(TableDeclarationTest, SoundDeclarationsAtTheEdgeOfTheRulesPass) {
  auto session = NewSession({&TTstSound<0>::StaticClass(), &TTstSound<1>::StaticClass()});
  auto table = TpCustomTable::Create<TTstSound<0>>(session->system());
  // A multi-field index may take any name, even a reserved word; a single
  // field index another name only when case-insensitive.
  ASSERT_EQ(table->IndexDefs().size(), 4u);
  EXPECT_EQ(table->PhysicalTable().FindIndex("ACTIVE")->columns.size(), 2u);
  EXPECT_TRUE(table->PhysicalTable().FindIndex("ByNameCi")->caseInsensitive);
  // 100 descriptions pass whatever the number of characters.
  EXPECT_EQ(table->FieldPropsPtr(2).OptionDescriptions.size(), 100u);
  // The short date form: void not allowed, no minimum, today as maximum.
  const TpFieldProps& due = table->FieldPropsPtr(3);
  EXPECT_FALSE(due.VoidDateAllowed);
  EXPECT_EQ(due.DateMin, 0);
  EXPECT_EQ(due.DateMax, SystemDate());
  EXPECT_EQ(table->LookupDisplayFieldList(), "CODE;NAME");
  EXPECT_EQ(table->PrimaryKeyFieldCount(), 1);

  // No primary index: no "PRIMARY", nothing in the lookup list but the description.
  auto bare = TpCustomTable::Create<TTstSound<1>>(session->system());
  EXPECT_TRUE(bare->IndexDefs().empty());
  EXPECT_EQ(bare->PhysicalTable().FindIndex("PRIMARY"), nullptr);
  EXPECT_EQ(bare->LookupDisplayFieldList(), "NAME");

  EXPECT_EQ(table->FieldPropsIndex("NAME"), 1);
  EXPECT_EQ(table->FieldPropsIndex("NAME", db::pdkTAmount), -1);
  EXPECT_EQ(table->FieldPropsPtr("NOPE", db::pdkUnknown), nullptr);
  try {
    table->FieldPropsPtr(99);
    ADD_FAILURE() << "no error";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "FieldPropsPtr: field-index 99, out of bounds)");
  }
  try {
    table->SetIndexFieldNames("NAME");
    ADD_FAILURE() << "no error";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(),
                 "setting IndexFieldNames: NAME\rnot supported by KELM2:\ruse named indexes instead (IndexName)");
  }
}

TEST_P(TableDeclarationTest, RegistrationListRegistersOnceInOrder) {
  auto session = NewSession({});
  RegisterTableClasses(session->system());
  // Each class once, in the order of the list.
  const std::vector<const TpTableClass*> classes = session->system().TableClasses();
  ASSERT_FALSE(classes.empty());
  auto at = [&](const TpTableClass& c) { return std::find(classes.begin(), classes.end(), &c) - classes.begin(); };
  EXPECT_EQ(std::count(classes.begin(), classes.end(), &TTblQueries::StaticClass()), 1);
  EXPECT_EQ(std::count(classes.begin(), classes.end(), &TTblEopClosingDates::StaticClass()), 1);
  EXPECT_LT(at(TTblQueries::StaticClass()), at(TTblEopClosingDates::StaticClass()));
  ASSERT_LT(at(TTblRegistryCompany::StaticClass()), static_cast<std::ptrdiff_t>(classes.size()));
  EXPECT_LT(at(TTblRegistryGlobal::StaticClass()), at(TTblQueries::StaticClass()));
  EXPECT_LT(at(TTblQueries::StaticClass()), at(TTblRegistryCompany::StaticClass()));
  EXPECT_LT(at(TTblRegistryCompany::StaticClass()), at(TTblEopClosingDates::StaticClass()));
  // Twice: the first class of the list is refused.
  try {
    RegisterTableClasses(session->system());
    ADD_FAILURE() << "no error";
  } catch (const TpExceptionProgram& e) {
    EXPECT_EQ(std::string(e.what()), "PTbl: TableClass " + std::string(classes.front()->Name()) + " already registered");
  }
  // The stored queries: declared as the browser needs them.
  TpTableRegister& reg = session->system().FindRegister(TTblQueries::StaticClass());
  EXPECT_EQ(reg.GetTableProps().BaseName, "Queries");
  EXPECT_EQ(reg.GetTableProps().Description, "Queries SQL statements");
  EXPECT_EQ(reg.GetTableProps().ObjNameSingular, "Query");
  EXPECT_EQ(reg.GetTableProps().ObjNamePlural, "Queries");
  EXPECT_EQ(reg.GetTableProps().Persistence, TblPrsPermanent);
  ASSERT_EQ(reg.FFieldRegs().size(), 2u);
  EXPECT_EQ(reg.FFieldRegs()[0]->FFldName(), "DESCRIPTION");
  EXPECT_EQ(reg.FFieldRegs()[0]->FFldSize(), 50);
  EXPECT_EQ(reg.FFieldRegs()[1]->FDataKind(), db::pdkMemo);
}

KELM_INSTANTIATE_ENGINE_TESTS(TableDeclarationTest);

}  // namespace
}  // namespace kelm::test
