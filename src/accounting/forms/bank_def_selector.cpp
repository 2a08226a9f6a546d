#include "accounting/forms/bank_def_selector.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounting/masters/bank_def_table.h"
#include "app/core/access_rights_context.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "data/label_tags.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/editors/custom_get_option_tag.h"
#include "ui/editors/custom_get_string.h"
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

// How a format shows one field: its caption, length (0: the field's width) and typing.
struct FormatField {
  int field;
  const char* caption;
  int length;
  TStrInputMode mode;
  const char* group;  // the Saudi header or detail caption above it, or nullptr
};

struct FormatLayout {
  TBankExportFormat format;
  std::vector<FormatField> fields;
};

const std::vector<FormatLayout>& FormatLayouts() {
  using B = TTblBankDef;
  static const std::vector<FormatLayout> layouts = {
      {befByblos,
       {{B::AGENCYCODE, "branch employer", 3, NumericOnly, nullptr},
        {B::COMPANYACCOUNTNB, "company account number", 13, NumericOnly, nullptr},
        {B::SENDERCODE, "sender code", 0, AsInput, nullptr},
        {B::CIFNUMBER, "CIF number", 0, AsInput, nullptr}}},
      {befCreditLibanais,
       {{B::AGENCYCODE, "branch code", 3, FirstUpper, nullptr}, {B::CODEEMETTEUR, "code emetteur", 4, AsInput, nullptr}}},
      {befAudi,
       {{B::ORDERINGPARTY, "ordering party", 0, AsInput, nullptr},
        {B::PAYMENTMODE, "payment mode", 2, AsInput, nullptr},
        {B::SWIFTCODE, "swift code", 0, AsInput, nullptr}}},
      {befFransaBank, {{B::AGENCYCODE, "branch code", 2, NumericOnly, nullptr}}},
      {befBlom, {{B::COMPANYCODE, "company code", 0, AsInput, nullptr}}},
      {befHSBC,
       {{B::COMPANYACCOUNTNB, "company account number", 12, NumericOnly, nullptr},
        {B::COMPANYNARRITIVE, "description", 0, AllUppercase, nullptr},
        {B::PAYMENTMODE, "payment set code", 3, AsInput, nullptr}}},
      {befSocGen,
       {{B::COMPANYACCOUNTNB, "company account number", 0, AllUppercase, nullptr},
        {B::COMPANYNARRITIVE, "description", 0, AllUppercase, nullptr}}},
      {befBLF,
       {{B::LABEL, "description/libellé", 34, AsInput, nullptr},
        {B::PAYMENTREF, "payment ref.", 0, AlphaNumericOnly, nullptr}}},
      {befBBAC, {{B::COMPANYACCOUNTNB, "company account number", 13, NumericOnly, nullptr}}},
      {befBIT,
       {{B::CODEEMETTEUR, "code emetteur", 6, AsInput, nullptr},
        {B::COMPANYNARRITIVE, "salary description", 0, AsInput, nullptr}}},
      {befBoB,
       {{B::AGENCYCODE, "branch code", 2, AllUppercase, nullptr},
        {B::COMPANYACCOUNTNB, "company account number", 2, AlphaNumericOnly, nullptr},
        {B::BANKCODE, "bank code", 4, AsInput, nullptr}}},
      {befCCP,
       {{B::COMPANYACCOUNTNB, "company account number", 10, NumericOnly, nullptr},
        {B::BANKCODE, "key of company account", 2, NumericOnly, nullptr}}},
      {befEBL,
       {{B::COMPANYACCOUNTNB, "Ordering Customer account number", 0, AllUppercase, nullptr},
        {B::BANKCODE, "Ordering Customer account name", 4, AsInput, nullptr},
        {B::COMPANYNARRITIVE, "Instruction Information", 0, FirstUpper, nullptr}}},
      {befSAU,
       {{B::AGREEMENTNBR, "agreement number", 0, AlphaNumericOnly, "header record fields:"},
        {B::LABEL, "description/libellé", 34, AsInput, "header record fields:"},
        {B::PAYMENTREF, "payment ref.", 0, AlphaNumericOnly, "detail record fields:"},
        {B::DETAILPAY, "detail pay", 0, AsInput, "detail record fields:"}}},
  };
  return layouts;
}

