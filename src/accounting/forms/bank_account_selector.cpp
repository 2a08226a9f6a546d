#include "accounting/forms/bank_account_selector.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>
#include <tuple>

#include "accounting/forms/cheque_layout_designer.h"
#include "accounting/masters/bank_account_table.h"
#include "accounting/masters/bank_def_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "data/label_tags.h"
#include "foundation/amount_text.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/db_displays.h"
#include "ui/editors/custom_get_option_tag.h"
#include "ui/editors/custom_get_string.h"
#include "ui/editors/number_editor.h"
#include "ui/grid/db_line_grid.h"
#include "ui/memo_controls.h"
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

constexpr int kFlagFields[] = {TTblBankAct::ISAUXIL, TTblBankAct::ISAUXILEXPDEPOSACT, TTblBankAct::ISAUXILEXPOTHERACT};
constexpr int kAccountFields[] = {TTblBankAct::ACCOUNT, TTblBankAct::EXPDEPOSACT, TTblBankAct::EXPOTHERACT};

// What a sample voucher line shows besides fields of the account.
constexpr int kPartyAccount = -1;        // the document's party, "Chart/Aux"
constexpr int kBankChequeAccount = -2;   // the cheque account of the account's bank
constexpr int kOneUnit = -1;             // one unit of the cheque amount
constexpr int kNoAmount = -2;

bool KeepsJournals() {
  const TpCompany* company = KELMsystem()->CurrentCompany();
  return company && company->HasChartAuxilJournal();
}

// Answers a click on the currency of a transacted account.
class LockedCurrencyClick : public QObject {
 public:
  LockedCurrencyClick(QObject* parent, std::function<bool()> locked) : QObject(parent), locked_(std::move(locked)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && locked_()) {
      WarningMsg(XFormat("bank account already transacted, currency could not be changed"));
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool()> locked_;
};

}  // namespace

TSelectorBankAct::TSelectorBankAct(QWidget* parent) : TpFormChild(parent) {
  setObjectName("SelectorBankAct");
  setWindowTitle(TranslatedCaption(this, "our bank accounts definition"));
  TKELMsystem& system = *KELMsystem();
  table_ = TpCustomTable::CreateCompany<TTblBankAct>(system.Tables(), *system.CurrentCompany());
  banks_ = TpCustomTable::CreateCompany<TTblBankDef>(system.Tables(), *system.CurrentCompany());
  table_->SetOrderPrimary();
  table_->First();
  source_ = new TpDataSource(table_.get(), this);
  BuildControls();
  connect(source_, &TpDataSource::RecordChanged, this, [this](int fieldNo) { FieldChanged(fieldNo); });
  connect(source_, &TpDataSource::StateChanged, this, [this] { UpdateButtons(); });
  built_ = true;
  FieldChanged(-1);
}

TSelectorBankAct::~TSelectorBankAct() {
  if (table_ && table_->State() != TableState::Browse) table_->Cancel();
  built_ = false;
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  delete source_;
}

void TSelectorBankAct::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  pages_ = Named(new QTabWidget(this), "Pages");
  pages_->addTab(BuildMainPage(pages_), TranslatedCaption(pages_, "bank account"));
  pages_->addTab(BuildAccountingPage(pages_), TranslatedCaption(pages_, "Accounting interface"));
  layout->addWidget(pages_, 1);
  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const char* name, std::string_view caption, std::function<void()> act) {
    auto* b = Named(new QPushButton(this), name);
    b->setText(TranslatedCaption(b, caption));
    connect(b, &QPushButton::clicked, this, std::move(act));
    buttons->addWidget(b);
    return b;
  };
  newButton_ = button("New", "new", [this] { NewAccount(); });
  newChildButton_ = button("NewChild", "new sub-account", [this] { NewSubAccount(); });
  duplicateButton_ = button("Duplicate", "D&uplicate", [this] { Duplicate(); });
  deleteButton_ = button("Delete", "delete", [this] { DeleteAccount(); });
  buttons->addStretch(1);
  applyButton_ = button("Apply", "Apply", [this] { ApplyChanges(); });
  cancelButton_ = button("Cancel", "Cancel", [this] { CancelChanges(); });
  layout->addLayout(buttons);
}

