// The auxiliary accounts as tables: the code width, the defaults of a new
// account and the values given to fields added to existing accounts, the
// option tags, the relations as certification checks them, and the orders,
// ranges and the zone-range walk seen through the records they give.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/export_needed_flags.h"
#include "app_company.h"
#include "auxiliary_fixture.h"

namespace kelm::test {
namespace {

using Texts = std::vector<std::string>;
using A = TTblAuxilAct;

// A stored field as text: booleans "T"/"F", option tags their character.
std::string Text(TTblAuxilAct& t, int field) {
  switch (t.FieldPropsPtr(field).Kind) {
    case db::pdkBoolean: return t.FldRdBoolean(field) ? "T" : "F";
    case db::pdkInt16:
    case db::pdkInt32: return std::to_string(t.FldRdInteger(field));
    case db::pdkOptionTag: return std::string(1, t.FieldPropsPtr(field).OptionChars[t.FldRdOptionTag(field)]);
    case db::pdkMemo: return t.FldRdMemo(field);
    default: return t.FldRdString(field);
  }
}

TEST_P(AuxilAccountTest, TheCodeIsWiderWhenAnyCompanyKeepsAGovernmentBudget) {
  const struct {
    const char* what;
    bool budgeting;
    int width;
  } cases[] = {
      {"no company keeps a budget", false, 16},
      {"a second company keeps one", true, 20},
      {"none again in a later session", false, 16},
  };
  int number = 2;
  for (const auto& c : cases) {
    std::vector<const CompanyContext*> companies{&AddCompany("S" + std::to_string(number), number, CompanyOptions())};
    ++number;
    if (c.budgeting) {
      companies.push_back(&AddCompany("G" + std::to_string(number), number, {HasAccounting, HasGovBudgeting}));
      ++number;
    }
    Open(companies);
    EXPECT_EQ(aux_->GetTableProps().MainCodeSize, c.width) << c.what;
    EXPECT_EQ(rows_->GetTableProps().MainCodeSize, c.width) << c.what;
    const struct {
      TpCustomTable* table;
      int field;
      int width;
    } widths[] = {
        {aux_.get(), A::CODE, c.width},           {aux_.get(), A::TREEFATHER, c.width - 1},
        {aux_.get(), A::TREELEADER, c.width - 1}, {aux_.get(), A::VATACCOUNT, c.width},
        {aux_.get(), A::VATACCOUNTSRVITM, c.width}, {rows_.get(), TTblAuxilCur::CODE, c.width},
    };
    for (const auto& w : widths)
      EXPECT_EQ(w.table->FieldPropsPtr(w.field).Length, w.width) << c.what << " " << w.table->FieldPropsPtr(w.field).Name;
    const std::string longest(static_cast<std::size_t>(c.width), 'K');
    Put(longest);
    EXPECT_EQ(At(longest).FldRdString(A::CODE), longest) << c.what;
  }
}

TEST_P(AuxilAccountTest, ANewAccountStartsWithItsInsertDefaults) {
  Put("CL");
  At("CL");
  const struct {
    int field;
    std::string expected;
  } cases[] = {
      {A::INCLUDEPOSTDATEDCHQ, "T"},
      {A::PRICENOTOLDERTHANDAYS, "30"},
      {A::INVITMCODE, "O"},
      {A::PRICELISTPERCATG, "T"},
      {A::EXPORTNEEDED, std::string(kBranchFlagPositions, 'T')},
      {A::DCHUSDOK, "T"},
      {A::DCHLBPOK, "T"},
      {A::PRTCODEONSTKXACT, "T"},
      {A::PRTCODEONSTKXACT_SAMEAS, "F"},
      // Initialisers of fields added to existing accounts do not act on new ones.
      {A::CLIENTORDPRC, "F"},
      {A::PRTVALDATEPCHORDS, "F"},
      {A::ISADMINISTRATIVE, "F"},
      // The account base's own.
      {A::STMTRANSIDENTIF, "O"},
      {A::GRPREADACCESS, std::string(TTblCustomAct::kGroupAccessWidth, 'F')},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(*aux_, c.field), c.expected) << aux_->FieldPropsPtr(c.field).Name;
}

TEST_P(AuxilAccountTest, AccountsWrittenWhileCertifyingKeepTheExportFlagsTheyBring) {
  aux_->SetCertifyStage(csWithinRecords);
  Put("CL", {}, "client", [](TTblAuxilAct& t) { t.FldWrString(A::EXPORTNEEDED, "ooT"); });
  aux_->SetCertifyStage(csNotCertified);
  At("CL");
  EXPECT_EQ(aux_->FldRdString(A::EXPORTNEEDED), "ooT");
  EXPECT_FALSE(aux_->FldRdBoolean(A::PRICELISTPERCATG));
  EXPECT_EQ(aux_->GetExportNeeded(), "oo" + std::string(kBranchFlagPositions - 2, 'T'));
}

TEST_P(AuxilAccountTest, AnAccountImportedFromABranchKeepsTheFlagsItBrings) {
  const auto company = MakeAppCompany(database().dataRoot() / "IMP", "IMP", 2, {HasAccounting, HasInvoicing});
  Open({company.get()});
  const struct {
    const char* code;
    bool importing;
    const char* brought;  // null: nothing written
    std::string flags;
    bool perCategory;
  } cases[] = {
      {"I1", true, nullptr, "", false},
      {"I2", true, "oTo", "oTo", false},
      {"N1", false, nullptr, std::string(kBranchFlagPositions, 'T'), true},
  };
  for (const auto& c : cases) {
    SetDataImportScope(*company, c.importing);
    Put(c.code, {}, "imported", [&](A& t) {
      if (c.brought) t.FldWrString(A::EXPORTNEEDED, c.brought);
    });
    SetDataImportScope(*company, false);
    EXPECT_EQ(At(c.code).FldRdString(A::EXPORTNEEDED), c.flags) << c.code;
    EXPECT_EQ(aux_->FldRdBoolean(A::PRICELISTPERCATG), c.perCategory) << c.code;
  }
  Close();
}

// What a field added to existing accounts receives, field by field.
TEST_P(AuxilAccountTest, FieldsAddedToExistingAccountsTakeTheirInitialValues) {
  Put("F");
  Put("F.1", "F");
  const struct {
    const char* account;
    std::function<void(TTblAuxilAct&)> before;
    int field;
    TpFieldValueScope scope;
    std::string expected;
  } cases[] = {
      {"F.1", [](TTblAuxilAct& t) { t.FldWrString(A::ADDRESS, "1 Main St"), t.FldWrString(A::ADDRESS2, "Beirut"); },
       A::ADDRESSMEMO, fvsRestructFieldAdd, "1 Main St\rBeirut"},
      {"F.1", [](TTblAuxilAct& t) { t.FldWrBoolean(A::INVSALEMAN, true); }, A::INVSALESMAN, fvsRestructFieldAdd, "N"},
      {"F.1", [](TTblAuxilAct& t) { t.FldWrBoolean(A::INVSALEMAN, false); }, A::INVSALESMAN, fvsRestructFieldAdd, "E"},
      {"F.1", [](TTblAuxilAct& t) { t.FldWrBoolean(A::INVITMCAT, true); }, A::ITMCATLGPROFORMA, fvsRestructFieldAdd, "T"},
      {"F.1", [](TTblAuxilAct& t) { t.FldWrBoolean(A::INVITMCAT, true); }, A::ITMCATLGCLIORDER, fvsRestructFieldAdd, "T"},
      {"F.1", [](TTblAuxilAct& t) { t.FldWrBoolean(A::INVITMCAT_SAMEAS, true); }, A::ITMCATLGCLIORDER_SAMEAS,
       fvsRestructFieldAdd, "T"},
      {"F.1", [](TTblAuxilAct& t) { t.FldWrBoolean(A::INVITMCAT_SAMEAS, false); }, A::ITMCATLGPROFORMA_SAMEAS,
       fvsRestructFieldAdd, "F"},
      {"F.1", {}, A::CLIENTORDPRC, fvsRestructFieldAdd, "T"},
      {"F.1", {}, A::PRTVALDATEPCHORDS, fvsRestructFieldAdd, "T"},
      {"F.1", [](TTblAuxilAct& t) { t.FldWrBoolean(A::INCLUDEPOSTDATEDCHQ, false); }, A::INCLUDEPOSTDATEDCHQ,
       fvsRestructFieldAdd, "T"},
      {"F.1", [](TTblAuxilAct& t) { t.FldWrInteger(A::PRICENOTOLDERTHANDAYS, 7); }, A::PRICENOTOLDERTHANDAYS,
       fvsRestructFieldAdd, "30"},
      {"F.1", [](TTblAuxilAct& t) { t.SetQuotValidityKind(ptNmths); }, A::QUOTVALIDITYKIND, fvsRestructFieldAdd, "X"},
      {"F.1", [](TTblAuxilAct& t) { t.SetDoQuotValidityWeek(dwFriday); }, A::QUOTVALIDITYDAYOFWEEK,
       fvsRestructFieldAdd, "1"},
      {"F.1", {}, A::ISADMINISTRATIVE, fvsRestructFieldAdd, "T"},
      {"F", {}, A::ISADMINISTRATIVE, fvsRestructFieldAdd, "F"},
      {"F", [](TTblAuxilAct& t) { t.FldWrBoolean(A::DCHUSDOK, true); }, A::DCHUSDOK, fvsAppendRegular, "F"},
      {"F.1", [](TTblAuxilAct& t) { t.FldWrBoolean(A::DCHLBPOK, false); }, A::DCHLBPOK, fvsRestructFieldResize, "T"},
      {"F.1", [](TTblAuxilAct& t) { t.FldWrBoolean(A::PRTCODEONSTKXACT, false); }, A::PRTCODEONSTKXACT,
       fvsAppendCertify, "T"},
      // A resize keeps what the accounts hold.
      {"F.1", [](TTblAuxilAct& t) { t.FldWrBoolean(A::PRTCODEONSTKXACT, false); }, A::PRTCODEONSTKXACT,
       fvsRestructFieldResize, "F"},
      {"F.1", [](TTblAuxilAct& t) { t.FldWrBoolean(A::PRTCODEONSTKXACT_SAMEAS, true); }, A::PRTCODEONSTKXACT_SAMEAS,
       fvsRestructFieldAdd, "F"},
      {"F.1", [](TTblAuxilAct& t) { t.FldWrBoolean(A::CLIENTORDPRC, false); }, A::CLIENTORDPRC, fvsAppendRegular, "F"},
  };
  for (const auto& c : cases) {
    TTblAuxilAct& t = At(c.account);
    if (c.before) c.before(t);
    t.FieldPropsPtr(c.field).ValueProc(t, c.field, c.scope);
    EXPECT_EQ(Text(t, c.field), c.expected) << c.account << " " << t.FieldPropsPtr(c.field).Name << " scope " << c.scope;
    t.Cancel();
  }
}

TEST_P(AuxilAccountTest, EachOptionTagAccessorStoresItsEnumeratorAsItsCharacter) {
  Put("CL");
  const struct {
    int field;
    std::function<void(A&)> write;
    std::function<int(A&)> read;
    int expected;
    char stored;
  } cases[] = {
      {A::SALPRCMODE, [](A& t) { t.SetSalPrcMode(prcFiscalMarkup); }, [](A& t) { return int(t.GetSalPrcMode()); },
       prcFiscalMarkup, 'F'},
      {A::PTERMKIND, [](A& t) { t.SetTermsKind(ptNDaysNmth); }, [](A& t) { return int(t.GetTermsKind()); },
       ptNDaysNmth, 'Y'},
      {A::PTERMDAYOFWEEK, [](A& t) { t.SetDoWeek(dwSunday); }, [](A& t) { return int(t.GetDoWeek()); }, dwSunday, '7'},
      {A::SALVCHLBL, [](A& t) { t.SetVchLabel(avlSingleItem); }, [](A& t) { return int(t.GetVchLabel()); },
       avlSingleItem, 'S'},
      {A::INVITMCODE, [](A& t) { t.SetInvItemCode(icAternateCode); }, [](A& t) { return int(t.GetInvItemCode()); },
       icAternateCode, 'B'},
      {A::INVDISCFMT, [](A& t) { t.SetDiscPrtFmt(dpAmount); }, [](A& t) { return int(t.GetDiscPrtFmt()); }, dpAmount,
       'A'},
      {A::SUPORDITMCODE, [](A& t) { t.SetSupItemCode(scSuppliercode); }, [](A& t) { return int(t.GetSupItemCode()); },
       scSuppliercode, 'S'},
      {A::CHQPOSTDATEDUNTIL, [](A& t) { t.SetChqPostdatedUntil(cpDepositedPlusPeriod); },
       [](A& t) { return int(t.GetChqPostdatedUntil()); }, cpDepositedPlusPeriod, 'P'},
      {A::DESCTOPRINTONXACTION, [](A& t) { t.SetDescriptionToPrintOnXaction(dpBothDesc); },
       [](A& t) { return int(t.GetDescriptionToPrintOnXaction()); }, dpBothDesc, 'B'},
      {A::PCHPTERMKIND, [](A& t) { t.SetPchTermsKind(ptNmthsNdow); }, [](A& t) { return int(t.GetPchTermsKind()); },
       ptNmthsNdow, '4'},
      {A::PCHPTERMDAYOFWEEK, [](A& t) { t.SetPchDoWeek(dwWednesday); }, [](A& t) { return int(t.GetPchDoWeek()); },
       dwWednesday, '3'},
      {A::NAME_FRMT_TOPRINT, [](A& t) { t.SetNameFrmtToPrint(nfpSecondName); },
       [](A& t) { return int(t.GetNameFrmtToPrint()); }, nfpSecondName, '2'},
      {A::SUPPLIERLEADTIMEKIND, [](A& t) { t.SetSupplierLeadTime(tpkMonths); },
       [](A& t) { return int(t.GetSupplierLeadTime()); }, tpkMonths, 'M'},
      {A::INVSALESMAN, [](A& t) { t.SetInvSalesman(isSalesmanCode); }, [](A& t) { return int(t.GetInvSalesman()); },
       isSalesmanCode, 'C'},
      {A::QUOTVALIDITYKIND, [](A& t) { t.SetQuotValidityKind(ptNDaysAfterEndOfMonth); },
       [](A& t) { return int(t.GetQuotValidityKind()); }, ptNDaysAfterEndOfMonth, '5'},
      {A::QUOTVALIDITYDAYOFWEEK, [](A& t) { t.SetDoQuotValidityWeek(dwSaturday); },
       [](A& t) { return int(t.GetDoQuotValidityWeek()); }, dwSaturday, '6'},
  };
  for (const auto& c : cases) {
    c.write(At("CL"));
    aux_->Post();
    At("CL");
    EXPECT_EQ(c.read(*aux_), c.expected) << aux_->FieldPropsPtr(c.field).Name;
    EXPECT_EQ(Text(*aux_, c.field), std::string(1, c.stored)) << aux_->FieldPropsPtr(c.field).Name;
  }
  EXPECT_EQ(aux_->OptionTagDescription("PTERMDAYOFWEEK"), "Sunday");
  EXPECT_EQ(aux_->OptionTagDescription("SUPPLIERLEADTIMEKIND"), "month");
}

TEST_P(AuxilAccountTest, SettingTheAdministrativeStatusRemembersWhetherItChanged) {
  Put("CL");
  const struct {
    bool value;
    bool changed;
  } steps[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& s : steps) {
    At("CL").SetIsAdministrative(s.value);
    aux_->Post();
    EXPECT_EQ(aux_->IsAdminChanged(), s.changed) << s.value;
    EXPECT_EQ(At("CL").GetIsAdministrative(), s.value);
  }
}

TEST_P(AuxilAccountTest, BoundedFieldsRefuseValuesOutsideTheirRange) {
  const struct {
    int field;
    int64_t low, high;
  } cases[] = {
      {A::PRICENOTOLDERTHANDAYS, 1, 500}, {A::SUPPLIERLEADTIME, 1, 500},     {A::LATEPAYMGRACEPERIOD, 1, 9999},
      {A::PTERMSYNC, 1, 32767},           {A::PCHPTERMSYNC, -32767, 32767}, {A::QUOTVALIDITYSYNC, -32767, 32767},
  };
  for (const auto& c : cases) {
    const TpFieldProps& p = aux_->FieldPropsPtr(c.field);
    EXPECT_EQ(p.IntMin, c.low) << p.Name;
    EXPECT_EQ(p.IntMax, c.high) << p.Name;
  }
  const struct {
    int field;
    bool negativeAllowed;
    bool hundredAtMost;
  } amounts[] = {
      {A::INVDISCOUNT, false, true},          {A::PCHDISCOUNT, false, true},          {A::CREDITMAX, false, false},
      {A::SALPRCPARM, false, false},          {A::UNPAIDINVAMNTINBASE, true, false}, {A::THRESHOLDAMTFORGRACE, true, false},
      {A::UNPAIDACQUIAMNTINLOCAL, true, false},
  };
  for (const auto& a : amounts) {
    const TpFieldProps& p = aux_->FieldPropsPtr(a.field);
    const bool negative = p.AmountRange == fariPosZeroNeg || (p.AmountRange == fariInRange && p.AmountMinRaw < 0);
    EXPECT_EQ(negative, a.negativeAllowed) << p.Name;
    EXPECT_EQ(p.AmountRange == fariInRange && p.HasMax && p.AmountMaxRaw == Amt(100).raw(), a.hundredAtMost) << p.Name;
  }
}

// ==== Relations as certification checks them =================================================

TEST_P(AuxilAccountTest, CertificationReportsAnUnknownGroupingAccountAndLetsOtherFailuresBe) {
  PutChart("411");
  const std::string kChartUnknown = "CHARTACT=[999] related to ChartAct";
  const struct {
    const char* what;
    std::function<void(A&)> fill;
    bool father;
    std::string finding;  // a part of one finding; empty: none mentions the field
    const char* field;
    bool mayCreate = false;
    bool mayDefault = false;
  } cases[] = {
      {"an unknown grouping account", [](A& t) { t.FldWrString(A::CHARTACT, "999"); }, false, kChartUnknown,
       "CHARTACT"},
      {"a known grouping account", [](A& t) { t.FldWrString(A::CHARTACT, "411"); }, false, "", "CHARTACT"},
      {"a father without grouping account", [](A&) {}, true, "", "CHARTACT"},
      {"an unknown currency of the ceiling", [](A& t) {
         t.FldWrString(A::CHARTACT, "411");
         t.FldWrString(A::CREDITCUR, "XYZ");
       },
       false, "", "CREDITCUR"},
      {"an unknown salesman", [](A& t) {
         t.FldWrString(A::CHARTACT, "411");
         t.FldWrString(A::DEFAULTSALESMAN, "NOBODY");
       },
       false, "DEFAULTSALESMAN=[NOBODY] related to Salesman", "DEFAULTSALESMAN"},
      {"an unknown zone, created", [](A& t) {
         t.FldWrString(A::CHARTACT, "411");
         t.FldWrString(A::ZONE, "NORTH");
       },
       false, "ZONE=[NORTH] related to Zone.CODE, relation failed: zone auto-created", "ZONE", true},
      {"an empty zone", [](A& t) { t.FldWrString(A::CHARTACT, "411"); }, false, "", "ZONE", true},
      {"an unknown category, created", [](A& t) {
         t.FldWrString(A::CHARTACT, "411");
         t.FldWrString(A::CATEGORY, "VIP");
       },
       false, "CATEGORY=[VIP] related to AuxCat.CODE, relation failed: category auto-created", "CATEGORY", true},
      {"an empty category, given the standard one", [](A& t) { t.FldWrString(A::CHARTACT, "411"); }, false,
       "assigned default-value [STANDARD]", "CATEGORY", false, true},
      {"a father without category", [](A&) {}, true, "", "CATEGORY"},
  };
  for (const auto& c : cases) {
    services_.switches.AutoCreateMissing = c.mayCreate;
    services_.switches.AutoSetToDefaultMissing = c.mayDefault;
    const std::string code = c.father ? "F" : "T";
    Put(code, {}, "party", c.fill);
    if (c.father) Put("F.1", "F", "child", [](A& t) { t.FldWrString(A::CHARTACT, "411"); });
    const Texts findings = Certify(At(code));
    std::string about;
    for (const std::string& f : findings)
      if (f.find(c.field) != std::string::npos) about += f + "\n";
    if (c.finding.empty())
      EXPECT_EQ(about, "") << c.what;
    else
      EXPECT_NE(about.find(c.finding), std::string::npos) << c.what << ": " << about;
    if (c.father) {
      At("F.1").Delete();
    }
    At(code).Delete();
  }
  auto zones = TpCustomTable::CreateCompany<TTblZone>(session_->system(), *company_);
  zones->SetOrderPrimary();
  ASSERT_TRUE(zones->SeekExact({TpKey("NORTH")}));
  EXPECT_EQ(zones->FldRdString(TTblZone::NAME), TTblZone::kAutoCreatedName);
  auto categories = TpCustomTable::CreateCompany<TTblAuxCategory>(session_->system(), *company_);
  categories->SetOrderPrimary();
  EXPECT_TRUE(categories->SeekExact({TpKey("VIP")}));
}

TEST_P(AuxilAccountTest, WithoutInvoicingTheDefaultSalesmanIsAPlainCode) {
  Open({&AddCompany("NI", 2, TUserOptionSet{HasAccounting})});
  PutChart("411");
  Put("T", {}, "party", [](A& t) {
    t.FldWrString(A::CHARTACT, "411");
    t.FldWrString(A::DEFAULTSALESMAN, "NOBODY");
  });
  EXPECT_EQ(aux_->FieldPropsPtr(A::DEFAULTSALESMAN).Length, A::kSalesmanWidth);
  for (const std::string& finding : Certify(At("T"))) EXPECT_EQ(finding.find("DEFAULTSALESMAN"), std::string::npos) << finding;
  EXPECT_EQ(At("T").FldRdString(A::DEFAULTSALESMAN), "NOBODY");
}

TEST_P(AuxilAccountTest, AnUnknownVatAccountIsClearedWhenCertificationMayClear) {
  Put("V");
  Put("T", {}, "party", [](A& t) {
    t.FldWrString(A::VATACCOUNT, "V");
    t.FldWrString(A::VATACCOUNTSRVITM, "NOSUCH");
  });
  services_.switches.AutoClearMissing = true;
  Certify(At("T"));
  At("T");
  EXPECT_EQ(aux_->FldRdString(A::VATACCOUNT), "V");
  EXPECT_EQ(aux_->FldRdString(A::VATACCOUNTSRVITM), "");
}

// ==== Orders and ranges =======================================================================

class AuxilAccountOrdersTest : public AuxilAccountTest {
 protected:
  void SetUp() override {
    AuxilAccountTest::SetUp();
    if (IsSkipped()) return;
    auto with = [](const char* zone, const char* category, const char* chart, const char* smart) {
      return [=](A& t) {
        t.FldWrString(A::ZONE, zone);
        t.FldWrString(A::CATEGORY, category);
        t.FldWrString(A::CHARTACT, chart);
        t.FldWrString(A::SMARTNAME, smart);
      };
    };
    Put("A", {}, "Alpha", with("", "", "", "Alpha"));
    Put("A.1", "A", "beta", with("Z2", "RETAIL", "411", "Alpha / beta"));
    Put("A.2", "A", "Gamma", with("Z1", "RETAIL", "401", "Alpha / Gamma"));
    Put("B", {}, "alpha two", with("Z1", "WHOLE", "411", "alpha two"));
    Put("C", {}, "Delta", with("", "WHOLE", "401", "Delta"));
    At("A.2").FldWrSerialID(A::CONTACTID, "00000002");
    aux_->Post();
    At("B").FldWrSerialID(A::CONTACTID, "00000001");
    aux_->Post();
    At("B").SetIsAdministrative(true);
    aux_->Post();
    At("A").SetIsAdministrative(true);
    aux_->Post();
  }
};

TEST_P(AuxilAccountOrdersTest, EachOrderGivesItsAccountsInItsIndexOrder) {
  const struct {
    const char* what;
    std::function<void(A&)> order;
    Texts expected;
  } cases[] = {
      {"names ignoring case", [](A& t) { t.SetOrderByName(); }, {"A", "B", "A.1", "C", "A.2"}},
      {"names from a prefix to another", [](A& t) { t.SetOrderByName("AL", "b"); }, {"A", "B", "A.1"}},
      {"contact identifiers", [](A& t) { t.SetOrderByCategoryId(); }, {"A", "A.1", "C", "B", "A.2"}},
      {"terminal accounts by zone", [](A& t) { t.SetOrderByZone(); }, {"C", "A.2", "B", "A.1"}},
      {"one zone", [](A& t) { t.SetOrderByZone("Z1"); }, {"A.2", "B"}},
      {"a zone range", [](A& t) { t.SetOrderByZone("Z1", "Z2"); }, {"A.2", "B", "A.1"}},
      {"a zone with a code range", [](A& t) { t.SetOrderByZone("Z1", "Z1", "A.3", "Z"); }, {"B"}},
      {"terminal accounts by category", [](A& t) { t.SetOrderByCategory(); }, {"A.1", "A.2", "B", "C"}},
      {"one category", [](A& t) { t.SetOrderByCategory("WHOLE"); }, {"B", "C"}},
      {"a category range", [](A& t) { t.SetOrderByCategory("A", "S"); }, {"A.1", "A.2"}},
      {"terminal accounts by grouping account", [](A& t) { t.SetOrderByChartAct(); }, {"A.2", "C", "A.1", "B"}},
      {"one grouping account", [](A& t) { t.SetOrderByChartAct("411"); }, {"A.1", "B"}},
      {"administrative accounts", [](A& t) { t.SetOrderByAdministrative(); }, {"A", "B"}},
      {"terminal accounts by smart name", [](A& t) { t.SetOrderBySmartName(false); },
       {"A.1", "A.2", "B", "C"}},
      {"fathers by smart name", [](A& t) { t.SetOrderBySmartName(true); }, {"A"}},
      {"smart names", [](A& t) { t.SetOrderBySmartName(); }, {"A", "A.1", "A.2", "B", "C"}},
      {"smart names from a prefix to another", [](A& t) { t.SetOrderBySmartName("alpha t", "D"); }, {"B", "C"}},
  };
  for (const auto& c : cases) {
    c.order(*aux_);
    EXPECT_EQ(Codes(*aux_), c.expected) << c.what;
  }
}

TEST_P(AuxilAccountOrdersTest, SeeksFindAccountsOnTheirIndexes) {
  aux_->SetOrderByName();
  ASSERT_TRUE(aux_->SeekExact({TpKey("GAMMA"), TpKey("A.2")}));
  EXPECT_EQ(aux_->FldRdString(A::CODE), "A.2");
  aux_->SetOrderByZone("Z1");
  ASSERT_TRUE(aux_->SeekExact({TpKey("B")}));
  EXPECT_FALSE(aux_->SeekExact({TpKey("A.1")}));
  aux_->SetOrderIndex("ZoneRoute");
  At("A.1").FldWrInteger(A::ROUTERANK, 1);
  aux_->Post();
  aux_->SetOrderIndexKeys("ZoneRoute", {TpKey::Boolean(false), TpKey("Z2")});
  EXPECT_TRUE(aux_->SeekExact({TpKey(1)}));
  EXPECT_EQ(aux_->FldRdString(A::CODE), "A.1");
  EXPECT_TRUE(aux_->SetRangeByZone("Z1"));
  EXPECT_EQ(Codes(*aux_), (Texts{"A.2", "B"}));
  EXPECT_TRUE(aux_->SetRangeByCategory("RETAIL"));
  EXPECT_EQ(Codes(*aux_), (Texts{"A.1", "A.2"}));
}

// ==== Zone range of a father ==================================================================

TEST_P(AuxilAccountTest, AFatherIsInAZoneRangeWhenOneOfItsTerminalAccountsIs) {
  auto zone = [](const char* z) { return [z](A& t) { t.FldWrString(A::ZONE, z); }; };
  Put("F", {}, "father", zone(""));
  Put("F.1", "F", "first", zone("B"));
  Put("F.2", "F", "second", zone("D"));
  Put("F.3", "F", "third", zone(""));
  Put("G", {}, "next root", zone(""));
  Put("G.1", "G", "other", zone("C"));
  Put("H", {}, "without zones", zone(""));
  Put("H.1", "H", "no zone", zone(""));
  const struct {
    const char* father;
    const char* from;
    const char* to;
    bool acceptNoZone;
    bool expected;
  } cases[] = {
      {"F", "C", "E", false, true},  {"F", "E", "C", false, true},  {"F", "E", "F", false, false},
      {"F", "B", "B", false, true},  {"F", "E", "F", true, true},   {"H", "A", "Z", false, false},
      {"H", "A", "Z", true, true},   {"G", "C", "C", false, true},  {"G", "D", "Z", false, false},
      // The walk ends at the next father that is not below the one asked.
      {"F.1", "A", "Z", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(At(c.father).IsAuxilInZoneRange(c.from, c.to, c.acceptNoZone), c.expected)
        << c.father << " " << c.from << "-" << c.to << (c.acceptNoZone ? " with" : " without") << " empty zones";
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(AuxilAccountTest);
KELM_INSTANTIATE_ENGINE_TESTS(AuxilAccountOrdersTest);

}  // namespace
}  // namespace kelm::test
