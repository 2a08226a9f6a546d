#include "reports/framework/scoping_controls.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <set>

#include "data/custom_table.h"
#include "foundation/system_clock.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "reports/scoping_table_registry.h"
#include "ui/bubble_message.h"
#include "ui/data_link.h"
#include "ui/editors/code_select_editor.h"
#include "ui/editors/date_editor.h"
#include "ui/editors/form_chk_lst_bx_scoping.h"
#include "ui/form_modal.h"
#include "ui/grid/db_column.h"
#include "ui/grid/db_line_grid.h"
#include "ui/kept_state_controls.h"
#include "ui/label.h"
#include "ui/panels.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

constexpr int kPanelHeight = 110;
constexpr const char* kCostCentresHint = "Scoping by Cost Centers do not apply to balances";
constexpr auto kValueProperty = "scopingValue";
constexpr auto kLeftProperty = "scopingLeft";  // a control's left edge, left to right

// Right to left, every control of a panel stands as far from its right edge
// as it would from its left one; the panel's width follows the scroll box.
void PlacePanelControls(QWidget* panel) {
  const bool mirrored = panel->layoutDirection() == Qt::RightToLeft;
  for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QVariant left = child->property(kLeftProperty);
    if (!left.isValid()) continue;
    const int x = mirrored ? panel->width() - left.toInt() - child->width() : left.toInt();
    if (x != child->x()) child->move(x, child->y());
  }
}

QString Q(const std::string& text) { return ToQString(text); }

// A red hint line of a panel.
TpLabel* RedLabel(QWidget* parent, const std::string& name, const std::string& text) {
  auto* label = new TpLabel(parent, Q(text));
  label->setObjectName(Q(name));
  label->setGeometry(5, 90, 500, 17);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  label->setPalette(palette);
  return label;
}

TpCheckBox* CheckBox(QWidget* parent, const std::string& name, int width, bool checked) {
  auto* box = new TpCheckBox(parent);
  box->setObjectName(Q(name));
  box->setGeometry(40, 90, width, 17);
  box->SetLocalized(false);  // its text is written translated, and changes with the choice
  box->SetSaveValue(true);
  box->setChecked(checked);
  return box;
}

}  // namespace

TScopingControl::TScopingControl() = default;
TScopingControl::~TScopingControl() = default;
TScopingControl::TScopingControl(TScopingControl&&) noexcept = default;
TScopingControl& TScopingControl::operator=(TScopingControl&&) noexcept = default;

TScopingControls::TScopingControls(QObject* parent) : QObject(parent) {}

// The panels are children of the scroll box and go with it; the tables go here.
TScopingControls::~TScopingControls() {
  for (int v = 0; v < kReportScopingTableCount; ++v) {
    if (panels_[v].isNull()) continue;
    if (controls_[v].ValueFrom) controls_[v].ValueFrom->SetLookupSource(nullptr);
    if (controls_[v].ValueTo) controls_[v].ValueTo->SetLookupSource(nullptr);
  }
}

void TScopingControls::SetStockGroups(const std::array<std::string, 5>& nickNames,
                                      const std::array<std::string, 5>& freeTextFlags) {
  scoping_.StockGroupNickNames = nickNames;
  stockGroupFlags_ = freeTextFlags;
}

