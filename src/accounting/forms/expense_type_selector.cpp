#include "accounting/forms/expense_type_selector.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/masters/expense_account_table.h"
#include "accounting/masters/expense_type_table.h"
#include "accounting/masters/vat_setting.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/db_displays.h"
#include "ui/editors/code_select_editor.h"
#include "ui/editors/custom_get_option_tag.h"
#include "ui/editors/custom_get_string.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"
#include "ui/record_window_actions.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

constexpr int kMainPage = 0, kDepartmentPage = 1;

void ShowKind(QToolButton* button, bool auxiliary) {
  button->setText(ToQString(XFormat(auxiliary ? "AUXIL" : "CHART")));
  button->setToolTip(ToQString(XFormat(auxiliary ? "auxiliary account, click to switch to chart account"
                                                 : "chart account, click to switch to auxiliary account")));
}

}  // namespace

TSelectorExpTypes::TSelectorExpTypes(QWidget* parent) : TpFormChild(parent) {
  setObjectName("SelectorExpTypes");
  setWindowTitle(TranslatedCaption(this, "Types of purchase expenses"));
  TKELMsystem& system = *KELMsystem();
  const TpCompany& company = *system.CurrentCompany();
  subjectToVAT_ = InstalledVatSetting().SubjectToVAT(company);
  types_ = TpCustomTable::CreateCompany<TTblExpensesType>(system.Tables(), company);
  types_->SetOrderPrimary();
  types_->First();
  accounts_ = TpCustomTable::CreateCompany<TTblExpensesAct>(system.Tables(), company);
  chart_ = TpCustomTable::CreateCompany<TTblChartAct>(system.Tables(), company);
  chart_->SetOrderTransactable();
  auxiliaries_ = TpCustomTable::CreateCompany<TTblAuxilAct>(system.Tables(), company);
  auxiliaries_->SetOrderSelection();
  typeSource_ = new TpDataSource(types_.get(), this);
  accountSource_ = new TpDataSource(accounts_.get(), this);
  chartSource_ = new TpDataSource(chart_.get(), this);
  auxilSource_ = new TpDataSource(auxiliaries_.get(), this);
  ShowAccountsOfType();
  BuildControls();
  connect(typeSource_, &TpDataSource::RecordChanged, this, [this](int fieldNo) { TypeChanged(fieldNo); });
  connect(typeSource_, &TpDataSource::StateChanged, this, [this] { UpdateControls(); });
  connect(accountSource_, &TpDataSource::RecordChanged, this, [this](int) { UpdateControls(); });
  built_ = true;
  TellType();
}

TSelectorExpTypes::~TSelectorExpTypes() {
  if (accounts_ && accounts_->State() != TableState::Browse) accounts_->Cancel();
  if (types_ && types_->State() != TableState::Browse) types_->Cancel();
  built_ = false;
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  delete typeSource_;
  delete accountSource_;
  delete chartSource_;
  delete auxilSource_;
}

// ==== Controls ===================================================================================

void TSelectorExpTypes::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QHBoxLayout;
  const auto editor = [this, fields](const char* name, const char* field, std::string_view caption, int stretch) {
    auto* label = Named(new QLabel(this), (std::string(name) + "Label").c_str());
    label->setText(TranslatedCaption(label, caption));
    auto* e = Named(new TDBGetString(this), name);
    e->SetDataSource(typeSource_);
    e->SetDataField(field);
    label->setBuddy(e);
    connect(e, &QLineEdit::editingFinished, this, [this] { TypeChanged(-2); });
    fields->addWidget(label);
    fields->addWidget(e, stretch);
    return e;
  };
  code_ = editor("Code", "CODE", "code", 1);
  name_ = editor("TypeName", "NAME", "name", 3);
  layout->addLayout(fields);

  pages_ = Named(new QTabWidget(this), "Pages");
  pages_->addTab(BuildMainPage(), TranslatedCaption(pages_, "General"));
  pages_->addTab(BuildDepartmentPage(), TranslatedCaption(pages_, "Department"));
  // Pages change only while the type is browsed.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int) { UpdateControls(); });
  layout->addWidget(pages_, 1);

  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const char* name, std::string_view caption, std::function<void()> act) {
    auto* b = Named(new QPushButton(this), name);
    b->setText(TranslatedCaption(b, caption));
    connect(b, &QPushButton::clicked, this, std::move(act));
    buttons->addWidget(b);
    return b;
  };
  newButton_ = button("New", "new", [this] { NewType(); });
  deleteButton_ = button("Delete", "delete", [this] { DeleteType(); });
  duplicateButton_ = button("Duplicate", "D&uplicate", [this] { DuplicateType(); });
  buttons->addStretch(1);
  applyButton_ = button("Apply", "Apply", [this] { ApplyChanges(); });
  cancelButton_ = button("Cancel", "Cancel", [this] { CancelChanges(); });
  layout->addLayout(buttons);
}