QWidget* TSelectorBankAct::BuildMainPage(QWidget* parent) {
  auto* page = Named(new QWidget(parent), "MainPage");
  auto* layout = new QVBoxLayout(page);
  const auto label = [](QWidget* owner, const char* name, std::string_view caption) {
    auto* l = Named(new QLabel(owner), name);
    l->setText(TranslatedCaption(l, caption));
    return l;
  };
  const auto editor = [this](QWidget* owner, const char* name, const char* field) {
    auto* e = Named(new TDBGetString(owner), name);
    e->SetDataSource(source_);
    e->SetDataField(field);
    connect(e, &QLineEdit::editingFinished, this, [this] { FieldChanged(-2); });
    return e;
  };
  const auto check = [this](QWidget* owner, const char* name, const char* field, std::string_view caption) {
    auto* c = Named(new TpDBCheckBox(owner), name);
    c->setText(TranslatedCaption(c, caption));
    c->SetDataSource(source_);
    c->SetDataField(field);
    // The box writes its field itself: the window follows.
    connect(c, &QCheckBox::clicked, this, [this] { FieldChanged(-2); });
    return c;
  };

  auto* top = new QHBoxLayout;
  top->addWidget(label(page, "CodeLabel", "code"));
  code_ = editor(page, "Code", "CODE");
  top->addWidget(code_, 1);
  top->addWidget(label(page, "AccountNameLabel", "name"));
  top->addWidget(editor(page, "AccountName", "NAME"), 3);
  layout->addLayout(top);
  grid_ = Named(new TDBLineGrid(page), "BankAccounts");
  grid_->SetDataSource(source_);
  grid_->AddDBColumn("CODE", "CODE", "code", 100);
  grid_->AddDBColumn("NAME", "NAME", "name", 300);
  layout->addWidget(grid_, 1);

  auto* fields = new QGridLayout;
  bankLabel_ = label(page, "BankLabel", "in bank:");
  bank_ = editor(page, "Bank", "BANKDEF");
  currencyLabel_ = label(page, "CurrencyLabel", "in:");
  currency_ = editor(page, "Currency", "CURRENCY");
  currency_->installEventFilter(new LockedCurrencyClick(currency_, [this] {
    return table_->State() != TableState::Insert && table_->HasRecord() && table_->IsBankActXacted();
  }));
  fields->addWidget(bankLabel_, 0, 0);
  fields->addWidget(bank_, 0, 1);
  fields->addWidget(currencyLabel_, 0, 2);
  fields->addWidget(currency_, 0, 3);
  accountNumberLabel_ = label(page, "AccountNumberLabel", "account number:");
  accountNumber_ = editor(page, "AccountNumber", "ACCOUNTNBR");
  accountNumber_->SetInputMode(AllUppercase);
  nextNumberLabel_ = label(page, "NextNumberLabel", "next cheque number:");
  nextNumber_ = editor(page, "NextNumber", "NEXTCHQNBR");
  fields->addWidget(accountNumberLabel_, 1, 0);
  fields->addWidget(accountNumber_, 1, 1);
  fields->addWidget(nextNumberLabel_, 1, 2);
  fields->addWidget(nextNumber_, 1, 3);
  fatherNumbering_ = check(page, "FatherNumbering", "CHILDHAVEFATHERSEQ",
                           "account number and next cheque number are used as per father");
  fields->addWidget(fatherNumbering_, 2, 0, 1, 4);
  issueModeLabel_ = label(page, "IssueModeLabel", "cheque issuing mode:");
  issueMode_ = Named(new TDBGetOptionTag(page), "IssueMode");
  issueMode_->SetDataSource(source_);
  issueMode_->SetDataField("ISSUEMODE");
  // The operator's choice is written through the table and shown at once.
  issueMode_->OnChangedData = [this](QWidget*, const TChangeContext& change, TOptionTag, TOptionTag after) {
    if (change.Action != ChangeByEdit || !built_) return;
    if (table_->State() == TableState::Browse) {
      if (!table_->HasRecord()) return;
      table_->Edit();
    }
    table_->SetChequeIssueMode(static_cast<TChequeIssueMode>(after));
    FieldChanged(TTblBankAct::ISSUEMODE);
  };
  fields->addWidget(issueModeLabel_, 3, 0);
  fields->addWidget(issueMode_, 3, 1);
  layout->addLayout(fields);

  properties_ = Named(new QGroupBox(page), "Properties");
  auto* props = new QGridLayout(properties_);
  auto* comments = Named(new TpDBMemo(properties_), "Comments");
  comments->SetDataSource(source_);
  comments->SetDataField("COMMENTS");
  comments->setMaximumHeight(48);
  props->addWidget(label(properties_, "CommentsLabel", "comments:"), 0, 0);
  props->addWidget(comments, 0, 1, 1, 3);
  printBankInfo_ = check(properties_, "PrintBankInfo", "PRTBNKINFONPPCHQ", "print bank information on pre-printed cheque");
  props->addWidget(printBankInfo_, 1, 0, 1, 2);
  props->addWidget(check(properties_, "PrintWithDate", "PRTCHQWITHDATE",
                         "cheques issued on this bank are printed with date"),
                   1, 2, 1, 2);
  printNumber_ = check(properties_, "PrintNumber", "PRINTCHQNO", "print cheque number on pre-printed cheque");
  props->addWidget(printNumber_, 2, 0, 1, 2);
  filledByPrinter_ = check(properties_, "FilledByPrinter", "INFOFILLEDUSINGPR", "cheque info filled using printer ");
  props->addWidget(filledByPrinter_, 2, 2, 1, 2);
  printCurrency_ = check(properties_, "PrintCurrency", "PRTCURRENCYONCHQ", "print currency on pre-printed cheque");
  props->addWidget(printCurrency_, 3, 0, 1, 2);
  layoutPanel_ = Named(new QWidget(properties_), "LayoutPanel");
  auto* panel = new QHBoxLayout(layoutPanel_);
  const auto number = [this](QWidget* owner, const char* name, const char* field, int decimals) {
    auto* n = Named(new TDBGetNumber(owner), name);
    n->SetDataSource(source_);
    n->SetDataField(field);
    n->SetDecimals(decimals);
    return n;
  };
  panel->addWidget(label(layoutPanel_, "SpacingLabel", "wording line spacing"));
  panel->addWidget(number(layoutPanel_, "Spacing", "OVERFLOWAMNTSPACING", 2));
  panel->addWidget(label(layoutPanel_, "IndentLabel", "wording first line indent space"));
  panel->addWidget(number(layoutPanel_, "Indent", "INDENTVALUE", 0));
  panel->addWidget(label(layoutPanel_, "IndentUnit", "mm"));
  props->addWidget(layoutPanel_, 4, 0, 1, 4);
  designButton_ = Named(new QPushButton(properties_), "DesignLayout");
  designButton_->setText(TranslatedCaption(designButton_, "cheque layout design"));
  connect(designButton_, &QPushButton::clicked, this, [this] { DesignChequeLayout(); });
  props->addWidget(designButton_, 5, 0);
  layout->addWidget(properties_);
  return page;
}

