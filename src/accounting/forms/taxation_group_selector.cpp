#include "accounting/forms/taxation_group_selector.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/masters/taxation_group_table.h"
#include "accounting/masters/vat_setting.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/kelm_user_options.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/db_displays.h"
#include "ui/editors/code_select_editor.h"
#include "ui/editors/custom_get_string.h"
#include "ui/editors/date_editor.h"
#include "ui/editors/number_editor.h"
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

const TpCompany& TheCompany() { return *KELMsystem()->CurrentCompany(); }

bool CompanyHas(TKELMuserOption option) { return TheCompany().Options().Has(option); }

bool SubjectToVAT() { return InstalledVatSetting().SubjectToVAT(TheCompany()); }

}  // namespace

TSelectorTaxGrps::TSelectorTaxGrps(QWidget* parent)
    : TMasterSelector(parent, "SelectorTaxGrps", "Taxation groups", TTblTaxGrps::StaticClass()) {
  AddHeaderEditor("Code", "CODE", "code", 1);
  AddHeaderEditor("GroupName", "NAME", "name", 4);
  AddPage(BuildMainPage(), "General");
  interfacePage_ = BuildInterfacePage();
  AddPage(interfacePage_, "Interface");
  // The accounts matter only where VAT is posted.
  Pages()->setTabVisible(1, CompanyHas(HasAccounting) && SubjectToVAT());
  defaultButton_ = AddButton("SetAsDefault", "set as default", [this] { SetAsDefault(); });
  Start();
}

TTblTaxGrps& TSelectorTaxGrps::Table() { return static_cast<TTblTaxGrps&>(TMasterSelector::Table()); }

// ==== Controls ===================================================================================

QWidget* TSelectorTaxGrps::BuildMainPage() {
  auto* page = Named(new QWidget(Pages()), "MainPage");
  auto* layout = new QHBoxLayout(page);
  grid_ = Named(new TDBLineGrid(page), "Groups");
  grid_->SetDataSource(Source());
  grid_->AddDBColumn("CODE", "CODE", "code", 80);
  grid_->AddDBColumn("NAME", "NAME", "name", 220);
  grid_->AddDBColumn("CUSTOMSRATE", "CUSTOMSRATE", "customs %", 70);
  if (SubjectToVAT()) grid_->AddDBColumn("VATPCT", "VATPCT", "V.A.T  %", 70);
  layout->addWidget(grid_, 3);

  auto* right = new QVBoxLayout;
  proposed_ = Named(new TpDBCheckBox(page), "Proposed");
  proposed_->setText(TranslatedCaption(proposed_, "propose this taxation group upon creation of a new item"));
  proposed_->SetDataSource(Source());
  proposed_->SetDataField("PROPOSEDTAXGRP");
  right->addWidget(proposed_);

  const auto row = [this](QWidget* parent, QGridLayout* grid, int at, const char* name, std::string_view caption,
                          QWidget* editor, bool percent) {
    auto* label = Named(new QLabel(parent), (std::string(name) + "Label").c_str());
    label->setText(TranslatedCaption(label, caption));
    label->setBuddy(editor);
    grid->addWidget(label, at, 0);
    grid->addWidget(editor, at, 1);
    if (percent) grid->addWidget(new QLabel("%", parent), at, 2);
    (void)this;
    return label;
  };
  auto* percentage = Named(new QGroupBox(page), "Percentage");
  percentage->setTitle(TranslatedCaption(percentage, "percentage"));
  auto* percentGrid = new QGridLayout(percentage);
  auto* customs = Named(new TDBGetNumber(percentage), "CustomsRate");
  customs->SetDataSource(Source());
  customs->SetDataField("CUSTOMSRATE");
  row(percentage, percentGrid, 0, "CustomsRate", "proposed customs rate", customs, true);
  auto* vat = Named(new TDBGetNumber(percentage), "VatRate");
  vat->SetDataSource(Source());
  vat->SetDataField("VATPCT");
  QLabel* vatLabel = row(percentage, percentGrid, 1, "VatRate", "VAT rate applicable", vat, true);
  vatRate_ = vat;
  if (!SubjectToVAT()) {
    vat->hide();
    vatLabel->hide();
    percentGrid->itemAtPosition(1, 2)->widget()->hide();
  }
  right->addWidget(percentage);

  auto* properties = Named(new QGroupBox(page), "Properties");
  properties->setTitle(TranslatedCaption(properties, "properties"));
  auto* propertyGrid = new QGridLayout(properties);
  auto* customsCode = Named(new TDBGetString(properties), "CustomsCode");
  customsCode->SetDataSource(Source());
  customsCode->SetDataField("CUSTINTLCODE");
  row(properties, propertyGrid, 0, "CustomsCode", "customs code", customsCode, false);
  auto* since = Named(new TDBGetDate(properties), "SinceDate");
  since->SetDataSource(Source());
  since->SetDataField("VALIDSINCE");
  row(properties, propertyGrid, 1, "SinceDate", "since date", since, false);
  right->addWidget(properties);

  applicableOn_ = Named(new QGroupBox(page), "ApplicableOn");
  applicableOn_->setTitle(TranslatedCaption(applicableOn_, "applicable on "));
  auto* kinds = new QVBoxLayout(applicableOn_);
  regularItems_ = Named(new QRadioButton(applicableOn_), "RegularItems");
  regularItems_->setText(TranslatedCaption(regularItems_, "regular items"));
  serviceItems_ = Named(new QRadioButton(applicableOn_), "ServiceItems");
  serviceItems_->setText(TranslatedCaption(serviceItems_, "service items"));
  kinds->addWidget(regularItems_);
  kinds->addWidget(serviceItems_);
  connect(regularItems_, &QRadioButton::clicked, this, [this] {
    Table().SetApplicableOnItmType(itItem);
    FieldChanged(TTblTaxGrps::APPLICABLEONITMTYPE);
  });
  connect(serviceItems_, &QRadioButton::clicked, this, [this] {
    Table().SetApplicableOnItmType(itService);
    FieldChanged(TTblTaxGrps::APPLICABLEONITMTYPE);
  });
  applicableOn_->setVisible(InstalledVatSetting().GroupsApplyOnItemType(TheCompany()));
  right->addWidget(applicableOn_);
  right->addStretch(1);
  layout->addLayout(right, 2);
  return page;
}

