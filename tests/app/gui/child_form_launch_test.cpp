// A child window opened from the menu twice: the open one comes back.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "app/gui/launch_forms.h"
#include "app/gui/main_menu_binding.h"
#include "support/system_fixture.h"
#include "ui/main_window_host.h"

namespace kelm::test {
namespace {

// The smallest child form: one label.
class SmallChildForm : public TpFormChild {
 public:
  SmallChildForm() {
    setObjectName("SmallChildForm");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("calculator"));
  }
};

class ChildFormLaunchTest : public SystemTest {};

TEST_P(ChildFormLaunchTest, OpeningAWiredChildFormTwiceBringsTheFirstBack) {
  ASSERT_NE(CreateStandardSystem(), nullptr);
  LogIn("CLERK", false);
  RegisterChildForm<SmallChildForm>(LaunchRegistry::Instance(), "TCalculatorForm");
  struct Unregister {
    ~Unregister() { LaunchRegistry::Instance().Unregister("TCalculatorForm"); }
  } unregister;
  TpMainWindowHost window;
  auto menu = BuildMainMenu(window);
  menu->ApplyOptionsAndAccessRights();
  menu->CheckDisabledConditions();
  window.show();

  ASSERT_TRUE(menu->Trigger("Calculator"));
  ASSERT_EQ(TpFormChild::OpenChildForms().size(), 1u);
  TpFormChild* first = TpFormChild::OpenChildForms().front();
  window.findChild<QAction*>("Calculator")->trigger();
  ASSERT_EQ(TpFormChild::OpenChildForms().size(), 1u);
  EXPECT_EQ(TpFormChild::OpenChildForms().front(), first);
  EXPECT_EQ(window.MdiArea()->subWindowList().size(), 1);
  first->Frame()->close();
}

KELM_INSTANTIATE_ENGINE_TESTS(ChildFormLaunchTest);

}  // namespace
}  // namespace kelm::test