bool TScopingControls::Build(QScrollArea* scrollBox, const TReportScopingTables& tables, TpTableOwner& owner) {
  anyPanelShown_ = false;
  if (tables.Empty()) return false;
  QWidget* container = scrollBox->widget();
  if (container == nullptr) {
    container = new QWidget;
    scrollBox->setWidget(container);
    scrollBox->setWidgetResizable(true);
  }
  if (container->layout() == nullptr) {
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);
  }
  std::set<std::string> names;
  for (int v = 0; v < kReportScopingTableCount; ++v) {
    const auto value = static_cast<TReportScopingTable>(v);
    TScopingControl& control = controls_[v];
    TScopingChoices& choices = scoping_[value];
    control.Enabled = false;
    if (!tables.Contains(value)) continue;
    if (const int level = StockGroupLevel(value);
        level > 0 && (stockGroupFlags_[level - 1].empty() || stockGroupFlags_[level - 1] == "T"))
      continue;  // a free-text level has no table
    control.LookupTable = CreateScopingLookupTable(value, owner);
    if (!control.LookupTable) continue;
    if (value == stbAuxGroupDefs) {
      // Only the properties offered in scoping are listed.
      SetScopingSearchOrder(value, *control.LookupTable, {FScopeOnlyXactChart});
      LoadPropertyValues(owner);
    }
    control.Enabled = true;
    choices.Enabled = true;
    choices.LookupTable = control.LookupTable.get();
    choices.HasRecords = control.LookupTable->GetRecordCount() > 0;
    choices.EnableNone = control.EnableNone;
    const TScopeLookupInfo& info = ScopeLookupInfo(value);
    control.EnableNoSpecific = info.NoSpecific;
    control.EnableClosedCCenters = info.ClosedCCenters;
    control.EnableDiscontinued = info.Discontinued;

    // The components' names: a prefix and the table's base name, numbered when taken.
    std::string base = value == stbSuppliers ? std::string(info.RelatedObject)
                                             : control.LookupTable->PhysicalBaseName();
    std::string unique = base;
    for (int n = 1; names.count(unique) > 0; ++n) unique = base + std::to_string(n);
    names.insert(unique);
    BuildPanel(value, container);
    for (QWidget* child : control.ScopePanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->objectName().isEmpty() && child != control.ScopePanel->HeaderPanel)
        child->setObjectName(child->objectName() + Q(unique));
    control.ScopePanel->setObjectName("scpPn" + Q(unique));
    control.ScopePanel->setVisible(choices.HasRecords);
    anyPanelShown_ = anyPanelShown_ || choices.HasRecords;
    UpdateScopeControlPage(value);
  }
  return anyPanelShown_;
}

