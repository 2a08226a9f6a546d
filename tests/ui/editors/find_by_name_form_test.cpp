// The find-by-name dialog used as an operator uses it, on both engines:
// typing words and Enter, the list, OK on a row, OK while the search runs,
// the warning at the 1,001st match; and the fixed-asset key finders.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "../form_test_support.h"
#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "finder_test_tables.h"
#include "foundation/format.h"
#include "ui/buttons.h"
#include "ui/data_link.h"
#include "ui/editors/code_finders.h"
#include "ui/editors/code_select_editor.h"
#include "ui/editors/custom_get_string.h"
#include "ui/editors/find_by_name_form.h"
#include "ui/grid/line_grid.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

using test::TTstFindItems;
using test::TTstFixedAssetItems;

class FindByNameFormTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    KELMsystem()->Tables().RegisterTableClass(TTstFindItems::StaticClass());
    KELMsystem()->Tables().RegisterTableClass(TTstFixedAssetItems::StaticClass());
    items = TpCustomTable::Create<TTstFindItems>(KELMsystem()->Tables());
  }
  void TearDown() override {
    items.reset();
    TFindByNameForm::chunkRows = 100;
    test::FormsTest::TearDown();
  }
  void Fill(int count, const std::string& prefix = "C") {
    db::Transaction tx(KELMsystem()->Tables().Connection());
    for (int i = 0; i < count; ++i)
      test::PutItem(*items, prefix + Format("%.4d", {i}), Format("SMITH %d", {i}), i % 2 ? "G1" : "G2");
    tx.Commit();
  }
  static TFindByNameForm* Form(QWidget* dialog) { return dialog->findChild<TFindByNameForm*>(); }

  std::unique_ptr<TTstFindItems> items;
};

TEST_P(FindByNameFormTest, TypedWordsListTheRecordsAndOkPositionsTheTable) {
  {
    db::Transaction tx(KELMsystem()->Tables().Connection());
    test::PutItem(*items, "A1", "JOHN SMITH");
    test::PutItem(*items, "B2", "smith o'neil");
    test::PutItem(*items, "C3", "JONES");
    tx.Commit();
  }
  items->FindKeyStorage() = "old";
  std::vector<std::string> listed;
  std::string label;
  test::WhenFormDialog([&](QWidget* dialog) {
    TFindByNameForm* form = Form(dialog);
    EXPECT_EQ(form->FindKey->text(), "old") << "the last search text comes back";
    form->FindKey->Clear();
    QTest::keyClicks(form->FindKey, "smith;o'n");
    EXPECT_EQ(form->FindKey->text(), "SMITH;O'N") << "typed in upper case";
    QTest::keyClick(form->FindKey, Qt::Key_Return);
    EXPECT_EQ(form->FindKey->text(), "SMITH, O'N");
    EXPECT_EQ(form->Model().State(), ssDoneNoSelect) << "the text the search writes back is no new key";
    for (int row = 0; row < form->FindListGrid->DataRowCount(); ++row)
      listed.push_back(form->FindListGrid->Cell(0, row) + " " + form->FindListGrid->Cell(1, row));
    label = FromQString(form->FoundLabel->text());
    // A typed key asks for a new search: the list empties until it runs.
    form->FindKey->setFocus();
    QTest::keyClick(form->FindKey, Qt::Key_End);
    QTest::keyClick(form->FindKey, Qt::Key_E);
    EXPECT_EQ(form->FindKey->text(), "SMITH, O'NE");
    EXPECT_EQ(form->Model().State(), ssNewKey);
    EXPECT_EQ(form->FindListGrid->DataRowCount(), 0);
    QTest::keyClick(form->FindKey, Qt::Key_Backspace);
    QTest::keyClick(form->FindKey, Qt::Key_Return);
    ASSERT_EQ(form->FindListGrid->DataRowCount(), 1);
    QTest::mouseClick(form->UpperButton, Qt::LeftButton);
  });
  ASSERT_TRUE(FindByName(*items));
  EXPECT_EQ(listed, (std::vector<std::string>{"B2 smith o'neil"}));
  EXPECT_EQ(label, "1 found");
  EXPECT_EQ(items->FldRdString(TTstFindItems::CODE), "B2");
  EXPECT_EQ(items->FindKeyStorage(), "SMITH, O'N");

  // Nothing found: "none found", OK stays without effect, Cancel answers false.
  test::WhenFormDialog([&](QWidget* dialog) {
    TFindByNameForm* form = Form(dialog);
    form->FindKey->Clear();
    QTest::keyClicks(form->FindKey, "nobody");
    QTest::keyClick(form->FindKey, Qt::Key_Return);
    EXPECT_EQ(form->FoundLabel->text(), "none found");
    EXPECT_FALSE(form->UpperButton->isEnabled());
    QTest::mouseClick(form->LowerButton, Qt::LeftButton);
  });
  EXPECT_FALSE(FindByName(*items));
  EXPECT_EQ(items->FldRdString(TTstFindItems::CODE), "B2") << "the table has not moved";
}

