// The controls on a running system object: the current company's options
// decide the pages, kept state goes to the operator's key of the settings
// file, and per company for windows that keep their layouts per company.
#include <gtest/gtest.h>

#include "app/core/company.h"
#include "app/core/settings_file.h"
#include "foundation/strings.h"
#include "support/system_fixture.h"
#include "ui/kept_state_controls.h"
#include "ui/label.h"
#include "ui/page_control.h"

namespace kelm {
namespace {

class ControlsOnRunningSystemTest : public test::SystemTest {};

TEST_P(ControlsOnRunningSystemTest, PagesAndKeptStateFollowTheSystem) {
  ASSERT_NE(CreateStandardSystem(), nullptr);
  LogIn("ANNA", false);
  TKELMsystem* system = KELMsystem();
  ASSERT_NE(system->CurrentCompany(), nullptr);

  QWidget window;
  window.setObjectName("StockForm");
  SetByCompanyForm(&window, true);
  auto* pc = new TpPageControl(&window);
  pc->setObjectName("Pages");
  pc->SetSaveValue(true);
  auto* general = new TpTabPage(pc, "General");
  auto* stock = new TpTabPage(pc, "Stock");
  stock->UsageOptions().SetOptionRequiredAny1(HasStock);
  auto* payroll = new TpTabPage(pc, "Payroll");
  payroll->UsageOptions().SetOptionRequiredAny1(HasPayroll);
  auto* combo = new TpComboBox(&window);
  combo->setObjectName("Period");
  combo->addItems({"Month", "Quarter", "Year"});
  pc->Loaded();
  EXPECT_TRUE(general->Visible());
  EXPECT_TRUE(stock->Visible());
  EXPECT_FALSE(payroll->Visible());
  EXPECT_EQ(pc->TabCount(), 2);

  BroadcastRestoreContents(&window);
  EXPECT_EQ(pc->ActivePage(), general);
  pc->SetActivePage(stock);
  combo->setCurrentIndex(2);
  BroadcastSaveContents(&window);

  const std::string company = UpperStr(system->CurrentCompany()->Code());
  const std::string key =
      ProgramKeyPath(system->GetUserCode(), "ANNA", company, "Layouts", pkAddOperator | pkAddCompany);
  SettingsFile& file = env->Settings();
  EXPECT_EQ(file.ReadText(key, "STOCKFORM\\PAGES"), std::optional<std::string>("1"));
  EXPECT_EQ(file.ReadText(key, "STOCKFORM\\PERIOD"), std::optional<std::string>("2"));

  // Another operator starts from the designed state.
  LogIn("BOB", false);
  combo->setCurrentIndex(0);
  BroadcastRestoreContents(&window);
  EXPECT_EQ(combo->currentIndex(), 0);
  LogIn("ANNA", false);
  BroadcastRestoreContents(&window);
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(pc->ActivePage(), stock);

  // The system's interface language decides the mirroring of anchors.
  auto* label = new TpLabel(&window, "Stock");
  SetAnchors(label, akLeft | akTop);
  label->TranslateCaption(TranslateForControl);
  EXPECT_EQ(Anchors(label), unsigned(akLeft | akTop));
  system->MultiLang().SetInterfaceLanguage(InterfaceLanguageArabic);
  label->TranslateCaption(TranslateForControl);
  EXPECT_EQ(Anchors(label), unsigned(akRight | akTop));
  EXPECT_EQ(label->text(), QString("Stock"));  // no language table here: the text stays
}

KELM_INSTANTIATE_ENGINE_TESTS(ControlsOnRunningSystemTest);

}  // namespace
}  // namespace kelm