QWidget* TSelectorBankAct::BuildAccountingPage(QWidget* parent) {
  auto* page = Named(new QWidget(parent), "AccountingPage");
  auto* layout = new QVBoxLayout(page);
  const auto label = [](QWidget* owner, const std::string& name, std::string_view caption) {
    auto* l = Named(new QLabel(owner), name.c_str());
    l->setText(TranslatedCaption(l, caption));
    return l;
  };
  const auto editor = [this](QWidget* owner, const char* name, const char* field) {
    auto* e = Named(new TDBGetString(owner), name);
    e->SetDataSource(source_);
    e->SetDataField(field);
    connect(e, &QLineEdit::editingFinished, this, [this] { FieldChanged(-2); });
    return e;
  };
  const auto check = [this](QWidget* owner, const char* name, const char* field, std::string_view caption) {
    auto* c = Named(new TpDBCheckBox(owner), name);
    c->setText(TranslatedCaption(c, caption));
    c->SetDataSource(source_);
    c->SetDataField(field);
    connect(c, &QCheckBox::clicked, this, [this] { FieldChanged(-2); });
    return c;
  };
  const auto number = [this](QWidget* owner, const char* name, const char* field, int decimals) {
    auto* n = Named(new TDBGetNumber(owner), name);
    n->SetDataSource(source_);
    n->SetDataField(field);
    n->SetDecimals(decimals);
    connect(n, &QLineEdit::editingFinished, this, [this] { FieldChanged(-3); });
    return n;
  };

  auto* accounts = Named(new QGroupBox(page), "Accounts");
  accounts->setTitle(TranslatedCaption(accounts, "accounts used for bank accounts"));
  auto* grid = new QGridLayout(accounts);
  const struct {
    const char* name;
    const char* field;
    const char* caption;
  } rows[] = {{"Account", "ACCOUNT", "account:"},
              {"DepositExpenses", "EXPDEPOSACT", "deposit expenses account:"},
              {"RejectExpenses", "EXPOTHERACT", "cheque rejected expenses account:"}};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(label(accounts, std::string(rows[i].name) + "Label", rows[i].caption), i, 0);
    kindButtons_[i] = Named(new QToolButton(accounts), (std::string(rows[i].name) + "Kind").c_str());
    const int flag = kFlagFields[i];
    connect(kindButtons_[i], &QToolButton::clicked, this, [this, flag] { SwitchAccountKind(flag); });
    grid->addWidget(kindButtons_[i], i, 1);
    accountEditors_[i] = editor(accounts, rows[i].name, rows[i].field);
    grid->addWidget(accountEditors_[i], i, 2);
  }
  layout->addWidget(accounts);

  auto* vouchers = Named(new QTabWidget(page), "SampleVouchers");
  const auto voucher = [&](const char* name, std::string_view caption) {
    auto* w = Named(new QWidget(vouchers), name);
    auto* g = new QGridLayout(w);
    int column = 0;
    for (const char* title : {"account", "Label", "Debit", "Credit"})
      g->addWidget(label(w, std::string(name) + title, title), 0, column++);
    vouchers->addTab(w, TranslatedCaption(vouchers, caption));
    return g;
  };
  // One voucher line: its account (a field of the account, or the bank's
  // cheque account), its label editor and its amounts, filled from the record.
  const auto line = [&](QGridLayout* g, int row, int accountField, const char* labelName, const char* labelField,
                        int debitField, int creditField) {
    QWidget* owner = g->parentWidget();
    auto* a = Named(new QLabel(owner), (std::string(labelName) + "Account").c_str());
    g->addWidget(a, row, 0);
    if (labelField) {
      TDBGetString* e = editor(owner, labelName, labelField);
      e->SetTagsArrayType(std::string_view(labelField) == "CHQISSUEDLABELCR" ? taBankDefTags : taBankActTags);
      g->addWidget(e, row, 1);
    } else {
      g->addWidget(label(owner, labelName, "main label of document"), row, 1);
    }
    auto* debit = Named(new QLabel(owner), (std::string(labelName) + "Debit").c_str());
    auto* credit = Named(new QLabel(owner), (std::string(labelName) + "Credit").c_str());
    g->addWidget(debit, row, 2);
    g->addWidget(credit, row, 3);
    voucherLines_.push_back({a, debit, credit, accountField, debitField, creditField});
  };
  QGridLayout* issued = voucher("ChequeIssued", "Cheque Issued");
  line(issued, 1, kPartyAccount, "MainLabel", nullptr, kOneUnit, kNoAmount);
  line(issued, 2, TTblBankAct::ACCOUNT, "IssuedLabel", "CHQISSUEDLABELCR", kNoAmount, kOneUnit);
  QGridLayout* deposit = voucher("ChequeDeposit", "Cheque Deposit");
  line(deposit, 1, TTblBankAct::ACCOUNT, "DepositLabel", "CHQDEPOSITLABEL", kOneUnit, kNoAmount);
  line(deposit, 2, kBankChequeAccount, "DepositBankLabel", "CHQDEPBKDEFLABEL", kNoAmount, kOneUnit);
  line(deposit, 3, TTblBankAct::EXPDEPOSACT, "DepositExpenseLabel", "EXPDEPLABEL", TTblBankAct::CHQDEPOSITEXP,
       kNoAmount);
  line(deposit, 4, TTblBankAct::ACCOUNT, "DepositExpense2Label", "EXPDEP2NDLABEL", kNoAmount,
       TTblBankAct::CHQDEPOSITEXP);
  depositNote_ = Named(new QLabel(deposit->parentWidget()), "DepositNote");
  deposit->addWidget(depositNote_, 5, 0, 1, 4);
  auto* days = new QHBoxLayout;
  days->addWidget(label(deposit->parentWidget(), "ValueDaysLabel", "usual value date for cheques deposited = +                days"));
  valueDays_ = number(deposit->parentWidget(), "ValueDays", "DAYSVALUEDATE", 0);
  days->addWidget(valueDays_);
  days->addWidget(label(deposit->parentWidget(), "SkipLabel", "skip value date on:"));
  for (const auto& [name, field, caption] :
       {std::tuple{"SkipThursday", "SKIPVALUEDATEONTHURSDAY", "Thursday"},
        std::tuple{"SkipFriday", "SKIPVALUEDATEONFRIDAY", "Friday"},
        std::tuple{"SkipSaturday", "SKIPVALUEDATEONSATURDAY", "Saturday"},
        std::tuple{"SkipSunday", "SKIPVALUEDATEONSUNDAY", "Sunday"}})
    days->addWidget(check(deposit->parentWidget(), name, field, caption));
  deposit->addLayout(days, 6, 0, 1, 4);
  auto* handling = Named(new QGroupBox(deposit->parentWidget()), "CommissionHandling");
  handling->setTitle(TranslatedCaption(handling, "commission handling"));
  auto* h = new QGridLayout(handling);
  h->addWidget(label(handling, "CommissionLabel", "commission on cheque deposit"), 0, 0);
  commission_ = number(handling, "Commission", "CHQDEPOSITEXP", 2);
  h->addWidget(commission_, 0, 1);
  sameBank_ = check(handling, "SameBank", "SAMEDPSTTRGTNOCOMM",
                    "cheques with same issuing and deposit bank are not subject to commission");
  h->addWidget(sameBank_, 1, 0, 1, 2);
  commissionDate_ = Named(new QGroupBox(handling), "CommissionValueDate");
  commissionDate_->setTitle(TranslatedCaption(commissionDate_, "commission value date"));
  auto* radios = new QHBoxLayout(commissionDate_);
  sameAsDeposit_ = Named(new QRadioButton(commissionDate_), "SameAsDeposit");
  sameAsDeposit_->setText(TranslatedCaption(sameAsDeposit_, "same as deposit date"));
  sameAsCheque_ = Named(new QRadioButton(commissionDate_), "SameAsCheque");
  sameAsCheque_->setText(TranslatedCaption(sameAsCheque_, "same as cheque value date"));
  radios->addWidget(sameAsDeposit_);
  radios->addWidget(sameAsCheque_);
  for (QRadioButton* radio : {sameAsDeposit_, sameAsCheque_}) {
    connect(radio, &QRadioButton::clicked, this, [this] {
      if (settingRadios_) return;
      if (table_->State() == TableState::Browse && table_->HasRecord()) {
        table_->Edit();
        TellRecord();
      }
    });
  }
  h->addWidget(commissionDate_, 2, 0, 1, 2);
  deposit->addWidget(handling, 7, 0, 1, 2);
  auto* generating = Named(new QGroupBox(deposit->parentWidget()), "WhenGenerating");
  generating->setTitle(TranslatedCaption(generating, "when generating accounting voucher "));
  auto* gen = new QVBoxLayout(generating);
  commissionInMain_ = check(generating, "CommissionInMain", "REMOVECOMMFROMMAINAMNT",
                            "include commission lines within main cheque amount line");
  gen->addWidget(commissionInMain_);
  gen->addWidget(check(generating, "ConsolidateLines", "CONSDLINESOFSAMEVALDATE",
                       "consolidate debit lines with similar value date"));
  deposit->addWidget(generating, 7, 2, 1, 2);

  QGridLayout* rejected = voucher("ChequeRejected", "Cheque Rejected");
  line(rejected, 1, TTblBankAct::ACCOUNT, "RejectLabel", "CHQREJECTLABEL", kNoAmount, kOneUnit);
  line(rejected, 2, kBankChequeAccount, "RejectBankLabel", "CHQREJBKDEFLABEL", kOneUnit, kNoAmount);
  line(rejected, 3, TTblBankAct::EXPOTHERACT, "RejectExpenseLabel", "EXPOTHERLABEL", TTblBankAct::CHQREJECTEDEXP,
       kNoAmount);
  line(rejected, 4, TTblBankAct::ACCOUNT, "RejectExpense2Label", "EXPOTHER2NDLABEL", kNoAmount,
       TTblBankAct::CHQREJECTEDEXP);
  rejectNote_ = Named(new QLabel(rejected->parentWidget()), "RejectNote");
  rejected->addWidget(rejectNote_, 5, 0, 1, 4);
  rejected->addWidget(label(rejected->parentWidget(), "RejectedExpenseLabel", "Expense on cheque rejected"), 6, 0);
  rejected->addWidget(number(rejected->parentWidget(), "RejectedExpense", "CHQREJECTEDEXP", 2), 6, 1);
  auto* note = label(rejected->parentWidget(), "RejectedExpenseNote",
                     "expense on cheque rejected could be charged on the auxiliary who issued the cheque,  it is a "
                     "setting per auxiliary ");
  note->setWordWrap(true);
  rejected->addWidget(note, 7, 0, 1, 4);
  layout->addWidget(label(page, "SampleVoucherLabel", "sample voucher generated"));
  layout->addWidget(vouchers, 1);
  return page;
}

