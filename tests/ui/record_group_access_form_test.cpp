// The "Access rights on record" dialog on both engines, clicked as an
// operator would: write rights ticked exclusively and saved by OK (and not
// by Cancel), account read rights carried up to the fathers with the
// propagation question answered, a missing record refused, the modal launch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/core/access_right.h"
#include "app/core/company.h"
#include "app/core/operator_group_table.h"
#include "app/core/record_access_test_tables.h"
#include "data/comp_tree_table.h"
#include "data/core/table_test_support.h"
#include "data/global_table.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "foundation/translation_source.h"
#include "form_test_support.h"
#include "ui/grid/line_grid.h"
#include "ui/qt_text.h"
#include "ui/record_group_access_form.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

// Records that keep a write right per operator group.
class TTstFavourites : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstFavourites, TpGlobalTable)

 public:
  enum : int { CODE, NAME, GRPWRITEACCESS };
  TWriteRecordAccessRight ReadGrpWriteAccess(std::string_view group) override {
    const int n = GroupNumberOrZero(group);
    return n == 0 ? rwaFullAccess : WriteRecordAccessCharToRight(test::Padded(FldRdString(GRPWRITEACCESS), 'W')[n - 1]);
  }
  void WriteGrpWriteAccess(std::string_view group, TWriteRecordAccessRight right) override {
    const int n = GroupNumberOrZero(group);
    if (n == 0) return;
    std::string s = test::Padded(FldRdString(GRPWRITEACCESS), 'W');
    s[n - 1] = WriteRecordAccessRightToChar(right);
    FldWrString(GRPWRITEACCESS, s);
  }

 protected:
  TTstFavourites() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "TstFavs";
    props.Description = "test favourites";
    props.ObjNameSingular = "favourite";
    props.ObjNamePlural = "favourites";
    props.MainCodeSize = 8;
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == NAME) DefFldString("NAME", 30, TFieldRoles{frMainDescription});
    if (fieldNo == GRPWRITEACCESS) DefFldString("GRPWRITEACCESS", 24);
  }
};

class RecordGroupAccessFormTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    TableSystem& tables = KELMsystem()->Tables();
    tables.RegisterTableClass(TTstFavourites::StaticClass());
    tables.RegisterTableClass(test::TTstAccounts::StaticClass());
    auto groups = TpCustomTable::Create<TTblOperGroup>(tables);
    for (const char* code : {"01", "02", "03"}) {
      groups->SetOrderPrimary();
      if (groups->SeekExact({TpKey(code)})) continue;
      groups->Insert();
      groups->FldWrString(TTblOperGroup::CODE, code);
      groups->FldWrString(TTblOperGroup::NAME, std::string("group ") + code);
      groups->Post();
    }
    favourites = TpCustomTable::Create<TTstFavourites>(tables);
    test::PutTexts(*favourites, {"F1", "ledger favourite", "WRX"});
    accounts = TpCustomTable::CreateCompany<test::TTstAccounts>(tables, *KELMsystem()->CurrentCompany());
    for (const auto& [code, father] : std::vector<std::pair<std::string, std::string>>{
             {"6", ""}, {"60", "6"}, {"601", "60"}, {"6011", "601"}, {"60111", "6011"}}) {
      accounts->Insert();
      accounts->FldWrString(TpCompTreeTable::CODE, code);
      accounts->FldWrString(TpCompTreeTable::TREEFATHER, father);
      accounts->FldWrString(test::TTstAccounts::NAME, "account " + code);
      accounts->Post();
    }
  }
  void TearDown() override {
    favourites.reset();
    accounts.reset();
    test::FormsTest::TearDown();
  }
  // Clicks the middle of a cell of the dialog's grid.
  static void ClickCell(TFormRecordGroupAccess& dialog, int col, int row) {
    TLineGrid& grid = dialog.Grid();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(col, row).center());
  }
  static std::vector<std::string> Ticks(TFormRecordGroupAccess& dialog) {
    std::vector<std::string> ticks;
    for (int row = 1; row <= dialog.Grid().DataRowCount(); ++row)
      ticks.push_back(dialog.Grid().Cell(2, row) + "|" + dialog.Grid().Cell(3, row));
    return ticks;
  }
  std::string Stored(TpCustomTable& table, const std::string& code, int field) {
    auto t = TpCustomTable::CreateOfClass(table.ClassType(), KELMsystem()->Tables(), table.GetCompany());
    t->SetOrderPrimary();
    EXPECT_TRUE(t->SeekExact({TpKey(code)})) << code;
    return t->FldRdString(field);
  }

  std::unique_ptr<TTstFavourites> favourites;
  std::unique_ptr<test::TTstAccounts> accounts;
};

