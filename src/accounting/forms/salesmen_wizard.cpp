#include "accounting/forms/salesmen_wizard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/masters/route_auxiliary_table.h"
#include "accounting/masters/route_table.h"
#include "accounting/masters/salesman_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "ui/bubble_message.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/editors/code_select_editor.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

template <class W>
W* Named(W* widget, const std::string& name) {
  widget->setObjectName(QString::fromStdString(name));
  return widget;
}

enum { kAuxiliaries, kRoutes, kCategories };

}  // namespace

TFormSalesmenWzrd::TFormSalesmenWzrd(QWidget* parent) : TWizardForm(parent) {
  setObjectName("FormSalesmenWzrd");
  setWindowTitle(TranslatedCaption(this, "Salesmen substitution wizard"));
  TopBand->setText(TranslatedCaption(TopBand, "Salesmen substitution wizard"));
  resize(620, 420);
  AddPage(BuildSalesmenPage());
  AddPage(BuildScopePage());
  AddPage(BuildLastPage());
  // The pages are left through their checks; Finish asks before it runs.
  disconnect(NextBtn, &QPushButton::clicked, nullptr, nullptr);
  connect(NextBtn, &QPushButton::clicked, this, [this] { NextClicked(); });
  disconnect(FinishBtn, &QPushButton::clicked, nullptr, nullptr);
  connect(FinishBtn, &QPushButton::clicked, this, [this] { FinishClicked(); });
  ModeChanged();
}