QWidget* TSelectorExpTypes::BuildMainPage() {
  auto* page = Named(new QWidget(this), "MainPage");
  auto* layout = new QHBoxLayout(page);
  typeGrid_ = Named(new TDBLineGrid(page), "Types");
  typeGrid_->SetDataSource(typeSource_);
  typeGrid_->AddDBColumn("CODE", "CODE", "code", 110);
  typeGrid_->AddDBColumn("NAME", "NAME", "name", 200);
  layout->addWidget(typeGrid_, 2);

  terminalPanel_ = Named(new QWidget(page), "TerminalPanel");
  auto* grid = new QGridLayout(terminalPanel_);
  int row = 0;
  const auto add = [this, grid, &row](const char* name, std::string_view caption, QWidget* editor) {
    auto* label = Named(new QLabel(terminalPanel_), (std::string(name) + "Label").c_str());
    label->setText(TranslatedCaption(label, caption));
    label->setBuddy(editor);
    grid->addWidget(label, row, 0);
    grid->addWidget(editor, row, 1);
    ++row;
    return label;
  };
  auto* debitLabel = Named(new TDBGetString(terminalPanel_), "DebitLabel");
  debitLabel->SetDataSource(typeSource_);
  debitLabel->SetDataField("LIBELLEDEBIT");
  add("DebitLabel", "transaction accounting label:", debitLabel);
  auto* category = Named(new TDBGetOptionTag(terminalPanel_), "Category");
  category->SetDataSource(typeSource_);
  category->SetDataField("EXPCATEGORYTYPE");
  add("Category", "category of expense:", category);
  auto* method = Named(new TDBGetOptionTag(terminalPanel_), "Method");
  method->SetDataSource(typeSource_);
  method->SetDataField("EXPDISTRIBMETHOD");
  add("Method", "distributed proportionally to:", method);
  subjectBox_ = Named(new TpDBCheckBox(terminalPanel_), "SubjectToVat");
  subjectBox_->setText(TranslatedCaption(subjectBox_, "expense is subject to vat"));
  subjectBox_->SetDataSource(typeSource_);
  subjectBox_->SetDataField("SUBJECTTOVAT");
  // The box writes its field after the click: the VAT label follows then.
  connect(subjectBox_, &QCheckBox::clicked, this,
          [this] { QTimer::singleShot(0, this, [this] { TypeChanged(TTblExpensesType::SUBJECTTOVAT); }); });
  grid->addWidget(subjectBox_, row++, 0, 1, 2);
  auto* vatLabel = Named(new TDBGetString(terminalPanel_), "VatLabel");
  vatLabel->SetDataSource(typeSource_);
  vatLabel->SetDataField("VATLABEL");
  vatLabelCaption_ = add("VatLabel", "transaction label of VAT:", vatLabel);
  vatLabel_ = vatLabel;
  grid->setRowStretch(row, 1);
  for (QLineEdit* e : terminalPanel_->findChildren<QLineEdit*>())
    connect(e, &QLineEdit::editingFinished, this, [this] { TypeChanged(-2); });
  layout->addWidget(terminalPanel_, 3);
  return page;
}