// Every field a format may show, in the order of the page.
constexpr int kFormatFields[] = {
    TTblBankDef::AGENCYCODE,   TTblBankDef::COMPANYACCOUNTNB, TTblBankDef::COMPANYNARRITIVE, TTblBankDef::PAYMENTMODE,
    TTblBankDef::ORDERINGPARTY, TTblBankDef::SWIFTCODE,       TTblBankDef::CODEEMETTEUR,     TTblBankDef::COMPANYCODE,
    TTblBankDef::SENDERCODE,   TTblBankDef::CIFNUMBER,        TTblBankDef::BANKCODE,         TTblBankDef::AGREEMENTNBR,
    TTblBankDef::LABEL,        TTblBankDef::PAYMENTREF,       TTblBankDef::DETAILPAY};

bool KeepsJournals() {
  const TpCompany* company = KELMsystem()->CurrentCompany();
  return company && company->HasChartAuxilJournal();
}

}  // namespace

TSelectorBankDef::TSelectorBankDef(QWidget* parent)
    : TMasterSelector(parent, "SelectorBankDef", "Banks and their Branches", TTblBankDef::StaticClass()) {
  BuildControls();
  Start();
}

TTblBankDef& TSelectorBankDef::Table() { return static_cast<TTblBankDef&>(TMasterSelector::Table()); }