TEST_P(RecordGroupAccessFormTest, WriteRightsAreTickedExclusivelyOkSavesCancelDoesNot) {
  {
    TFormRecordGroupAccess dialog(*favourites, "F1", tcmWriteAccess, "      print only");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.findChild<QLabel*>("Information")->text().toStdString(),
              "Access rights on favourite F1: ledger favourite");
    EXPECT_EQ(dialog.Grid().Cell(0, 0), "group code");
    EXPECT_EQ(dialog.Grid().Cell(2, 0), "      print only");
    EXPECT_EQ(dialog.Grid().Cell(3, 0), "  no access");
    EXPECT_EQ(Ticks(dialog), (std::vector<std::string>{"|", "X|", "|X"}));
    ClickCell(dialog, 3, 2);  // no access for the group that had read only
    ClickCell(dialog, 3, 3);  // cleared
    ClickCell(dialog, 2, 1);  // read only
    EXPECT_EQ(Ticks(dialog), (std::vector<std::string>{"X|", "|X", "|"}));
    QTest::mouseClick(dialog.findChild<QPushButton*>("OkButton"), Qt::LeftButton);
  }
  EXPECT_EQ(Stored(*favourites, "F1", TTstFavourites::GRPWRITEACCESS), test::Padded("RXW", 'W'));
  {
    TFormRecordGroupAccess dialog(*favourites, "F1", tcmWriteAccess);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.Grid().Cell(2, 0), "  read only");
    ClickCell(dialog, 2, 3);
    QTest::mouseClick(dialog.findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
  }
  EXPECT_EQ(Stored(*favourites, "F1", TTstFavourites::GRPWRITEACCESS), test::Padded("RXW", 'W'));
}

TEST_P(RecordGroupAccessFormTest, AHiddenBalanceClimbsToTheFathersAndTheChildrenWaitForTheAnswer) {
  {
    TFormRecordGroupAccess dialog(*accounts, "6011", tcmReadAccess);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.Grid().Cell(2, 0), "  hide identity");
    EXPECT_EQ(dialog.Grid().Cell(3, 0), "  hide balance");
    ClickCell(dialog, 3, 3);  // group 03: balance hidden
    test::NoticeWatcher no(TMsgAnswer::No);
    QTest::mouseClick(dialog.findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    EXPECT_EQ(no.texts, std::vector<std::string>{"propagate this access right to the children of account [6011]"});
  }
  for (const char* code : {"6011", "601", "60", "6"})
    EXPECT_EQ(Stored(*accounts, code, test::TTstAccounts::GRPREADACCESS), test::Padded("FFB", 'F')) << code;
  EXPECT_EQ(Stored(*accounts, "60111", test::TTstAccounts::GRPREADACCESS), "");

  // A table that keeps no read rights shows no rows in read mode.
  TFormRecordGroupAccess other(*favourites, "F1", tcmReadAccess);
  EXPECT_EQ(other.Grid().DataRowCount(), 0);
}

TEST_P(RecordGroupAccessFormTest, AMissingRecordIsRefusedTheModalLaunchReturnsItsResult) {
  try {
    TFormRecordGroupAccess dialog(*favourites, "GONE", tcmWriteAccess);
    FAIL() << "opened";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_STREQ(e.what(), "record: code <GONE> not found");
  }
  test::WhenFormDialog([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Access rights on record");
    QTest::mouseClick(dialog->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
  });
  EXPECT_EQ(TFormRecordGroupAccess::LaunchRecordGroupAccess(*favourites, "F1", tcmWriteAccess), mrOk);
}

TEST_P(RecordGroupAccessFormTest, PicturedInEnglishAndArabic) {
  for (const bool arabic : {false, true}) {
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    TFormRecordGroupAccess dialog(*accounts, "6011", tcmReadAccess);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ClickCell(dialog, 3, 2);
    EXPECT_TRUE(dialog.grab().save(
        test::ArtefactPath(arabic ? "record_group_access_ar.png" : "record_group_access_en.png")));
    EXPECT_EQ(dialog.layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(RecordGroupAccessFormTest);

}  // namespace
}  // namespace kelm
