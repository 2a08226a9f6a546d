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

}  // namespace

TSelectorExpTypes::TSelectorExpTypes(QWidget* parent)
    : TMasterSelector(parent, "SelectorExpTypes", "Types of purchase expenses", TTblExpensesType::StaticClass()) {
  subjectToVAT_ = InstalledVatSetting().SubjectToVAT(*Types().GetCompany());
  accounts_ = TpCustomTable::CreateSameCompany<TTblExpensesAct>(Table());
  accountSource_ = new TpDataSource(accounts_.get(), this);
  ShowAccountsOfType();
  AddHeaderEditor("Code", "CODE", "code", 1);
  name_ = AddHeaderEditor("TypeName", "NAME", "name", 3);
  AddPage(BuildMainPage(), "General");
  AddPage(BuildDepartmentPage(), "Department");
  // Pages change only while the type is browsed.
  connect(Pages(), &QTabWidget::currentChanged, this, [this](int) { FollowState(); });
  duplicateButton_ = AddButton("Duplicate", "D&uplicate", [this] { DuplicateType(); });
  connect(accountSource_, &TpDataSource::RecordChanged, this, [this](int) { FollowState(); });
  Start();
}

TSelectorExpTypes::~TSelectorExpTypes() {
  if (accounts_ && accounts_->State() != TableState::Browse) accounts_->Cancel();
  ReleaseControls();
  delete accountSource_;
}

TTblExpensesType& TSelectorExpTypes::Types() { return static_cast<TTblExpensesType&>(Table()); }

// ==== Controls ===================================================================================

QWidget* TSelectorExpTypes::BuildMainPage() {
  auto* page = Named(new QWidget(Pages()), "MainPage");
  auto* layout = new QHBoxLayout(page);
  typeGrid_ = Named(new TDBLineGrid(page), "Types");
  typeGrid_->SetDataSource(Source());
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
  auto* debitLabel = MakeEditor(terminalPanel_, "DebitLabel", "LIBELLEDEBIT");
  add("DebitLabel", "transaction accounting label:", debitLabel);
  auto* category = Named(new TDBGetOptionTag(terminalPanel_), "Category");
  category->SetDataSource(Source());
  category->SetDataField("EXPCATEGORYTYPE");
  add("Category", "category of expense:", category);
  auto* method = Named(new TDBGetOptionTag(terminalPanel_), "Method");
  method->SetDataSource(Source());
  method->SetDataField("EXPDISTRIBMETHOD");
  add("Method", "distributed proportionally to:", method);
  subjectBox_ = Named(new TpDBCheckBox(terminalPanel_), "SubjectToVat");
  subjectBox_->setText(TranslatedCaption(subjectBox_, "expense is subject to vat"));
  subjectBox_->SetDataSource(Source());
  subjectBox_->SetDataField("SUBJECTTOVAT");
  // The box writes its field after the click: the VAT label follows then.
  connect(subjectBox_, &QCheckBox::clicked, this,
          [this] { QTimer::singleShot(0, this, [this] { FieldChanged(TTblExpensesType::SUBJECTTOVAT); }); });
  grid->addWidget(subjectBox_, row++, 0, 1, 2);
  auto* vatLabel = MakeEditor(terminalPanel_, "VatLabel", "VATLABEL");
  vatLabelCaption_ = add("VatLabel", "transaction label of VAT:", vatLabel);
  vatLabel_ = vatLabel;
  grid->setRowStretch(row, 1);
  // The option editors tell the window when left, as the text editors do.
  for (TDBGetOptionTag* e : terminalPanel_->findChildren<TDBGetOptionTag*>())
    connect(e, &QLineEdit::editingFinished, this, [this] { FieldChanged(-2); });
  layout->addWidget(terminalPanel_, 3);
  return page;
}

QWidget* TSelectorExpTypes::BuildDepartmentPage() {
  auto* page = Named(new QWidget(Pages()), "DepartmentPage");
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
    account->SetLookupSource(AccountLookup(false));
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
  TTblExpensesType& types = Types();
  const bool onType = types.HasRecord() && types.State() == TableState::Browse;
  shownType_ = onType ? types.FldRdString(TTblExpensesType::CODE) : std::string();
  // Nothing shows for a type being typed: it has no accounts yet.
  accounts_->SetOrderPrimaryKey(shownType_.empty() ? std::string_view("\x01") : std::string_view(shownType_));
  accountSource_->NotifyRecordChange();
}

