// Labels as a window shows them: measuring for the truncation hint, auto
// size, translation with Arabic anchors, rights on clicks, copying, and the
// web-address label's commands.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QHelpEvent>
#include <QToolTip>

#include "foundation/strings.h"
#include "ui/access_right_link_control.h"
#include "ui/control_popup_menu.h"
#include "ui/label.h"
#include "ui_test_support.h"

namespace kelm {
namespace {

using test::TestSystem;

TEST(Label, MeasuringIgnoresTrailingBlanksAndCountsLineBreaksOnce) {
  TpLabel plain(nullptr, "Total due");
  TpLabel padded(nullptr, "Total due  ");
  EXPECT_EQ(padded.MeasureCaption().text, QString("Total due"));
  EXPECT_EQ(padded.MeasureCaption().width, plain.MeasureCaption().width);

  TpLabel twoLines(nullptr, "First\r\nSecond");
  const TCaptionMeasure m = twoLines.MeasureCaption();
  EXPECT_EQ(m.lines, 2);
  EXPECT_EQ(m.height, std::max(m.lineHeight * 2, m.height));
  EXPECT_LT(m.height, m.lineHeight * 3);
}

TEST(Label, TruncationHintShowsTheWholeTextOnlyWhenItDoesNotFit) {
  QWidget window;
  window.resize(300, 100);
  auto* label = new TpLabel(&window, "A caption far too long for its small label");
  label->setGeometry(10, 10, 60, 19);
  auto* fits = new TpLabel(&window, "Ok");
  fits->setGeometry(10, 40, 200, 19);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  auto hover = [](QWidget* w) {
    QTest::mouseMove(w, QPoint(5, 5));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w, &help);
    return QToolTip::text();
  };
  EXPECT_EQ(hover(fits), QString());
  EXPECT_EQ(hover(label), QString("A caption far too long for its small label"));

  // A label with its own hint shows its hint, unless its window asks for the text.
  label->setToolTip("Balance of the account");
  QString hint;
  EXPECT_FALSE(label->DisplayHint(QPoint(5, 5), hint));
  label->SetShowHint(false);
  EXPECT_TRUE(label->DisplayHint(QPoint(5, 5), hint));
  label->SetShowHint(true);
  label->OnShowHint = [](int, int, bool& showing, QString& text) {
    showing = true;
    text = "asked";
  };
  EXPECT_TRUE(label->DisplayHint(QPoint(5, 5), hint));
  EXPECT_EQ(hint, QString("asked"));
  QToolTip::hideText();
}

TEST(Label, DebugModeMarksTruncatedLabelsRed) {
  TestSystem system;
  test::DebugModeOn debug;
  QWidget window;
  auto* tight = new TpLabel(&window, "A caption far too long for its small label");
  tight->setGeometry(0, 0, 40, 19);
  auto* roomy = new TpLabel(&window, "Ok");
  roomy->setGeometry(0, 30, 200, 19);
  BroadcastTranslateCaption(&window, TranslateForControl);
  EXPECT_EQ(tight->palette().color(tight->backgroundRole()), QColor(Qt::red));
  EXPECT_NE(roomy->palette().color(roomy->backgroundRole()), QColor(Qt::red));
}

TEST(Label, RightJustifiedAutoSizeKeepsItsRightEdge) {
  QWidget window;
  auto* label = new TpLabel(&window, "12");
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  label->setGeometry(100, 10, 50, 19);
  label->SetAutoSize(true);
  const int right = label->geometry().right();
  label->SetCaption("12,345,678.00 CR");
  EXPECT_EQ(label->geometry().right(), right);
  EXPECT_GT(label->width(), 50);

  auto* left = new TpLabel(&window, "12");
  left->setGeometry(100, 40, 50, 19);
  left->SetAutoSize(true);
  left->SetCaption("12,345,678.00 CR");
  EXPECT_EQ(left->x(), 100);
  const QRect text =
      left->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), Qt::TextExpandTabs, "12,345,678.00 CR");
  EXPECT_EQ(left->width(), text.width() + 4);
}

TEST(Label, ArabicTranslationMirrorsOneSidedAnchors) {
  TestSystem system;
  test::TestLanguage language(InterfaceLanguageArabic);
  language.Add("Customer", "Client", "الزبون");
  QWidget window;
  auto* leftTop = new TpLabel(&window, "Customer");
  SetAnchors(leftTop, akLeft | akTop);
  auto* both = new TpLabel(&window, "Customer");
  SetAnchors(both, akLeft | akRight | akTop);
  auto* kept = new TpLabel(&window, "Customer");
  kept->SetLocalized(false);
  BroadcastTranslateCaption(&window, TranslateForControl);
  EXPECT_EQ(leftTop->text(), QString::fromUtf8("الزبون"));
  EXPECT_EQ(Anchors(leftTop), unsigned(akRight | akTop));
  EXPECT_EQ(Anchors(both), unsigned(akLeft | akRight | akTop));
  EXPECT_EQ(kept->text(), QString("Customer"));

  // A hot switch to English from an Arabic interface still mirrors.
  system.hotSwitch = {true, InterfaceLanguageArabic, InterfaceLanguageEnglish};
  auto* later = new TpLabel(&window, "Customer");
  later->TranslateCaption(TranslateForControl);
  EXPECT_EQ(Anchors(later), unsigned(akRight | akTop));
}

class LabelRightsTest : public test::UiRightsTest {};