void TSelectorBankAct::FieldChanged(int fieldNo) {
  if (!built_) return;
  if (table_->State() != shownState_) {
    shownState_ = table_->State();
    source_->NotifyStateChange();
  }
  // The accounts as stored, for telling after an accept whether they changed.
  if (table_->State() == TableState::Browse)
    for (int i = 0; i < 3; ++i) accountsAtEdit_[i] = table_->FldRdString(kAccountFields[i]);
  if (fieldNo == -1 || fieldNo < -1 || fieldNo == TTblBankAct::ISSUEMODE || fieldNo == TTblBankAct::BANKDEF ||
      fieldNo == TTblBankAct::FOOTERSPECIALDSGN || fieldNo == TTblBankAct::CHILDHAVEFATHERSEQ)
    ShowRecord();
  if (fieldNo == -1) ShowAccountKinds();
  if (fieldNo == -1 || fieldNo < -1 || fieldNo == TTblBankAct::DAYSVALUEDATE ||
      fieldNo == TTblBankAct::CHQDEPOSITEXP || fieldNo == TTblBankAct::REMOVECOMMFROMMAINAMNT)
    ShowCommission();
  UpdateButtons();
}

void TSelectorBankAct::ShowRecord() {
  const bool any = table_->HasRecord() || table_->State() == TableState::Insert;
  const bool father = any && table_->GetTreeHasChild();
  // The issue mode decides which printing options apply.
  const bool book = table_->GetChequeIssueMode() == imBook;
  filledByPrinter_->setVisible(book);
  layoutPanel_->setVisible(book);
  printBankInfo_->setVisible(!book);
  printNumber_->setVisible(!book);
  printCurrency_->setVisible(!book);
  properties_->setFlat(!book);
  // A father only groups.
  for (QWidget* w : std::initializer_list<QWidget*>{properties_, bankLabel_, bank_, currencyLabel_, currency_,
                                                     issueModeLabel_, issueMode_})
    w->setVisible(!father);
  pages_->setTabVisible(1, !father && KeepsJournals());
  currency_->SetReadOnly(table_->State() != TableState::Insert && table_->HasRecord() && table_->IsBankActXacted());
  // The note names the cheque account of the account's bank.
  std::string chequeAccount;
  banks_->SetOrderPrimary();
  const std::string bank = table_->FldRdString(TTblBankAct::BANKDEF);
  if (!bank.empty() && banks_->SeekExact({TpKey(bank)})) chequeAccount = banks_->FldRdString(TTblBankDef::CHEQUEACCT);
  const QString note = ToQString(XFormat("account %s reflects the account of the related bank/branch", {chequeAccount}));
  depositNote_->setText(note);
  rejectNote_->setText(note);
  const auto amount = [this](int field) -> QString {
    if (field == kOneUnit) return QStringLiteral("1");
    if (field == kNoAmount) return {};
    return ToQString(StrAmount(2, table_->FldRdAmount(field)));
  };
  for (const VoucherLine& v : voucherLines_) {
    if (v.accountField == kPartyAccount)
      v.account->setText(TranslatedCaption(v.account, "Chart/Aux"));
    else if (v.accountField == kBankChequeAccount)
      v.account->setText(ToQString(chequeAccount));
    else
      v.account->setText(ToQString(table_->FldRdString(v.accountField)));
    v.debit->setText(amount(v.debitField));
    v.credit->setText(amount(v.creditField));
  }
  designButton_->setVisible(!table_->FldRdMemo(TTblBankAct::FOOTERSPECIALDSGN).empty());
  designButton_->setEnabled(table_->State() != TableState::Insert);
  ShowNumbering();
}

