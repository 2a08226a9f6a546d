// Field registers: the relations kept for each company, their type, and the
// resolution of every relation to its master's register and field.
#include <gtest/gtest.h>

#include <type_traits>

#include "data/custom_table.h"
#include "data/table_register.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

TRuntimeRelationDefinition RelationTo(const TpTableClass* master) {
  TRuntimeRelationDefinition d;
  d.RelationTableClass = master;
  return d;
}

// A master table: its code (field 0) is `width` wide, the code of related fields `codeSize`.
template <int N, class Base, int Width, int CodeSize, int Option = -1>
class TTstMaster final : public Base {
  KELM_TABLE_CLASS(TTstMaster, Base)

 protected:
  TTstMaster() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Master" + std::to_string(N);
    props.Persistence = TblPrsCustom;
    props.MainCodeSize = CodeSize;
    if (Option >= 0) props.OptionsNeeded = TUserOptionSet{Option};
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo != 0) return;
    if (Width == 0)
      this->DefFldInt32("NUM");
    else
      this->DefFldString("CODE", Width);
  }
};

using Groups = TTstMaster<1, TpCompanyTable, 6, 6>;
using GlobalMaster = TTstMaster<2, TpGlobalTable, 8, 8>;
using IntMaster = TTstMaster<3, TpGlobalTable, 0, 8>;
using RareGroups = TTstMaster<4, TpCompanyTable, 6, 6, 53>;
using WideGroups = TTstMaster<5, TpCompanyTable, 10, 4>;

// A table of related fields; case N (1-4) adds one that cannot be resolved.
template <int N, class Base>
class TTstSlave final : public Base {
  KELM_TABLE_CLASS(TTstSlave, Base)

 public:
  enum : int { CODE, GRP, GM, OPTREL, DYN, SER, BAD };

 protected:
  TTstSlave() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Slave" + std::to_string(N);
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    switch (fieldNo) {
      case CODE:
        this->DefFldString("CODE", 8);
        break;
      case GRP:
        if constexpr (std::is_same_v<Base, TpCompanyTable>) {
          this->DefFldStrRelated("GRP", Groups::StaticClass());
        } else {
          this->DefFldString("GRP", 6);
        }
        break;
      case GM:
        this->DefFldStrRelated("GM", GlobalMaster::StaticClass());
        break;
      case OPTREL:
        this->DefFldStrRelated("OPTREL", GlobalMaster::StaticClass()).Relations[0].OptionsNeeded = TUserOptionSet{52};
        break;
      case DYN:
        this->DefFldStrRelatedDyn("DYN", {RelationTo(&GlobalMaster::StaticClass()), RelationTo(nullptr)}, {}, {},
                                  [](TpCustomTable&) { return &GlobalMaster::StaticClass(); });
        break;
      case SER:
        this->DefFldSerialIDrel("SER", GlobalMaster::StaticClass());
        break;
      case BAD:
        if constexpr (N == 1) this->DefFldStrRelated("BAD", Groups::StaticClass());
        if constexpr (N == 2) this->DefFldSerialIDrel("BAD", IntMaster::StaticClass());
        if constexpr (N == 3) this->DefFldStrRelated("BAD", RareGroups::StaticClass());
        if constexpr (N == 4)
          this->DefFldStrRelatedDyn("BAD", {RelationTo(&WideGroups::StaticClass()), RelationTo(&Groups::StaticClass())},
                                    {}, {}, [](TpCustomTable&) { return &Groups::StaticClass(); });
        break;
      default:
        break;
    }
  }
};

class TableRegisterTest : public TableFrameworkTest {};