void TSelectorTaxGrps::AddEvent(QWidget* page, QGridLayout* grid, int row, const char* name, std::string_view caption,
                                int accountField, std::string_view note) {
  auto* title = Named(new QLabel(page), (std::string(name) + "Label").c_str());
  title->setText(TranslatedCaption(title, caption));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  grid->addWidget(title, row, 0, 1, 4);
  auto* accountLabel = Named(new QLabel(page), (std::string(name) + "AccountLabel").c_str());
  accountLabel->setText(TranslatedCaption(accountLabel, "account"));
  auto* selector = Named(new TDBGetCodeSelect(page), (std::string(name) + "Account").c_str());
  selector->SetDataSource(Source());
  selector->SetDataField(Table().FieldPropsPtr(accountField).Name);
  selector->SetLookupSource(AccountLookup(false));
  selector->SetLookupDisplayFields("CODE;NAME");
  selector->Loaded();
  accountLabel->setBuddy(selector);
  auto* kind = Named(new QToolButton(page), (std::string(name) + "Kind").c_str());
  connect(kind, &QToolButton::clicked, this, [this, accountField] { SwitchAccountKind(accountField); });
  connect(selector, &QLineEdit::editingFinished, this, [this] { FieldChanged(-2); });
  auto* labelLabel = Named(new QLabel(page), (std::string(name) + "LblLabel").c_str());
  labelLabel->setText(TranslatedCaption(labelLabel, "label"));
  auto* label = Named(new TDBGetString(page), (std::string(name) + "Lbl").c_str());
  label->SetDataSource(Source());
  label->SetDataField(Table().FieldPropsPtr(accountField + 2).Name);
  grid->addWidget(accountLabel, row + 1, 0);
  grid->addWidget(selector, row + 1, 1);
  grid->addWidget(kind, row + 1, 2);
  grid->addWidget(labelLabel, row + 2, 0);
  grid->addWidget(label, row + 2, 1, 1, 3);
  if (!note.empty()) {
    auto* noteLabel = Named(new QLabel(page), (std::string(name) + "Note").c_str());
    noteLabel->setText(TranslatedCaption(noteLabel, note));
    noteLabel->setWordWrap(true);
    grid->addWidget(noteLabel, row + 3, 0, 1, 4);
  }
  events_.push_back({accountField, accountField + 1, accountField + 2, selector, kind});
}

QWidget* TSelectorTaxGrps::BuildInterfacePage() {
  auto* tabs = Named(new QTabWidget(Pages()), "InterfacePages");
  const auto subPage = [tabs](const char* name, std::string_view caption, bool shown) {
    auto* page = Named(new QWidget(tabs), name);
    // "&" in a tab's text would mark a shortcut letter.
    tabs->addTab(page, TranslatedCaption(tabs, caption).replace("&", "&&"));
    tabs->setTabVisible(tabs->count() - 1, shown);
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);
    return std::pair{page, grid};
  };
  auto [notes, notesGrid] =
      subPage("NotesAccounts", "debit & credit notes accounts", CompanyHas(HasAccounting) || CompanyHas(HasInvoicing));
  AddEvent(notes, notesGrid, 0, "CreditNote", "VAT on credit note (debited)", TTblTaxGrps::DBCRVATIN_ACT,
           "this account will also be used for VAT on debit notes that act as discounts on purchases.");
  AddEvent(notes, notesGrid, 4, "DebitNote", "VAT on debit note (credited)", TTblTaxGrps::DBCRVATOUT_ACT,
           "this account will also be used for VAT on credit notes that act as discounts on sales.");
  notesGrid->setRowStretch(8, 1);

  auto [stock, stockGrid] = subPage("StockAccounts", "stock accounts", CompanyHas(HasInvoicing));
  AddEvent(stock, stockGrid, 0, "Purchase", "VAT on purchase (debited)", TTblTaxGrps::VATIN_ACT);
  AddEvent(stock, stockGrid, 3, "PurchaseReturn", "VAT on return on purchase (debited)", TTblTaxGrps::VATONPCHRTN_ACT);
  AddEvent(stock, stockGrid, 6, "Sale", "VAT on sales (credited)", TTblTaxGrps::VATOUT_ACT);
  AddEvent(stock, stockGrid, 9, "Import", "VAT on imports, paid to local authorities (not to supplier) (credited)",
           TTblTaxGrps::VATINCR_ACT);
  AddEvent(stock, stockGrid, 12, "SalesReturn", "VAT on return on sales (credited)", TTblTaxGrps::VATONRTNSALES_ACT);
  stockGrid->setRowStretch(15, 1);
  // The import VAT exists only where stock is kept.
  for (const char* name : {"ImportLabel", "ImportAccountLabel", "ImportAccount", "ImportKind", "ImportLblLabel",
                           "ImportLbl"})
    if (auto* w = stock->findChild<QWidget*>(name)) w->setVisible(CompanyHas(HasStock));

  auto [assets, assetsGrid] = subPage("AssetsAccounts", "Fixed assets accounts", CompanyHas(HasFixedAssets));
  AddEvent(assets, assetsGrid, 0, "Acquisition", "VAT on acquisition (debited)", TTblTaxGrps::VATINACQUI_ACT);
  AddEvent(assets, assetsGrid, 3, "Disposal", "VAT on disposal (credited)", TTblTaxGrps::VATINDISPO_ACT);
  assetsGrid->setRowStretch(6, 1);
  return tabs;
}