void TSelectorBankAct::ShowNumbering() {
  const bool father = table_->GetTreeHasChild();
  fatherNumbering_->setVisible(father);
  bool shown = true;
  if (father) {
    shown = table_->FldRdBoolean(TTblBankAct::CHILDHAVEFATHERSEQ);
  } else if (!table_->FldRdString(TTblBankAct::TREEFATHER).empty()) {
    TTblBankAct& other = table_->GetTableBankAct();
    other.SetOrderPrimary();
    other.Refresh();
    shown = !(other.SeekExact({TpKey(table_->FldRdString(TTblBankAct::TREEFATHER))}) &&
              other.FldRdBoolean(TTblBankAct::CHILDHAVEFATHERSEQ));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{accountNumberLabel_, accountNumber_, nextNumberLabel_, nextNumber_})
    w->setVisible(shown);
}

void TSelectorBankAct::ShowCommission() {
  const bool commission = table_->FldRdAmount(TTblBankAct::CHQDEPOSITEXP) != TAmount{};
  const bool days = table_->FldRdAmount(TTblBankAct::DAYSVALUEDATE) != TAmount{};
  const bool wasVisible = !commissionDate_->isHidden();
  const bool visible = commission && days && !table_->FldRdBoolean(TTblBankAct::REMOVECOMMFROMMAINAMNT);
  commissionDate_->setVisible(visible);
  sameBank_->setVisible(commission);
  settingRadios_ = true;
  for (QRadioButton* r : {sameAsDeposit_, sameAsCheque_}) r->setAutoExclusive(false);
  if (!visible) {
    sameAsDeposit_->setChecked(false);
    sameAsCheque_->setChecked(false);
  } else if (table_->State() == TableState::Browse || !wasVisible) {
    const bool chequeDate = table_->FldRdBoolean(TTblBankAct::COMMVALDATEASCHQDATE);
    if (table_->State() == TableState::Browse) {
      sameAsCheque_->setChecked(chequeDate);
      sameAsDeposit_->setChecked(!chequeDate);
    } else if (!sameAsDeposit_->isChecked() && !sameAsCheque_->isChecked()) {
      sameAsDeposit_->setChecked(true);
    }
  }
  for (QRadioButton* r : {sameAsDeposit_, sameAsCheque_}) r->setAutoExclusive(true);
  settingRadios_ = false;
}

