// The find dialog after a search and the attachments dialog, in English and
// in Arabic (right to left, texts from the translation source), kept as
// pictures under the build folder (tests/artefacts/) for a look by eye.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <fstream>

#include "../form_test_support.h"
#include "../ui_test_support.h"
#include "data/engine/connection.h"
#include "finder_test_tables.h"
#include "foundation/translation_source.h"
#include "support/temp_dir.h"
#include "ui/buttons.h"
#include "ui/editors/attachment_form.h"
#include "ui/editors/custom_get_string.h"
#include "ui/editors/find_by_name_form.h"
#include "ui/grid/line_grid.h"

namespace kelm {
namespace {

class FinderScreenshotTest : public test::FormsTest {};

TEST_P(FinderScreenshotTest, FindAndAttachmentsDialogsInEnglishAndArabic) {
  KELMsystem()->Tables().RegisterTableClass(test::TTstFindItems::StaticClass());
  auto items = TpCustomTable::Create<test::TTstFindItems>(KELMsystem()->Tables());
  {
    db::Transaction tx(KELMsystem()->Tables().Connection());
    const char* names[] = {"Cash box", "\u0635\u0646\u062F\u0648\u0642 Cash", "Bank cash", "Petty cash", "Cash desk"};
    for (int i = 0; i < 5; ++i) test::PutItem(*items, "A10" + std::to_string(i), names[i]);
    tx.Commit();
  }
  test::TempDir dir;
  const std::string picture = (dir.path() / "chair.png").string();
  QImage image(120, 80, QImage::Format_RGB32);
  image.fill(QColor(200, 120, 40));
  ASSERT_TRUE(image.save(QString::fromStdString(picture)));
  std::ofstream(dir.path() / "contract.pdf") << "x";

  struct Case {
    const char* suffix;
    Qt::LayoutDirection direction;
  };
  for (const Case& c : {Case{"en", Qt::LeftToRight}, Case{"ar", Qt::RightToLeft}}) {
    std::unique_ptr<test::ArabicWindows> arabic;
    if (c.direction == Qt::RightToLeft) arabic = std::make_unique<test::ArabicWindows>(*env);
    const std::string suffix = c.suffix;
    test::WhenFormDialog([&](QWidget* dialog) {
      auto* form = dialog->findChild<TFindByNameForm*>();
      QTest::keyClicks(form->FindKey, "cash");
      QTest::keyClick(form->FindKey, Qt::Key_Return);
      EXPECT_EQ(form->FindListGrid->DataRowCount(), 5);
      EXPECT_TRUE(dialog->grab().save(test::ArtefactPath(QString::fromStdString("find_by_name_" + suffix + ".png"))));
      QTest::mouseClick(form->LowerButton, Qt::LeftButton);
    });
    FindByName(*items);
    test::WhenFormDialog([&](QWidget* dialog) {
      auto* form = dialog->findChild<TFormAttachment*>();
      form->LinkLineGrid->SetCurrent(1, 0);
      QTest::mouseClick(form->LinkLineGrid->viewport(), Qt::LeftButton, {},
                        form->LinkLineGrid->CellRect(1, 0).center());
      EXPECT_TRUE(dialog->grab().save(test::ArtefactPath(QString::fromStdString("attachments_" + suffix + ".png"))));
      static_cast<QDialog*>(dialog)->reject();
    });
    TAttachStrModal result;
    TFormAttachment::LaunchAttachmentForm("Attachments", picture + "\n" + (dir.path() / "contract.pdf").string() +
                                                             "\n/gone/minutes.doc\n\n",
                                          "A100", "Cash box", result);
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }
}

INSTANTIATE_TEST_SUITE_P(SQLite, FinderScreenshotTest, ::testing::Values(db::EngineKind::SQLite),
                         test::EngineParamName);

}  // namespace
}  // namespace kelm