// ==== Following the record =======================================================================

void TSelectorTaxGrps::RecordChanged(int fieldNo) {
  TTblTaxGrps& table = Table();
  if (fieldNo == -1) {
    // Another group (or a new one): its own accounts are the ones to compare with.
    accountsShown_.clear();
    for (const TEventControls& e : events_) accountsShown_.push_back(table.FldRdString(e.account));
    accountsChanged_ = false;
    ShowAccountKinds();
  }
  for (std::size_t i = 0; i < events_.size() && i < accountsShown_.size(); ++i)
    if (table.FldRdString(events_[i].account) != accountsShown_[i]) accountsChanged_ = true;
}

void TSelectorTaxGrps::ShowAccountKinds() {
  for (const TEventControls& e : events_) ShowAccountKind(e.kind, e.selector, Table().FldRdBoolean(e.isAuxil));
}

void TSelectorTaxGrps::UpdateControls() {
  TTblTaxGrps& table = Table();
  const bool browsing = table.State() == TableState::Browse;
  const bool onGroup = table.HasRecord();
  const bool isDefault = onGroup && table.FldRdBoolean(TTblTaxGrps::ISDEFAULTTAXGRP);
  defaultButton_->setEnabled(browsing && onGroup && !isDefault);
  proposed_->setVisible(isDefault);
  const bool regular = table.GetApplicableOnItmType() == itItem;
  regularItems_->setChecked(regular);
  serviceItems_->setChecked(!regular);
}

// ==== Buttons ====================================================================================

bool TSelectorTaxGrps::CheckStockAccounts() {
  for (const TEventControls& e : events_) {
    const std::string refusal = Table().StockAccountCurrencyRefusal(e.account);
    if (refusal.empty()) continue;
    WarningMsg(refusal);
    e.selector->setFocus();
    return false;
  }
  return true;
}

bool TSelectorTaxGrps::ApplyChanges() {
  TTblTaxGrps& table = Table();
  const bool inserting = table.State() == TableState::Insert;
  if (table.State() != TableState::Browse && !CheckStockAccounts()) return false;
  const bool changedAccounts = accountsChanged_;
  const TWindowPost outcome = PostWindowRecord(*this, table);
  if (outcome == TWindowPost::Refused) return false;
  if (outcome == TWindowPost::Posted) {
    if (changedAccounts && !inserting) WarningMsg(XFormat("changes will be effective upon next accounting rebuild"));
    TellRecord();
  }
  return true;
}

void TSelectorTaxGrps::SetAsDefault() {
  TTblTaxGrps& table = Table();
  if (table.State() != TableState::Browse || !table.HasRecord()) return;
  if (table.FldRdBoolean(TTblTaxGrps::ISDEFAULTTAXGRP)) return;
  if (!AskYesNo(XFormat("set this taxation group as default one?"))) return;
  const std::string code = table.FldRdString(TTblTaxGrps::CODE);
  table.SetTaxGrpAsDefaultOne(code);
  table.Refresh();
  TellRecord();
  grid_->update();
}

void TSelectorTaxGrps::SwitchAccountKind(int accountField) {
  TTblTaxGrps& table = Table();
  for (const TEventControls& e : events_) {
    if (e.account != accountField) continue;
    table.FldWrBoolean(e.isAuxil, !table.FldRdBoolean(e.isAuxil));
    table.FldWrString(e.account, "");
    Source()->NotifyFieldChange(e.isAuxil);
    Source()->NotifyFieldChange(e.account);
    ShowAccountKinds();
    FieldChanged(e.account);
    e.selector->setFocus();
    return;
  }
}

}  // namespace kelm
