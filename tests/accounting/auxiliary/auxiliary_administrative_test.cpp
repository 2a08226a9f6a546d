// The administrative account of an auxiliary account, the names kept down
// the tree when a name or a status changes, and the names printed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "accounting/auxiliary/auxiliary_names.h"
#include "auxiliary_fixture.h"
#include "data/query.h"

namespace kelm::test {
namespace {

using A = TTblAuxilAct;

class AuxilAdministrativeTest : public AuxilAccountTest {
 protected:
  // An account with its stored names as a save would leave them.
  void PutAccount(const std::string& code, const std::string& father, const std::string& name, bool admin,
                  const std::string& adminName) {
    Put(code, father, name, [&](A& t) {
      t.FldWrBoolean(A::ISADMINISTRATIVE, admin);
      t.FldWrString(A::ADMINSTRATIVENAME, adminName);
      t.FldWrString(A::SMARTNAME, AuxSmartName(adminName, name));
      t.FldWrString(A::SECONDDESCRIPTION, "second " + code);
    });
  }
  // ACME is administrative; its branch B has a sub-account; SOLO stands alone;
  // LOST names a father that does not exist.
  void PutTree() {
    PutAccount("ACME", {}, "Acme", true, "Acme");
    PutAccount("ACME.B", "ACME", "Beirut", false, "Acme");
    PutAccount("ACME.B.1", "ACME.B", "Beirut port", false, "Acme");
    PutAccount("ACME.C", "ACME", "Acme Cairo", false, "Acme");
    PutAccount("SOLO", {}, "Solo", true, "Solo");
    PutAccount("LOST.1", "LOST", "Orphan", false, "Orphan");
  }
  // Each account as "admin flag|administrative name|smart name", read afresh.
  std::map<std::string, std::string> Names() {
    auto fresh = TpCustomTable::CreateCompany<TTblAuxilAct>(session_->system(), *company_);
    std::map<std::string, std::string> names;
    fresh->SetOrderPrimary();
    for (fresh->First(); !fresh->Eof(); fresh->Next())
      names[fresh->FldRdString(A::CODE)] = std::string(fresh->FldRdBoolean(A::ISADMINISTRATIVE) ? "T" : "F") + "|" +
                                           fresh->FldRdString(A::ADMINSTRATIVENAME) + "|" +
                                           fresh->FldRdString(A::SMARTNAME);
    return names;
  }
};

TEST_P(AuxilAdministrativeTest, TheAdministrativeAccountIsTheNearestAdministrativeOneAbove) {
  PutTree();
  const struct {
    const char* code;
    bool hasFather;
    const char* father;
    const char* forCode;
    const char* adminName;
    const char* fullName;
  } cases[] = {
      {"ACME", false, "", "ACME", "Acme", "Acme"},
      {"ACME.B", true, "ACME", "ACME", "Acme", "Acme / Beirut"},
      {"ACME.B.1", true, "ACME", "ACME", "Acme", "Acme / Beirut port"},
      {"ACME.C", true, "ACME", "ACME", "Acme", "Acme / Acme Cairo"},
      {"SOLO", false, "", "SOLO", "Solo", "Solo"},
      // A missing father ends the search.
      {"LOST.1", false, "", "LOST.1", "Orphan", "Orphan"},
  };
  for (const auto& c : cases) {
    A& t = At(c.code);
    EXPECT_EQ(t.HasAdministrativeFather(), c.hasFather) << c.code;
    EXPECT_EQ(t.GetAdministrativeFather(), c.father) << c.code;
    const TAuxilAdministrativeInfo info = t.GetAdministrativeInfo();
    EXPECT_EQ(info.ForCode, c.forCode) << c.code;
    EXPECT_EQ(info.AdminName, c.adminName) << c.code;
    EXPECT_EQ(info.AccountName, t.GetActName()) << c.code;
    EXPECT_EQ(info.FullNameWithAdm, c.fullName) << c.code;
    EXPECT_EQ(info.SecondDesc, "second " + std::string(c.forCode)) << c.code;
  }
}

TEST_P(AuxilAdministrativeTest, TheCachedAdministrativeInfoFollowsTheAccountAndIsDroppedOnPost) {
  PutTree();
  EXPECT_EQ(At("ACME.B").GetAdministrativeInfo().FullNameWithAdm, "Acme / Beirut");
  // The father asked next is its own administrative account.
  const TAuxilAdministrativeInfo father = At("ACME").GetAdministrativeInfo();
  EXPECT_EQ(father.AccountName, "Acme");
  EXPECT_EQ(father.FullNameWithAdm, "Acme");
  EXPECT_EQ(At("ACME.B").GetAdministrativeInfo().AdminName, "Acme");
  // A rename posted on this instance is seen by the next question.
  At("ACME").Edit();
  aux_->SetActName("Acme Group");
  aux_->Post();
  EXPECT_EQ(At("ACME.B").GetAdministrativeInfo().FullNameWithAdm, "Acme Group / Beirut");
}

TEST_P(AuxilAdministrativeTest, ASavedNameOrStatusReachesTheAccountsBelow) {
  const struct {
    const char* what;
    std::function<void(A&)> change;
    bool isAdmin, statusChanged, nameChanged;
    std::map<std::string, std::string> expected;
  } cases[] = {
      {"the administrative account renamed",
       [](A& t) { t.SetActName("Acme Group"); }, true, false, true,
       {{"ACME", "T|Acme Group|Acme Group"},
        {"ACME.B", "F|Acme Group|Acme Group / Beirut"},
        {"ACME.B.1", "F|Acme Group|Acme Group / Beirut port"},
        {"ACME.C", "F|Acme Group|Acme Group / Acme Cairo"}}},
      // Each direct child becomes administrative with its own name; the
      // grandchildren carry their parent's name.
      {"the administrative status turned off",
       [](A& t) { t.SetIsAdministrative(false); }, false, true, false,
       {{"ACME", "F|Acme|Acme"},
        {"ACME.B", "T|Beirut|Beirut"},
        {"ACME.B.1", "F|Beirut|Beirut port"},
        {"ACME.C", "T|Acme Cairo|Acme Cairo"}}},
      {"nothing changed", [](A&) {}, true, false, false,
       {{"ACME", "T|Acme|Acme"},
        {"ACME.B", "F|Acme|Acme / Beirut"},
        {"ACME.B.1", "F|Acme|Acme / Beirut port"},
        {"ACME.C", "F|Acme|Acme Cairo"}}},
  };
  for (const auto& c : cases) {
    PutTree();
    A& t = At("ACME");
    t.Edit();
    c.change(t);
    EXPECT_EQ(t.IsAdminChanged(), c.statusChanged) << c.what;
    EXPECT_EQ(t.IsNameChanged(), c.nameChanged) << c.what;
    t.Post();
    t.UpdateAdministrativeAccounts(c.isAdmin, c.statusChanged, c.nameChanged);
    std::map<std::string, std::string> names = Names();
    for (const auto& [code, expected] : c.expected) EXPECT_EQ(names[code], expected) << c.what << " " << code;
    EXPECT_EQ(names["SOLO"], "T|Solo|Solo") << c.what;
    Sql("delete from " + TpCustomTable::TablePhysicalName(A::StaticClass(), company_));
  }
}

TEST_P(AuxilAdministrativeTest, AFailureBelowLeavesEveryAccountAsItWas) {
  PutTree();
  const std::map<std::string, std::string> before = Names();
  FailUpdatesOf("ACME.B.1", "aux_adm_fail");
  A& t = At("ACME");
  t.Edit();
  t.SetActName("Acme Group");
  t.Post();
  const std::map<std::string, std::string> posted = Names();
  const std::vector<std::string> events = services_.events;
  EXPECT_THROW(At("ACME").UpdateAdministrativeAccounts(true, false, true), std::exception);
  EXPECT_EQ(Names(), posted);
  EXPECT_EQ(posted.at("ACME.B"), before.at("ACME.B"));
  EXPECT_EQ(services_.events, events);
}

TEST_P(AuxilAdministrativeTest, ThePrintedNameFollowsTheFormatOnlyBelowAnAdministrativeAccount) {
  PutTree();
  const struct {
    const char* code;
    TAuxNameFrmtToPrint format;
    const char* general;
    const char* onDocuments;
  } cases[] = {
      {"ACME.B", nfpName, "Beirut", "Beirut"},
      {"ACME.B", nfpAdminName, "Acme", "Acme"},
      {"ACME.B", nfpSmartName, "Acme / Beirut", "Acme / Beirut"},
      {"ACME.B", nfpSecondName, "Beirut", "second ACME.B"},
      // An administrative account prints its own name whatever the format.
      {"ACME", nfpAdminName, "Acme", "Acme"},
      {"ACME", nfpSmartName, "Acme", "Acme"},
      {"ACME", nfpSecondName, "Acme", "second ACME"},
      {"LOST.1", nfpSmartName, "Orphan", "Orphan"},
  };
  for (const auto& c : cases) {
    A& t = At(c.code);
    t.Edit();
    t.SetNameFrmtToPrint(c.format);
    t.Post();
    EXPECT_EQ(At(c.code).GetAuxNameToPrintGeneral(), c.general) << c.code << " " << c.format;
    EXPECT_EQ(At(c.code).GetAuxNameToPrintOnXaction(), c.onDocuments) << c.code << " " << c.format;
    EXPECT_EQ(A::RecordDescriptionFor(c.code, company_), c.general) << c.code << " " << c.format;
  }
  // An empty second description falls back to the general name.
  A& t = At("ACME.B");
  t.Edit();
  t.FldWrString(A::SECONDDESCRIPTION, "");
  t.Post();
  EXPECT_EQ(At("ACME.B").GetAuxNameToPrintOnXaction(), "Beirut");
  EXPECT_EQ(A::RecordDescriptionFor("NOBODY", company_), "< no such auxiliary account >");
}

TEST_P(AuxilAdministrativeTest, AnAccountThatIsItsOwnAdministrativeAccountOffersNoAdministrativeNameToPrint) {
  PutTree();
  const struct {
    const char* code;
    std::vector<bool> enabled;  // name, administrative name, smart name, second name
  } cases[] = {
      {"ACME", {true, false, false, true}},
      {"ACME.B.1", {true, true, true, true}},
      {"LOST.1", {true, false, false, true}},
  };
  for (const auto& c : cases) {
    std::vector<bool> enabled(4, true);
    At(c.code).EnableAuxilNameToPrtOptions(enabled);
    EXPECT_EQ(enabled, c.enabled) << c.code;
  }
}

TEST_P(AuxilAdministrativeTest, WithoutTheIdentityRightThePrintedNameIsRestricted) {
  PutAccount("ACME", {}, "Acme", true, "Acme");
  Put("ACME.B", "ACME", "Beirut", [](A& t) {
    t.FldWrString(A::ADMINSTRATIVENAME, "Acme");
    t.FldWrString(A::GRPREADACCESS, "FI");
    t.SetNameFrmtToPrint(nfpSmartName);
  });
  SystemRights rights("02");
  EXPECT_EQ(At("ACME.B").GetAuxNameToPrintGeneral(), "<Restricted>");
  EXPECT_EQ(At("ACME.B").GetSmarterName(), "<Restricted>");
}

KELM_INSTANTIATE_ENGINE_TESTS(AuxilAdministrativeTest);

}  // namespace
}  // namespace kelm::test
