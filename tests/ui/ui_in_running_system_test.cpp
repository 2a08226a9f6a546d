// In a running system the dialogs and controls take their settings, rights
// and header line from the system object, on both storage engines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/access_right.h"
#include "app/core/company.h"
#include "app/core/group_access_table.h"
#include "app/core/semaphore_rights.h"
#include "app/core/settings_file.h"
#include "app/core/system_options.h"
#include "data/closing_dates.h"
#include "modal_helper.h"
#include "support/system_fixture.h"
#include "ui/bubble_message.h"
#include "ui/buttons.h"
#include "ui/confirm_form.h"
#include "ui/error_message_form.h"
#include "ui/form_events.h"
#include "ui/panels.h"
#include "ui/ui_services.h"
#include "ui/warning_message_form.h"

namespace kelm::test {
namespace {

using UiInRunningSystem = SystemTest;

TEST_P(UiInRunningSystem, SettingsRightsAndHeaderComeFromTheSystem) {
  ASSERT_NE(CreateStandardSystem(), nullptr);
  LogIn("CLERK", false);

  SetBubbleMessageSetting({boDonotShow, 1, boShowModal, 2, boKeepShowed, 9});
  bool show = true;
  int ms = -1;
  GetBubbleMessageSettings(bblInfo, show, ms);
  EXPECT_FALSE(show);
  GetBubbleMessageSettings(bblError, show, ms);
  EXPECT_TRUE(show);
  EXPECT_EQ(ms, 0);

  TTblGroupAccess::PublicTable().WriteAccessRight("FORMITEMS\\GRPPRICES", AccessReadWrite, "1", AccessHidden);
  TTblGroupAccess::PublicTable().WriteAccessRight("COSTS", AccessReadWrite, "1", AccessReadOnly);
  TTblGroupAccess::PublicTable().SetSempahoreAccessRight(semDeleteTransactions, "1", AccessReadOnly);
  QWidget window;
  window.setObjectName("FormItems");
  TpGroupBox prices("Prices", &window);
  prices.setObjectName("GrpPrices");
  TpGroupBox costs("Costs", &window);
  costs.SetAccessRightID("COSTS");
  TpGroupBox free("Free", &window);
  free.setObjectName("GrpFree");
  TpButton remove(&window);
  remove.OnClick = [] {};
  remove.SemAccessRightID = semDeleteTransactions;
  TpButton post(&window);
  post.setObjectName("BtnPost");
  post.OnClick = [] {};
  TTblGroupAccess::PublicTable().WriteAccessRight("FORMITEMS\\BTNPOST", AccessReadWrite, "1", AccessReadOnly);
  window.show();
  post.SetAccessRightMode(armGroupControl);
  EXPECT_FALSE(post.isHidden());
  EXPECT_FALSE(post.isEnabled());  // read only: seen but not pressed
  for (TpGroupBox* g : {&prices, &costs, &free}) g->Loaded();
  remove.Loaded();
  EXPECT_TRUE(prices.isHidden());
  EXPECT_FALSE(prices.isEnabled());
  EXPECT_FALSE(costs.isHidden());
  EXPECT_FALSE(costs.isEnabled());
  EXPECT_TRUE(free.isVisible());
  EXPECT_TRUE(free.isEnabled());
  EXPECT_TRUE(remove.isHidden());

  // A right click shows the control popup with help.
  for (QWidget* control : std::initializer_list<QWidget*>{&free, &remove}) {
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(3, 3), control->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(control, &rightClick);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* a : menu->actions())
      if (a->isVisible() && !a->isSeparator()) items << a->text();
    menu->hide();
    EXPECT_TRUE(items.contains("Help")) << items.join(",").toStdString();
  }

  const std::string header = TErrorMessageForm::GetDetailedSysInfo();
  EXPECT_EQ(header.rfind("TESTUSER ", 0), 0u) << header;
  const std::string company = QString::fromStdString(KELMsystem()->CurrentCompany()->Code()).toLower().toStdString();
  EXPECT_NE(header.find(" " + company + " "), std::string::npos) << header;
  EXPECT_NE(header.find("\nOper: CLERK, CLERK name\n"), std::string::npos) << header;
  EXPECT_NE(header.find("\nComputer: "), std::string::npos) << header;
  LogIn("BOSS", true);
  EXPECT_NE(TErrorMessageForm::GetDetailedSysInfo().find("\nOper: BOSS, BOSS name (KELM2 admin)"), std::string::npos);