TEST_P(LabelRightsTest, RightsAndSemaphoresDecideVisibilityAndClicks) {
  TestSystem system;
  system.Login("2", false);
  QWidget window;
  window.setObjectName("LabelForm");
  struct Case {
    const char* name;
    std::optional<TAccessRight> right;
    bool visible;
    bool clicks;
  };
  const Case cases[] = {
      {"ReadWrite", AccessReadWrite, true, true},
      {"ReadOnly", AccessReadOnly, true, false},
      {"Hidden", AccessHidden, false, false},
      {"NoRecord", std::nullopt, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* label = new TpLabel(&window, "Open");
    label->setObjectName(c.name);
    label->setGeometry(0, 0, 80, 19);
    if (c.right) SetRight("LABELFORM\\" + UpperStr(c.name), "2", *c.right);
    int clicks = 0;
    label->OnClick = [&] { ++clicks; };
    label->SetAccessRightMode(armGroupControl);
    label->show();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(label->isVisible(), c.visible);
    if (c.visible) {
      QTest::mouseClick(label, Qt::LeftButton);
      EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    }
    delete label;
  }

  // A label tied to a semaphore right hides from operators without it.
  auto* guarded = new TpLabel(&window, "Credit ceiling");
  SetSemaphore(semSellExceedCreditCeiling, "2", AccessReadOnly);
  guarded->SetSemAccessRightID(semSellExceedCreditCeiling);
  guarded->show();
  guarded->Loaded();
  EXPECT_FALSE(guarded->isVisible());
  SetSemaphore(semSellExceedCreditCeiling, "2", AccessReadWrite);
  auto* held = new TpLabel(&window, "Credit ceiling");
  held->SetSemAccessRightID(semSellExceedCreditCeiling);
  held->show();
  held->Loaded();
  EXPECT_TRUE(held->isVisible());
}

TEST(Label, HelpModeTurnsAClickIntoAHelpRequest) {
  TestSystem system;
  QWidget window;
  auto* label = new TpLabel(&window, "Balance");
  label->setGeometry(0, 0, 80, 19);
  int clicks = 0;
  label->OnClick = [&] { ++clicks; };
  std::vector<QWidget*> asked;
  bool helpMode = true;
  TControlPopupMenu::IsHelpModeActive = [&] { return helpMode; };
  TControlPopupMenu::ShowHelpAboutControl = [&](QWidget* w) { asked.push_back(w); };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(asked, std::vector<QWidget*>({label}));
  EXPECT_EQ(clicks, 0);
  helpMode = false;
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  TControlPopupMenu::IsHelpModeActive = nullptr;
  TControlPopupMenu::ShowHelpAboutControl = nullptr;
}

TEST(Label, CopyPutsTheCaptionOnTheClipboardUnlessEmpty) {
  QApplication::clipboard()->setText("before");
  TpLabel empty(nullptr, "");
  empty.copy();
  EXPECT_EQ(QApplication::clipboard()->text(), QString("before"));
  TpLabel label(nullptr, "Invoice 42");
  label.copy();
  EXPECT_EQ(QApplication::clipboard()->text(), QString("Invoice 42"));
}

TEST(URLlabel, CommandsForMailAndWeb) {
  TestSystem system;
  std::vector<std::string> opened;
  TURLlabel::OpenCommand = [&](const std::string& command) { opened.push_back(command); };
  QWidget window;
  auto* mail = new TURLlabel(&window);
  mail->setGeometry(0, 0, 150, 20);
  mail->SetAddressType(TURLlabel::atEMail);
  mail->SetAddressCaption("support@example.com", "Write to us", nullptr);
  mail->SetEmailSubject("Q&A? \"now\"");
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  QTest::mouseClick(mail, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].size(), 1818u);
  EXPECT_EQ(opened[0].substr(0, 48), "mailto:support@example.com?Subject=Q_A_ _now_   ");

  mail->SetEmailSubject("");
  QTest::mouseClick(mail, Qt::LeftButton);
  EXPECT_EQ(opened[1].substr(0, 72),
            "mailto:support@example.com?Subject=[TESTER] Owner Ltd, 2.0.0 <SQLite>   ");

  mail->BeforeCalling = [](TURLlabel*, std::string&, std::string&, std::string& body, bool&) {
    body = "line one\r\nline two";
  };
  QTest::mouseClick(mail, Qt::LeftButton);
  EXPECT_NE(opened[2].find("&Body=line one%0D%0Aline two"), std::string::npos);

  auto* web = new TURLlabel(&window);
  web->setText("www.example.com");
  web->setGeometry(0, 30, 150, 20);
  web->show();
  QTest::mouseClick(web, Qt::LeftButton);
  EXPECT_EQ(opened[3].substr(0, 22), "http:\\\\www.example.com");

  // Nothing to open: the click still reaches the window.
  int clicks = 0;
  auto* none = new TURLlabel(&window);
  none->setGeometry(0, 60, 150, 20);
  none->OnClick = [&] { ++clicks; };
  none->show();
  QTest::mouseClick(none, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(opened.size(), 4u);

  auto* leader = new TpLabel(&window, "Web site:");
  leader->show();
  web->SetAddressCaption("", "", leader);
  EXPECT_FALSE(web->isVisible());
  EXPECT_FALSE(leader->isVisible());
  TURLlabel::OpenCommand = nullptr;
}

KELM_INSTANTIATE_ENGINE_TESTS(LabelRightsTest);

}  // namespace
}  // namespace kelm