TFormSalesmenWzrd::~TFormSalesmenWzrd() {
  // The selectors read their tables until they go: they go first.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

int TFormSalesmenWzrd::LaunchSalesmenSubstitutionWizard(const std::string& aSalesman) {
  auto* form = new TFormSalesmenWzrd;
  if (!aSalesman.empty()) form->ReplacedSalesman->UserSetString(aSalesman);
  return ShowAndFree(form, {}, true);
}

TGetCodeSelect* TFormSalesmenWzrd::Selector(QWidget* parent, const char* name, std::unique_ptr<TpCustomTable> table,
                                            const char* display) {
  auto* select = Named(new TGetCodeSelect(parent), name);
  table->SetOrderSelection();
  lookupSources_.push_back(std::make_unique<TpDataSource>(table.get()));
  lookupTables_.push_back(std::move(table));
  select->SetLookupSource(lookupSources_.back().get());
  select->SetLookupField("CODE");
  select->SetLookupDisplayFields(display);
  select->SetAllowEmpty(true);
  select->NameCtrl().SetCreated(true);
  select->Loaded();
  return select;
}

QWidget* TFormSalesmenWzrd::BuildSalesmenPage() {
  TKELMsystem& system = *KELMsystem();
  const CompanyContext& company = *system.CurrentCompany();
  auto* page = Named(new QWidget(this), "SalesmenPage");
  auto* column = new QVBoxLayout(page);
  auto* box = Named(new QGroupBox(page), "GbDefaultSalesman");
  box->setTitle(TranslatedCaption(box, "default salesman"));
  auto* grid = new QGridLayout(box);
  RbReplace = Named(new QRadioButton(box), "RbReplace");
  RbReplace->setText(TranslatedCaption(RbReplace, "replace default salesman"));
  RbReplace->setChecked(true);
  grid->addWidget(RbReplace, 0, 0, 1, 2);
  LbReplaced = Named(new QLabel(box), "LbReplaced");
  LbReplaced->setText(TranslatedCaption(LbReplaced, "replace salesman"));
  grid->addWidget(LbReplaced, 1, 0);
  ReplacedSalesman = Selector(box, "ReplacedSalesman",
                              TpCustomTable::CreateCompany<TTblSalesman>(system.Tables(), company), "CODE;NAME");
  grid->addWidget(ReplacedSalesman, 1, 1);
  auto* by = Named(new QLabel(box), "LbBy");
  by->setText(TranslatedCaption(by, "by"));
  grid->addWidget(by, 2, 0);
  TargetSalesman = Selector(box, "TargetSalesman",
                            TpCustomTable::CreateCompany<TTblSalesman>(system.Tables(), company), "CODE;NAME");
  grid->addWidget(TargetSalesman, 2, 1);
  RbSetDefault = Named(new QRadioButton(box), "RbSetDefault");
  RbSetDefault->setText(
      TranslatedCaption(RbSetDefault, "set target salesman as default salesman for auxiliary accounts having no "
                                      "default salesman yet"));
  grid->addWidget(RbSetDefault, 3, 0, 1, 2);
  connect(RbReplace, &QRadioButton::toggled, this, [this] { ModeChanged(); });
  connect(TargetSalesman, &QLineEdit::textChanged, this, [this] { TargetChanged(); });
  column->addWidget(box);
  column->addStretch(1);
  return page;
}

QWidget* TFormSalesmenWzrd::BuildScopePage() {
  TKELMsystem& system = *KELMsystem();
  const CompanyContext& company = *system.CurrentCompany();
  auto* page = Named(new QWidget(this), "ScopePage");
  auto* column = new QVBoxLayout(page);
  const std::array<const char*, 3> names{"Auxiliaries", "Routes", "Categories"};
  const std::array<std::string_view, 3> captions{"      Auxiliary accounts", "      Routes", "      Auxiliary categories"};
  for (int n = 0; n < 3; ++n) {
    TScopePanel& panel = Scopes[n];
    panel.box = Named(new QGroupBox(page), std::string("Gb") + names[n]);
    panel.box->setTitle(TranslatedCaption(panel.box, captions[n]));
    auto* grid = new QGridLayout(panel.box);
    panel.all = Named(new QRadioButton(panel.box), std::string("RbAll") + names[n]);
    panel.all->setText(TranslatedCaption(panel.all, "All"));
    panel.all->setChecked(true);
    panel.selection = Named(new QRadioButton(panel.box), std::string("RbSelection") + names[n]);
    panel.selection->setText(TranslatedCaption(panel.selection, "Selection"));
    grid->addWidget(panel.all, 0, 0);
    grid->addWidget(panel.selection, 0, 1);
    const auto table = [&]() -> std::unique_ptr<TpCustomTable> {
      if (n == kAuxiliaries) return TpCustomTable::CreateCompany<TTblAuxilAct>(system.Tables(), company);
      if (n == kRoutes) return TpCustomTable::CreateCompany<TTblRoutes>(system.Tables(), company);
      return TpCustomTable::CreateCompany<TTblAuxCategory>(system.Tables(), company);
    };
    panel.first = Selector(panel.box, (std::string("From") + names[n]).c_str(), table(), "CODE;NAME");
    panel.first->SetInitialSelectionMode(iniSelModeFirst);
    panel.last = Selector(panel.box, (std::string("To") + names[n]).c_str(), table(), "CODE;NAME");
    panel.last->SetInitialSelectionMode(iniSelModeLast);
    grid->addWidget(panel.first, 1, 0);
    grid->addWidget(panel.last, 1, 1);
    if (n == kAuxiliaries) {
      panel.note = Named(new QLabel(panel.box), "LbInheritedNote");
      panel.note->setText(TranslatedCaption(panel.note, "auxiliary sub-accounts will not be affected in case they "
                                                        "inherit their default salesman from their father account"));
      panel.note->setWordWrap(true);
      grid->addWidget(panel.note, 2, 0, 1, 2);
    }
    connect(panel.selection, &QRadioButton::toggled, this, [this, n] { ScopeChanged(n); });
    ScopeChanged(n);
    column->addWidget(panel.box);
  }
  column->addStretch(1);
  return page;
}

QWidget* TFormSalesmenWzrd::BuildLastPage() {
  auto* page = Named(new QWidget(this), "LastPage");
  auto* column = new QVBoxLayout(page);
  auto* text = Named(new QLabel(page), "LbFutureOnly");
  text->setText(TranslatedCaption(text, "All the new changes that will take effect due to salesmen substitution will "
                                        "only affect future transactions. Any existing transaction will remain "
                                        "intact."));
  text->setWordWrap(true);
  column->addWidget(text);
  column->addStretch(1);
  return page;
}

void TFormSalesmenWzrd::ModeChanged() {
  const bool replacing = RbReplace->isChecked();
  LbReplaced->setEnabled(replacing);
  ReplacedSalesman->setEnabled(replacing);
  if (!replacing) ReplacedSalesman->UserSetString("");
}

void TFormSalesmenWzrd::ScopeChanged(int n) {
  TScopePanel& panel = Scopes[n];
  const bool selection = panel.selection->isChecked();
  panel.first->setVisible(selection);
  panel.last->setVisible(selection);
  if (panel.note) panel.note->setVisible(selection);
  QFont font = panel.box->font();
  font.setBold(selection);
  panel.box->setFont(font);
  for (QWidget* child : panel.box->findChildren<QWidget*>()) {
    QFont plain = child->font();
    plain.setBold(false);
    child->setFont(plain);
  }
}

void TFormSalesmenWzrd::TargetChanged() {
  const std::string target = TargetSalesman->Value();
  if (target.empty())
    RbSetDefault->setText(TranslatedCaption(
        RbSetDefault, "set target salesman as default salesman for auxiliary accounts having no default salesman yet"));
  else
    RbSetDefault->setText(ToQString(
        XFormat("set <%s> as default salesman for auxiliary accounts having no default salesman yet", {target})));
}

TSalesmanSubstitution TFormSalesmenWzrd::Substitution() const {
  TSalesmanSubstitution s;
  s.mode = RbReplace->isChecked() ? smReplaceSalesman : smSetDefaultSalesman;
  s.replaced = s.mode == smReplaceSalesman ? ReplacedSalesman->Value() : std::string();
  s.target = TargetSalesman->Value();
  std::array<TSubstitutionRange*, 3> ranges{&s.auxiliaries, &s.routes, &s.categories};
  for (int n = 0; n < 3; ++n) {
    ranges[n]->all = Scopes[n].all->isChecked();
    ranges[n]->first = Scopes[n].first->Value();
    ranges[n]->last = Scopes[n].last->Value();
  }
  return s;
}

void TFormSalesmenWzrd::Refuse(QWidget* at, const std::string& message) {
  lastRefusal_ = message;
  BubbleMessageAtControl(at, message, {}, false, bblWarning);
}

bool TFormSalesmenWzrd::LeavePage(int page) {
  lastRefusal_.clear();
  if (page == 0) {
    TKELMsystem& system = *KELMsystem();
    const TSubstitutionProblem problem =
        CheckSubstitutionSalesmen(system.Tables(), *system.CurrentCompany(), Substitution());
    if (problem.field == sfNone) return true;
    Refuse(problem.field == sfReplacedSalesman ? ReplacedSalesman : TargetSalesman, problem.message);
    return false;
  }
  if (page == 1) {
    for (const TScopePanel& panel : Scopes) {
      if (panel.all->isChecked()) continue;
      const std::string first = panel.first->Value(), last = panel.last->Value();
      if (first.empty() || last.empty() || first > last) {
        Refuse(panel.first, XFormat("from %s to %s -- disordered scoping --", {first, last}));
        return false;
      }
    }
  }
  return true;
}

void TFormSalesmenWzrd::NextClicked() {
  const int page = WizNoteBook->currentIndex();
  if (!LeavePage(page)) return;
  if (page + 1 < WizNoteBook->count()) WizNoteBook->setCurrentIndex(page + 1);
  WizNoteBookPageChanged();
}

void TFormSalesmenWzrd::FinishClicked() {
  if (!LeavePage(0) || !LeavePage(1)) return;
  if (!AskAreYouSureYouWantTo("proceed with this substitution?")) return;
  TKELMsystem& system = *KELMsystem();
  std::optional<int> changed;
  try {
    changed = SubstituteDefaultSalesmen(system.Tables(), *system.CurrentCompany(), Substitution());
  } catch (const TpExceptionGeneral& e) {
    // Nothing was stored: the operator may correct the cause and finish again.
    WarningMsg(e.what());
    return;
  }
  WarningMsg(XFormat("default salesman was modified for %s auxiliary account(s)",
                     {std::to_string(changed.value_or(0))}));
  SetModalResult(mrOk);
}

}  // namespace kelm
