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

TSelectorBankAct::TSelectorBankAct(QWidget* parent)
    : TMasterSelector(parent, "SelectorBankAct", "our bank accounts definition", TTblBankAct::StaticClass()) {
  banks_ = TpCustomTable::CreateSameCompany<TTblBankDef>(Table());
  AddPage(BuildMainPage(Pages()), "bank account");
  AddPage(BuildAccountingPage(Pages()), "Accounting interface");
  newChildButton_ = AddButton("NewChild", "new sub-account", [this] { NewSubAccount(); }, true);
  duplicateButton_ = AddButton("Duplicate", "D&uplicate", [this] { Duplicate(); }, true);
  Start();
}

TSelectorBankAct::~TSelectorBankAct() = default;

TTblBankAct& TSelectorBankAct::Table() { return static_cast<TTblBankAct&>(TMasterSelector::Table()); }

QWidget* TSelectorBankAct::BuildMainPage(QWidget* parent) {
  auto* page = Named(new QWidget(parent), "MainPage");
  auto* layout = new QVBoxLayout(page);
  const auto label = [](QWidget* owner, const char* name, std::string_view caption) {
    auto* l = Named(new QLabel(owner), name);
    l->setText(TranslatedCaption(l, caption));
    return l;
  };

  auto* top = new QHBoxLayout;
  top->addWidget(label(page, "CodeLabel", "code"));
  top->addWidget(MakeEditor(page, "Code", "CODE"), 1);
  top->addWidget(label(page, "AccountNameLabel", "name"));
  top->addWidget(MakeEditor(page, "AccountName", "NAME"), 3);
  layout->addLayout(top);
  grid_ = Named(new TDBLineGrid(page), "BankAccounts");
  grid_->SetDataSource(Source());
  grid_->AddDBColumn("CODE", "CODE", "code", 100);
  grid_->AddDBColumn("NAME", "NAME", "name", 300);
  layout->addWidget(grid_, 1);

  auto* fields = new QGridLayout;
  bankLabel_ = label(page, "BankLabel", "in bank:");
  bank_ = MakeEditor(page, "Bank", "BANKDEF");
  currencyLabel_ = label(page, "CurrencyLabel", "in:");
  currency_ = MakeEditor(page, "Currency", "CURRENCY");
  currency_->installEventFilter(new LockedCurrencyClick(currency_, [this] {
    TTblBankAct& table = Table();
    return table.State() != TableState::Insert && table.HasRecord() && table.IsBankActXacted();
  }));
  fields->addWidget(bankLabel_, 0, 0);
  fields->addWidget(bank_, 0, 1);
  fields->addWidget(currencyLabel_, 0, 2);
  fields->addWidget(currency_, 0, 3);
  accountNumberLabel_ = label(page, "AccountNumberLabel", "account number:");
  accountNumber_ = MakeEditor(page, "AccountNumber", "ACCOUNTNBR");
  accountNumber_->SetInputMode(AllUppercase);
  nextNumberLabel_ = label(page, "NextNumberLabel", "next cheque number:");
  nextNumber_ = MakeEditor(page, "NextNumber", "NEXTCHQNBR");
  fields->addWidget(accountNumberLabel_, 1, 0);
  fields->addWidget(accountNumber_, 1, 1);
  fields->addWidget(nextNumberLabel_, 1, 2);
  fields->addWidget(nextNumber_, 1, 3);
  fatherNumbering_ = MakeCheckBox(page, "FatherNumbering", "CHILDHAVEFATHERSEQ",
                           "account number and next cheque number are used as per father");
  fields->addWidget(fatherNumbering_, 2, 0, 1, 4);
  issueModeLabel_ = label(page, "IssueModeLabel", "cheque issuing mode:");
  issueMode_ = Named(new TDBGetOptionTag(page), "IssueMode");
  issueMode_->SetDataSource(Source());
  issueMode_->SetDataField("ISSUEMODE");
  // The operator's choice is written through the table and shown at once.
  issueMode_->OnChangedData = [this](QWidget*, const TChangeContext& change, TOptionTag, TOptionTag after) {
    if (change.Action != ChangeByEdit || !Built()) return;
    TTblBankAct& table = Table();
    if (table.State() == TableState::Browse) {
      if (!table.HasRecord()) return;
      table.Edit();
    }
    table.SetChequeIssueMode(static_cast<TChequeIssueMode>(after));
    FieldChanged(TTblBankAct::ISSUEMODE);
  };
  fields->addWidget(issueModeLabel_, 3, 0);
  fields->addWidget(issueMode_, 3, 1);
  layout->addLayout(fields);

  properties_ = Named(new QGroupBox(page), "Properties");
  auto* props = new QGridLayout(properties_);
  auto* comments = Named(new TpDBMemo(properties_), "Comments");
  comments->SetDataSource(Source());
  comments->SetDataField("COMMENTS");
  comments->setMaximumHeight(48);
  props->addWidget(label(properties_, "CommentsLabel", "comments:"), 0, 0);
  props->addWidget(comments, 0, 1, 1, 3);
  printBankInfo_ =
      MakeCheckBox(properties_, "PrintBankInfo", "PRTBNKINFONPPCHQ", "print bank information on pre-printed cheque");
  props->addWidget(printBankInfo_, 1, 0, 1, 2);
  props->addWidget(MakeCheckBox(properties_, "PrintWithDate", "PRTCHQWITHDATE",
                         "cheques issued on this bank are printed with date"),
                   1, 2, 1, 2);
  printNumber_ = MakeCheckBox(properties_, "PrintNumber", "PRINTCHQNO", "print cheque number on pre-printed cheque");
  props->addWidget(printNumber_, 2, 0, 1, 2);
  filledByPrinter_ =
      MakeCheckBox(properties_, "FilledByPrinter", "INFOFILLEDUSINGPR", "cheque info filled using printer ");
  props->addWidget(filledByPrinter_, 2, 2, 1, 2);
  printCurrency_ =
      MakeCheckBox(properties_, "PrintCurrency", "PRTCURRENCYONCHQ", "print currency on pre-printed cheque");
  props->addWidget(printCurrency_, 3, 0, 1, 2);
  layoutPanel_ = Named(new QWidget(properties_), "LayoutPanel");
  auto* panel = new QHBoxLayout(layoutPanel_);
  const auto number = [this](QWidget* owner, const char* name, const char* field, int decimals) {
    auto* n = Named(new TDBGetNumber(owner), name);
    n->SetDataSource(Source());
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
  const auto number = [this](QWidget* owner, const char* name, const char* field, int decimals) {
    auto* n = Named(new TDBGetNumber(owner), name);
    n->SetDataSource(Source());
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
    accountEditors_[i] = MakeEditor(accounts, rows[i].name, rows[i].field);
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
      TDBGetString* e = MakeEditor(owner, labelName, labelField);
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
    days->addWidget(MakeCheckBox(deposit->parentWidget(), name, field, caption));
  deposit->addLayout(days, 6, 0, 1, 4);
  auto* handling = Named(new QGroupBox(deposit->parentWidget()), "CommissionHandling");
  handling->setTitle(TranslatedCaption(handling, "commission handling"));
  auto* h = new QGridLayout(handling);
  h->addWidget(label(handling, "CommissionLabel", "commission on cheque deposit"), 0, 0);
  commission_ = number(handling, "Commission", "CHQDEPOSITEXP", 2);
  h->addWidget(commission_, 0, 1);
  sameBank_ = MakeCheckBox(handling, "SameBank", "SAMEDPSTTRGTNOCOMM",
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
      TTblBankAct& table = Table();
      if (table.State() == TableState::Browse && table.HasRecord()) {
        table.Edit();
        TellRecord();
      }
    });
  }
  h->addWidget(commissionDate_, 2, 0, 1, 2);
  deposit->addWidget(handling, 7, 0, 1, 2);
  auto* generating = Named(new QGroupBox(deposit->parentWidget()), "WhenGenerating");
  generating->setTitle(TranslatedCaption(generating, "when generating accounting voucher "));
  auto* gen = new QVBoxLayout(generating);
  commissionInMain_ = MakeCheckBox(generating, "CommissionInMain", "REMOVECOMMFROMMAINAMNT",
                            "include commission lines within main cheque amount line");
  gen->addWidget(commissionInMain_);
  gen->addWidget(MakeCheckBox(generating, "ConsolidateLines", "CONSDLINESOFSAMEVALDATE",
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

void TSelectorBankAct::RecordChanged(int fieldNo) {
  TTblBankAct& table = Table();
  // The accounts as stored, for telling after an accept whether they changed.
  if (table.State() == TableState::Browse)
    for (int i = 0; i < 3; ++i) accountsAtEdit_[i] = table.FldRdString(kAccountFields[i]);
  if (fieldNo == -1 || fieldNo < -1 || fieldNo == TTblBankAct::ISSUEMODE || fieldNo == TTblBankAct::BANKDEF ||
      fieldNo == TTblBankAct::FOOTERSPECIALDSGN || fieldNo == TTblBankAct::CHILDHAVEFATHERSEQ)
    ShowRecord();
  if (fieldNo == -1) ShowAccountKinds();
  if (fieldNo == -1 || fieldNo < -1 || fieldNo == TTblBankAct::DAYSVALUEDATE ||
      fieldNo == TTblBankAct::CHQDEPOSITEXP || fieldNo == TTblBankAct::REMOVECOMMFROMMAINAMNT)
    ShowCommission();
}

void TSelectorBankAct::ShowRecord() {
  TTblBankAct& table = Table();
  const bool any = table.HasRecord() || table.State() == TableState::Insert;
  const bool father = any && table.GetTreeHasChild();
  // The issue mode decides which printing options apply.
  const bool book = table.GetChequeIssueMode() == imBook;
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
  Pages()->setTabVisible(1, !father && KeepsJournals());
  currency_->SetReadOnly(table.State() != TableState::Insert && table.HasRecord() && table.IsBankActXacted());
  // The note names the cheque account of the account's bank.
  std::string chequeAccount;
  banks_->SetOrderPrimary();
  const std::string bank = table.FldRdString(TTblBankAct::BANKDEF);
  if (!bank.empty() && banks_->SeekExact({TpKey(bank)})) chequeAccount = banks_->FldRdString(TTblBankDef::CHEQUEACCT);
  const QString note = ToQString(XFormat("account %s reflects the account of the related bank/branch", {chequeAccount}));
  depositNote_->setText(note);
  rejectNote_->setText(note);
  const auto amount = [&table](int field) -> QString {
    if (field == kOneUnit) return QStringLiteral("1");
    if (field == kNoAmount) return {};
    return ToQString(StrAmount(2, table.FldRdAmount(field)));
  };
  for (const VoucherLine& v : voucherLines_) {
    if (v.accountField == kPartyAccount)
      v.account->setText(TranslatedCaption(v.account, "Chart/Aux"));
    else if (v.accountField == kBankChequeAccount)
      v.account->setText(ToQString(chequeAccount));
    else
      v.account->setText(ToQString(table.FldRdString(v.accountField)));
    v.debit->setText(amount(v.debitField));
    v.credit->setText(amount(v.creditField));
  }
  designButton_->setVisible(!table.FldRdMemo(TTblBankAct::FOOTERSPECIALDSGN).empty());
  designButton_->setEnabled(table.State() != TableState::Insert);
  ShowNumbering();
}

void TSelectorBankAct::ShowNumbering() {
  TTblBankAct& table = Table();
  const bool father = table.GetTreeHasChild();
  fatherNumbering_->setVisible(father);
  bool shown = true;
  if (father) {
    shown = table.FldRdBoolean(TTblBankAct::CHILDHAVEFATHERSEQ);
  } else if (!table.FldRdString(TTblBankAct::TREEFATHER).empty()) {
    TTblBankAct& other = table.GetTableBankAct();
    other.SetOrderPrimary();
    other.Refresh();
    shown = !(other.SeekExact({TpKey(table.FldRdString(TTblBankAct::TREEFATHER))}) &&
              other.FldRdBoolean(TTblBankAct::CHILDHAVEFATHERSEQ));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{accountNumberLabel_, accountNumber_, nextNumberLabel_, nextNumber_})
    w->setVisible(shown);
}

void TSelectorBankAct::ShowCommission() {
  TTblBankAct& table = Table();
  const bool commission = table.FldRdAmount(TTblBankAct::CHQDEPOSITEXP) != TAmount{};
  const bool days = table.FldRdAmount(TTblBankAct::DAYSVALUEDATE) != TAmount{};
  const bool wasVisible = !commissionDate_->isHidden();
  const bool visible = commission && days && !table.FldRdBoolean(TTblBankAct::REMOVECOMMFROMMAINAMNT);
  commissionDate_->setVisible(visible);
  sameBank_->setVisible(commission);
  settingRadios_ = true;
  for (QRadioButton* r : {sameAsDeposit_, sameAsCheque_}) r->setAutoExclusive(false);
  if (!visible) {
    sameAsDeposit_->setChecked(false);
    sameAsCheque_->setChecked(false);
  } else if (table.State() == TableState::Browse || !wasVisible) {
    const bool chequeDate = table.FldRdBoolean(TTblBankAct::COMMVALDATEASCHQDATE);
    if (table.State() == TableState::Browse) {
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
  for (int i = 0; i < 3; ++i) ShowAccountKind(kindButtons_[i], nullptr, Table().FldRdBoolean(kFlagFields[i]));
}

void TSelectorBankAct::SwitchAccountKind(int flagField) {
  TTblBankAct& table = Table();
  if (!table.HasRecord() && table.State() == TableState::Browse) return;
  if (table.State() == TableState::Browse) table.Edit();
  table.FldWrBoolean(flagField, !table.FldRdBoolean(flagField));
  for (int i = 0; i < 3; ++i)
    if (kFlagFields[i] == flagField) table.FldWrString(kAccountFields[i], "");
  Source()->NotifyRecordChange();
  ShowAccountKinds();
  FollowState();
}

void TSelectorBankAct::UpdateControls() {
  TTblBankAct& table = Table();
  const bool onAccount = table.State() == TableState::Browse && table.HasRecord();
  newChildButton_->setEnabled(onAccount);
  duplicateButton_->setEnabled(onAccount && !table.GetTreeHasChild());
  designButton_->setEnabled(table.State() != TableState::Insert);
}

void TSelectorBankAct::NewRecord() {
  accountsChanged_ = false;
  NewTreeRecord(false);
}

void TSelectorBankAct::NewSubAccount() {
  accountsChanged_ = false;
  NewTreeRecord(true, true);
}

void TSelectorBankAct::Duplicate() {
  TTblBankAct& table = Table();
  if (table.State() != TableState::Browse || !table.HasRecord() || table.GetTreeHasChild()) return;
  const std::string source = table.FldRdString(TTblBankAct::CODE);
  const std::string father = table.FldRdString(TTblBankAct::TREEFATHER);
  std::string fixed;
  int slot = 0, protect = 0;
  if (!father.empty() && table.SeekExact({TpKey(father)}))
    table.AppendTreeRecord(false, fixed, slot, protect);
  else
    table.AppendTreeRecord(true, fixed, slot, protect);
  table.DuplicateBankAct(source, fixed);
  accountsChanged_ = false;
  TellRecord();
  CodeEditor()->SetLeftProtect(protect);
  CodeEditor()->setFocus();
}

void TSelectorBankAct::StoreCommissionChoice() {
  TTblBankAct& table = Table();
  if (table.State() == TableState::Browse) return;
  const bool chequeDate = !commissionDate_->isHidden() && sameAsCheque_->isChecked();
  if (table.FldRdBoolean(TTblBankAct::COMMVALDATEASCHQDATE) != chequeDate)
    table.FldWrBoolean(TTblBankAct::COMMVALDATEASCHQDATE, chequeDate);
}

bool TSelectorBankAct::ApplyChanges() {
  TTblBankAct& table = Table();
  const bool existing = table.State() == TableState::Edit;
  for (int i = 0; i < 3; ++i)
    if (existing && table.FldRdString(kAccountFields[i]) != accountsAtEdit_[i]) accountsChanged_ = true;
  StoreCommissionChoice();
  const TWindowPost outcome = PostWindowRecord(*this, table);
  if (outcome == TWindowPost::Refused) return false;
  if (outcome == TWindowPost::Posted) {
    if (existing && accountsChanged_) WarningMsg(XFormat("changes will be effective upon next accounting rebuild"));
    accountsChanged_ = false;
    TellRecord();
  }
  return true;
}

void TSelectorBankAct::CancelChanges() {
  accountsChanged_ = false;
  TMasterSelector::CancelChanges();
}

void TSelectorBankAct::DesignChequeLayout() {
  TTblBankAct& table = Table();
  if (!table.HasRecord() || table.State() == TableState::Insert) return;
  const int field =
      table.GetChequeIssueMode() == imBook ? TTblBankAct::FOOTERSPECIALDSGN : TTblBankAct::PREPRINTEDSPECIALDSGN;
  if (table.FldRdMemo(field).empty()) return;
  TChequeLayoutDesigner designer(table, field, this);
  designer.exec();
  TellRecord();
}

}  // namespace kelm