void TSelectorBankAct::ShowAccountKinds() {
  for (int i = 0; i < 3; ++i) {
    const bool auxiliary = table_->FldRdBoolean(kFlagFields[i]);
    kindButtons_[i]->setText(auxiliary ? "AUXIL" : "CHART");
    kindButtons_[i]->setToolTip(TranslatedCaption(
        kindButtons_[i], auxiliary ? "auxiliary account, click to switch to chart account"
                                   : "chart account, click to switch to auxiliary account"));
  }
}

void TSelectorBankAct::SwitchAccountKind(int flagField) {
  if (!table_->HasRecord() && table_->State() == TableState::Browse) return;
  if (table_->State() == TableState::Browse) table_->Edit();
  table_->FldWrBoolean(flagField, !table_->FldRdBoolean(flagField));
  for (int i = 0; i < 3; ++i)
    if (kFlagFields[i] == flagField) table_->FldWrString(kAccountFields[i], "");
  source_->NotifyRecordChange();
  ShowAccountKinds();
  UpdateButtons();
}

void TSelectorBankAct::UpdateButtons() {
  if (!built_) return;
  const bool browsing = table_->State() == TableState::Browse;
  const bool onAccount = browsing && table_->HasRecord();
  newButton_->setEnabled(browsing);
  newChildButton_->setEnabled(onAccount);
  deleteButton_->setEnabled(onAccount);
  duplicateButton_->setEnabled(onAccount && !table_->GetTreeHasChild());
  applyButton_->setEnabled(!browsing);
  cancelButton_->setEnabled(!browsing);
  code_->SetReadOnly(table_->State() != TableState::Insert);
  designButton_->setEnabled(table_->State() != TableState::Insert);
}

