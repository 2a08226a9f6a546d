// The About box and the welcome panel over a running system.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/core/operator_table.h"
#include "app/core/program_version.h"
#include "app/gui/about_box.h"
#include "app/gui/main_menu_binding.h"
#include "app/gui/welcome_panel.h"
#include "foundation/debug_mode.h"
#include "foundation/multi_language.h"
#include "foundation/os_info.h"
#include "foundation/user_settings.h"
#include "foundation/system_clock.h"
#include "support/system_fixture.h"
#include "window_script.h"

namespace kelm::test {
namespace {

QString LabelText(QWidget& parent, const char* name) {
  auto* label = parent.findChild<QLabel*>(name);
  return label ? label->text() : QString("<missing %1>").arg(name);
}

class AboutWelcomeTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_NE(CreateStandardSystem(), nullptr);
  }
};

TEST_P(AboutWelcomeTest, AboutBoxShowsTheVersionToAllAndTheRestToAdministrators) {
  LogIn("CLERK", false);
  auto box = CreateAboutBox(nullptr);
  EXPECT_EQ(box->windowTitle(), "About KELM");
  ASSERT_FALSE(KELMprogramVersion().AsFullString.empty());
  EXPECT_EQ(LabelText(*box, "LblVersion").toStdString(), KELMprogramVersion().AsFullString);
  EXPECT_EQ(LabelText(*box, "LblUserCode"), "TESTUSER");
  EXPECT_EQ(LabelText(*box, "LblUserName"), "Test Installation");
  EXPECT_EQ(box->findChild<QTabWidget*>("PageControl")->count(), 1) << "only \"about\" for an operator";

  LogIn("BOSS", true);
  box = CreateAboutBox(nullptr);
  auto* pages = box->findChild<QTabWidget*>("PageControl");
  // No upgrade page: the installation holds no mailing-list or download address.
  ASSERT_EQ(pages->count(), 5);
  EXPECT_EQ(pages->tabText(4), "disclaimer");
  EXPECT_EQ(LabelText(*box, "LblCmdLineOptions"), "<missing LblCmdLineOptions>") << "filled when first shown";
  pages->setCurrentIndex(1);
  EXPECT_EQ(LabelText(*box, "LblCurrencyBase"), "USD");
  EXPECT_EQ(LabelText(*box, "LblCurrencyLocal"), "LBP");
  pages->setCurrentIndex(2);
  EXPECT_EQ(LabelText(*box, "LblCmdLineOptions"), "<none>") << "the test program has no options";
  pages->setCurrentIndex(3);
  auto* grid = box->findChild<QTableWidget*>("SystemGrid");
  ASSERT_NE(grid, nullptr);
  for (int row = 0; row < grid->rowCount(); ++row) {
    const QString value = grid->item(row, 1)->text();
    EXPECT_FALSE(value.isEmpty());
    EXPECT_NE(value.toStdString(), kNotAvailable) << grid->item(row, 0)->text().toStdString();
  }
}