// The searched words are marked where they stand in the names: blue on the
// white list, yellow on the highlighted current cell; the rest of a name, a
// code and an Arabic name are written in the text colour.
TEST_P(FindByNameFormTest, SearchedWordsAreMarkedInTheNames) {
  {
    db::Transaction tx(KELMsystem()->Tables().Connection());
    test::PutItem(*items, "A1", "JOHN SMITH");
    test::PutItem(*items, "B2", "SMITH JONES");
    test::PutItem(*items, "C3", "\u0633\u0645\u064A\u062B SMITH");
    tx.Commit();
  }
  const auto blue = [](QRgb p) { return qBlue(p) > qRed(p) + 80 && qBlue(p) > qGreen(p) + 80; };
  const auto yellow = [](QRgb p) { return qRed(p) > qBlue(p) + 80 && qGreen(p) > qBlue(p) + 60; };
  struct Case {
    int col, row;
    bool currentOnHighlight;
    std::string before, word;  // the text before the marked word, the word
    std::function<bool(QRgb)> marked;
    bool expectMarked;
  };
  const std::vector<Case> cases = {
      {1, 0, false, "JOHN ", "SMITH", blue, true},
      {1, 1, false, "", "SMITH", blue, true},
      {1, 1, true, "", "SMITH", yellow, true},
      {0, 0, false, "", "A1", blue, false},
      {1, 2, false, "", "\u0633\u0645\u064A\u062B SMITH", blue, false},
  };
  std::vector<std::string> failures;
  test::WhenFormDialog([&](QWidget* dialog) {
    TFindByNameForm* form = Form(dialog);
    form->FindKey->Clear();
    QTest::keyClicks(form->FindKey, "smith");
    QTest::keyClick(form->FindKey, Qt::Key_Return);
    TLineGrid* grid = form->FindListGrid;
    ASSERT_EQ(grid->DataRowCount(), 3);
    const QFontMetrics metrics(grid->font());
    for (const Case& c : cases) {
      if (c.currentOnHighlight) {
        grid->SetCurrent(c.col, c.row);
        form->FindKey->setFocus();
      }
      const QImage image = grid->viewport()->grab().toImage();
      const QRect cell = grid->CellRect(c.col, c.row);
      const int from = cell.left() + 2 + metrics.horizontalAdvance(ToQString(c.before));
      const int to = std::min(from + metrics.horizontalAdvance(ToQString(c.word)), cell.right());
      int inWord = 0, beforeWord = 0;
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = from; x < to; ++x) inWord += c.marked(image.pixel(x, y)) ? 1 : 0;
        for (int x = cell.left(); x < from; ++x) beforeWord += c.marked(image.pixel(x, y)) ? 1 : 0;
      }
      if ((inWord > 0) != c.expectMarked || beforeWord > 0)
        failures.push_back(grid->Cell(c.col, c.row) + ": " + std::to_string(inWord) + " marked pixels in [" + c.word +
                           "], " + std::to_string(beforeWord) + " before it");
    }
    QTest::mouseClick(form->LowerButton, Qt::LeftButton);
  });
  EXPECT_FALSE(FindByName(*items));
  EXPECT_EQ(failures, std::vector<std::string>{});
}

TEST_P(FindByNameFormTest, OkDuringTheSearchTakesTheCurrentRow) {
  Fill(300);
  TFindByNameForm::chunkRows = 5;
  int listedWhenClosed = 0;
  test::WhenFormDialog([&](QWidget* dialog) {
    TFindByNameForm* form = Form(dialog);
    QTest::keyClicks(form->FindKey, "smith");
    // Pressed while the rows come in: the search stops and the dialog closes.
    QTimer::singleShot(0, form, [form, &listedWhenClosed] {
      EXPECT_EQ(form->Model().State(), ssSearching);
      form->FindListGrid->SetCurrent(0, 2);
      QTest::mouseClick(form->UpperButton, Qt::LeftButton);
      listedWhenClosed = form->Model().Found();
    });
    QTest::keyClick(form->FindKey, Qt::Key_Return);
  });
  ASSERT_TRUE(FindByName(*items, "CODE", "NAME"));
  EXPECT_EQ(items->FldRdString(TTstFindItems::CODE), "C0002");
  EXPECT_GT(listedWhenClosed, 0);
  EXPECT_LT(listedWhenClosed, 300);
}

