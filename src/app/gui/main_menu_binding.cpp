#include "app/gui/main_menu_binding.h"

#include <QAction>
#include <QFont>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <map>
#include <vector>

#include "app/core/main_menu_catalogue.h"
#include "app/core/menu_items.h"
#include "app/gui/launch_registry.h"
#include "app/gui/main_side_bar.h"
#include "app/gui/menu_item_bridge.h"
#include "app/core/menu_on_opening.h"
#include "foundation/multi_language.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {
namespace {

// The name the menu's access-right identifiers start with ("KELMmainForm\Item").
constexpr const char* kMainFormName = "KELMmainForm";

std::map<const QMainWindow*, MainMenuBinding*>& Bindings() {
  static std::map<const QMainWindow*, MainMenuBinding*> bindings;
  return bindings;
}

std::string TranslateCaption(std::string_view caption) {
  static const TTextOrigin origin{kMainFormName, false};
  TpMultiLanguage* language = MultiLanguage();
  return language ? language->LocalizeTranslate(&origin, caption, {}) : std::string(caption);
}

class CatalogueMainMenu final : public MainMenuBinding, private MenuOpeningTarget {
 public:
  explicit CatalogueMainMenu(QMainWindow& window) : window_(window), model_(kMainFormName) {
    Build();
    sideBar_ = new MainSideBar(&window_, [this](const std::string& item) { return Trigger(item); });
    sideBar_->hide();
    Bindings()[&window_] = this;
    Sync();
  }
  ~CatalogueMainMenu() override {
    // The menu bar outlives the model only as dead items: nothing reaches the model any more.
    delete sideBar_.data();
    auto& bindings = Bindings();
    if (auto it = bindings.find(&window_); it != bindings.end() && it->second == this) bindings.erase(it);
  }

  void LocalizeTranslate() override {
    model_.LocalizeTranslate(TranslateCaption);
    Sync();
    sideBar_->Translate();
  }
  void ApplyOptionsAndAccessRights() override {
    model_.ApplyOptionsAndAccessRights();
    Sync();
    SynchroSideBar();
  }
  void CheckDisabledConditions() override {
    model_.CheckDisabledConditions();
    Sync();
    SynchroSideBar();
  }
  QMenu* CompanyMenu() override { return MenuOf("ChangeCompanyMenu"); }
  QMenu* GroupMenu() override { return MenuOf("GroupItemMenu"); }
  QMenu* ValuationMenu() override { return MenuOf("ValuationMenu"); }
  QMenu* AvailabilitiesMenu() override { return MenuOf("AvailabilitiesMenu"); }
  QWidget* SideBar() override { return sideBar_; }
  void SynchroSideBar() override {
    sideBar_->Synchro([this](const std::string& name, bool& visible, bool& enabled) {
      const Entry* entry = Find(name);
      visible = entry && ShownAlongItsPath(*entry->item);
      enabled = visible && EnabledAlongItsPath(*entry->item);
    });
  }
  bool Usable(const std::string& itemName) override {
    const Entry* entry = Find(itemName);
    return entry && entry->record->kind != MenuLaunchKind::Submenu && ShownAlongItsPath(*entry->item) &&
           EnabledAlongItsPath(*entry->item);
  }
  bool Trigger(const std::string& itemName) override {
    if (!Usable(itemName)) return false;
    Find(itemName)->item->Click();
    return true;
  }
  TpMainMenu* Model() override { return &model_; }

 private:
  struct Entry {
    const MainMenuItem* record = nullptr;
    TpMenuItem* item = nullptr;
    QAction* action = nullptr;
    QMenu* menu = nullptr;  // submenus only
  };

  // ---- What the submenus adjust as they open
  TpMenuItem* Item(std::string_view name) override {
    const Entry* entry = Find(name);
    return entry ? entry->item : nullptr;
  }
  bool Built(std::string_view name) override {
    const Entry* entry = Find(name);
    if (!entry) return false;
    if (entry->record->kind == MenuLaunchKind::NoCommand) return false;
    return !MenuKindHasTarget(entry->record->kind) || LaunchRegistry::Instance().IsRegistered(entry->record->target);
  }
  void RecheckDisabledConditions() override { model_.CheckDisabledConditions(); }

  void Opening(const Entry& entry) {
    const std::string_view name = entry.record->name;
    if (name == "GroupItemMenu" && entry.menu->actions().isEmpty()) {
      WarningMsg(XFormat("You have no group defined as table of values"));
      return;
    }
    if (!HasOpeningRule(name)) return;
    QMenu* companies = CompanyMenu();
    const int accessible = companies ? static_cast<int>(companies->actions().size()) : 0;
    ApplyOpeningRule(name, *this, CurrentMenuOpeningFacts(accessible), TranslateCaption);
    Sync();
  }