void TSelectorBankAct::TellRecord() {
  shownState_ = table_->State();
  source_->NotifyRecordChange();
  source_->NotifyStateChange();
  FieldChanged(-1);
}

void TSelectorBankAct::NewAccount() {
  std::string fixed;
  int slot = 0, protect = 0;
  table_->AppendTreeRecord(true, fixed, slot, protect);
  accountsChanged_ = false;
  TellRecord();
  code_->setFocus();
}

void TSelectorBankAct::NewSubAccount() {
  if (!table_->HasRecord()) return;
  std::string reason;
  if (!table_->MayHaveSubItems(reason)) {
    WarningMsg(reason);
    return;
  }
  std::string fixed;
  int slot = 0, protect = 0;
  table_->AppendTreeRecord(false, fixed, slot, protect);
  table_->FldWrString(TTblBankAct::CODE, fixed);
  accountsChanged_ = false;
  TellRecord();
  code_->SetLeftProtect(protect);
  code_->setFocus();
}

void TSelectorBankAct::Duplicate() {
  if (table_->State() != TableState::Browse || !table_->HasRecord() || table_->GetTreeHasChild()) return;
  const std::string source = table_->FldRdString(TTblBankAct::CODE);
  const std::string father = table_->FldRdString(TTblBankAct::TREEFATHER);
  std::string fixed;
  int slot = 0, protect = 0;
  if (!father.empty() && table_->SeekExact({TpKey(father)}))
    table_->AppendTreeRecord(false, fixed, slot, protect);
  else
    table_->AppendTreeRecord(true, fixed, slot, protect);
  table_->DuplicateBankAct(source, fixed);
  accountsChanged_ = false;
  TellRecord();
  code_->SetLeftProtect(protect);
  code_->setFocus();
}