TEST_P(FindByNameFormTest, TheThousandAndFirstMatchStopsWithAWarning) {
  Fill(1100);
  test::NoticeWatcher notices;
  int rows = 0;
  test::WhenFormDialog([&](QWidget* dialog) {
    TFindByNameForm* form = Form(dialog);
    QTest::keyClicks(form->FindKey, "smith");
    QTest::keyClick(form->FindKey, Qt::Key_Return);
    rows = form->FindListGrid->DataRowCount();
    EXPECT_EQ(form->FoundLabel->text(), "1001 found");
    QTest::mouseClick(form->LowerButton, Qt::LeftButton);
  });
  EXPECT_FALSE(FindByName(*items));
  EXPECT_EQ(rows, 1001);
  EXPECT_EQ(notices.texts, (std::vector<std::string>{"too many items found, search stopped"}));
}

TEST_P(FindByNameFormTest, SerialNumberAndBarcodeFinders) {
  test::TestFixedAssetItemOrders orders;
  auto assets = TpCustomTable::Create<TTstFixedAssetItems>(KELMsystem()->Tables());
  for (auto [code, serial, barcode] : {std::tuple{"F1", "SN-001", "111"}, std::tuple{"F2", "SN-002", "222"}}) {
    assets->Insert();
    assets->FldWrString(TTstFixedAssetItems::CODE, code);
    assets->FldWrString(TTstFixedAssetItems::SERIALNO, serial);
    assets->FldWrString(TTstFixedAssetItems::BARCODE, barcode);
    assets->Post();
  }
  assets->First();
  std::string shownKey;
  test::WhenFormDialog([&](QWidget* dialog) {
    auto* key = dialog->findChild<QLineEdit*>("FindKey");
    QTest::keyClicks(key, "sn-002");
    QTest::mouseClick(dialog->findChild<QPushButton*>("UpperButton"), Qt::LeftButton);
    shownKey = FromQString(key->text());
  });
  EXPECT_TRUE(TFindBySerialNumberForm::LaunchFindForm(*assets));
  EXPECT_EQ(shownKey, "SN-002");
  EXPECT_EQ(assets->FldRdString(TTstFixedAssetItems::CODE), "F2");

  test::NoticeWatcher notices;
  test::WhenFormDialog([&](QWidget* dialog) {
    // Nothing typed: a warning, and the dialog stays.
    QTest::mouseClick(dialog->findChild<QPushButton*>("UpperButton"), Qt::LeftButton);
    QTest::keyClicks(dialog->findChild<QLineEdit*>("FindKey"), "999");
    QTest::mouseClick(dialog->findChild<QPushButton*>("UpperButton"), Qt::LeftButton);
  });
  EXPECT_FALSE(TFindByBarCodeForm::LaunchFindForm(*assets));
  EXPECT_EQ(notices.texts,
            (std::vector<std::string>{"nothing to find", "no item having 999 as barcode is found"}));
  EXPECT_EQ(assets->FldRdString(TTstFixedAssetItems::CODE), "F2") << "the table has not moved";

  test::WhenFormDialog([&](QWidget* dialog) {
    QTest::keyClicks(dialog->findChild<QLineEdit*>("FindKey"), "111");
    QTest::mouseClick(dialog->findChild<QPushButton*>("UpperButton"), Qt::LeftButton);
  });
  EXPECT_TRUE(TFindByBarCodeForm::LaunchFindForm(*assets));
  EXPECT_EQ(assets->FldRdString(TTstFixedAssetItems::CODE), "F1");
}

TEST_P(FindByNameFormTest, TheCodeSelectorsFindTakesTheChosenRecord) {
  Fill(3);
  CodeFinders noOtherFinders;  // no advanced finder, no browsing form
  InstallCodeFinders(&noOtherFinders);
  TpDataSource source(items.get());
  QWidget window;
  auto* selector = new TGetCodeSelect(&window);
  selector->SetLookupSource(&source);
  selector->Loaded();
  window.show();
  test::WhenFormDialog([](QWidget* dialog) {
    TFindByNameForm* form = Form(dialog);
    form->FindKey->Clear();
    QTest::keyClicks(form->FindKey, "smith 2");
    QTest::keyClick(form->FindKey, Qt::Key_Return);
    ASSERT_EQ(form->FindListGrid->DataRowCount(), 1);
    QTest::mouseClick(form->UpperButton, Qt::LeftButton);
  });
  selector->FindItemClick();
  EXPECT_EQ(selector->text(), "C0002");
  InstallCodeFinders(nullptr);
}

KELM_INSTANTIATE_ENGINE_TESTS(FindByNameFormTest);

}  // namespace
}  // namespace kelm
