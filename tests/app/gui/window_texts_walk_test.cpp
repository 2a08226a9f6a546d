// The built windows opened in French and in Arabic as a user would, over the
// language table the build ships: every text they look up must have its
// French and its Arabic in the translation source (the failure names the
// text and where it was met). Pictures of the main window with a menu open,
// the login, first-start and about windows are kept under the build folder
// (tests/artefacts/) for a look by eye.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QMdiArea>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>

#include "app/core/installation_settings.h"
#include "app/core/kelm_system.h"
#include "app/core/settings_file.h"
#include "app/gui/about_box.h"
#include "app/gui/main_form_dialogs.h"
#include "app/gui/program_windows.h"
#include "main_form_fixture.h"
#include "recording_translation_store.h"
#include "support/translation_source_check.h"
#include "ui/editors/calculator_form.h"
#include "ui/qt_text.h"
#include "window_script.h"

namespace kelm::test {
namespace {

// Opens a menu where a user would see it, and its submenus in turn (each
// item's state and caption are settled as its menu opens).
void OpenMenu(QMenu* menu, QPoint at) {
  menu->popup(at);
  QApplication::processEvents();
  for (QAction* action : menu->actions())
    if (QMenu* sub = action->menu()) {
      OpenMenu(sub, menu->geometry().topRight());
    }
  menu->hide();
}

// The window with an open menu drawn where it shows on the screen.
QPixmap WindowWithMenu(QWidget& window, QMenu& menu) {
  QPixmap picture = window.grab();
  QPainter painter(&picture);
  painter.drawPixmap(window.mapFromGlobal(menu.geometry().topLeft()), menu.grab());
  return picture;
}

class WindowTextsWalkTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    if (IsSkipped()) return;
    if (GetParam() != db::EngineKind::SQLite) GTEST_SKIP() << "the texts do not depend on the engine";
    // An installation that carries French and Arabic.
    env->installation.record.OptionsGlobal = (1u << HasGlblLanguageFrench) | (1u << HasGlblLanguageArabic);
    WriteStandardInstallation();
    env->languageTableInFront = [this](TranslationStore* shipped) {
      texts.Over(shipped);
      return &texts;
    };
  }
  QString Artefact(const QString& name) const {
    const QString folder = QCoreApplication::applicationDirPath() + "/artefacts";
    QDir().mkpath(folder);
    return folder + "/" + name + "_" + suffix + ".png";
  }
  // Opens every built window in the language; the texts looked up are noted.
  void Walk(TInterfaceLanguage language);
  // Fails naming each text met that the source does not translate.
  void ExpectEveryTextTranslated();

  RecordingTranslationStore texts;
  QString suffix;
};

void WindowTextsWalkTest::Walk(TInterfaceLanguage language) {
  suffix = language == InterfaceLanguageFrench ? "fr" : "ar";
  env->settings->WriteInteger(ProgramKeyPath("TESTUSER", "", "", "", 0), "LanguageInterface", language);
  const std::filesystem::path table =
      std::filesystem::path(FromQString(QCoreApplication::applicationDirPath())) / "Language.dbf";
  ASSERT_TRUE(std::filesystem::exists(table)) << "the build puts the shipped table beside the window tests";

  texts.step = "main window after login (tool bar, language bar, side bar, welcome panel)";
  ASSERT_TRUE(StartMainForm());
  ASSERT_EQ(KELMsystem()->MultiLang().InterfaceLanguage(), language);
  for (const std::string& warning : env->dialogs.warnings) ADD_FAILURE() << warning;
  // Each top menu with its submenus; the first one open for the picture.
  bool pictured = false;
  for (QAction* top : form->menuBar()->actions()) {
    QMenu* menu = top->menu();
    if (!menu || !top->isVisible()) continue;
    texts.step = "main menu " + FromQString(top->objectName()) + " (" + FromQString(top->text()) + ")";
    const QPoint at = form->menuBar()->mapToGlobal(form->menuBar()->actionGeometry(top).bottomLeft());
    if (!pictured) {
      menu->popup(at);
      QApplication::processEvents();
      EXPECT_TRUE(WindowWithMenu(*form, *menu).save(Artefact("main_window_menu")));
      menu->hide();
      pictured = true;
    }
    OpenMenu(menu, at);
  }

  // Every page of the about box, as an administrator sees it.
  {
    auto box = CreateAboutBox(form.get());
    box->show();
    auto* pages = box->findChild<QTabWidget*>("PageControl");
    ASSERT_NE(pages, nullptr);
    for (int i = 0; i < pages->count(); ++i) {
      texts.step = "about box, page " + FromQString(pages->widget(i)->objectName());
      pages->setCurrentIndex(i);
      QApplication::processEvents();
      if (i == 0) {
        EXPECT_TRUE(box->grab().save(Artefact("about_box")));
      }
    }
  }

  texts.step = "backup plan window";
  OnModal("BackupPlanDialog", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_FALSE(ChooseBackupPlanDialog(KELMsystem()->SystemOptions(), form.get()));

  texts.step = "first-start window";
  OnModal("FirstStartForm", [this](QWidget* w) {
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(Artefact("first_start_window")));
    Click(w, "CancelButton");
  });
  EXPECT_FALSE(AskFirstStart(form.get()));

  texts.step = "desk calculator";
  {
    QTest::mouseClick(form->findChild<QToolButton*>("CalculatorToolButton"), Qt::LeftButton);
    auto* calculator = form->MdiArea()->findChild<TCalculatorForm*>();
    ASSERT_NE(calculator, nullptr);
    QTest::keyClicks(calculator, "12+3=");
    QApplication::processEvents();
    EXPECT_TRUE(calculator->Frame()->grab().save(Artefact("calculator")));
    calculator->Frame()->close();
  }

  texts.step = "login window";
  OnModal("OperatorLoginForm", [this](QWidget* w) {
    QApplication::processEvents();
    EXPECT_TRUE(w->window()->grab().save(Artefact("login_window")));
    Click(w, "CancelButton");
  });
  EXPECT_FALSE(LoginWithWindow(*KELMsystem(), form.get()));

}

void WindowTextsWalkTest::ExpectEveryTextTranslated() {
  ASSERT_FALSE(texts.met.empty()) << "the windows looked nothing up in the language table";
  const std::map<std::string, TranslationRecord> source = SourceByKey();
  for (const auto& [text, steps] : texts.met) {
    const std::string missing = MissingTranslation(source, text);
    if (missing.empty()) continue;
    std::string where;
    for (const std::string& step : steps) where += (where.empty() ? "" : "; ") + step;
    ADD_FAILURE() << "\"" << text << "\" " << missing << " (met in: " << where << ")";
  }
}

TEST_P(WindowTextsWalkTest, InFrench) {
  Walk(InterfaceLanguageFrench);
  if (HasFatalFailure()) return;
  ExpectEveryTextTranslated();
}

TEST_P(WindowTextsWalkTest, InArabic) {
  Walk(InterfaceLanguageArabic);
  if (HasFatalFailure()) return;
  ExpectEveryTextTranslated();
}

KELM_INSTANTIATE_ENGINE_TESTS(WindowTextsWalkTest);

}  // namespace
}  // namespace kelm::test