  // A kept splitter size comes back, but never beyond the window that opens again.
  auto open = [](int height, const std::function<void(TpSplitter&)>& use) {
    QWidget form;
    form.setObjectName("FormJournal");
    form.resize(300, height);
    auto* layout = new QVBoxLayout(&form);
    auto* splitter = new TpSplitter(Qt::Vertical, &form);
    splitter->setObjectName("SplitLines");
    splitter->addWidget(new QFrame);
    splitter->addWidget(new QFrame);
    layout->addWidget(splitter);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    use(*splitter);
  };
  open(400, [](TpSplitter& s) {
    s.SetControlSize(250);
    s.SaveContents();
  });
  open(400, [](TpSplitter& s) {
    SendFormMessage(&s, PrivateMessage::PMRestorePosition);  // as the form restores its layout
    EXPECT_NEAR(s.GetControlSize(), 250, 2);
  });
  open(200, [](TpSplitter& s) {
    s.RestorePosition();
    EXPECT_NEAR(s.GetControlSize(), 100, 2);
  });
}

TEST_P(UiInRunningSystem, SealDateDialogOffersTheCompanysClosingDates) {
  ASSERT_NE(CreateStandardSystem(), nullptr);
  LogIn("CLERK", false);
  TpCompany& company = *KELMsystem()->CurrentCompany();
  const TpDate working = 46000;
  SealDateContext none = SealDateContextOf(company, working);
  EXPECT_TRUE(none.closingDates.empty());
  auto& table =
      static_cast<TTblEopClosingDates&>(TpCustomTable::PublicTableOf(TTblEopClosingDates::StaticClass(), &company));
  for (TpDate d : {45900.0, 45990.0, 46100.0}) {
    table.AppendNewDate(d);
    table.Post();
  }
  const SealDateContext context = SealDateContextOf(company, working);
  EXPECT_EQ(context.closingDates, std::vector<TpDate>({45900, 45990, 46100}));
  EXPECT_FALSE(context.hasScheduler);
  TpDate date = 0;
  WhenModalShows([](QWidget* modal) {
    auto* form = qobject_cast<TConfirmForm*>(modal);
    EXPECT_TRUE(form->rdbLastCloseDate->isChecked());
    EXPECT_TRUE(form->rdbLastCloseDate->isVisible());
    QTest::mouseClick(form->BtnYes, Qt::LeftButton);
  });
  EXPECT_EQ(TConfirmForm::LaunchFormConfirmForHigherControl(date, "", true, false, context), sdLastClosingDate);
  EXPECT_EQ(date, 45990);  // the last closing before the working date
}

TEST_P(UiInRunningSystem, WarningAboutATableNamesTheTableAndItsRecord) {
  ASSERT_NE(CreateStandardSystem(), nullptr);
  LogIn("CLERK", false);
  TpCompany& company = *KELMsystem()->CurrentCompany();
  auto& table = static_cast<TTblEopClosingDates&>(
      TpCustomTable::PublicTableOf(TTblEopClosingDates::StaticClass(), &company));
  table.AppendNewDate(45990);
  table.Post();
  table.First();
  QString copied;
  WhenModalShows([&](QWidget* modal) {
    auto* form = qobject_cast<TWarningMessageForm*>(modal);
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->ButtonClipboard, Qt::LeftButton);
    copied = QApplication::clipboard()->text();
    QTest::mouseClick(form->ButtonMid, Qt::LeftButton);
  });
  warning_form::DisplayMessage(table, "Closing", "Date already closed", wftWarningOk);
  const std::string expected = "Date already closed\r\n     table: " + table.SQLTableName() +
                               "\r\n    record: " + table.RecordFriendlyDescription();
  EXPECT_EQ(copied.toStdString(), expected);
}

KELM_INSTANTIATE_ENGINE_TESTS(UiInRunningSystem);

}  // namespace
}  // namespace kelm::test