// The window texts in one language, translated from the translation source;
// Arabic also turns the interface right to left.
class SourceLanguage : public MultiLanguageEnvironment {
 public:
  explicit SourceLanguage(TInterfaceLanguage language)
      : store_(false, 2612), language_(*this), previous_(MultiLanguage()) {
    std::ifstream source(KELM_TRANSLATIONS_DIR "/app_gui.tsv");
    EXPECT_TRUE(source.good());
    std::string line;
    std::getline(source, line);  // the header
    while (std::getline(source, line)) {
      std::vector<std::string> fields;
      std::size_t from = 0;
      for (std::size_t at; (at = line.find('\t', from)) != std::string::npos; from = at + 1)
        fields.push_back(line.substr(from, at - from));
      fields.push_back(line.substr(from));
      EXPECT_EQ(fields.size(), 4u) << line;
      if (fields.size() == 4) store_.Append({0, fields[0], fields[1], fields[2], "", 0, ""});
    }
    InstallMultiLanguage(&language_);
    language_.SetInterfaceLanguage(language);
    QApplication::setLayoutDirection(language == InterfaceLanguageArabic ? Qt::RightToLeft : Qt::LeftToRight);
  }
  ~SourceLanguage() override {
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

// Every page of an administrator's box, in English and in Arabic: no text is
// cut, figures keep their units on their right, and a picture of each page
// is kept under the build folder (tests/artefacts/) for a look by eye.
TEST_P(AboutWelcomeTest, EveryPageShowsItsWholeTextsInEnglishAndArabic) {
  LogIn("BOSS", true);
  for (const auto& [language, suffix] : {std::pair{InterfaceLanguageEnglish, "en"}, {InterfaceLanguageArabic, "ar"}}) {
    SCOPED_TRACE(suffix);
    SourceLanguage translated(language);
    auto box = CreateAboutBox(nullptr);
    box->show();
    auto* pages = box->findChild<QTabWidget*>("PageControl");
    ASSERT_EQ(pages->count(), 5);
    for (int i = 0; i < pages->count(); ++i) {
      pages->setCurrentIndex(i);
      QApplication::processEvents();
      QWidget* page = pages->widget(i);
      SCOPED_TRACE(page->objectName().toStdString());
      for (QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
        if (label->wordWrap()) {
          EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
        } else {
          EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
          EXPECT_LE(label->sizeHint().height(), label->height()) << label->text().toStdString();
        }
      }
      // What this machine shows fits the box's width without scrolling
      // sideways; what does not fit in height can be scrolled to.
      if (auto* scrolled = qobject_cast<QScrollArea*>(page)) {
        EXPECT_FALSE(scrolled->horizontalScrollBar()->isVisible());
        // The scroll bar shows once the queued range change is handled.
        const auto reachable = [scrolled] {
          return scrolled->widget()->height() <= scrolled->viewport()->height() ||
                 scrolled->verticalScrollBar()->isVisible();
        };
        EXPECT_TRUE(QTest::qWaitFor(reachable, 2000))
            << scrolled->widget()->height() << " in " << scrolled->viewport()->height();
      }
      if (auto* grid = page->findChild<QTableWidget*>("SystemGrid")) {
        EXPECT_LE(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width());
        const QFontMetrics metrics(grid->font());
        for (int row = 0; row < grid->rowCount(); ++row)
          for (int column = 0; column < 2; ++column) {
            const QString text = grid->item(row, column)->text();
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, grid->columnWidth(column) - 6, 1000), Qt::TextWordWrap, text);
            EXPECT_LE(needed.width(), grid->columnWidth(column) - 6) << text.toStdString();
            EXPECT_LE(needed.height(), grid->rowHeight(row)) << text.toStdString();
          }
      }
      if (GetParam() == db::EngineKind::SQLite)
        SaveArtefact(box.get(), QString("about_%1_%2.png").arg(page->objectName(), suffix));
    }
    // Disk space: each figure isolated with its unit, whatever the language;
    // in Arabic the line is marked right to left, as it begins with a figure.
    const QString start = language == InterfaceLanguageArabic ? QString(QChar(0x200F)) : QString();
    int diskSpace = 0;
    for (QLabel* label : pages->widget(2)->findChildren<QLabel*>())
      if (label->text().contains(QChar(0x2066))) {
        ++diskSpace;
        EXPECT_TRUE(label->text().contains(QRegularExpression(
            "^" + start + "\u2066[0-9,]+ (bytes|Kb|Mb)\u2069.+, \u2066[0-9,]+ (bytes|Kb|Mb)\u2069.+$")))
            << label->text().toStdString();
      }
    EXPECT_EQ(diskSpace, 2) << "data and buffer files";
  }
}