TEST_P(TableRegisterTest, RelationsAreKeptByCompanyOptionsAndResolved) {
  TestCompany& c1 = AddCompany("C1", 1, {50, 52});
  TestCompany& c2 = AddCompany("C2", 2, {50});
  using Slave = TTstSlave<0, TpCompanyTable>;
  auto session = NewSession({&Groups::StaticClass(), &GlobalMaster::StaticClass(), &Slave::StaticClass()}, {&c1, &c2});
  TableSystem& system = session->system();
  TpTableRegister& slave1 = system.FindRegister(Slave::StaticClass(), &c1);
  TpTableRegister& slave2 = system.FindRegister(Slave::StaticClass(), &c2);
  auto field = [](TpTableRegister& r, int no) -> TpFieldRegister& { return *r.FFieldRegs()[static_cast<std::size_t>(no)]; };

  EXPECT_EQ(field(slave1, Slave::CODE).FRelationType(), rltNone);
  EXPECT_TRUE(field(slave1, Slave::CODE).FNilRelationIsAllowed());
  EXPECT_EQ(field(slave1, Slave::CODE).FFieldSizeforRest(), ",8");
  EXPECT_EQ(field(slave1, Slave::SER).FFieldSizeforRest(), ",8");

  // A related code takes the master's code size; it resolves to the master of its own company.
  TpFieldRegister& grp = field(slave1, Slave::GRP);
  EXPECT_EQ(grp.FFldSize(), 6);
  EXPECT_EQ(grp.FRelationType(), rltStatic);
  EXPECT_FALSE(grp.FNilRelationIsAllowed());
  ASSERT_EQ(grp.FRuntimeRelationDefinitions().size(), 1u);
  const TRuntimeRelationDefinition& d = grp.FRuntimeRelationDefinitions()[0];
  EXPECT_EQ(d.MasterTableReg, &system.FindRegister(Groups::StaticClass(), &c1));
  EXPECT_EQ(d.MasterCompany, &c1);
  EXPECT_EQ(d.MasterFieldReg->FFldName(), "CODE");
  EXPECT_EQ(grp.IsClassOneOfRelationsTableClass(Groups::StaticClass(), &c1), 0);
  EXPECT_EQ(grp.IsClassOneOfRelationsTableClass(Groups::StaticClass(), &c2), -1);
  EXPECT_EQ(field(slave1, Slave::GM).FRuntimeRelationDefinitions()[0].MasterCompany, nullptr);

  // A relation under an option the company lacks is not kept.
  EXPECT_EQ(field(slave1, Slave::OPTREL).FRelationType(), rltStatic);
  EXPECT_EQ(field(slave2, Slave::OPTREL).FRelationType(), rltNone);

  // One master and "may relate to nothing": dynamic, its master found per record.
  TpFieldRegister& dyn = field(slave1, Slave::DYN);
  EXPECT_EQ(dyn.FRelationType(), rltDynamic);
  EXPECT_TRUE(dyn.FNilRelationIsAllowed());
  auto table = TpCustomTable::CreateCompany<Slave>(system, c1);
  EXPECT_EQ(dyn.MasterTableClass(*table), &GlobalMaster::StaticClass());
  EXPECT_EQ(dyn.MasterTableReg(*table), &system.FindRegister(GlobalMaster::StaticClass()));
  EXPECT_EQ(dyn.MasterCompany(*table), nullptr);
  EXPECT_EQ(dyn.OnRelationFailed(*table), rfReportFailure);
  EXPECT_EQ(field(slave1, Slave::CODE).OnRelationFailed(*table), rfAllowFailure);

  EXPECT_EQ(slave1.FindFieldRegister("GM"), &field(slave1, Slave::GM));
  EXPECT_EQ(slave1.FindFieldRegister("gm"), nullptr);
  EXPECT_EQ(&slave1.FindFieldRegister(Slave::GM, "GM"), &field(slave1, Slave::GM));
  EXPECT_THROW(slave1.FindFieldRegister(Slave::GM, "GRP"), TpExceptionProgram);
}

TEST_P(TableRegisterTest, UnresolvableRelationsAreRefused) {
  TestCompany& c1 = AddCompany("C1", 1, {50});
  const struct {
    std::vector<const TpTableClass*> classes;
    const char* message;
  } cases[] = {
      {{&Groups::StaticClass(), &GlobalMaster::StaticClass(), &TTstSlave<1, TpGlobalTable>::StaticClass()},
       "ResolveDependence(Slave1.BAD): Slave is a Global table, Master Master1 is a Company table"},
      {{&Groups::StaticClass(), &GlobalMaster::StaticClass(), &IntMaster::StaticClass(),
        &TTstSlave<2, TpCompanyTable>::StaticClass()},
       "ResolveDependence(Slave2.BAD): Master field NUM, different type or size"},
      {{&Groups::StaticClass(), &GlobalMaster::StaticClass(), &RareGroups::StaticClass(),
        &TTstSlave<3, TpCompanyTable>::StaticClass()},
       "ResolveDependence(Slave3.BAD): master register not found\r not in TableRegisters\r\ntable not applicable to "
       "this KELM-user or to current Company [C1]"},
      {{&Groups::StaticClass(), &GlobalMaster::StaticClass(), &WideGroups::StaticClass(),
        &TTstSlave<4, TpCompanyTable>::StaticClass()},
       "ResolveDependence(Slave4.BAD): Master field CODE, different type or size"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      NewSession(c.classes, {&c1}, TUserOptionSet{50, 53});
      ADD_FAILURE() << "resolved";
    } catch (const TpExceptionProgram& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(TableRegisterTest);

}  // namespace
}  // namespace kelm::test
