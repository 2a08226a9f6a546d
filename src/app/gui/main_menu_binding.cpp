#include "app/gui/main_menu_binding.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace kelm {
namespace {

// An empty menu bar until the catalogue is bound.
class EmptyMainMenu final : public MainMenuBinding {
 public:
  explicit EmptyMainMenu(QMainWindow& window)
      : company_(window.menuBar()->addMenu("Company")), group_(new QMenu), valuation_(new QMenu),
        availabilities_(new QMenu), sideBar_(new QWidget(&window)) {
    sideBar_->hide();
  }
  void LocalizeTranslate() override {}
  void ApplyOptionsAndAccessRights() override {}
  void CheckDisabledConditions() override {}
  QMenu* CompanyMenu() override { return company_; }
  QMenu* GroupMenu() override { return group_.get(); }
  QMenu* ValuationMenu() override { return valuation_.get(); }
  QMenu* AvailabilitiesMenu() override { return availabilities_.get(); }
  QWidget* SideBar() override { return sideBar_; }
  void SynchroSideBar() override {}
  bool Trigger(const std::string&) override { return false; }
  TpMainMenu* Model() override { return nullptr; }

 private:
  QMenu* company_;
  std::unique_ptr<QMenu> group_, valuation_, availabilities_;
  QWidget* sideBar_;
};

}  // namespace

std::unique_ptr<MainMenuBinding> BuildMainMenu(QMainWindow& window) { return std::make_unique<EmptyMainMenu>(window); }

}  // namespace kelm