void TSelectorBankDef::BuildControls() {
  QTabWidget* pages = Pages();
  const auto label = [](QWidget* parent, const std::string& name, std::string_view caption) {
    auto* l = Named(new QLabel(parent), name.c_str());
    l->setText(TranslatedCaption(l, caption));
    return l;
  };

  // Main page: the tree, the public codes and the comments.
  auto* main = Named(new QWidget(pages), "MainPage");
  auto* mainLayout = new QVBoxLayout(main);
  auto* top = new QHBoxLayout;
  top->addWidget(label(main, "CodeLabel", "code"));
  top->addWidget(MakeEditor(main, "Code", "CODE"), 1);
  top->addWidget(label(main, "BankNameLabel", "name"));
  top->addWidget(MakeEditor(main, "BankName", "NAME"), 3);
  mainLayout->addLayout(top);
  grid_ = Named(new TDBLineGrid(main), "Banks");
  grid_->SetDataSource(Source());
  grid_->AddDBColumn("CODE", "CODE", "code", 90);
  grid_->AddDBColumn("NAME", "NAME", "name", 240);
  grid_->AddDBColumn("PUBLICBANKCODE", "PUBLICBANKCODE", "bank code", 80);
  grid_->AddDBColumn("PUBLICAGENCYCODE", "PUBLICAGENCYCODE", "branch code", 80);
  mainLayout->addWidget(grid_, 1);
  auto* codes = new QGridLayout;
  codes->addWidget(label(main, "PublicBankCodeLabel", "bank code"), 0, 0);
  codes->addWidget(MakeEditor(main, "PublicBankCode", "PUBLICBANKCODE"), 0, 1);
  codes->addWidget(label(main, "PublicAgencyCodeLabel", "branch code"), 0, 2);
  codes->addWidget(MakeEditor(main, "PublicAgencyCode", "PUBLICAGENCYCODE"), 0, 3);
  ministryLabel_ = label(main, "MinistryCodeLabel", "Ministry Of Labor bank code/routing code");
  ministryCode_ = MakeEditor(main, "MinistryCode", "MINISTRYOFLABORCODE");
  codes->addWidget(ministryLabel_, 1, 0, 1, 2);
  codes->addWidget(ministryCode_, 1, 2, 1, 2);
  const bool emirates = RightsContext().UserFiscalRegion() == usrRegionEmirates;
  ministryLabel_->setVisible(emirates);
  ministryCode_->setVisible(emirates);
  mainLayout->addLayout(codes);
  auto* comments = Named(new TpDBMemo(main), "Comments");
  comments->SetDataSource(Source());
  comments->SetDataField("COMMENTS");
  comments->setMaximumHeight(60);
  mainLayout->addWidget(label(main, "CommentsLabel", "comments:"));
  mainLayout->addWidget(comments);
  AddPage(main, "bank");

  // Properties: the salary transfer format and the codes it needs.
  auto* properties = Named(new QWidget(pages), "PropertiesPage");
  auto* propertiesLayout = new QGridLayout(properties);
  propertiesLayout->addWidget(label(properties, "FormatLabel", "export format for payroll transfers"), 0, 0);
  format_ = Named(new TDBGetOptionTag(properties), "ExportFormat");
  format_->SetDataSource(Source());
  format_->SetDataField("BANKEXPORTFORMAT");
  // A format chosen by the operator rearranges the editors at once.
  format_->OnChangedData = [this](QWidget*, const TChangeContext& change, TOptionTag, TOptionTag after) {
    if (change.Action != ChangeByEdit || !Built()) return;
    TTblBankDef& table = Table();
    if (table.State() == TableState::Browse) {
      if (!table.HasRecord()) return;
      table.Edit();
    }
    table.SetBankExportFormat(static_cast<TBankExportFormat>(after));
    FieldChanged(TTblBankDef::BANKEXPORTFORMAT);
  };
  propertiesLayout->addWidget(format_, 0, 1);
  headerFields_ = label(properties, "HeaderFieldsLabel", "header record fields:");
  propertiesLayout->addWidget(headerFields_, 1, 0, 1, 2);
  int row = 2;
  for (int field : kFormatFields) {
    const std::string name = Table().FieldPropsPtr(field).Name;
    auto* l = Named(new QLabel(properties), (name + "Label").c_str());
    auto* e = MakeEditor(properties, name.c_str(), name.c_str());
    propertiesLayout->addWidget(l, row, 0);
    propertiesLayout->addWidget(e, row, 1);
    ++row;
    if (field == TTblBankDef::LABEL) {
      detailFields_ = label(properties, "DetailFieldsLabel", "detail record fields:");
      propertiesLayout->addWidget(detailFields_, row++, 0, 1, 2);
    }
    formatEditors_.push_back({field, l, e});
  }
  propertiesLayout->setRowStretch(row, 1);
  AddPage(properties, "Properties");

  // Accounting interface: the cheque account and the labels.
  auto* accounting = Named(new QWidget(pages), "AccountingPage");
  auto* accountingLayout = new QGridLayout(accounting);
  accountingLayout->addWidget(
      label(accounting, "ChequeAccountLabel", "cheques received from this bank are temporarily stored to account :"),
      0, 0, 1, 3);
  chequeAccount_ = MakeEditor(accounting, "ChequeAccount", "CHEQUEACCT");
  accountKind_ = Named(new QToolButton(accounting), "ChequeAccountKind");
  connect(accountKind_, &QToolButton::clicked, this, [this] { SwitchChequeAccountKind(); });
  accountingLayout->addWidget(accountKind_, 1, 0);
  accountingLayout->addWidget(chequeAccount_, 1, 1, 1, 2);
  const struct {
    const char* name;
    const char* field;
    const char* caption;
  } labels[] = {{"ReceivedLabel", "CHQRECEIVEDLABEL", "cheque received accounting label:"},
                {"EndorsedLabel", "CHQENDORSEDLABEL", "cheque endorsed accounting label:"},
                {"DestroyedLabel", "CHQDESTROYLABEL", "cheque destroyed accounting label:"}};
  row = 2;
  for (const auto& l : labels) {
    accountingLayout->addWidget(label(accounting, std::string(l.name) + "Caption", l.caption), row, 0);
    TDBGetString* e = MakeEditor(accounting, l.name, l.field);
    e->SetTagsArrayType(taBankDefTags);
    accountingLayout->addWidget(e, row++, 1, 1, 2);
  }
  accountingLayout->setRowStretch(row, 1);
  AddPage(accounting, "Accounting interface");
  connect(pages, &QTabWidget::currentChanged, this, [this] { ArrangeFormatEditors(); });
  NewButton()->setText(TranslatedCaption(NewButton(), "new bank"));
  newChildButton_ = AddButton("NewChild", "new branch", [this] { NewBranch(); }, true);
}

