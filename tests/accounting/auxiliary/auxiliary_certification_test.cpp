// Certification of the auxiliary accounts: each repair of a record with the
// value it leaves and what it reports, a second certification that finds
// nothing, the modules the company lacks or has, and the route ranks
// renumbered zone by zone after the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/export_needed_flags.h"
#include "auxiliary_fixture.h"

namespace kelm::test {
namespace {

using Texts = std::vector<std::string>;
using A = TTblAuxilAct;

const std::string kCorrected = std::to_string(csCorrected) + "|";
const std::string kError = std::to_string(csError) + "|";

class AuxilCertificationTest : public AuxilAccountTest {
 protected:
  void SetUp() override {
    AuxilAccountTest::SetUp();
    // Zones created, the standard category given: the relations have nothing left to say on a second run.
    services_.switches.AutoCreateMissing = true;
    services_.switches.AutoSetToDefaultMissing = true;
  }
  void PutSalesman(const std::string& code) {
    auto salesmen = TpCustomTable::CreateCompany<TTblSalesman>(session_->system(), *company_);
    salesmen->Insert();
    salesmen->FldWrString(TTblSalesman::CODE, code);
    salesmen->FldWrString(TTblSalesman::NAME, "salesman " + code);
    salesmen->Post();
  }
  // The whole table certified as the maintenance tool does; what it reported.
  Texts CertifyAll() {
    services_.findings.clear();
    TpCustomTable& table = *aux_;
    table.SetCertifyStage(csBeforeRecords);
    table.BeforeCertifyTable();
    table.SetCertifyStage(csWithinRecords);
    table.SetOrderPrimary();
    for (table.First(); table.HasRecord() && !table.Eof();) {
      table.BeforeCertifyRecord();
      if (table.CertifyRecord()) {
        table.AfterCertifyRecord();
        table.Next();
      }
    }
    table.SetCertifyStage(csAfterRecords);
    table.AfterCertifyTable();
    table.SetCertifyStage(csNotCertified);
    return services_.findings;
  }
};

bool Has(const Texts& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_P(AuxilCertificationTest, EachRepairIsReportedOnceAndLeavesItsValue) {
  PutChart("411");
  PutSalesman("S1");
  PutSalesman("S2");
  TTblCurrency::SetDefaultCurrency(*company_, "EUR");
  const auto grouped = [](A& t) { t.FldWrString(A::CHARTACT, "411"); };
  const struct {
    const char* what;
    bool father;  // the account certified has a child "<code>.1"
    bool child;   // the account certified is the child "<code>.1" of a root
    std::function<void(A&)> fill;
    std::string finding;  // empty: nothing of its own
    int field;
    std::string value;
  } cases[] = {
      {"branch flags with a foreign character", false, false,
       [&](A& t) {
         grouped(t);
         t.FldWrString(A::EXPORTNEEDED, "TTxT");
       },
       kCorrected + "field [EXPORTNEEDED] includes invalid characters", A::EXPORTNEEDED,
       "TToT" + std::string(32, 'T')},
      {"branch flags cut short", false, false,
       [&](A& t) {
         grouped(t);
         t.FldWrString(A::EXPORTNEEDED, "oo");
       },
       kCorrected + "field [EXPORTNEEDED] includes invalid characters", A::EXPORTNEEDED,
       "oo" + std::string(34, 'T')},
      {"a name with leading spaces", false, false,
       [&](A& t) {
         grouped(t);
         t.FldWrString(A::NAME, "  Smith");
       },
       kCorrected + "field [NAME] has leading spaces", A::NAME, "Smith"},
      {"an unknown grouping account", false, false, [](A& t) { t.FldWrString(A::CHARTACT, "999"); },
       kError + "grouping Chart-Account [999] could not be found", A::CHARTACT, "999"},
      {"a father holding a grouping account", true, false, [](A&) {},
       kCorrected + "a grouping Chart-Account [411] has been specified for father account. Removed. ", A::CHARTACT,
       ""},
      {"a ceiling without currency", false, false,
       [&](A& t) {
         grouped(t);
         t.FldWrBoolean(A::HASCREDIT, true);
         t.FldWrAmount(A::CREDITMAX, Amt(5000));
       },
       kCorrected + "set as having credit ceiling amount while no currency specified (set to system default EUR)",
       A::CREDITMAX, "0"},
      {"a restricted credit without currency", false, false,
       [&](A& t) {
         grouped(t);
         t.FldWrBoolean(A::HASCREDIT, true);
       },
       kCorrected +
           "set as having restricted credit ceiling while no credit currency is specified (set to system default EUR)",
       A::CREDITCUR, "EUR"},
      {"a ceiling on an account without credit", false, false,
       [&](A& t) {
         grouped(t);
         t.FldWrString(A::CREDITCUR, "USD");
         t.FldWrAmount(A::CREDITMAX, Amt(100));
       },
       kCorrected + "set as having no credit ceiling while credit amount is defined (set to has credit ceiling)",
       A::HASCREDIT, "T"},
      {"a contact without the contact module", false, false,
       [&](A& t) {
         grouped(t);
         t.FldWrSerialID(A::CONTACTID, "00000042");
       },
       kCorrected + "contact module is not available and yet field CONTACTID holds a value [00000042]. Field value "
                    "voided.",
       A::CONTACTID, "00000000"},
      {"an overriding address without the contact module", false, false,
       [&](A& t) {
         grouped(t);
         t.FldWrBoolean(A::OVERRIDEADDRESS, true);
       },
       kCorrected + "contact module is not available and yet field OVERRIDEADDRESS is set to True. Reset to False.",
       A::OVERRIDEADDRESS, "F"},
      {"an administrative account printing its administrative balance", false, true,
       [&](A& t) {
         grouped(t);
         t.FldWrBoolean(A::ISADMINISTRATIVE, true);
         t.FldWrBoolean(A::PRTACTBALANCE_SAMEAS, false);
         t.SetPrtActBalance(pbBothAct);
       },
       kCorrected + "print balance of administrative account while auxiliary R.1 is administrative (set to account "
                    "itself)",
       A::PRTACTBALANCE, "B"},
      {"a child's salesman other than its father's", false, true,
       [&](A& t) {
         grouped(t);
         t.FldWrBoolean(A::SALESMAN_SAMEAS, true);
         t.FldWrString(A::DEFAULTSALESMAN, "S2");
       },
       kCorrected + "the default salesman of the child is not the same as its father; set to S1 since it's marked "
                    "to have the same default salesman as its father account",
       A::DEFAULTSALESMAN, "S1"},
      {"a root taking its terms from no father", false, false,
       [&](A& t) {
         grouped(t);
         t.FldWrBoolean(A::PTERMKIND_SAMEAS, true);
         t.FldWrBoolean(A::QUOTVALIDITYKIND_SAMEAS, true);
       },
       "", A::PTERMKIND_SAMEAS, "F"},
      {"a root keeps the flags that stay", false, false,
       [&](A& t) {
         grouped(t);
         t.FldWrBoolean(A::PTERMKIND_SAMEAS, true);
         t.FldWrBoolean(A::QUOTVALIDITYKIND_SAMEAS, true);
       },
       "", A::QUOTVALIDITYKIND_SAMEAS, "T"},
  };
  for (const auto& c : cases) {
    std::string code = "R";
    if (c.child) {
      Put("R", {}, "root", [](A& t) { t.FldWrString(A::DEFAULTSALESMAN, "S1"); });
      Put("R.1", "R", "client", c.fill);
      code = "R.1";
      // The child takes its father's options when it is made: the case's values go over them.
      At(code);
      c.fill(*aux_);
      aux_->Post();
    } else {
      Put(code, {}, "client", c.fill);
      if (c.father) {
        Put("R.1", "R", "child", grouped);
        At(code).FldWrString(A::CHARTACT, "411");
        aux_->Post();
      }
    }
    const Texts first = Certify(At(code));
    if (!c.finding.empty()) {
      EXPECT_TRUE(Has(first, c.finding)) << c.what << ": " << ::testing::PrintToString(first);
    }
    At(code);
    const auto& props = aux_->FieldPropsPtr(c.field);
    std::string value;
    switch (props.Kind) {
      case db::pdkBoolean: value = aux_->FldRdBoolean(c.field) ? "T" : "F"; break;
      case db::pdkOptionTag: value = std::string(1, props.OptionChars[aux_->FldRdOptionTag(c.field)]); break;
      case db::pdkTAmount: value = aux_->FldRdAmount(c.field).isZero() ? "0" : "not 0"; break;
      case db::pdkSerialID: value = aux_->FldRdSerialID(c.field); break;
      default: value = aux_->FldRdString(c.field);
    }
    EXPECT_EQ(value, c.value) << c.what;
    // A repair leaves nothing to report; an error, which nothing repairs, is reported again.
    const Texts second = Certify(At(code));
    if (c.finding.rfind(kError, 0) == 0)
      EXPECT_TRUE(Has(second, c.finding)) << c.what << ": a second certification";
    else
      EXPECT_EQ(second, Texts{}) << c.what << ": a second certification";
    if (c.father || c.child) At("R.1").Delete();
    At("R").Delete();
  }
}

TEST_P(AuxilCertificationTest, TheAdministrativeStatusAndItsNamesAreSettledOnce) {
  PutChart("411");
  const auto grouped = [](A& t) { t.FldWrString(A::CHARTACT, "411"); };
  // The root "P" named "Parent", administrative or not; its child "P.1" named "Branch".
  const struct {
    const char* what;
    bool rootAdministrative;
    std::function<void(A&)> spoil;  // written into "P.1" behind the tree's back
    const char* certified;
    std::string finding;
    bool administrative;
    std::string adminName, smartName;
  } cases[] = {
      {"a terminal account with no administrative account", false,
       [](A& t) { t.FldWrBoolean(A::ISADMINISTRATIVE, false); }, "P.1",
       kCorrected + "no administrative account encountered (set auxiliary P.1 as administrative)", true, "Branch",
       "Branch"},
      {"an administrative account below another", true, [](A& t) { t.FldWrBoolean(A::ISADMINISTRATIVE, true); },
       "P.1", kCorrected + "set as administrative and has administrative father, so administrative status removed",
       false, "Parent", "Parent / Branch"},
      {"an administrative name other than the father's", true,
       [](A& t) {
         t.FldWrBoolean(A::ISADMINISTRATIVE, false);
         t.FldWrString(A::ADMINSTRATIVENAME, "Stranger");
       },
       "P.1", kCorrected + "name of administrative father was wrong", false, "Parent", "Parent / Branch"},
      {"a smart name that does not join the two names", true,
       [](A& t) {
         t.FldWrBoolean(A::ISADMINISTRATIVE, false);
         t.FldWrString(A::ADMINSTRATIVENAME, "Parent");
         t.FldWrString(A::SMARTNAME, "Branch");
       },
       "P.1", kCorrected + "name of account that includes administrative father name was wrong", false, "Parent",
       "Parent / Branch"},
      {"a father without administrative status keeps it off", false, [](A&) {}, "P", "", false, "Parent", "Parent"},
  };
  for (const auto& c : cases) {
    Put("P", {}, "Parent");
    Put("P.1", "P", "Branch", grouped);
    At("P").FldWrBoolean(A::ISADMINISTRATIVE, c.rootAdministrative);
    aux_->FldWrString(A::ADMINSTRATIVENAME, "Parent");
    aux_->FldWrString(A::SMARTNAME, "Parent");
    aux_->Post();
    At("P.1");
    c.spoil(*aux_);
    aux_->Post();
    const Texts first = Certify(At(c.certified));
    if (!c.finding.empty()) {
      EXPECT_TRUE(Has(first, c.finding)) << c.what << ": " << ::testing::PrintToString(first);
    }
    At(c.certified);
    EXPECT_EQ(aux_->GetIsAdministrative(), c.administrative) << c.what;
    EXPECT_EQ(aux_->FldRdString(A::ADMINSTRATIVENAME), c.adminName) << c.what;
    EXPECT_EQ(aux_->FldRdString(A::SMARTNAME), c.smartName) << c.what;
    EXPECT_EQ(Certify(At(c.certified)), Texts{}) << c.what << ": a second certification";
    At("P.1").Delete();
    At("P").Delete();
  }
}

TEST_P(AuxilCertificationTest, TheModulesOfTheCompanyDecideThePriceListAndTheContact) {
  const struct {
    const char* what;
    TUserOptionSet options;
    std::string priceList;
    std::string contact;
    bool overrides;
  } cases[] = {
      {"with stock and contacts", {HasAccounting, HasStock, HasContacts}, "STANDARD", "00000042", true},
      {"without either", {HasAccounting}, "", "00000000", false},
  };
  int number = 2;
  for (const auto& c : cases) {
    Open({&AddCompany("M" + std::to_string(number), number, c.options)});
    ++number;
    PutChart("411");
    Put("T", {}, "client", [](A& t) {
      t.FldWrString(A::CHARTACT, "411");
      t.FldWrString(A::PRICELIST, "");
      t.FldWrSerialID(A::CONTACTID, "00000042");
      t.FldWrBoolean(A::OVERRIDEADDRESS, true);
    });
    const Texts first = Certify(At("T"));
    EXPECT_EQ(Has(first, kCorrected + "no price list defined (set to STANDARD price list)"), !c.priceList.empty())
        << c.what;
    At("T");
    EXPECT_EQ(aux_->FldRdString(A::PRICELIST), c.priceList) << c.what;
    EXPECT_EQ(aux_->FldRdSerialID(A::CONTACTID), c.contact) << c.what;
    EXPECT_EQ(aux_->FldRdBoolean(A::OVERRIDEADDRESS), c.overrides) << c.what;
    EXPECT_EQ(Certify(At("T")), Texts{}) << c.what << ": a second certification";
  }
}

TEST_P(AuxilCertificationTest, RouteRanksRestartAtEveryZoneAndSkipAccountsWithoutZone) {
  PutChart("411");
  const struct {
    const char* code;
    const char* zone;
    int rankBefore;
    int rankAfter;
  } accounts[] = {
      {"A", "NORTH", 5, 2}, {"B", "NORTH", 9, 3}, {"C", "NORTH", 2, 1},
      {"D", "SOUTH", 4, 1}, {"E", "SOUTH", 8, 2}, {"F", "", 7, 7},
  };
  for (const auto& a : accounts)
    Put(a.code, {}, "client", [&](A& t) {
      t.FldWrString(A::CHARTACT, "411");
      t.FldWrString(A::ZONE, a.zone);
      t.FldWrInteger(A::ROUTERANK, a.rankBefore);
    });
  // A father is on no route: its rank is left as it is.
  Put("G", {}, "group", [](A& t) { t.FldWrInteger(A::ROUTERANK, 6); });
  Put("G.1", "G", "client", [](A& t) {
    t.FldWrString(A::CHARTACT, "411");
    t.FldWrString(A::ZONE, "SOUTH");
    t.FldWrInteger(A::ROUTERANK, 9);
  });
  At("G").FldWrString(A::ZONE, "NORTH");
  aux_->Post();
  CertifyAll();
  for (const auto& a : accounts) EXPECT_EQ(At(a.code).FldRdInteger(A::ROUTERANK), a.rankAfter) << a.code;
  EXPECT_EQ(At("G.1").FldRdInteger(A::ROUTERANK), 3);
  EXPECT_EQ(At("G").FldRdInteger(A::ROUTERANK), 6);
  EXPECT_EQ(CertifyAll(), Texts{}) << "a second run";
  for (const auto& a : accounts) EXPECT_EQ(At(a.code).FldRdInteger(A::ROUTERANK), a.rankAfter) << a.code;
}

KELM_INSTANTIATE_ENGINE_TESTS(AuxilCertificationTest);

}  // namespace
}  // namespace kelm::test