void TScopingControls::BuildPanel(TReportScopingTable value, QWidget* container) {
  TScopingControl& control = controls_[value];
  auto* panel = new TCollapsePanel(container);
  control.ScopePanel = panel;
  panels_[value] = panel;
  panel->Localized = false;
  panel->setProperty(kValueProperty, static_cast<int>(value));
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, QColor(0xB0, 0xD0, 0xB6));  // 11980976 (BGR)
  panel->setPalette(palette);
  panel->setFixedHeight(kPanelHeight);
  container->layout()->addWidget(panel);
  panel->SetCollapse(true);
  const auto refresh = [this, value] { UpdateScopeControlPage(value); };

  auto radio = [&](const char* name, const char* caption, int left) {
    auto* button = new TGroupRadioButton(panel, Q(XFormat(caption)));
    button->setObjectName(name);
    button->SetLocalized(false);
    button->SetSaveValue(true);
    button->move(left, 24);
    connect(button, &QAbstractButton::toggled, this, refresh);
    return button;
  };
  control.All = radio("rdbAll", "All", 16);
  control.Select = radio("rdbSelect", "Select", 86);
  control.Select->resize(300, control.Select->height());
  control.All->SetChecked(true);
  if (value == stbGroupAcc || value == stbAuxCategory || value == stbCostCenter) {
    control.Info = RedLabel(panel, "lbl", XFormat(kCostCentresHint));
    control.Info->hide();
  }
  const std::string caption = scoping_.GetScopeTableCaption(value);
  if (control.EnableNone) {
    control.None = radio("rdbNone", "None", 188);
    if (value == stbAuxilAct)
      control.Info = RedLabel(
          panel, "lbl", XFormat("to scope only on %s, please select  \"None\" in the Chart Accounts scoping tab", {caption}));
    else if (value == stbChartAct)
      control.Info = RedLabel(
          panel, "lbl", XFormat("to scope only on %s, please select  \"None\" in the Auxiliary Accounts scoping tab", {caption}));
  }

  const bool smartName = value == stbSuppliers || value == stbAuxilAct;
  control.LookupSource = std::make_unique<TpDataSource>(control.LookupTable.get());
  // The to-selector reads its own copy of the table: a selector trusts the
  // table to stand where its own last search left it.
  toTables_[value] = control.LookupTable->CloneTable();
  toSources_[value] = std::make_unique<TpDataSource>(toTables_[value].get());
  auto selector = [&](const char* name, int top, TInitialSelectionMode initial, TpDataSource* source,
                      TpCustomTable* table) {
    auto* select = new TGetCodeSelect(panel);
    select->setObjectName(name);
    select->setGeometry(30, top, 100, 21);
    select->SaveValue = true;
    select->SetLookupSource(source);
    // Before each search (and the first and last codes), the table's order for this scoping.
    select->Model().onSetSearchOrder = [this, value, table](const std::string&, int, bool& callAgain) {
      callAgain = false;
      SetScopingSearchOrder(value, *table, {FScopeOnlyXactChart});
    };
    select->SetLookupField("CODE");
    select->SetLookupDisplayFields(smartName ? "CODE;SMARTNAME" : "CODE;NAME");
    // A usual supplier may be a parent account: its range runs to its last leaf.
    if (value == stbSuppliers) select->SetLookupIndex(std::string(TCodeSelectModel::kOrderPrimary));
    select->NameCtrl().SetCreated(true);
    select->Loaded();
    select->SetInitialSelectionMode(initial);
    select->installEventFilter(this);
    connect(select, &QLineEdit::textChanged, this, refresh);
    return select;
  };
  control.ValueFrom = selector("From", 45, iniSelModeFirst, control.LookupSource.get(), control.LookupTable.get());
  control.ValueTo = selector("To", 70, iniSelModeLast, toSources_[value].get(), toTables_[value].get());
  if (value == stbAuxGroupDefs) BuildPropertyCheckList(control, panel);

  const TScopeLookupInfo& info = ScopeLookupInfo(value);
  if (control.EnableNoSpecific) {
    control.IncludeNoSpecific = CheckBox(panel, "chkNoSpec", 300, true);
    control.IncludeNoSpecific->setText(
        Q(XFormat("include %s with no specific %s", {XFormat(info.RelatedObject), caption})));
    control.IncludeNoSpecific->setVisible(value != stbCostCenter);
    connect(control.IncludeNoSpecific, &QCheckBox::toggled, this, refresh);
  }
  if (value == stbCostCenter && control.EnableClosedCCenters) {
    control.IncludeClosedCCenters = CheckBox(panel, "chkClosed", 200, true);
    control.IncludeClosedCCenters->setText(Q(XFormat("include closed %s", {caption})));
    control.IncludeClosedCCenters->hide();
    connect(control.IncludeClosedCCenters, &QCheckBox::toggled, this, refresh);
  }
  control.IncludeDiscontinuedObjects = CheckBox(panel, "chkDisc", 250, false);
  control.IncludeObjDiscBeforeDate = new TGetDate(panel);
  control.IncludeObjDiscBeforeDate->setObjectName("chkDiscDate");
  control.IncludeObjDiscBeforeDate->setGeometry(290, 89, 103, 21);
  control.IncludeObjDiscBeforeDate->SetMaxDateType(dmaxToday);
  control.IncludeObjDiscBeforeDate->SetVoidAllowed(false);
  control.IncludeObjDiscBeforeDate->SetSaveValue(true);
  control.IncludeObjDiscBeforeDate->UserSetDate(SystemDate());
  const bool stockItems = value == stbStkItems;
  control.IncludeDiscontinuedObjects->setVisible(stockItems);
  control.IncludeObjDiscBeforeDate->setVisible(stockItems);
  connect(control.IncludeDiscontinuedObjects, &QCheckBox::toggled, this, refresh);
  connect(control.IncludeObjDiscBeforeDate, &QLineEdit::textChanged, this, refresh);

  for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != panel->HeaderPanel && !child->objectName().isEmpty()) child->setProperty(kLeftProperty, child->x());
  panel->installEventFilter(this);
  PlacePanelControls(panel);
}