QWidget* TSelectorExpTypes::BuildDepartmentPage() {
  auto* page = Named(new QWidget(this), "DepartmentPage");
  auto* layout = new QVBoxLayout(page);
  accountGrid_ = Named(new TDBLineGrid(page), "ExpenseAccounts");
  accountGrid_->SetDataSource(accountSource_);
  accountGrid_->AddDBColumn("EXPDEPT", "EXPDEPT", "department", 90);
  accountGrid_->AddDBColumn("DB_ISAUXIL", "DB_ISAUXIL", "DB", 40);
  accountGrid_->AddDBColumn("DB_ACCOUNT", "DB_ACCOUNT", "chart/auxil account", 110);
  accountGrid_->AddDBColumn("DB_ACTNAME", "DB_ACTNAME", "chart/auxil name", 150);
  accountGrid_->AddDBColumn("CR_ISAUXIL", "CR_ISAUXIL", "CR", 40);
  accountGrid_->AddDBColumn("CR_ACCOUNT", "CR_ACCOUNT", "chart/auxil account", 110);
  accountGrid_->AddDBColumn("CR_ACTNAME", "CR_ACTNAME", "chart/auxil name", 150);
  layout->addWidget(accountGrid_, 1);

  auto* sides = new QGridLayout;
  const auto side = [this, page, sides](int row, const char* name, const char* field, QToolButton*& kind,
                                        bool debit) {
    auto* label = Named(new QLabel(page), (std::string(name) + "Label").c_str());
    label->setText(TranslatedCaption(label, debit ? "DB" : "CR"));
    kind = Named(new QToolButton(page), (std::string(name) + "Kind").c_str());
    connect(kind, &QToolButton::clicked, this, [this, debit] { SwitchSide(debit); });
    auto* account = Named(new TDBGetCodeSelect(page), (std::string(name) + "Account").c_str());
    account->SetDataSource(accountSource_);
    account->SetDataField(field);
    account->SetLookupSource(chartSource_);
    account->SetLookupDisplayFields("CODE;NAME");
    account->Loaded();
    sides->addWidget(label, row, 0);
    sides->addWidget(kind, row, 1);
    sides->addWidget(account, row, 2);
    return account;
  };
  debitAccount_ = side(0, "Debit", "DB_ACCOUNT", debitKind_, true);
  creditAccount_ = side(1, "Credit", "CR_ACCOUNT", creditKind_, false);
  sides->setColumnStretch(2, 1);
  layout->addLayout(sides);

  auto* buttons = new QHBoxLayout;
  const auto button = [this, page, buttons](const char* name, std::string_view caption, std::function<void()> act) {
    auto* b = Named(new QPushButton(page), name);
    b->setText(TranslatedCaption(b, caption));
    connect(b, &QPushButton::clicked, this, std::move(act));
    buttons->addWidget(b);
    return b;
  };
  modifyAccounts_ = button("ModifyAccounts", "modify", [this] { ModifyAccounts(); });
  buttons->addStretch(1);
  cancelAccounts_ = button("CancelAccounts", "Cancel", [this] { CancelAccounts(); });
  applyAccounts_ = button("ApplyAccounts", "Apply", [this] { ApplyAccounts(); });
  layout->addLayout(buttons);
  return page;
}

// ==== Following the type ==========================================================================

void TSelectorExpTypes::ShowAccountsOfType() {
  const bool onType = types_->HasRecord() && types_->State() == TableState::Browse;
  shownType_ = onType ? types_->FldRdString(TTblExpensesType::CODE) : std::string();
  // Nothing shows for a type being typed: it has no accounts yet.
  accounts_->SetOrderPrimaryKey(shownType_.empty() ? std::string_view("\x01") : std::string_view(shownType_));
  if (accountSource_) accountSource_->NotifyRecordChange();
}

void TSelectorExpTypes::TypeChanged(int fieldNo) {
  if (!built_) return;
  if (fieldNo == -1 && types_->State() == TableState::Browse &&
      types_->FldRdString(TTblExpensesType::CODE) != shownType_)
    ShowAccountsOfType();
  if (types_->State() != shownState_) {
    shownState_ = types_->State();
    typeSource_->NotifyStateChange();
  }
  UpdateControls();
}

