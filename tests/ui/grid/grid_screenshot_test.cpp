// A window with a grid over 100,000 records, in English and mirrored for
// Arabic, and the column visibility dialog, kept as pictures under the
// build folder (tests/artefacts/) for a look by eye.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "data/core/table_test_support.h"
#include "data/engine/connection.h"
#include "ui/data_link.h"
#include "ui/grid/column_visibility_dialog.h"
#include "ui/grid/db_column.h"
#include "ui/grid/db_line_grid.h"
#include "ui/modal_helper.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using test::TTstCodes;

QString ArtefactPath(const QString& name) {
  const QString folder = QCoreApplication::applicationDirPath() + "/artefacts";
  QDir().mkpath(folder);
  return folder + "/" + name;
}

class GridScreenshotTest : public test::TableFrameworkTest {};

TEST_P(GridScreenshotTest, AGridOverAHundredThousandRecordsInEnglishAndArabic) {
  test::TestSystem system;
  auto session = NewSession({&TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  {
    // Written straight into the table: the grid is what is looked at here.
    db::Connection& conn = session->system().Connection();
    db::Transaction tx(conn);
    auto insert = conn.Prepare("INSERT INTO " + table->SQLTableName() +
                               " (\"code\", \"name\", \"amount\", \"qty\", \"enabled\", \"_rowver\")"
                               " VALUES (?, ?, ?, ?, ?, 1)");
    const char* names[] = {"Cash box", "\u0635\u0646\u062F\u0648\u0642", "Bank", "\u0645\u0635\u0631\u0641",
                           "Stock"};
    for (int i = 0; i < 100000; ++i) {
      insert->BindText(1, "A" + std::to_string(100000 + i));
      insert->BindText(2, std::string(names[i % 5]) + " " + std::to_string(i));
      insert->BindInt(3, (i % 7 - 3) * 12345678);
      insert->BindInt(4, i % 50);
      insert->BindInt(5, i % 3 == 0 ? 1 : 0);
      insert->Execute();
      insert->Reset();
    }
    tx.Commit();
  }
  table->Refresh();
  table->SeekNearest({TpKey("A150000")});

  struct Case {
    const char* file;
    Qt::LayoutDirection direction;
  };
  for (const Case& c : {Case{"line_grid_en.png", Qt::LeftToRight}, Case{"line_grid_ar.png", Qt::RightToLeft}}) {
    QWidget window;
    window.setObjectName("GridShotForm");
    window.setLayoutDirection(c.direction);
    window.resize(640, 400);
    TpDataSource source(table.get());
    auto* grid = new TDBLineGrid(&window);
    grid->setObjectName("Lines");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    TpGridOptions options = TpGridOptions::Defaults();
    grid->SetOptions(options.Add(pgoMusicLine));
    grid->SetDataSource(&source);
    grid->AddDBColumn("CODE", "CODE", "Code", 90);
    grid->AddDBColumn("NAME", "NAME", "Name", 200);
    grid->AddDBColumn("AMOUNT", "AMT", "Amount", 130)->ShowAmount().SetStyle(amtDBCR);
    grid->AddDBColumn("QTY", "QTY", "Qty", 60);
    grid->AddDBColumn("ENABLED", "ENAB", "Enabled", 60)->SetShowBooleanFormat(fBoolAsCheckBox);
    THighlightOptions marks;
    marks.Values = "box";
    marks.Enabled = true;
    grid->SetHighlightOptions(marks);
    grid->Loaded();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    grid->setFocus();
    grid->SyncToCursor();
    EXPECT_EQ(grid->RecordScrollBar()->maximum(), 99999);
    EXPECT_EQ(grid->RecordScrollBar()->value(), 50000);
    // Mirrored, the record bar stands at the left of the rows.
    const bool barLeft = grid->RecordScrollBar()->geometry().right() <= grid->viewport()->geometry().left();
    EXPECT_EQ(barLeft, c.direction == Qt::RightToLeft) << c.file;
    EXPECT_TRUE(window.grab().save(ArtefactPath(c.file)));

    if (c.direction == Qt::LeftToRight) {
      grid->DBColumn("NAME")->SetUserDefinedVisibility(true);
      grid->DBColumn("QTY")->SetUserDefinedVisibility(true);
      test::WhenModalShows([](QWidget* modal) {
        EXPECT_TRUE(modal->grab().save(ArtefactPath("column_visibility_dialog.png")));
        QTest::mouseClick(modal->findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
      });
      TFormDefineGridColumnVisible::LaunchGridSetColumnsVisibility(*grid);
    }
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(GridScreenshotTest);

}  // namespace
}  // namespace kelm
