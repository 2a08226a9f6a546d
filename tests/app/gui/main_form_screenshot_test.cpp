// The main window after login in English and in Arabic, kept as pictures
// under the build folder (tests/artefacts/) for a look by eye; an Arabic
// interface at start-up mirrors the window once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QToolBar>

#include "app/core/installation_settings.h"
#include "app/core/kelm_system.h"
#include "app/core/settings_file.h"
#include "main_form_fixture.h"

namespace kelm::test {
namespace {

QString ArtefactPath(const QString& name) {
  const QString folder = QCoreApplication::applicationDirPath() + "/artefacts";
  QDir().mkpath(folder);
  return folder + "/" + name;
}

class MainFormScreenshotTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    if (IsSkipped()) return;
    if (GetParam() != db::EngineKind::SQLite) GTEST_SKIP() << "one picture is enough";
    // An installation that carries French and Arabic.
    env->installation.record.OptionsGlobal = (1u << HasGlblLanguageFrench) | (1u << HasGlblLanguageArabic);
    WriteStandardInstallation();
  }
  // The window as it opens after login, at its default place on the screen.
  void Picture(const QString& name) {
    QApplication::processEvents();
    EXPECT_TRUE(form->grab().save(ArtefactPath(name)));
  }
};

TEST_P(MainFormScreenshotTest, InEnglish) {
  ASSERT_TRUE(StartMainForm());
  EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
  EXPECT_TRUE(form->LanguageBar()->isVisible());
  Picture("main_window_en.png");
}

TEST_P(MainFormScreenshotTest, InArabicTheWindowIsMirroredOnce) {
  env->settings->WriteInteger(ProgramKeyPath("TESTUSER", "", "", "", 0), "LanguageInterface", InterfaceLanguageArabic);
  ASSERT_TRUE(StartMainForm());
  ASSERT_TRUE(KELMsystem()->MultiLang().IsInArabicMode());
  EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(form->layoutDirection(), Qt::RightToLeft);
  // The tool bar starts from the right edge: the button bar is its rightmost part.
  QWidget* buttons = form->findChild<QWidget*>("ButtonBar");
  QWidget* toolBar = form->MainToolBar();
  EXPECT_GT(buttons->mapTo(toolBar, QPoint(0, 0)).x(), toolBar->width() / 2);
  Picture("main_window_ar.png");
}

KELM_INSTANTIATE_ENGINE_TESTS(MainFormScreenshotTest);

}  // namespace
}  // namespace kelm::test
