// The main window after login in English and in Arabic, kept as pictures
// under the build folder (tests/artefacts/) for a look by eye; an Arabic
// interface at start-up mirrors the window once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QToolBar>

#include "app/core/installation_settings.h"
#include "app/core/kelm_system.h"
#include "app/core/settings_file.h"
#include "app/gui/launch_registry.h"
#include "app/gui/main_menu_binding.h"
#include "main_form_fixture.h"
#include "ui/out_bar.h"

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
  // The side bar brought out as the operator does, near the corner where the
  // window's text starts, its first panel open.
  void SideBarPicture(bool arabic, const QString& name) {
    // Windows standing in for those of the first panel, not all built yet,
    // so that the panel shows buttons.
    std::vector<std::unique_ptr<ScopedLaunchTarget>> windows;
    for (const char* target : {"TVoucherEditor.VoucherNew", "TVchBrowseForm.LaunchVchBrowseForm", "TReceiptForm.ReceiptNew",
                               "TPaymentNoteForm.PaymentNoteNew", "TSelectorChart", "TSelectorAuxiliary"})
      windows.push_back(std::make_unique<ScopedLaunchTarget>(target, [](const LaunchRequest&) {}));
    ASSERT_TRUE(StartMainForm());
    QWidget* client = form->MdiArea()->viewport();
    QTest::mouseMove(client, QPoint(arabic ? client->width() - 5 : 5, 8));
    auto* bar = static_cast<TpOutBar*>(form->Menu()->SideBar());
    ASSERT_TRUE(WaitFor([&] { return bar->isVisible(); }, 2000));
    ASSERT_NE(bar->Model().OpenPanel(), nullptr);
    EXPECT_FALSE(bar->ButtonRect(5).isEmpty()) << "the open panel shows the six buttons whose windows exist";
    EXPECT_TRUE(bar->ButtonRect(6).isEmpty());
    Picture(name);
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

TEST_P(MainFormScreenshotTest, TheSideBarInEnglish) { SideBarPicture(false, "side_bar_en.png"); }

TEST_P(MainFormScreenshotTest, TheSideBarInArabic) {
  env->settings->WriteInteger(ProgramKeyPath("TESTUSER", "", "", "", 0), "LanguageInterface", InterfaceLanguageArabic);
  SideBarPicture(true, "side_bar_ar.png");
}

KELM_INSTANTIATE_ENGINE_TESTS(MainFormScreenshotTest);

}  // namespace
}  // namespace kelm::test
