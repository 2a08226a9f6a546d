// The message boxes are answered as an operator would: Return, Escape or a
// click, and the answers must be the safe ones by default.
#include "ui/yes_no.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "foundation/multi_language.h"
#include "modal_helper.h"
#include "test_ui_services.h"
#include "ui/message_box.h"
#include "ui/warning_message_form.h"

namespace kelm {
namespace {

using test::WhenModalShows;

void PressKey(Qt::Key key) {
  WhenModalShows([key](QWidget* modal) { QTest::keyClick(test::KeyTarget(modal), key); });
}

TEST(MessageBoxes, ReturnAndEscapeGiveTheSafeAnswers) {
  test::TestUiServices ui;
  struct Row {
    const char* what;
    Qt::Key key;
    std::function<bool()> ask;
    bool expected;
  };
  const Row rows[] = {
      {"AskYesNo Return", Qt::Key_Return, [] { return AskYesNo("Delete the voucher?"); }, false},
      {"AskYesNo Escape", Qt::Key_Escape, [] { return AskYesNo("Delete the voucher?", "Vouchers"); }, false},
      {"AskNoYes Return answers Yes, which is not No", Qt::Key_Return, [] { return AskNoYes("Keep it?"); }, false},
      {"AskOkCancel Return", Qt::Key_Return, [] { return AskOkCancel("Rebuild now?"); }, false},
      {"AskOkCancel Escape", Qt::Key_Escape, [] { return AskOkCancel("Rebuild now?", "Rebuild"); }, false},
      {"AskNoYes Escape", Qt::Key_Escape, [] { return AskNoYes("Keep it?"); }, false},
      {"AskAreYouSure Return", Qt::Key_Return, [] { return AskAreYouSureYouWantTo("delete this record"); }, false},
  };
  for (const Row& row : rows) {
    PressKey(row.key);
    EXPECT_EQ(row.ask(), row.expected) << row.what;
  }
}

TEST(MessageBoxes, ClickingTheOtherButtonGivesTheOtherAnswer) {
  test::TestUiServices ui;
  struct Row {
    const char* button;
    std::function<bool()> ask;
    bool expected;
  };
  const Row rows[] = {
      {"ButtonYes", [] { return AskYesNo("Post?"); }, true},
      {"ButtonNo", [] { return AskNoYes("Post?"); }, true},
      {"ButtonYes", [] { return AskNoYes("Post?"); }, false},
      {"ButtonOK", [] { return AskOkCancel("Post?"); }, true},
      {"ButtonYes",
       [] {
         return AskYesNo("%s [%s] exists", {"Item", "A1"});
       },
       true},
  };
  for (const Row& row : rows) {
    const QString name = row.button;
    WhenModalShows([name](QWidget* modal) {
      auto* button = modal->findChild<QPushButton*>(name);
      ASSERT_NE(button, nullptr);
      QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_EQ(row.ask(), row.expected) << row.button;
  }
}

TEST(MessageBoxes, TitlesAndTexts) {
  test::TestUiServices ui;
  QApplication::setApplicationDisplayName("KELM test");
  QString caption, text;
  auto capture = [&](QWidget* modal) {
    caption = modal->windowTitle();
    text = modal->findChild<QLabel*>("Message")->text();
    QTest::keyClick(test::KeyTarget(modal), Qt::Key_Return);
  };
  WhenModalShows(capture);
  WarningMsg("Stock is negative");
  EXPECT_EQ(caption, "KELM test");
  EXPECT_EQ(text, "Stock is negative");

  WhenModalShows(capture);
  WarningMsg("Item %s is missing %d", {"A1", 3});
  EXPECT_EQ(text, "Item A1 is missing 3");

  WhenModalShows(capture);
  WarningMsg("", OptTitle("Empty"));  // an empty message still shows a box
  EXPECT_EQ(caption, "Empty");

  WhenModalShows(capture);
  AskAreYouSureYouWantTo("delete %s", {"this record"}, "Items");
  EXPECT_EQ(text, "Are you sure you want to delete this record");
  EXPECT_EQ(caption, "Items");
}

TEST(MessageBoxes, AreYouSureIsAskedInTheInterfaceLanguage) {
  struct Env : MultiLanguageEnvironment {
    struct NoSettings : UserSettings {
      std::optional<int64_t> ReadInteger(std::string_view) const override { return std::nullopt; }
      void WriteInteger(std::string_view, int64_t) override {}
      void DeleteValue(std::string_view) override {}
    } settings;
    InMemoryTranslationStore store{false, 2612};
    UserSettings& Settings() override { return settings; }
    TranslationStore* LanguageTable() override { return &store; }
  } env;
  env.store.Append({0, "Are you sure you want to %s", "Voulez-vous vraiment %s", "", "", 0, ""});
  env.store.Append({0, "Yes", "Oui", "", "", 0, ""});
  env.store.Append({0, "delete this line", "supprimer cette ligne", "", "", 0, ""});
  TpMultiLanguage language(env);
  language.SetInterfaceLanguage(InterfaceLanguageFrench);
  InstallMultiLanguage(&language);
  QString text, yes;
  WhenModalShows([&](QWidget* modal) {
    text = modal->findChild<QLabel*>("Message")->text();
    yes = modal->findChild<QPushButton*>("ButtonYes")->text();
    QTest::keyClick(test::KeyTarget(modal), Qt::Key_Return);
  });
  AskAreYouSureYouWantTo("delete this line");  // the action is translated too
  InstallMultiLanguage(nullptr);
  EXPECT_EQ(text, "Voulez-vous vraiment supprimer cette ligne");
  EXPECT_EQ(yes, "Oui");
}

TEST(WarningMessageForm, ShownFirstInADevelopersPreviewAndItsAnswerIgnored) {
  test::TestUiServices ui;
  ui.developerPreview = true;
  std::vector<std::string> seen;
  auto answer = [&](QWidget* modal) {
    seen.push_back(modal->objectName().toStdString());
    if (auto* form = qobject_cast<TWarningMessageForm*>(modal)) {
      seen.push_back(form->ButtonRight->isVisible() ? "yes/no" : "ok");
      QTest::mouseClick(form->isVisible() && form->ButtonLeft->isVisible() ? form->ButtonLeft : form->ButtonMid,
                        Qt::LeftButton);  // Yes in the preview does not answer the question
      WhenModalShows([&](QWidget* box) {
        seen.push_back("box");
        QTest::keyClick(test::KeyTarget(box), Qt::Key_Return);
      });
    }
  };
  WhenModalShows(answer);
  EXPECT_FALSE(AskOkCancel("Rebuild now?", "Rebuild"));
  WhenModalShows(answer);
  WarningMsg("Done", OptTitle("Rebuild"));
  EXPECT_EQ(seen,
            std::vector<std::string>({"TWarningMessageForm", "yes/no", "box", "TWarningMessageForm", "ok", "box"}));
}

TEST(WarningMessageForm, ButtonsFocusAndFullText) {
  test::TestUiServices ui;
  struct Row {
    TWarningFormType type;
    const char* focused;
    bool expected;  // Return answers
  };
  const Row rows[] = {{wftWarningOk, "ButtonMid", false},
                      {wftQuestionYesNo, "ButtonLeft", true},
                      {wftQuestionNoYes, "ButtonRight", false}};
  for (const Row& row : rows) {
    QString focused;
    WhenModalShows([&](QWidget* modal) {
      focused = test::KeyTarget(modal)->objectName();
      QTest::keyClick(test::KeyTarget(modal), Qt::Key_Return);
    });
    EXPECT_EQ(warning_form::DisplayMessage(nullptr, "Title", "Body", row.type), row.expected);
    EXPECT_EQ(focused, row.focused);
  }

  QWidget window;
  window.setObjectName("FormItems");
  QWidget* edit = new QWidget(&window);
  edit->setObjectName("EditCode");
  std::unique_ptr<TWarningMessageForm> form(
      warning_form::CreateWarning(edit, "Problem", "Code missing", wftQuestionYesNo));
  EXPECT_TRUE(form->ButtonLeft->isVisibleTo(form.get()));
  EXPECT_FALSE(form->ButtonMid->isVisibleTo(form.get()));
  QTest::mouseClick(form->ButtonClipboard, Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), "Code missing\r\n    sender: FORMITEMS\\EDITCODE");
}

}  // namespace
}  // namespace kelm