void TScopingControls::BuildPropertyCheckList(TScopingControl& control, QWidget* panel) {
  // The properties are scoped by their values alone.
  control.All->hide();
  control.Select->hide();
  auto* grid = new TDBLineGrid(panel);
  control.ChkListGrid = grid;
  grid->setObjectName("ChkListGrid");
  grid->setGeometry(16, 18, 400, 95);
  grid->SetEnableFlySearch(false);
  grid->SetEnableCopyHotBar(false);
  grid->SetDefaultRowHeight(17);
  grid->SetDataSource(control.LookupSource.get());
  const std::string firstField = control.LookupTable->FieldPropsPtr(0).Name;
  grid->AddDBColumn(firstField, firstField, "Code", 200);
  TDBColumn* scoping = grid->AddDBColumn(firstField, "Scoping", "Scoping", 200);
  scoping->SetShowAsButton(true);
  scoping->Display().alignment = taCenter;
  scoping->SetCanSelectColumn(false);
  TpCustomTable* properties = control.LookupTable.get();
  grid->ColumnBeforeShowAsButton = [this, properties](TDBColumn*, bool& show, std::string& caption) {
    show = true;
    caption = XFormat(PropertyScopingText(properties->FldRdString(0)));
  };
  grid->OnColumnButtonClick = [this](TDBColumn*) { ChoosePropertyValues(); };
}

void TScopingControls::LoadPropertyValues(TpTableOwner& owner) {
  propertyValues_.clear();
  std::unique_ptr<TpCustomTable> details = CreateRegisteredTable("TTblAuxGroupDtl", owner);
  if (!details) return;
  propertyValuesTitle_ = XFormat(details->GetTableProps().Description);
  // A value's line holds its property's code, then the value.
  details->SetOrderPrimary();
  details->CheckActive();
  for (details->First(); !details->Eof(); details->Next())
    propertyValues_[details->FldRdString(0)].push_back(details->FldRdString(1));
}

std::string TScopingControls::PropertyScopingText(const std::string& property) const {
  if (propertyValues_.count(property) == 0) return "N/A";
  for (const auto& [code, detail] : scoping_[stbAuxGroupDefs].ChosenValues)
    if (code == property) return "Yes";
  return "No";
}

void TScopingControls::ChoosePropertyValues() {
  TScopingControl& control = controls_[stbAuxGroupDefs];
  if (!control.Enabled || !control.LookupTable->HasRecord()) return;
  const std::string property = control.LookupTable->FldRdString(0);
  const auto values = propertyValues_.find(property);
  if (values == propertyValues_.end()) return;  // a property without a list of values
  auto& chosen = scoping_[stbAuxGroupDefs].ChosenValues;
  std::vector<std::string> selected;
  for (const auto& [code, detail] : chosen)
    if (code == property) selected.push_back(detail);
  std::vector<std::string> choice;
  if (TFormChkLstBxScoping::LaunchChkLstBxScopingForm(choice, propertyValuesTitle_, selected, values->second) != mrOk)
    return;
  std::erase_if(chosen, [&](const auto& pair) { return pair.first == property; });
  for (const std::string& detail : choice) chosen.emplace_back(property, detail);
  // Kept in property code order, each property's values in their list's order.
  std::stable_sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (control.ChkListGrid) control.ChkListGrid->viewport()->update();
  UpdateScopeControlPage(stbAuxGroupDefs);
}

void TScopingControls::ReadControls(TReportScopingTable value) {
  TScopingControl& control = controls_[value];
  TScopingChoices& c = scoping_[value];
  c.Choice = control.Select->Checked()                   ? TScopeChoice::Select
             : control.None && control.None->Checked() ? TScopeChoice::None
                                                         : TScopeChoice::All;
  c.ValueFrom = control.ValueFrom->Value();
  c.ValueTo = control.ValueTo->Value();
  c.NameOfFrom = control.ValueFrom->NameCtrl().Caption();
  c.EnableNoSpecific = control.EnableNoSpecific;
  c.IncludeNoSpecific = control.IncludeNoSpecific == nullptr || control.IncludeNoSpecific->isChecked();
  c.EnableClosedCCenters = control.IncludeClosedCCenters != nullptr && control.EnableClosedCCenters;
  c.IncludeClosedCCenters = control.IncludeClosedCCenters == nullptr || control.IncludeClosedCCenters->isChecked();
  c.EnableDiscontinued = control.EnableDiscontinued;
  c.IncludeDiscontinued = control.IncludeDiscontinuedObjects->isChecked();
  c.DiscontinuedBeforeDate = control.IncludeObjDiscBeforeDate->DateAsDate();
}

