// Switching the interface language while the program runs: the menus speak
// the new language at once, and Arabic mirrors the main window exactly once.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <QLabel>

#include "app/gui/launch_registry.h"
#include "app/gui/main_menu_binding.h"
#include "app/gui/program_windows.h"
#include "foundation/multi_language.h"
#include "foundation/translation_source.h"
#include "foundation/user_settings.h"
#include "support/system_fixture.h"
#include "ui/form_child.h"
#include "ui/main_window_host.h"
#include "ui/out_bar.h"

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
  // Every text of the repository's translation source.
  void AddTranslationSource() {
    for (const TranslationRecord& r : ReadTranslationSource(KELM_TRANSLATIONS_DIR))
      store_.Append({0, r.english, r.FrenchText(), r.ArabicText(), "", 0, ""});
  }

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

// The side bar speaks the language switched to and is mirrored in Arabic;
// each language is kept as a picture under the build folder
// (tests/artefacts/) for a look by eye.
class SideBarSwitchTest : public SystemTest {};

TEST_P(SideBarSwitchTest, TheSideBarSpeaksTheNewLanguage) {
  if (GetParam() != db::EngineKind::SQLite) GTEST_SKIP() << "one set of pictures is enough";
  ASSERT_NE(CreateStandardSystem(), nullptr);
  LogIn("CLERK", false);
  LanguageFixture languages;
  languages.AddTranslationSource();
  // Windows standing in for those of the first panel, not all built yet.
  std::vector<std::unique_ptr<ScopedLaunchTarget>> windows;
  for (const char* target : {"TVoucherEditor.VoucherNew", "TVchBrowseForm.LaunchVchBrowseForm", "TReceiptForm.ReceiptNew",
                             "TPaymentNoteForm.PaymentNoteNew", "TSelectorChart", "TSelectorAuxiliary"})
    windows.push_back(std::make_unique<ScopedLaunchTarget>(target, [](const LaunchRequest&) {}));
  QMainWindow window;
  auto menu = BuildMainMenu(window);
  menu->ApplyOptionsAndAccessRights();
  menu->CheckDisabledConditions();
  window.resize(640, 480);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* bar = static_cast<TpOutBar*>(menu->SideBar());
  struct Step {
    TInterfaceLanguage language;
    const char* accounting;
    const char* newVoucher;
    const char* picture;
  };
  const Step steps[] = {
      {InterfaceLanguageEnglish, "Accounting", "New Voucher", "side_bar_menu_en.png"},
      {InterfaceLanguageFrench, "Comptabilité", "Nouvelle pièce", "side_bar_menu_fr.png"},
      {InterfaceLanguageArabic, "المحاسبة", "قيد جديد", "side_bar_menu_ar.png"},
  };
  const QString folder = QCoreApplication::applicationDirPath() + "/artefacts";
  QDir().mkpath(folder);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.picture);
    SwitchInterfaceLanguage(window, step.language);
    const bool arabic = step.language == InterfaceLanguageArabic;
    const int top = window.menuBar()->height();
    bar->setGeometry(arabic ? window.width() - 121 : 0, top, 121, window.height() - top);
    bar->show();
    bar->raise();
    QTest::qWait(10);
    ASSERT_NE(bar->Model().OpenPanel(), nullptr);
    EXPECT_EQ(bar->Model().OpenPanel()->text, step.accounting);
    EXPECT_EQ(bar->Model().OpenPanel()->buttons[0].text, step.newVoucher);
    EXPECT_FALSE(bar->ButtonRect(0).isEmpty());
    EXPECT_EQ(bar->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
    EXPECT_TRUE(window.grab().save(folder + "/" + step.picture));
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(SideBarSwitchTest);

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