void TSelectorBankDef::RecordChanged(int fieldNo) {
  TTblBankDef& table = Table();
  // The account as stored, for the warning after a change.
  if (table.State() == TableState::Browse) accountAtEdit_ = table.FldRdString(TTblBankDef::CHEQUEACCT);
  if (fieldNo == -1 || fieldNo == TTblBankDef::BANKEXPORTFORMAT) ArrangeFormatEditors();
  if (fieldNo == -1 || fieldNo == TTblBankDef::ISAUXIL)
    ShowAccountKind(accountKind_, nullptr, table.FldRdBoolean(TTblBankDef::ISAUXIL));
}

void TSelectorBankDef::UpdateControls() {
  TTblBankDef& table = Table();
  const bool terminal = table.HasRecord() && !table.GetTreeHasChild();
  Pages()->setTabVisible(1, terminal);
  Pages()->setTabVisible(2, terminal && KeepsJournals());
  newChildButton_->setEnabled(table.State() == TableState::Browse && table.HasRecord());
}

void TSelectorBankDef::ArrangeFormatEditors() {
  if (!Built()) return;
  TTblBankDef& table = Table();
  // The plain state first, so that nothing of a format chosen earlier remains.
  for (FormatEditor& e : formatEditors_) {
    e.label->setVisible(false);
    e.editor->setVisible(false);
    e.editor->SetInputMode(AsInput);
    const int width = table.FieldPropsPtr(e.field).Length;
    e.editor->SetMaxLength(width > 0 ? width : 255);  // a memo: what one line takes
    switch (e.field) {
      case TTblBankDef::AGENCYCODE: e.editor->SetMaxLength(5), e.editor->SetInputMode(AllUppercase); break;
      case TTblBankDef::PAYMENTMODE: e.editor->SetMaxLength(3); break;
      case TTblBankDef::BANKCODE: e.editor->SetMaxLength(4); break;
      case TTblBankDef::COMPANYACCOUNTNB: e.editor->SetInputMode(AllUppercase); break;
      default: break;
    }
  }
  headerFields_->setVisible(false);
  detailFields_->setVisible(false);
  const TBankExportFormat format = table.HasRecord() || table.State() != TableState::Browse
                                       ? table.GetBankExportFormat()
                                       : befNone;
  for (const FormatLayout& layout : FormatLayouts()) {
    if (layout.format != format) continue;
    for (const FormatField& f : layout.fields) {
      for (FormatEditor& e : formatEditors_) {
        if (e.field != f.field) continue;
        e.label->setText(TranslatedCaption(e.label, f.caption));
        e.label->setVisible(true);
        e.editor->setVisible(true);
        e.editor->SetInputMode(f.mode);
        if (f.length > 0) e.editor->SetMaxLength(f.length);
      }
      if (f.group) (std::string_view(f.group) == "header record fields:" ? headerFields_ : detailFields_)->setVisible(true);
    }
  }
}

void TSelectorBankDef::SwitchChequeAccountKind() {
  TTblBankDef& table = Table();
  if (!table.HasRecord() && table.State() == TableState::Browse) return;
  if (table.State() == TableState::Browse) table.Edit();
  table.FldWrBoolean(TTblBankDef::ISAUXIL, !table.FldRdBoolean(TTblBankDef::ISAUXIL));
  table.FldWrString(TTblBankDef::CHEQUEACCT, "");
  Source()->NotifyRecordChange();
  FieldChanged(TTblBankDef::ISAUXIL);
}

bool TSelectorBankDef::ApplyChanges() {
  TTblBankDef& table = Table();
  const bool editing = table.State() == TableState::Edit;
  const std::string before = accountAtEdit_;
  const TWindowPost outcome = PostWindowRecord(*this, table);
  if (outcome == TWindowPost::Refused) return false;
  if (outcome == TWindowPost::Posted) {
    const std::string after = table.FldRdString(TTblBankDef::CHEQUEACCT);
    // The documents already posted keep the account they were posted to.
    if (editing && after != before && table.IsBankDefXacted())
      WarningMsg(XFormat("this account modification from %s to %s will not have a retroactive implications on "
                         "previous transactions",
                         {before, after}));
    TellRecord();
  }
  return true;
}

}  // namespace kelm