void TScopingControls::UpdateScopeControlPage(TReportScopingTable value) {
  TScopingControl& control = controls_[value];
  // The date is the panel's last control: until it exists the panel is being built.
  if (!control.Enabled || control.IncludeObjDiscBeforeDate == nullptr) return;
  ReadControls(value);
  const TScopingChoices& c = scoping_[value];
  control.ValueFrom->setVisible(c.Selecting());
  control.ValueTo->setVisible(c.Selecting());
  for (TGetCodeSelect* select : {control.ValueFrom, control.ValueTo})
    if (select->NameCtrl().NameLabel()) select->NameCtrl().NameLabel()->setVisible(c.Selecting());
  const std::string caption = scoping_.GetScopeTableCaption(value);
  if (control.IncludeDiscontinuedObjects) {
    control.IncludeObjDiscBeforeDate->setVisible(c.EnableDiscontinued && c.IncludeDiscontinued);
    control.IncludeDiscontinuedObjects->setText(
        Q(c.IncludeDiscontinued ? XFormat("include discontinued %s prior to", {caption})
                                : XFormat("include discontinued %s", {caption})));
  }
  const TScopePanelHeader header = scoping_.PanelHeader(value);
  control.ScopePanel->SetHeaderCaption(Q(header.Text));
  QFont font = control.ScopePanel->HeaderPanel->font();
  font.setBold(header.Bold);
  control.ScopePanel->SetHeaderFont(font);
  QPalette palette = control.ScopePanel->HeaderPanel->palette();
  palette.setColor(QPalette::WindowText, header.Red ? Qt::red : Qt::black);
  control.ScopePanel->HeaderPanel->setPalette(palette);
  UpdateGo();
}

void TScopingControls::UpdateGo() {
  if (OnGoEnabledChanged) OnGoEnabledChanged(!scoping_.FOrderDisrupted());
  if (!OnScopeTitleBold) return;
  bool bold = false;
  for (int v = 0; v < kReportScopingTableCount; ++v)
    if (controls_[v].Enabled && scoping_[static_cast<TReportScopingTable>(v)].InUse())
      bold = bold || scoping_.PanelHeader(static_cast<TReportScopingTable>(v)).Bold;
  OnScopeTitleBold(bold);
}

// Panels follow their width and direction; leaving a selector of a
// disordered range, a balloon says which code must come first.
bool TScopingControls::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange) {
    if (auto* panel = qobject_cast<TCollapsePanel*>(watched)) PlacePanelControls(panel);
  } else if (event->type() == QEvent::FocusOut) {
    auto* select = qobject_cast<TGetCodeSelect*>(watched);
    const QVariant tag = select && select->parentWidget() ? select->parentWidget()->property(kValueProperty) : QVariant();
    if (tag.isValid()) {
      const auto value = static_cast<TReportScopingTable>(tag.toInt());
      UpdateScopeControlPage(value);
      if (scoping_.RangeDisordered(value)) {
        const TScopingChoices& c = scoping_[value];
        BubbleMessageAtControl(select, XFormat("the \"from\" [%s] must come before the \"to\" [%s]",
                                               {c.ValueFrom, c.ValueTo}));
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

void TScopingControls::ShowHideDiscontObjOption(TReportScopingTable value, bool show) {
  TScopingControl& control = controls_[value];
  if (!control.Enabled || control.IncludeDiscontinuedObjects == nullptr) return;
  control.IncludeDiscontinuedObjects->setVisible(show);
  control.EnableDiscontinued = show;
  UpdateScopeControlPage(value);
}

bool TScopingControls::DisableCCscoping() {
  TScopingControl& control = controls_[stbCostCenter];
  if (!control.Enabled || control.Select == nullptr) return false;
  control.Select->setEnabled(true);
  if (control.Info) control.Info->hide();
  if (control.Select->Checked() &&
      !AskYesNo(XFormat("Changing to balance, you will lose your scoping on Cost centers. Continue anyway?")))
    return false;
  control.All->SetChecked(true);
  control.Select->setEnabled(false);
  if (control.Info) control.Info->show();
  UpdateScopeControlPage(stbCostCenter);
  return true;
}

}  // namespace kelm
