// Company settings through the company registry table: every key's default
// and round trip, the values of several fields, the opening and seal dates
// and the fiscal year of a date.
#include "app/core/company_settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/core/company_settings_fixture.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/utf8.h"

namespace kelm::test {
namespace {

TEST_P(CompanySettingsTest, EveryKeyGivesItsDefaultAndKeepsWhatIsWritten) {
  struct Case {
    const char* id;
    const char* defaultValue;
    const char* written;
  };
  const Case cases[] = {
      {"MAJOR-OPERATION-INFO", "N;NONE", "A;OP9"},
      {"STOCKGROUPNAMES", "", "COLOR;SIZE"},
      {"FREE TEXT GROUP", "F;F;F;F;F", "T;F"},
      {"AUTOCOPY-INFO-GENERIC-XACTS", "F;\";F;F;F;F", "T;ACME"},
      {"STOCK-LOADFROMFILE-SETTING", "1;2;3;4;F;F;5;6", "9;8;7;6;T;T;5;4"},
      {"USERDEFQTY", "", "+Y;mine"},
      {"OPENINGDATE", "", "2023-12-31"},
      {"SEALDATECOMP", "1925-01-01", "2024-06-30"},
      {"FISCALYEAR-MONTH-START", "1", "4"},
      {"SUBJECT TO VAT", "T", "False"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(settings_->ReadSetting(c.id), c.defaultValue);
    settings_->WriteSetting(c.id, c.written);
    EXPECT_EQ(settings_->ReadSetting(c.id), c.written);
  }
}

TEST(CompanySettingKeyTable, IdentifiersAreUniqueUpperCaseAndFitTheirRows) {
  std::set<std::string_view> seen;
  for (const TCompanySettingKey& key : CompanySettingKeys()) {
    SCOPED_TRACE(key.Identifier);
    EXPECT_TRUE(seen.insert(key.Identifier).second);
    for (char c : key.Identifier) EXPECT_FALSE(c >= 'a' && c <= 'z');
    EXPECT_LE(key.Identifier.size(), 157u);  // a long text's pieces append three digits
    EXPECT_LE(utf8::Length(key.Description), 250u);
    EXPECT_FALSE(key.Description.empty());
  }
}

TEST(CompanySettingCodes, EnumeratorsFollowTheirCodeStrings) {
  struct Case {
    std::string_view codes;
    const char* stored;
    int position;
  };
  const Case cases[] = {
      {kDoWhenMissingCodes, "R", miReplace},         {kDoWhenMissingCodes, "Z", miKeepAsIs},
      {kDoWhenMissingCodes, "", miKeepAsIs},         {kPrtPurchaseTotalCVCodes, "U", pptBaseCurr},
      {kPrtPreDefinedColumnsCodes, "K", ppcTotWeight}, {kPrtPreDefinedColumnsCodes, "J", ppcgroup5},
      {kPrtPreDefinedColumnsCodes, "F", ppcgroup1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnumPositionOfCode(c.codes, c.stored), c.position) << c.stored;
    if (*c.stored != 0 && c.position != 0) {
      EXPECT_EQ(CodeOfEnumPosition(c.codes, c.position), c.stored);
    }
  }
  EXPECT_THROW(CodeOfEnumPosition(kDoWhenMissingCodes, 3), TpExceptionProgram);
}

TEST_P(CompanySettingsTest, TooLongTextIsIgnored) {
  settings_->WriteSetting("STOCKGROUPNAMES", "COLOR");
  settings_->WriteSetting("STOCKGROUPNAMES", std::string(251, 'x'));
  EXPECT_EQ(settings_->ReadSetting("STOCKGROUPNAMES"), "COLOR");
  settings_->WriteSetting("STOCKGROUPNAMES", std::string(250, 'x'));
  EXPECT_EQ(settings_->ReadSetting("STOCKGROUPNAMES"), std::string(250, 'x'));
  EXPECT_THROW(settings_->ReadSetting("NO SUCH SETTING"), TpExceptionProgram);
}

TEST_P(CompanySettingsTest, MajorOperationMarksTheOperatorLoggedIn) {
  EXPECT_EQ(settings_->GetMajorOperationInfo().MajorOperation, moNone);
  EXPECT_EQ(settings_->GetMajorOperationInfo().OperCode, "NONE");
  settings_->SetMajorOperationInfo(moRenumbering);
  EXPECT_EQ(settings_->ReadSetting("MAJOR-OPERATION-INFO"), "R;OP1");
  EXPECT_EQ(settings_->GetMajorOperationInfo().MajorOperation, moRenumbering);
  EXPECT_EQ(MajorOperationName(moRenumbering), "renumbering");
  Store("MAJOR-OPERATION-INFO", "Z");
  EXPECT_EQ(settings_->GetMajorOperationInfo().MajorOperation, moNone);
  EXPECT_EQ(settings_->GetMajorOperationInfo().OperCode, "");
}

TEST_P(CompanySettingsTest, StructuredValuesReadFieldByField) {
  Store("AUTOCOPY-INFO-GENERIC-XACTS", "T;ACME;T;F");
  const TAutoCopyInfo copy = settings_->GetAutoCopyInfo();
  EXPECT_TRUE(copy.HasAutoCopy);
  EXPECT_EQ(copy.TargetCompany, "ACME");
  EXPECT_TRUE(copy.SalesPriceAsPerTrgt);
  EXPECT_FALSE(copy.PchPriceAsperTrgt);
  EXPECT_FALSE(copy.SalesmanCommAsPerTrgt);
  EXPECT_FALSE(copy.CopySalesmanToTrgt);

  Store("STOCK-LOADFROMFILE-SETTING", "2;0;0;3;T;T;4");
  EXPECT_EQ(settings_->GetStockLoadFromFileSettings(), TStockLoadFromFileSettings{});
  Store("STOCK-LOADFROMFILE-SETTING", "2;0;0;x;T;T;4;5");
  EXPECT_EQ(settings_->GetStockLoadFromFileSettings(), TStockLoadFromFileSettings{});
  const TStockLoadFromFileSettings mine{7, 0, 9, 3, true, false, 4, 5};
  settings_->StoreStockLoadFromFileSettings(mine);
  EXPECT_EQ(settings_->ReadSetting("STOCK-LOADFROMFILE-SETTING"), "7;0;9;3;T;F;4;5");
  EXPECT_EQ(settings_->GetStockLoadFromFileSettings(), mine);

  settings_->StoreUserDefStkQuantityInRegistry("+Y-D", "net");
  const TUserDefQtyRec qty = settings_->GetUserDefQuantities();
  EXPECT_EQ(qty.Formula, "+Y-D");
  EXPECT_EQ(qty.Description, "net");
  EXPECT_EQ(qty.FormulaDescriptive, " + physical on hand - delivered not invoiced");

  settings_->StoreNickNameGroupsInRegistry("COLOR;;SIZE");
  settings_->StoreFreeTextGroupsInRegistry("T");
  const TGroupRecord groups = settings_->GetStockGroups();
  EXPECT_EQ(groups.AllGroups.NickName, "COLOR;;SIZE");
  EXPECT_EQ(groups.Group1.NickName, "COLOR");
  EXPECT_EQ(groups.Group1.FreeText, "T");
  EXPECT_EQ(groups.Group2.NickName, "SIZE");
  EXPECT_EQ(groups.Group2.FreeText, "");
  EXPECT_EQ(groups.Group3.NickName, "");
  EXPECT_EQ(settings_->GetGroupNumber("SIZE"), 2);
  EXPECT_EQ(settings_->GetGroupNumber("size"), -1);
}

TEST_P(CompanySettingsTest, NewCompanyOpeningDateRaisesTheSeal) {
  EXPECT_FALSE(settings_->GetOpeningDate().IsDefined);
  EXPECT_EQ(settings_->GetOpeningDate().UsableFrom, SystemMinDate());
  settings_->SetOpeningDate(D(2023, 12, 31));
  EXPECT_TRUE(settings_->GetOpeningDate().IsDefined);
  EXPECT_EQ(settings_->GetOpeningDate().LockedUntil, D(2023, 12, 31));
  EXPECT_EQ(settings_->GetSealDate().LockedUntil, D(2023, 12, 31));
  // A new program instance reads what was stored.
  TpCompanySettings again(*company_);
  EXPECT_EQ(again.GetOpeningDate().UsableFrom, D(2024, 1, 1));
  EXPECT_EQ(again.GetSealDate().LockedUntil, D(2023, 12, 31));
}

TEST_P(CompanySettingsTest, OpeningDateDerivedFromTheJournalIsStoredOnce) {
  int calls = 0;
  settings_->SetOpeningFromJournal([&](const CompanyContext&) {
    ++calls;
    return D(2022, 3, 1);
  });
  EXPECT_EQ(settings_->GetOpeningDate().LockedUntil, D(2022, 3, 1));
  EXPECT_EQ(settings_->ReadSetting("OPENINGDATE"), "2022-03-01");
  TpCompanySettings again(*company_);
  again.SetOpeningFromJournal([&](const CompanyContext&) {
    ++calls;
    return D(2000, 1, 1);
  });
  EXPECT_EQ(again.GetOpeningDate().LockedUntil, D(2022, 3, 1));
  EXPECT_EQ(calls, 1);
}

TEST_P(CompanySettingsTest, OlderSealKeyKeepsTheFirstUsableDay) {
  Store("SEALDATE", "2024-01-01");
  const TpOpenSealDate seal = settings_->GetSealDate();
  EXPECT_EQ(seal.LockedUntil, D(2023, 12, 31));
  EXPECT_EQ(seal.UsableFrom, D(2024, 1, 1));
}

TEST_P(CompanySettingsTest, DatePastOpeningSealNamesTheLaterLock) {
  settings_->SetOpeningDate(D(2022, 12, 31));
  settings_->SetSealDate(D(2023, 6, 30));
  struct Case {
    TpDate date;
    bool past;
    TpDate reference;
    const char* name;
  };
  const Case cases[] = {
      {D(2023, 3, 15), false, D(2023, 6, 30), "seal"},
      {D(2022, 12, 31), false, D(2023, 6, 30), "seal"},
      {D(2023, 6, 30), false, D(2023, 6, 30), "seal"},
      {D(2023, 7, 1), true, 0, ""},
  };
  for (const Case& c : cases) {
    TpDate reference = 0;
    std::string name;
    EXPECT_EQ(settings_->DatePastOpeningSeal(c.date, reference, name), c.past);
    EXPECT_EQ(reference, c.reference);
    EXPECT_EQ(name, c.name);
  }
}

TEST_P(CompanySettingsTest, FiscalYearOfDateFollowsTheStartMonth) {
  struct Case {
    int startMonth;
    TpDate date;
    const char* year;
  };
  const Case cases[] = {
      {4, D(2024, 2, 15), "2023"}, {1, D(2024, 2, 15), "2024"}, {4, D(2024, 4, 1), "2024"},
      {4, D(2024, 3, 31), "2023"}, {12, D(2024, 11, 30), "2023"}, {12, D(2024, 12, 1), "2024"},
      {2, D(1925, 1, 1), "1924"},
  };
  for (const Case& c : cases) {
    settings_->StoreFiscalYearMonthStart(c.startMonth);
    EXPECT_EQ(settings_->GetFiscalYearMonthStart(), c.startMonth);
    EXPECT_EQ(settings_->FiscalYearOfDate(c.date), c.year) << c.startMonth;
  }
}

TEST_P(CompanySettingsTest, SubjectToVatIsFalseWithoutVatInTheRegion) {
  EXPECT_TRUE(settings_->GetSubjectToVAT(true));
  settings_->StoreSubjectToVAT(true);
  EXPECT_FALSE(settings_->GetSubjectToVAT(false));
  EXPECT_EQ(settings_->ReadSetting("SUBJECT TO VAT"), "False");
  settings_->StoreSubjectToVAT(true);
  EXPECT_TRUE(settings_->GetSubjectToVAT(true));
}

KELM_INSTANTIATE_ENGINE_TESTS(CompanySettingsTest);

}  // namespace
}  // namespace kelm::test