  const Entry* Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &entries_[it->second];
  }
  QMenu* MenuOf(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry ? entry->menu : nullptr;
  }
  static bool ShownAlongItsPath(const TMenuItem& item) {
    for (const TMenuItem* i = &item; i && i->Parent(); i = i->Parent())
      if (!i->Visible()) return false;
    return true;
  }
  static bool EnabledAlongItsPath(const TMenuItem& item) {
    for (const TMenuItem* i = &item; i && i->Parent(); i = i->Parent())
      if (!i->Enabled()) return false;
    return true;
  }

  void Build() {
    const auto catalogue = MainMenuCatalogue();
    entries_.reserve(catalogue.size());
    const LaunchRegistry& registry = LaunchRegistry::Instance();
    for (const MainMenuItem& record : catalogue) {
      const Entry* parent = record.parent.empty() ? nullptr : Find(record.parent);
      TMenuItem& parentItem = parent ? static_cast<TMenuItem&>(*parent->item) : model_.Items();
      auto& item = parentItem.AddItem<TpMenuItem>(std::string(record.name), std::string(record.caption));
      FillMenuItem(item, record);

      bool available = true;
      if (MenuKindHasTarget(record.kind)) {
        const MainMenuItem* clicked = &record;
        item.OnClick = [this, clicked] { Launch(*clicked); };
        // A target nobody has built yet leaves the item greyed out.
        available = registry.IsRegistered(record.target);
      } else if (record.kind == MenuLaunchKind::NoCommand) {
        // Nothing runs it yet: greyed out rather than enabled and doing nothing.
        item.OnClick = [] {};
        available = false;
      } else if (record.filledAtRunTime) {
        item.OnClick = [] {};  // its items come at run time
      }
      item.SetEnabled(available);
      item.Loaded();
      item.SetAccessRightMode(AccessModeOf(record));

      Entry entry{&record, &item, nullptr, nullptr};
      const QString caption = ToQString(record.caption);
      QWidget* parentWidget = parent ? static_cast<QWidget*>(parent->menu) : window_.menuBar();
      if (record.kind == MenuLaunchKind::Submenu) {
        entry.menu = new QMenu(caption, parentWidget);
        entry.menu->setObjectName(ToQString(record.name));
        if (parent)
          parent->menu->addMenu(entry.menu);
        else
          window_.menuBar()->addMenu(entry.menu);
        entry.action = entry.menu->menuAction();
        if (HasOpeningRule(record.name) || record.filledAtRunTime) {
          const std::size_t index = entries_.size();
          QObject::connect(entry.menu, &QMenu::aboutToShow, &guard_, [this, index] { Opening(entries_[index]); });
        }
      } else if (record.kind == MenuLaunchKind::Separator) {
        entry.action = parent->menu->addSeparator();
      } else {
        entry.action = parent->menu->addAction(caption);
        TpMenuItem* clickedItem = &item;
        QObject::connect(entry.action, &QAction::triggered, &guard_, [clickedItem] { clickedItem->Click(); });
        if (!record.shortcut.empty()) entry.action->setShortcut(QKeySequence(ToQString(record.shortcut)));
      }
      entry.action->setObjectName(ToQString(record.name));
      if (record.isDefault) {
        QFont bold = entry.action->font();
        bold.setBold(true);
        entry.action->setFont(bold);
      }
      byName_.emplace(record.name, entries_.size());
      entries_.push_back(entry);
    }
  }

  // The Qt side shows what the model decided.
  void Sync() {
    for (const Entry& entry : entries_) {
      entry.action->setVisible(entry.item->Visible());
      entry.action->setEnabled(entry.item->Enabled());
      if (!entry.item->IsBar()) entry.action->setText(ToQString(entry.item->Caption()));
    }
  }

  void Launch(const MainMenuItem& record) {
    LaunchRequest request{record, window_, *this, {}, {}, record.asModal};
    if (!record.windowCaption.empty()) request.windowCaption = TranslateCaption(record.windowCaption);
    if (!record.titledBy.empty())
      if (const Entry* titling = Find(record.titledBy)) request.title = WithoutAccessKeys(titling->item->Caption());
    LaunchRegistry::Instance().Launch(record.target, request);
  }

  QMainWindow& window_;
  TpMainMenu model_;
  std::vector<Entry> entries_;
  std::map<std::string_view, std::size_t, std::less<>> byName_;
  QPointer<MainSideBar> sideBar_;
  QObject guard_;  // the context of every connection into the model
};

}  // namespace

std::unique_ptr<MainMenuBinding> BuildMainMenu(QMainWindow& window) {
  return std::make_unique<CatalogueMainMenu>(window);
}

MainMenuBinding* MainMenuOf(const QMainWindow& window) {
  auto& bindings = Bindings();
  auto it = bindings.find(&window);
  return it == bindings.end() ? nullptr : it->second;
}

}  // namespace kelm
