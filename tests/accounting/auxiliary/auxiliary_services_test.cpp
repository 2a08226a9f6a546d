// What the auxiliary accounts answer to the other modules: tax numbers and
// their duplicates, aliases, discontinuation, property values, late payers,
// and an auto-copy into another company.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auxiliary_fixture.h"
#include "accounting/auxiliary/aux_group_def_table.h"
#include "accounting/auxiliary/aux_group_dtl_table.h"
#include "accounting/auxiliary/aux_groups_table.h"
#include "accounting/auxiliary/auxiliary_neighbours.h"
#include "foundation/date_range.h"
#include "foundation/regional.h"

namespace kelm::test {
namespace {

using A = TTblAuxilAct;

TpDate Day(int year, int month, int day) { return civil::SerialFromCivil(year, month, day); }

class AuxilServicesTest : public AuxilAccountTest {
 protected:
  std::vector<const TpTableClass*> ExtraClasses() override {
    return {&TTblAuxGroupDef::StaticClass(), &TTblAuxGroupDtl::StaticClass(), &TTblAuxGroups::StaticClass()};
  }
  void PutTaxNumber(const std::string& code, const std::string& father, const std::string& number, bool sameAs) {
    Put(code, father, "client " + code, [&](A& t) {
      t.FldWrString(A::MINISTRYOFFINANCENBR, number);
      t.FldWrBoolean(A::MINOFFINANCENBR_SAMEAS, sameAs);
    });
  }
};

TEST_P(AuxilServicesTest, ATaxNumberIsADuplicateOnlyWhenAnotherAccountHoldsItOnItsOwn) {
  PutTaxNumber("T1", {}, "123", false);
  PutTaxNumber("T1.1", "T1", "123", true);  // follows its father: not its own
  PutTaxNumber("T2", {}, "", false);
  PutTaxNumber("T3", {}, "", false);
  PutTaxNumber("T4", {}, "456", false);
  const struct {
    const char* code;
    const char* number;
    bool duplicate;
    const char* other;
  } cases[] = {
      {"NEW", "123", true, "T1"},
      {"T1", "123", false, ""},
      {"T4", "456", false, ""},
      {"NEW", "", false, ""},      // two accounts without number are no duplicates
      {"T2", "", false, ""},
      {"NEW", "  ", false, ""},
      {"NEW", "12%", false, ""},   // a pattern is just a number
      {"NEW", "1' or '1'='1", false, ""},
  };
  for (const auto& c : cases) {
    std::string other = "?";
    EXPECT_EQ(aux_->DuplicateFinancialNbrExist(c.code, c.number, other), c.duplicate) << c.code << " " << c.number;
    EXPECT_EQ(other, c.other) << c.code << " " << c.number;
  }
}

TEST_P(AuxilServicesTest, TheTaxNumberComesFromTheNearestAccountThatHoldsItsOwn) {
  PutTaxNumber("G", {}, "GRAND", false);
  PutTaxNumber("G.F", "G", "FATHER", true);
  PutTaxNumber("G.F.C", "G.F", "CHILD", true);
  PutTaxNumber("G.O", "G", "OWN", false);
  const struct {
    TUserFiscalRegion region;
    const char* code;
    const char* expected;
  } cases[] = {
      {usrRegionLebanon, "G.F.C", "GRAND"},
      {usrRegionJordan, "G.F.C", "GRAND"},
      {usrRegionLebanon, "G.O", "OWN"},
      {usrRegionAny, "G.F.C", ""},
  };
  for (const auto& c : cases) {
    SystemRights rights("01", c.region);
    EXPECT_EQ(At(c.code).GetMinistryOfFinanceNbr(), c.expected) << c.code;
  }
}

TEST_P(AuxilServicesTest, AliasesLeadToTheirAccountsButACodeStaysItself) {
  Put("X1", {}, "client X1", [](A& t) { t.FldWrString(A::ALIASCODE, "OLD1"); });
  Put("Z", {}, "client Z", [](A& t) { t.FldWrString(A::ALIASCODE, "X1"); });
  const struct {
    const char* typed;
    const char* code;
    const char* alias;
  } cases[] = {
      {"X1", "X1", "OLD1"},
      {"OLD1", "X1", "OLD1"},
      {"Z", "Z", "X1"},
      {"NOPE", "NOPE", "NOPE"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(A::AliasToKELMCode(company_, c.typed), c.code) << c.typed;
    EXPECT_EQ(A::AliasCode(c.typed, company_), c.alias) << c.typed;
  }
}

TEST_P(AuxilServicesTest, AnAccountIsDiscontinuedFromItsDateOn) {
  Put("OLD", {}, "client OLD", [](A& t) { t.FldWrDate(A::DISCONTDATE, SystemMinDate()); });
  Put("GONE", {}, "client GONE", [](A& t) { t.FldWrDate(A::DISCONTDATE, Day(2026, 5, 10)); });
  Put("LIVE");
  const struct {
    const char* code;
    TpDate date;
    bool discontinued;
  } cases[] = {
      {"OLD", 0, false},           {"OLD", Day(2026, 5, 10), false}, {"GONE", Day(2026, 5, 9), false},
      {"GONE", Day(2026, 5, 10), true}, {"GONE", Day(2026, 6, 1), true}, {"GONE", 0, true},
      {"LIVE", 0, false},          {"MISSING", 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(aux_->IsDiscontinued(c.code, c.date), c.discontinued) << c.code;
}

TEST_P(AuxilServicesTest, APropertyValueComesFromTheNearestFatherHoldingOne) {
  auto defs = TpCustomTable::CreateCompany<TTblAuxGroupDef>(session_->system(), *company_);
  defs->Insert();
  defs->FldWrString(TTblAuxGroupDef::CODE, "SIZE");
  defs->FldWrString(TTblAuxGroupDef::NAME, "size");
  defs->Post();
  auto details = TpCustomTable::CreateCompany<TTblAuxGroupDtl>(session_->system(), *company_);
  for (const char* value : {"BIG", "SMALL"}) {
    details->Insert();
    details->FldWrString(TTblAuxGroupDtl::GROUPCODE, "SIZE");
    details->FldWrString(TTblAuxGroupDtl::CODE, value);
    details->FldWrString(TTblAuxGroupDtl::NAME, value);
    details->Post();
  }
  Put("G");
  Put("G.F", "G");
  Put("G.F.C", "G.F");
  auto groups = TpCustomTable::CreateCompany<TTblAuxGroups>(session_->system(), *company_);
  for (const auto& [account, value] : {std::pair{"G", "BIG"}, std::pair{"G.F", "SMALL"}}) {
    groups->Insert();
    groups->FldWrString(TTblAuxGroups::AUXCODE, account);
    groups->FldWrInteger(TTblAuxGroups::LINENO, 1);
    groups->FldWrString(TTblAuxGroups::GROUPCODE, "SIZE");
    groups->FldWrString(TTblAuxGroups::VALUECODE, value);
    groups->Post();
  }
  EXPECT_EQ(aux_->GetAuxilGroupValue("G.F.C", "SIZE"), "SMALL");
  EXPECT_EQ(aux_->GetAuxilGroupValue("G", "SIZE"), "BIG");
  EXPECT_EQ(aux_->GetAuxilGroupValue("G.F.C", "COLOR"), "");
  EXPECT_EQ(aux_->GetAuxilGroupValue("MISSING", "SIZE"), "");
}

// Open invoices of one client, the rest of the company having none.
class InvoiceNeighbours final : public TAuxiliaryNeighbours {
 public:
  std::vector<TUnpaidSalesInvoice> invoices;
  std::vector<TUnpaidSalesInvoice> UnpaidSalesInvoices(const CompanyContext&, std::string_view account) override {
    return account == "LATE" ? invoices : std::vector<TUnpaidSalesInvoice>{};
  }
};

TEST_P(AuxilServicesTest, AClientIsLateOnlyBeyondItsThresholdAndItsGracePeriod) {
  const auto late = [](bool test) {
    return [test](A& t) {
      t.FldWrBoolean(A::ISLATEPAYMGRACEPERIOD, test);
      t.FldWrInteger(A::LATEPAYMGRACEPERIOD, 30);
      t.FldWrAmount(A::THRESHOLDAMTFORGRACE, Amt(100));
      t.FldWrString(A::CREDITCUR, "USD");
    };
  };
  Put("LATE", {}, "client LATE", late(true));
  Put("NOTEST", {}, "client NOTEST", late(false));
  InvoiceNeighbours neighbours;
  AuxiliaryNeighboursGuard guard(neighbours);
  const TpDate today = aux_->GetWorkingDate();
  const struct {
    const char* what;
    TAmount net, cashed;
    int daysLate;
    bool late;
  } cases[] = {
      {"above the threshold, a day beyond the grace", Amt(300), Amt(150), 31, true},
      {"exactly at the threshold", Amt(300), Amt(200), 90, false},
      {"exactly at the end of the grace", Amt(300), Amt(150), 30, false},
      {"paid", Amt(300), Amt(300), 90, false},
  };
  for (const auto& c : cases) {
    neighbours.invoices = {{c.net, c.cashed, "USD", Amt(1), Amt(1500), today - 100, today - c.daysLate}};
    EXPECT_EQ(aux_->HasLateUnpaidInvoicesExceedingGracePrd("LATE"), c.late) << c.what;
  }
  EXPECT_FALSE(aux_->HasLateUnpaidInvoicesExceedingGracePrd("NOTEST"));
  EXPECT_FALSE(aux_->HasLateUnpaidInvoicesExceedingGracePrd("MISSING"));
}

TEST_P(AuxilServicesTest, AnEditedAccountGoesToEveryBranchAgainUnlessTheEditSetItsFlags) {
  Put("C", {}, "client C", [](A& t) { t.FldWrString(A::EXPORTNEEDED, "oooo"); });
  EXPECT_EQ(At("C").FldRdString(A::EXPORTNEEDED), "oooo");
  A& t = At("C");
  t.FldWrString(A::SMARTNAME, "renamed");
  t.Post();
  EXPECT_EQ(At("C").FldRdString(A::EXPORTNEEDED), std::string(36, 'T'));
  t.FldWrString(A::EXPORTNEEDED, "oT");
  t.FldWrString(A::SMARTNAME, "renamed again");
  t.Post();
  EXPECT_EQ(At("C").FldRdString(A::EXPORTNEEDED), "oT");
}

TEST_P(AuxilServicesTest, AnAutoCopyNeedsItsMastersInTheTargetAndLeavesNoZoneOrAmountUnknownThere) {
  TestCompany& target = AddCompany("C2", 2, CompanyOptions());
  Open({company_, &target});
  const auto putCategories = [&](const CompanyContext& company, std::vector<std::string> codes) {
    auto categories = TpCustomTable::CreateCompany<TTblAuxCategory>(session_->system(), company);
    for (const std::string& code : codes) {
      categories->Insert();
      categories->FldWrString(TTblAuxCategory::CODE, code);
      categories->FldWrString(TTblAuxCategory::TREEFATHER, code == "CF.1" ? "CF" : "");
      categories->FldWrString(TTblAuxCategory::NAME, code);
      categories->Post();
    }
  };
  putCategories(*company_, {"CLI", "CF", "CF.1", "NOPE"});
  putCategories(target, {"CLI", "CF", "CF.1"});
  PutChart("411");
  PutChart("999");
  auto targetChart = TpCustomTable::CreateCompany<TTblChartAct>(session_->system(), target);
  targetChart->Insert();
  targetChart->FldWrString(TTblChartAct::CODE, "411");
  targetChart->SetActName("account 411");
  targetChart->Post();
  auto zones = TpCustomTable::CreateCompany<TTblZone>(session_->system(), *company_);
  zones->Insert();
  zones->FldWrString(TTblZone::CODE, "Z1");
  zones->FldWrString(TTblZone::NAME, "zone");
  zones->Post();
  Put("VATA");
  const auto account = [](const char* category, const char* chart) {
    return [=](A& t) {
      t.FldWrString(A::CATEGORY, category);
      t.FldWrString(A::CHARTACT, chart);
      t.FldWrString(A::ZONE, "Z1");
      t.FldWrString(A::VATACCOUNT, "VATA");
      t.FldWrAmount(A::TXCRUSD, Amt(100));
      t.FldWrAmount(A::OPDBLBP, Amt(5));
      t.FldWrAmount(A::UNPAIDINVAMNTINBASE, Amt(7));
    };
  };
  Put("A", {}, "client A", account("CLI", "411"));
  Put("B", {}, "client B", account("NOPE", "999"));
  Put("C", {}, "client C", account("CF", "411"));
  auto copies = TpCustomTable::CreateCompany<TTblAuxilAct>(session_->system(), target);
  const struct {
    const char* code;
    bool copied;
    const char* info;
  } cases[] = {
      {"B", false, "category NOPE not found in target company\rchart account 999 not found in target company"},
      {"C", false, "category CF is a father record in target company"},
      {"A", true, ""},
  };
  for (const auto& c : cases) {
    std::string info;
    EXPECT_EQ(At(c.code).TryToCloneRecordIntoCompanyDestinationTable({TpKey(c.code)}, TAcrtObjectOpts{}, info, *copies),
              c.copied)
        << c.code;
    EXPECT_EQ(info, c.info) << c.code;
  }
  copies->SetOrderPrimary();
  ASSERT_TRUE(copies->SeekExact({TpKey("A")}));
  EXPECT_EQ(copies->GetActName(), "client A");
  EXPECT_EQ(copies->FldRdString(A::CATEGORY), "CLI");
  EXPECT_EQ(copies->FldRdString(A::ZONE), "");
  EXPECT_EQ(copies->FldRdString(A::VATACCOUNT), "");
  for (int field : std::vector<int>{A::TXCRUSD, A::OPDBLBP, A::UNPAIDINVAMNTINBASE})
    EXPECT_EQ(copies->FldRdAmount(field), TAmount()) << field;
  EXPECT_FALSE(copies->SeekExact({TpKey("B")}));
}

}  // namespace

KELM_INSTANTIATE_ENGINE_TESTS(AuxilServicesTest);

}  // namespace kelm::test