void TSelectorBankAct::StoreCommissionChoice() {
  if (table_->State() == TableState::Browse) return;
  const bool chequeDate = !commissionDate_->isHidden() && sameAsCheque_->isChecked();
  if (table_->FldRdBoolean(TTblBankAct::COMMVALDATEASCHQDATE) != chequeDate)
    table_->FldWrBoolean(TTblBankAct::COMMVALDATEASCHQDATE, chequeDate);
}

bool TSelectorBankAct::ApplyChanges() {
  const bool existing = table_->State() == TableState::Edit;
  for (int i = 0; i < 3; ++i)
    if (existing && table_->FldRdString(kAccountFields[i]) != accountsAtEdit_[i]) accountsChanged_ = true;
  StoreCommissionChoice();
  const TWindowPost outcome = PostWindowRecord(*this, *table_);
  if (outcome == TWindowPost::Refused) return false;
  if (outcome == TWindowPost::Posted) {
    if (existing && accountsChanged_) WarningMsg(XFormat("changes will be effective upon next accounting rebuild"));
    accountsChanged_ = false;
    TellRecord();
  }
  return true;
}

void TSelectorBankAct::CancelChanges() {
  table_->Cancel();
  accountsChanged_ = false;
  TellRecord();
}

void TSelectorBankAct::DeleteAccount() {
  if (DeleteWindowRecord(*table_)) TellRecord();
}

void TSelectorBankAct::DesignChequeLayout() {
  if (!table_->HasRecord() || table_->State() == TableState::Insert) return;
  const int field =
      table_->GetChequeIssueMode() == imBook ? TTblBankAct::FOOTERSPECIALDSGN : TTblBankAct::PREPRINTEDSPECIALDSGN;
  if (table_->FldRdMemo(field).empty()) return;
  TChequeLayoutDesigner designer(*table_, field, this);
  designer.exec();
  TellRecord();
}

}  // namespace kelm
