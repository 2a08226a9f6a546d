// Switching the interface language while the program runs: the menus speak
// the new language at once, and Arabic mirrors the main window exactly once.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <QLabel>

#include "app/gui/main_menu_binding.h"
#include "app/gui/program_windows.h"
#include "foundation/multi_language.h"
#include "foundation/user_settings.h"
#include "support/system_fixture.h"
#include "ui/form_child.h"
#include "ui/main_window_host.h"

namespace kelm::test {
namespace {

// A multi-language object over a small language table, in force for the test.
class LanguageFixture : public MultiLanguageEnvironment {
 public:
  LanguageFixture() : store_(false, 2612), language_(*this), previous_(MultiLanguage()) {
    store_.Append({0, "&Tools", "&Outils", "أ&دوات", "", 0, ""});
    store_.Append({0, "E&xit", "&Quitter", "&خروج", "", 0, ""});
    InstallMultiLanguage(&language_);
  }
  ~LanguageFixture() override {
    language_.SetInterfaceLanguage(InterfaceLanguageEnglish);
    InstallMultiLanguage(previous_);
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }
  UserSettings& Settings() override { return settings_; }
  TranslationStore* LanguageTable() override { return &store_; }

 private:
  InMemoryUserSettings settings_;
  InMemoryTranslationStore store_;
  TpMultiLanguage language_;
  TpMultiLanguage* previous_;
};

struct SwitchStep {
  TInterfaceLanguage language;
  bool rightToLeft;
  const char* tools;
  const char* exit;
};

TEST(LanguageSwitch, ArabicMirrorsTheMainWindowOnceAndEveryLanguageTranslatesTheMenu) {
  LanguageFixture languages;
  QMainWindow window;
  auto menu = BuildMainMenu(window);
  menu->ApplyOptionsAndAccessRights();
  auto* central = new QWidget;
  auto* row = new QHBoxLayout(central);
  auto* left = new QWidget;  // anchored on the reading side
  left->setFixedSize(120, 40);
  row->addWidget(left);
  row->addStretch();
  window.setCentralWidget(central);
  window.resize(640, 480);
  window.show();
  QTest::qWait(10);
  const QRect original = left->geometry();
  ASSERT_LT(original.left(), 40);
  const QRect mirrored(central->width() - original.left() - original.width(), original.top(), original.width(),
                       original.height());

  const SwitchStep steps[] = {
      {InterfaceLanguageEnglish, false, "&Tools", "E&xit"},  // already English: nothing happens
      {InterfaceLanguageArabic, true, "أ&دوات", "&خروج"},
      {InterfaceLanguageArabic, true, "أ&دوات", "&خروج"},  // already Arabic: nothing moves again
      {InterfaceLanguageFrench, false, "&Outils", "&Quitter"},
      {InterfaceLanguageEnglish, false, "&Tools", "E&xit"},
      {InterfaceLanguageArabic, true, "أ&دوات", "&خروج"},
      {InterfaceLanguageEnglish, false, "&Tools", "E&xit"},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const SwitchStep& step = steps[i];
    SCOPED_TRACE(i);
    SwitchInterfaceLanguage(window, step.language);
    QTest::qWait(10);
    EXPECT_EQ(MultiLanguage()->InterfaceLanguage(), step.language);
    EXPECT_EQ(window.layoutDirection(), step.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    EXPECT_EQ(window.menuBar()->layoutDirection(), window.layoutDirection());
    EXPECT_EQ(left->geometry(), step.rightToLeft ? mirrored : original);
    EXPECT_EQ(window.findChild<QAction*>("MainTools")->text().toStdString(), step.tools);
    EXPECT_EQ(window.findChild<QAction*>("MainExit")->text().toStdString(), step.exit);
  }
  // The budget menu's Arabic caption is never translated.
  EXPECT_EQ(window.findChild<QAction*>("MenuBtnBdgtAcct")->text().toStdString(), "الموازنة");
}

// A form whose label is placed by hand, at the reading side.
class HandPlacedForm : public TpFormChild {
 public:
  HandPlacedForm() {
    setObjectName("HandPlacedForm");
    resize(300, 120);
    label = new QLabel("placed", this);
    label->setGeometry(10, 10, 80, 20);
  }
  QLabel* label;
};

class OpenFormsSwitchTest : public SystemTest {};

TEST_P(OpenFormsSwitchTest, OpenFormsPlacedByHandAreMirroredOnceAndRestored) {
  ASSERT_NE(CreateStandardSystem(), nullptr);
  LogIn("CLERK", false);
  LanguageFixture languages;
  TpMainWindowHost window;
  auto menu = BuildMainMenu(window);
  window.resize(800, 600);
  window.show();
  auto* form = TpFormChild::LaunchForm<HandPlacedForm>();
  ASSERT_NE(form, nullptr);
  const int width = form->width();
  const std::pair<TInterfaceLanguage, int> steps[] = {
      {InterfaceLanguageArabic, width - 90},
      {InterfaceLanguageArabic, width - 90},  // once only
      {InterfaceLanguageFrench, 10},
      {InterfaceLanguageEnglish, 10},
  };
  for (const auto& [language, x] : steps) {
    SwitchInterfaceLanguage(window, language);
    EXPECT_EQ(form->label->x(), x) << language;
    EXPECT_EQ(form->width(), width);
  }
  EXPECT_FALSE(KELMsystem()->LanguageHotSwitch.HotSwitchActive);
  form->Frame()->close();
}

KELM_INSTANTIATE_ENGINE_TESTS(OpenFormsSwitchTest);

}  // namespace
}  // namespace kelm::test
