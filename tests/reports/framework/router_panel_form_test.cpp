// The router panel on report forms of a running system: each form keeps its
// own settings under "Reports\<form>" of the operator, per company for a
// form that works on one.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>

#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/settings_file.h"
#include "reports/framework/router_panel.h"
#include "support/system_fixture.h"
#include "ui/custom_form.h"

namespace kelm {
namespace {

class TReportTestForm : public TpCustomForm {
 public:
  explicit TReportTestForm(const char* name, bool byCompany) {
    setObjectName(name);
    panel = new TReportRouterPanel(this);
    TReportRouterPanel::Hooks hooks;
    hooks.printers = [] { return TPrinterList{{"Laser"}, "Laser", false}; };
    panel->SetHooks(hooks);
    if (byCompany) {
      SetCompany(KELMsystem()->CurrentCompany());
      SetByCompanyForm(true);
    }
    AfterConstruction();
  }
  std::string ReportKey() const {
    std::string key;
    CreateWinRegistry(key, ReportSettingsSection(FromName()), true);
    return key;
  }
  void Load() { panel->LoadPrtSettingsFromWinReg(KELMsystem()->Environment().Settings(), ReportKey()); }
  void SaveAfterRun() {
    panel->SavePrtSettingsToWinReg(KELMsystem()->Environment().Settings(), ReportKey(), panel->OutputChannel(), false);
  }
  TReportRouterPanel* panel;

 private:
  std::string FromName() const { return objectName().toStdString(); }
};

class RouterPanelFormTest : public test::SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_NE(CreateStandardSystem(), nullptr);
    LogIn("OPER1", false);
  }
};

TEST_P(RouterPanelFormTest, EachReportFormKeepsItsOwnChannelPerOperatorAndCompany) {
  {
    TReportTestForm sales("ReportSales", false), stock("ReportStock", true);
    QTest::mouseClick(sales.panel->ChannelButton(ocPrinter), Qt::LeftButton);
    sales.SaveAfterRun();
    QTest::mouseClick(stock.panel->ChannelButton(ocTextfile), Qt::LeftButton);
    stock.SaveAfterRun();
  }
  SettingsFile& settings = KELMsystem()->Environment().Settings();
  const std::string company = KELMsystem()->CurrentCompany()->CodeUpper();
  EXPECT_EQ(settings.ReadInteger(ProgramKeyPath("TESTUSER", "OPER1", {}, "Reports\\ReportSales", pkAddOperator),
                                 "Channel"),
            ocPrinter);
  EXPECT_EQ(settings.ReadInteger(ProgramKeyPath("TESTUSER", "OPER1", company, "Reports\\ReportStock",
                                                pkAddOperator | pkAddCompany),
                                 "Channel"),
            ocTextfile);

  TReportTestForm sales("ReportSales", false), stock("ReportStock", true), other("ReportOther", false);
  sales.Load();
  stock.Load();
  other.Load();
  EXPECT_EQ(sales.panel->OutputChannel(), ocPrinter);
  EXPECT_EQ(stock.panel->OutputChannel(), ocTextfile);
  EXPECT_EQ(other.panel->OutputChannel(), ocPreview);
}

KELM_INSTANTIATE_ENGINE_TESTS(RouterPanelFormTest);

}  // namespace
}  // namespace kelm