void TSelectorExpTypes::UpdateControls() {
  if (!built_) return;
  const bool browsing = types_->State() == TableState::Browse;
  const bool onType = types_->HasRecord();
  const bool terminal = onType && !types_->GetTreeHasChild();
  const bool free = browsing && !editingAccounts_;
  newButton_->setEnabled(free);
  deleteButton_->setEnabled(free && onType);
  duplicateButton_->setEnabled(free && types_->HasRecords(true) && terminal);
  applyButton_->setEnabled(!browsing && !editingAccounts_);
  cancelButton_->setEnabled(!browsing && !editingAccounts_);
  code_->SetReadOnly(types_->State() != TableState::Insert);
  name_->SetReadOnly(editingAccounts_);
  terminalPanel_->setVisible(terminal || !browsing);
  // A father type has no department page; pages change only while browsing.
  pages_->setTabVisible(kDepartmentPage, terminal);
  pages_->setTabEnabled(kMainPage, !editingAccounts_);
  pages_->tabBar()->setEnabled(browsing);
  subjectBox_->setVisible(subjectToVAT_);
  const bool vatShown = subjectToVAT_ && types_->FldRdBoolean(TTblExpensesType::SUBJECTTOVAT);
  vatLabel_->setVisible(vatShown);
  vatLabelCaption_->setVisible(vatShown);
  const bool hasAccounts = accounts_->HasRecords(true);
  modifyAccounts_->setVisible(!editingAccounts_);
  modifyAccounts_->setEnabled(free && hasAccounts);
  cancelAccounts_->setVisible(editingAccounts_);
  applyAccounts_->setVisible(editingAccounts_);
  debitKind_->setEnabled(editingAccounts_);
  creditKind_->setEnabled(editingAccounts_);
  debitAccount_->SetReadOnly(!editingAccounts_);
  creditAccount_->SetReadOnly(!editingAccounts_);
  const bool debitAux = hasAccounts && accounts_->FldRdBoolean(TTblExpensesAct::DB_ISAUXIL);
  const bool creditAux = hasAccounts && accounts_->FldRdBoolean(TTblExpensesAct::CR_ISAUXIL);
  ShowKind(debitKind_, debitAux);
  ShowKind(creditKind_, creditAux);
  if (debitAccount_->LookupSource() != (debitAux ? auxilSource_ : chartSource_))
    debitAccount_->SetLookupSource(debitAux ? auxilSource_ : chartSource_);
  if (creditAccount_->LookupSource() != (creditAux ? auxilSource_ : chartSource_))
    creditAccount_->SetLookupSource(creditAux ? auxilSource_ : chartSource_);
}

void TSelectorExpTypes::TellType() {
  shownState_ = types_->State();
  typeSource_->NotifyRecordChange();
  typeSource_->NotifyStateChange();
  UpdateControls();
}

// ==== The type's buttons ===========================================================================

void TSelectorExpTypes::NewType() {
  types_->Insert();
  ShowAccountsOfType();
  TellType();
  code_->setFocus();
}

bool TSelectorExpTypes::ApplyChanges() {
  const TWindowPost outcome = PostWindowRecord(*this, *types_);
  if (outcome == TWindowPost::Refused) return false;
  ShowAccountsOfType();
  TellType();
  return true;
}

void TSelectorExpTypes::CancelChanges() {
  types_->Cancel();
  ShowAccountsOfType();
  TellType();
}

void TSelectorExpTypes::DeleteType() {
  if (DeleteWindowRecord(*types_)) {
    ShowAccountsOfType();
    TellType();
  }
}

void TSelectorExpTypes::DuplicateType() {
  if (types_->State() != TableState::Browse || !types_->HasRecord() || types_->GetTreeHasChild()) return;
  const std::string source = types_->FldRdString(TTblExpensesType::CODE);
  const std::string father = types_->FldRdString(TTblExpensesType::TREEFATHER);
  types_->Insert();
  types_->DuplicateExpType(source, "");
  types_->FldWrString(TTblExpensesType::TREEFATHER, father);
  ShowAccountsOfType();
  TellType();
  code_->setFocus();
  code_->selectAll();
}

// ==== The accounts' buttons ========================================================================

void TSelectorExpTypes::ModifyAccounts() {
  if (!accounts_->HasRecords(true) || types_->State() != TableState::Browse) return;
  accounts_->Edit();
  editingAccounts_ = true;
  accountSource_->NotifyStateChange();
  UpdateControls();
  debitAccount_->setFocus();
}

bool TSelectorExpTypes::ApplyAccounts() {
  if (!editingAccounts_) return true;
  if (PostWindowRecord(*this, *accounts_) == TWindowPost::Refused) return false;
  editingAccounts_ = false;
  accountSource_->NotifyRecordChange();
  UpdateControls();
  return true;
}

void TSelectorExpTypes::CancelAccounts() {
  if (!editingAccounts_) return;
  if (!AskYesNo(XFormat("cancel the modifications?"))) return;
  accounts_->Cancel();
  editingAccounts_ = false;
  accountSource_->NotifyRecordChange();
  UpdateControls();
}

void TSelectorExpTypes::SwitchSide(bool debit) {
  if (!editingAccounts_) return;
  const int flag = debit ? TTblExpensesAct::DB_ISAUXIL : TTblExpensesAct::CR_ISAUXIL;
  const int account = debit ? TTblExpensesAct::DB_ACCOUNT : TTblExpensesAct::CR_ACCOUNT;
  accounts_->FldWrBoolean(flag, !accounts_->FldRdBoolean(flag));
  accounts_->FldWrString(account, "");
  accountSource_->NotifyFieldChange(account);
  UpdateControls();
  (debit ? debitAccount_ : creditAccount_)->setFocus();
}

}  // namespace kelm
