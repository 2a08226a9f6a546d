// Check boxes, grouped radio buttons and drop-down lists keep their user's
// last choice between two openings of a window.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/access_right_link_control.h"
#include "ui/kept_state_controls.h"
#include "ui_test_support.h"

namespace kelm {
namespace {

using test::TestSystem;

// A click on the circle of a radio button or the square of a check box.
void ClickMark(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }

struct OptionsWindow {
  OptionsWindow() {
    window.setObjectName("OptionsForm");
    window.resize(300, 250);
    box = new TpCheckBox(&window, "Print totals");
    box->setObjectName("PrintTotals");
    box->setGeometry(5, 5, 150, 20);
    radio = new TGroupRadioButton(&window, "By date", 1);
    radio->setObjectName("ByDate");
    radio->setGeometry(5, 30, 150, 20);
    radio->SetSaveValue(true);
  }
  void Show() {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QWidget window;
  TpCheckBox* box;
  TGroupRadioButton* radio;
};

TEST(KeptStateControls, DisabledOrHiddenCheckBoxKeepsItsStoredStateRadioDoesNot) {
  TestSystem system;
  {
    OptionsWindow w;
    w.Show();
    BroadcastRestoreContents(&w.window);
    ClickMark(w.box);
    ClickMark(w.radio);
    ASSERT_TRUE(w.box->isChecked());
    ASSERT_TRUE(w.radio->Checked());
    BroadcastSaveContents(&w.window);
  }
  for (const bool disable : {true, false}) {
    SCOPED_TRACE(disable ? "disabled" : "hidden");
    OptionsWindow w;
    w.Show();
    BroadcastRestoreContents(&w.window);
    EXPECT_TRUE(w.box->isChecked());
    EXPECT_TRUE(w.radio->Checked());
    w.box->setChecked(false);
    w.radio->SetChecked(false);
    if (disable) {
      w.box->setEnabled(false);
      w.radio->setEnabled(false);
    } else {
      w.box->hide();
      w.radio->hide();
    }
    BroadcastSaveContents(&w.window);
    OptionsWindow again;
    BroadcastRestoreContents(&again.window);
    EXPECT_TRUE(again.box->isChecked());
    EXPECT_FALSE(again.radio->Checked());
    // Put the radio back for the next round.
    again.radio->SetChecked(true);
    BroadcastSaveContents(&again.window);
  }
}

TEST(KeptStateControls, RadioGroupsAmongSiblings) {
  TestSystem system;
  QWidget panel;
  panel.resize(300, 120);
  auto* a = new TGroupRadioButton(&panel, "Daily", 1);
  a->setGeometry(5, 5, 120, 20);
  auto* b = new TGroupRadioButton(&panel, "Monthly", 1);
  b->setGeometry(5, 30, 120, 20);
  auto* other = new TGroupRadioButton(&panel, "Detailed", 2);
  other->setGeometry(5, 55, 120, 20);
  int clicksA = 0, clicksB = 0;
  a->OnClick = [&] { ++clicksA; };
  b->OnClick = [&] { ++clicksB; };
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

  ClickMark(a);
  ClickMark(other);
  EXPECT_TRUE(a->Checked());
  EXPECT_TRUE(other->Checked());
  ClickMark(b);
  EXPECT_TRUE(b->Checked());
  EXPECT_FALSE(a->Checked());
  EXPECT_FALSE(a->isChecked());
  EXPECT_TRUE(other->Checked());
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 1);
  // Clicking a checked button leaves it checked and fires nothing.
  ClickMark(b);
  EXPECT_TRUE(b->Checked());
  EXPECT_EQ(clicksB, 1);