TEST(AboutBox, SixRightBannerClicksOpenTheHiddenMenuAndAWrongOneStartsAgain) {
  const int L = 1, R = 2;
  const struct {
    std::vector<int> clicks;
    bool opens;
  } cases[] = {
      {{L, L, R, L, R, R}, true},
      {{L, L, R, L, R}, false},
      {{L, L, R, R, L, L, R, L, R, R}, true},   // a wrong fourth click, then the whole sequence
      {{L, L, R, L, L, L, R, L, R, R}, false},  // the wrong click is no first click: one short
      {{L, L, L, R, L, R, R}, false},
  };
  for (const auto& c : cases) {
    BannerClickCounter counter;
    bool opened = false;
    for (int button : c.clicks) opened = counter.Click(button);
    EXPECT_EQ(opened, c.opens) << c.clicks.size();
  }
}

TEST_P(AboutWelcomeTest, TheHiddenMenuSwitchesTheDebugModeOfAnAdministrator) {
  LogIn("BOSS", true);
  InMemoryUserSettings settings;
  TpDebugMode debug(settings, [] { return int64_t{46000}; }, false);
  InstallDebugMode(&debug);
  struct Uninstall {
    ~Uninstall() { InstallDebugMode(nullptr); }
  } uninstall;
  auto box = CreateAboutBox(nullptr);
  box->show();
  QWidget* banner = box->findChild<QWidget*>("BannerImage");
  for (int button : kAboutBannerSequence)
    QTest::mouseClick(banner, button == 1 ? Qt::LeftButton : Qt::RightButton);
  auto* popup = box->findChild<QMenu*>("PopupMenu");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  QAction* item = popup->findChild<QAction*>("DebugModeItem");
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  EXPECT_TRUE(IsDebugModeActive());
  popup->hide();
}

TEST(WelcomePanel, GreetingFollowsTheHourOfLogin) {
  const std::pair<int, const char*> cases[] = {
      {4, "working so late"},  {5, "working so early"}, {6, "working so early"}, {7, "good morning"},
      {9, "good morning"},     {10, "good day"},         {13, "good day"},        {14, "good afternoon"},
      {19, "good afternoon"},  {20, "good evening"},     {22, "good evening"},    {23, "working so late"},
      {0, "working so late"},
  };
  for (const auto& [hour, greeting] : cases) EXPECT_EQ(TimeOfDayGreeting(hour), greeting) << hour;
}

TEST_P(AboutWelcomeTest, WelcomePanelGreetsAKnownOperatorOnly) {
  QMainWindow window;
  auto menu = BuildMainMenu(window);
  LogIn("GHOST", false);
  EXPECT_EQ(OpenWelcomePanel(window, true, 9), nullptr) << "not in the operator table";

  LogIn("BOSS", true);
  TTblOperator::CreateFirstAdministrator(KELMsystem()->Tables(), "BOSS", "Big Boss", "Secret#2025");
  KELMsystem()->CurrentOperator().SetLogged("BOSS", "Big Boss", "1", true, SystemDate(), 0);
  menu->ApplyOptionsAndAccessRights();
  menu->CheckDisabledConditions();
  QWidget* panel = OpenWelcomePanel(window, false, 9);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(LabelText(*panel, "OperName"), "BOSS, Big Boss");
  EXPECT_EQ(LabelText(*panel, "WelcomeLabel"), "good morning");
  // The scheduler is not installed: its button stays hidden even when transactions are due.
  EXPECT_FALSE(panel->findChild<QPushButton*>("PostdatedBillsBtn")->isVisibleTo(panel));
  // Certification is not built yet, so it is not offered.
  EXPECT_FALSE(panel->findChild<QWidget*>("CertfPanel")->isVisibleTo(panel));
  EXPECT_FALSE(panel->findChild<QWidget*>("DebugModePanel")->isVisibleTo(panel));
  panel->close();
}

KELM_INSTANTIATE_ENGINE_TESTS(AboutWelcomeTest);

}  // namespace
}  // namespace kelm::test
