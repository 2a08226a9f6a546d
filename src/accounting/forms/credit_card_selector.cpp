#include "accounting/forms/credit_card_selector.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/masters/credit_card_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/editors/code_select_editor.h"
#include "ui/editors/custom_get_string.h"
#include "ui/grid/db_line_grid.h"
#include "ui/memo_controls.h"
#include "ui/record_window_actions.h"

namespace kelm {

namespace {

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

TSelectorCreditCard::TSelectorCreditCard(QWidget* parent) : TpFormChild(parent) {
  setObjectName("SelectorCreditCard");
  setWindowTitle(TranslatedCaption(this, "Credit-card brands"));
  TKELMsystem& system = *KELMsystem();
  const TpCompany& company = *system.CurrentCompany();
  table_ = TpCustomTable::CreateCompany<TTblCreditCard>(system.Tables(), company);
  table_->SetOrderPrimary();
  table_->First();
  chart_ = TpCustomTable::CreateCompany<TTblChartAct>(system.Tables(), company);
  chart_->SetOrderTransactable();
  auxiliaries_ = TpCustomTable::CreateCompany<TTblAuxilAct>(system.Tables(), company);
  auxiliaries_->SetOrderSelection();
  source_ = new TpDataSource(table_.get(), this);
  chartSource_ = new TpDataSource(chart_.get(), this);
  auxilSource_ = new TpDataSource(auxiliaries_.get(), this);
  BuildControls();
  connect(source_, &TpDataSource::RecordChanged, this, [this](int fieldNo) { FieldChanged(fieldNo); });
  connect(source_, &TpDataSource::StateChanged, this, [this] { UpdateControls(); });
  built_ = true;
  TellRecord();
}

TSelectorCreditCard::~TSelectorCreditCard() {
  if (table_ && table_->State() != TableState::Browse) table_->Cancel();
  built_ = false;
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  delete source_;
  delete chartSource_;
  delete auxilSource_;
}

void TSelectorCreditCard::BuildControls() {
  auto* layout = new QHBoxLayout(this);
  grid_ = Named(new TDBLineGrid(this), "Brands");
  grid_->SetDataSource(source_);
  grid_->AddDBColumn("CODE", "CODE", "code", 70);
  grid_->AddDBColumn("NAME", "NAME", "name", 200);
  layout->addWidget(grid_, 2);

  auto* right = new QVBoxLayout;
  auto* fields = new QGridLayout;
  int row = 0;
  const auto caption = [this, fields, &row](const char* name, std::string_view text, QWidget* editor) {
    auto* label = Named(new QLabel(this), (std::string(name) + "Label").c_str());
    label->setText(TranslatedCaption(label, text));
    if (editor) label->setBuddy(editor);
    fields->addWidget(label, row, 0);
    if (editor) fields->addWidget(editor, row, 1, 1, 2);
    ++row;
  };
  const auto text = [this](const char* name, const char* field) {
    auto* e = Named(new TDBGetString(this), name);
    e->SetDataSource(source_);
    e->SetDataField(field);
    connect(e, &QLineEdit::editingFinished, this, [this] { FieldChanged(-2); });
    return e;
  };
  const auto account = [this](const char* name, const char* field, TpDataSource* lookup) {
    auto* e = Named(new TDBGetCodeSelect(this), name);
    e->SetDataSource(source_);
    e->SetDataField(field);
    e->SetLookupSource(lookup);
    e->SetLookupDisplayFields("CODE;NAME");
    e->Loaded();
    connect(e, &QLineEdit::editingFinished, this, [this] { FieldChanged(-2); });
    return e;
  };
  code_ = text("Code", "CODE");
  caption("Code", "code", code_);
  caption("BrandName", "name", text("BrandName", "NAME"));
  caption("Pool", "main pool account:", nullptr);
  auxiliaryPool_ = Named(new QRadioButton(this), "AuxiliaryPool");
  auxiliaryPool_->setText(TranslatedCaption(auxiliaryPool_, "auxiliary"));
  chartPool_ = Named(new QRadioButton(this), "ChartPool");
  chartPool_->setText(TranslatedCaption(chartPool_, "chart"));
  fields->addWidget(auxiliaryPool_, row - 1, 1);
  fields->addWidget(chartPool_, row - 1, 2);
  connect(auxiliaryPool_, &QRadioButton::clicked, this, [this] { ChoosePoolKind(true); });
  connect(chartPool_, &QRadioButton::clicked, this, [this] { ChoosePoolKind(false); });
  auxiliaryAccount_ = account("AuxiliaryPoolAccount", "POOLACCOUNT", auxilSource_);
  chartAccount_ = account("ChartPoolAccount", "POOLACCOUNT", chartSource_);
  fields->addWidget(auxiliaryAccount_, row, 1, 1, 2);
  fields->addWidget(chartAccount_, row, 1, 1, 2);
  ++row;
  caption("Deposit", "deposit expenses account:", account("DepositAccount", "EXPDEPOSACT", chartSource_));
  caption("Other", "other expenses account:", account("OtherAccount", "EXPOTHERACT", chartSource_));
  auto* comments = Named(new TpDBMemo(this), "Comments");
  comments->SetDataSource(source_);
  comments->SetDataField("COMMENTS");
  comments->Loaded();
  caption("Comments", "comments:", comments);
  right->addLayout(fields);

  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const char* name, std::string_view text, std::function<void()> act) {
    auto* b = Named(new QPushButton(this), name);
    b->setText(TranslatedCaption(b, text));
    connect(b, &QPushButton::clicked, this, std::move(act));
    buttons->addWidget(b);
    return b;
  };
  newButton_ = button("New", "new", [this] { NewBrand(); });
  deleteButton_ = button("Delete", "delete", [this] { DeleteBrand(); });
  buttons->addStretch(1);
  applyButton_ = button("Apply", "Apply", [this] { ApplyChanges(); });
  cancelButton_ = button("Cancel", "Cancel", [this] { CancelChanges(); });
  right->addStretch(1);
  right->addLayout(buttons);
  layout->addLayout(right, 3);
}

void TSelectorCreditCard::ChoosePoolKind(bool auxiliary) {
  if (!table_->HasRecord() && table_->State() == TableState::Browse) return;
  table_->SetPoolKind(auxiliary);
  source_->NotifyFieldChange(TTblCreditCard::ISAUXIL);
  source_->NotifyFieldChange(TTblCreditCard::POOLACCOUNT);
  FieldChanged(TTblCreditCard::POOLACCOUNT);
  (auxiliary ? auxiliaryAccount_ : chartAccount_)->setFocus();
}

void TSelectorCreditCard::FieldChanged(int fieldNo) {
  (void)fieldNo;
  if (!built_) return;
  if (table_->State() != shownState_) {
    shownState_ = table_->State();
    source_->NotifyStateChange();
  }
  UpdateControls();
}

void TSelectorCreditCard::UpdateControls() {
  if (!built_) return;
  const TableState state = table_->State();
  const bool browsing = state == TableState::Browse;
  newButton_->setEnabled(browsing);
  deleteButton_->setEnabled(browsing && table_->HasRecord());
  applyButton_->setEnabled(!browsing);
  cancelButton_->setEnabled(!browsing);
  code_->SetReadOnly(state != TableState::Insert);
  // The radio buttons and the lookup shown follow the stored kind.
  const bool auxiliary = table_->FldRdBoolean(TTblCreditCard::ISAUXIL);
  auxiliaryPool_->setChecked(auxiliary);
  chartPool_->setChecked(!auxiliary);
  auxiliaryAccount_->setVisible(auxiliary);
  chartAccount_->setVisible(!auxiliary);
}

void TSelectorCreditCard::TellRecord() {
  shownState_ = table_->State();
  source_->NotifyRecordChange();
  source_->NotifyStateChange();
  UpdateControls();
}

void TSelectorCreditCard::NewBrand() {
  table_->Insert();
  TellRecord();
  code_->setFocus();
}

bool TSelectorCreditCard::ApplyChanges() {
  const TWindowPost outcome = PostWindowRecord(*this, *table_);
  if (outcome == TWindowPost::Refused) return false;
  if (outcome == TWindowPost::Posted) TellRecord();
  return true;
}

void TSelectorCreditCard::CancelChanges() {
  table_->Cancel();
  TellRecord();
}

void TSelectorCreditCard::DeleteBrand() {
  if (DeleteWindowRecord(*table_)) TellRecord();
}

}  // namespace kelm