  // The accelerator of a caption focuses its button without checking it.
  a->setText("&Daily");
  panel.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
  QTest::keyClick(&panel, Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), a);
  EXPECT_FALSE(a->Checked());
  EXPECT_EQ(clicksA, 1);
}

TEST(KeptStateControls, ComboKeepsAValidIndexOnly) {
  TestSystem system;
  struct Case {
    int items;
    int kept;
    int reopened;
  };
  const Case cases[] = {{300, 280, 280}, {5, 7, 0}, {5, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    {
      QWidget window;
      window.setObjectName("ListForm");
      auto* combo = new TpComboBox(&window);
      combo->setObjectName("Accounts");
      for (int i = 0; i < 300; ++i) combo->addItem(QString("Item %1").arg(i));
      combo->setCurrentIndex(c.kept);
      combo->SaveContents();
    }
    QWidget window;
    window.setObjectName("ListForm");
    auto* combo = new TpComboBox(&window);
    combo->setObjectName("Accounts");
    for (int i = 0; i < c.items; ++i) combo->addItem(QString("Item %1").arg(i));
    combo->setCurrentIndex(-1);
    int changes = 0;
    combo->OnChange = [&] { ++changes; };
    combo->RestoreContents();
    EXPECT_EQ(combo->currentIndex(), c.reopened);
    EXPECT_EQ(changes, 0);
  }
}

TEST(KeptStateControls, ComboKeysAndChanges) {
  TestSystem system;
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* combo = new TpComboBox;
  combo->addItems({"Cash", "Cheque", "Transfer"});
  auto* next = new QLineEdit;
  layout->addWidget(combo);
  layout->addWidget(next);
  std::vector<int> keys;
  combo->OnKeyDown = [&](QKeyEvent* e) { keys.push_back(e->key()); };
  int changes = 0;
  combo->OnChange = [&] { ++changes; };
  combo->Loaded();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), next);
  EXPECT_TRUE(keys.empty());

  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Space);
  EXPECT_TRUE(combo->view()->isVisible());
  combo->hidePopup();

  combo->setCurrentIndex(1);
  combo->setCurrentIndex(1);
  EXPECT_EQ(changes, 1);
}

TEST(KeptStateControls, TranslatingAComboKeepsItsSelection) {
  TestSystem system;
  test::TestLanguage language(InterfaceLanguageFrench);
  language.Add("Monthly", "Mensuel", "شهري");
  language.Add("Yearly", "Annuel", "سنوي");
  TpComboBox combo;
  combo.addItems({"Monthly", "Yearly"});
  combo.setCurrentIndex(1);
  int changes = 0;
  combo.OnChange = [&] { ++changes; };
  combo.TranslateCaption(TranslateForControl);
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(combo.currentText(), QString("Annuel"));
  EXPECT_EQ(combo.itemText(0), QString("Mensuel"));
  EXPECT_EQ(changes, 0);
}

class KeptStateRightsTest : public test::UiRightsTest {};

TEST_P(KeptStateRightsTest, RightsLimitWhatCodeMayChange) {
  TestSystem system;
  system.Login("3", false);
  OptionsWindow w;
  SetRight("OPTIONSFORM\\PRINTTOTALS", "3", AccessReadOnly);
  SetRight("OPTIONSFORM\\BYDATE", "3", AccessHidden);
  w.box->SetAccessRightMode(armGroupControl);
  w.radio->Loaded();  // grouped radio buttons obey their group by default
  w.Show();
  EXPECT_TRUE(w.box->isVisible());
  EXPECT_FALSE(w.box->isEnabled());
  EXPECT_FALSE(w.radio->isVisible());
  w.box->SetCheckedControlByAccessRight(true);
  EXPECT_FALSE(w.box->isChecked());
  ClickMark(w.box);
  EXPECT_FALSE(w.box->isChecked());

  TpCheckBox free(&w.window, "Free");
  free.SetCheckedControlByAccessRight(true);
  EXPECT_TRUE(free.isChecked());

  // A check box tied to a semaphore right hides from operators without it.
  TpCheckBox guarded(&w.window, "Sell beyond the credit ceiling");
  SetSemaphore(semSellExceedCreditCeiling, "3", AccessHidden);
  guarded.SetSemAccessRightID(semSellExceedCreditCeiling);
  guarded.show();
  guarded.Loaded();
  EXPECT_FALSE(guarded.isVisible());
}

KELM_INSTANTIATE_ENGINE_TESTS(KeptStateRightsTest);

}  // namespace
}  // namespace kelm