void TSelectorExpTypes::RecordChanged(int fieldNo) {
  TTblExpensesType& types = Types();
  if (fieldNo == -1 && types.State() == TableState::Browse &&
      types.FldRdString(TTblExpensesType::CODE) != shownType_)
    ShowAccountsOfType();
}

void TSelectorExpTypes::UpdateControls() {
  TTblExpensesType& types = Types();
  QTabWidget* pages = Pages();
  const bool browsing = types.State() == TableState::Browse;
  const bool onType = types.HasRecord();
  const bool terminal = onType && !types.GetTreeHasChild();
  const bool free = browsing && !editingAccounts_;
  duplicateButton_->setEnabled(free && types.HasRecords(true) && terminal);
  name_->SetReadOnly(editingAccounts_);
  terminalPanel_->setVisible(terminal || !browsing);
  // A father type has no department page; pages change only while browsing.
  pages->setTabVisible(kDepartmentPage, terminal);
  pages->setTabEnabled(kMainPage, !editingAccounts_);
  pages->tabBar()->setEnabled(browsing);
  subjectBox_->setVisible(subjectToVAT_);
  const bool vatShown = subjectToVAT_ && types.FldRdBoolean(TTblExpensesType::SUBJECTTOVAT);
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
  ShowAccountKind(debitKind_, debitAccount_, hasAccounts && accounts_->FldRdBoolean(TTblExpensesAct::DB_ISAUXIL));
  ShowAccountKind(creditKind_, creditAccount_, hasAccounts && accounts_->FldRdBoolean(TTblExpensesAct::CR_ISAUXIL));
}

// ==== The type's buttons ===========================================================================

void TSelectorExpTypes::NewRecord() {
  Types().Insert();
  ShowAccountsOfType();
  TellRecord();
  CodeEditor()->setFocus();
}

bool TSelectorExpTypes::ApplyChanges() {
  if (PostWindowRecord(*this, Types()) == TWindowPost::Refused) return false;
  ShowAccountsOfType();
  TellRecord();
  return true;
}

void TSelectorExpTypes::CancelChanges() {
  Types().Cancel();
  ShowAccountsOfType();
  TellRecord();
}

void TSelectorExpTypes::DeleteRecord() {
  if (DeleteWindowRecord(Types())) {
    ShowAccountsOfType();
    TellRecord();
  }
}

void TSelectorExpTypes::DuplicateType() {
  TTblExpensesType& types = Types();
  if (types.State() != TableState::Browse || !types.HasRecord() || types.GetTreeHasChild()) return;
  const std::string source = types.FldRdString(TTblExpensesType::CODE);
  const std::string father = types.FldRdString(TTblExpensesType::TREEFATHER);
  types.Insert();
  types.DuplicateExpType(source, "");
  types.FldWrString(TTblExpensesType::TREEFATHER, father);
  ShowAccountsOfType();
  TellRecord();
  CodeEditor()->setFocus();
  CodeEditor()->selectAll();
}

// ==== The accounts' buttons ========================================================================

void TSelectorExpTypes::ModifyAccounts() {
  if (!accounts_->HasRecords(true) || Types().State() != TableState::Browse) return;
  accounts_->Edit();
  editingAccounts_ = true;
  accountSource_->NotifyStateChange();
  FollowState();
  debitAccount_->setFocus();
}

bool TSelectorExpTypes::ApplyAccounts() {
  if (!editingAccounts_) return true;
  if (PostWindowRecord(*this, *accounts_) == TWindowPost::Refused) return false;
  editingAccounts_ = false;
  accountSource_->NotifyRecordChange();
  FollowState();
  return true;
}

void TSelectorExpTypes::CancelAccounts() {
  if (!editingAccounts_) return;
  if (!AskYesNo(XFormat("cancel the modifications?"))) return;
  accounts_->Cancel();
  editingAccounts_ = false;
  accountSource_->NotifyRecordChange();
  FollowState();
}

void TSelectorExpTypes::SwitchSide(bool debit) {
  if (!editingAccounts_) return;
  const int flag = debit ? TTblExpensesAct::DB_ISAUXIL : TTblExpensesAct::CR_ISAUXIL;
  const int account = debit ? TTblExpensesAct::DB_ACCOUNT : TTblExpensesAct::CR_ACCOUNT;
  accounts_->FldWrBoolean(flag, !accounts_->FldRdBoolean(flag));
  accounts_->FldWrString(account, "");
  accountSource_->NotifyFieldChange(account);
  FollowState();
  (debit ? debitAccount_ : creditAccount_)->setFocus();
}

}  // namespace kelm
