#include "accounting/forms/salesman_selector.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/masters/salesman_entry_rules.h"
#include "accounting/masters/salesman_neighbours.h"
#include "accounting/masters/salesman_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "data/engine/connection.h"
#include "data/query.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/editors/custom_get_option_tag.h"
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
W* Named(W* widget, const std::string& name) {
  widget->setObjectName(QString::fromStdString(name));
  return widget;
}

constexpr std::array<int, 3> kAccountFlags{TTblSalesman::ISCOMMAUXIL, TTblSalesman::ISDUEAUXIL,
                                           TTblSalesman::ISPENALITYAUXIL};
constexpr std::array<int, 3> kAccountFields{TTblSalesman::COMMACT, TTblSalesman::DUEACT, TTblSalesman::PENALITYACT};
constexpr int DelayField(int step) { return TTblSalesman::PENALITYDELAY1 + 2 * step; }
constexpr int RateField(int step) { return TTblSalesman::PENALITYCOMM1 + 2 * step; }

}  // namespace

TSelectorSalesman::TSelectorSalesman(QWidget* parent)
    : TMasterSelector(parent, "SelectorSalesman", "Salesmen", TTblSalesman::StaticClass()) {
  AddHeaderEditor("Code", "CODE", "code", 1);
  AddHeaderEditor("SalesmanName", "NAME", "name", 3);
  AddPage(BuildMainPage(), "Salesmen");
  propertiesPage_ = BuildPropertiesPage();
  AddPage(propertiesPage_, "Properties");
  penaltiesPage_ = BuildPenaltiesPage();
  AddPage(penaltiesPage_, "Penalties");
  auxiliariesPage_ = BuildAuxiliariesPage();
  AddPage(auxiliariesPage_, "Auxiliaries");
  connect(Pages(), &QTabWidget::currentChanged, this, [this] {
    if (Pages()->currentWidget() == auxiliariesPage_ && Table().State() != TableState::Insert) RefreshAuxiliaries();
  });
  newSubButton_ = AddButton("NewSub", "new sub-salesman", [this] { NewSubSalesman(); }, true);
  BuildDiscontinuation();
  Start();
}

TTblSalesman& TSelectorSalesman::Table() { return static_cast<TTblSalesman&>(TMasterSelector::Table()); }

QWidget* TSelectorSalesman::BuildMainPage() {
  auto* mainPage = Named(new QWidget(Pages()), "MainPage");
  auto* mainLayout = new QVBoxLayout(mainPage);
  grid_ = Named(new TDBLineGrid(mainPage), "Salesmen");
  grid_->SetDataSource(Source());
  grid_->AddDBColumn("CODE", "CODE", "code", 120);
  grid_->AddDBColumn("NAME", "NAME", "name", 300);
  mainLayout->addWidget(grid_);
  return mainPage;
}

void TSelectorSalesman::BuildDiscontinuation() {
  discontinued_ = Named(new QCheckBox(this), "Discontinued");
  discontinued_->setText(TranslatedCaption(discontinued_, "Discontinued"));
  // Only the operator's click counts, never the box following the record.
  connect(discontinued_, &QCheckBox::clicked, this, [this](bool ticked) { DiscontinuedClicked(ticked); });
  AddToButtonRow(discontinued_);
  discontinuedOn_ = Named(new TDBGetDate(this), "DiscontinuedOn");
  discontinuedOn_->SetDataSource(Source());
  discontinuedOn_->SetDataField("DISCONTDATE");
  discontinuedOn_->OnValidate = [this](TCustomGetDate*, TpDate& date, TDataStatus& status, std::string& message) {
    const std::string problem = DiscontinuationDateProblem(date, LastTransactionDate());
    if (problem.empty()) return;
    status = dsKeepFocus;
    message = problem;
  };
  AddToButtonRow(discontinuedOn_);
}

QWidget* TSelectorSalesman::BuildPropertiesPage() {
  auto* page = Named(new QWidget(this), "PropertiesPage");
  auto* form = new QGridLayout(page);
  int row = 0;
  const auto caption = [page](const std::string& name, std::string_view text) {
    auto* label = Named(new QLabel(page), name);
    label->setText(TranslatedCaption(label, text));
    return label;
  };
  const auto stringEditor = [this, page](const char* name, const char* field) { return MakeEditor(page, name, field); };
  const std::array<const char*, 3> accountNames{"CommissionAccount", "DueAccount", "PenaltyAccount"};
  const std::array<const char*, 3> accountFieldNames{"COMMACT", "DUEACT", "PENALITYACT"};
  const std::array<std::string_view, 3> accountCaptions{"commission standby account, awaiting cashing:",
                                                        "commission payable account:", "penality account: "};
  for (int n = 0; n < 3; ++n) {
    form->addWidget(caption(std::string(accountNames[n]) + "Label", accountCaptions[n]), row, 0);
    auto* kind = Named(new QToolButton(page), std::string(accountNames[n]) + "Kind");
    const int flag = kAccountFlags[n];
    connect(kind, &QToolButton::clicked, this, [this, flag] { SwitchAccountKind(flag); });
    accountButtons_[n] = kind;
    form->addWidget(kind, row, 1);
    auto* account = stringEditor(accountNames[n], accountFieldNames[n]);
    // A code typed by the operator takes effect at the next accounting rebuild.
    connect(account, &QLineEdit::textEdited, this, [this] { accountsChanged_ = true; });
    accountEditors_[n] = account;
    form->addWidget(account, row++, 2);
  }
  form->addWidget(caption("CommissionRateLabel", "commission granted:"), row, 0);
  auto* rate = Named(new TDBGetNumber(page), "CommissionRate");
  rate->SetDataSource(Source());
  rate->SetDataField("COMMPCT");
  form->addWidget(rate, row, 1);
  auto* method = Named(new TDBGetOptionTag(page), "CommissionMethod");
  method->SetDataSource(Source());
  method->SetDataField("COMMMETHOD");
  auto* methodRow = new QHBoxLayout;
  methodRow->addWidget(caption("PercentLabel", "%"));
  methodRow->addWidget(method, 1);
  form->addLayout(methodRow, row++, 2);
  // Plausibility is told when either editor is left; it never blocks.
  const auto warnLater = [this] {
    // Leaving an editor may finish its editing twice: one warning.
    if (commissionWarningDue_) return;
    commissionWarningDue_ = true;
    QTimer::singleShot(0, this, [this] {
      commissionWarningDue_ = false;
      WarnOfCommission();
    });
  };
  connect(rate, &QLineEdit::editingFinished, this, warnLater);
  connect(method, &QLineEdit::editingFinished, this, warnLater);
  form->addWidget(caption("CashingMethodLabel", "commissions payment:"), row, 0);
  auto* cashing = Named(new TDBGetOptionTag(page), "CashingMethod");
  cashing->SetDataSource(Source());
  cashing->SetDataField("CASHINGMETHOD");
  form->addWidget(cashing, row++, 1, 1, 2);
  form->addWidget(caption("DueLabelLabel", "accounting label to be used when commission is due"), row++, 0, 1, 3);
  form->addWidget(stringEditor("DueLabel", "COMMISSIONDUELBL"), row++, 0, 1, 3);
  form->addWidget(caption("PenaltyLabelLabel", "accounting label to be used when penalty is due"), row++, 0, 1, 3);
  form->addWidget(stringEditor("PenaltyLabel", "COMMISSIONPENALITYLBL"), row++, 0, 1, 3);
  form->addWidget(caption("WarehouseLabel", "Default warehouse of this salesman:"), row, 0);
  form->addWidget(stringEditor("Warehouse", "DEFAULTWAREHOUSE"), row++, 1, 1, 2);
  auto* note = caption("WarehouseNote",
                       "This option is not compulsory. If filled, it will override the default company and operator "
                       "warehouses, whenever assigned in a delivered transaction.");
  note->setWordWrap(true);
  form->addWidget(note, row++, 0, 1, 3);
  form->setRowStretch(row, 1);
  return page;
}

QWidget* TSelectorSalesman::BuildPenaltiesPage() {
  auto* page = Named(new QWidget(this), "PenaltiesPage");
  auto* form = new QGridLayout(page);
  const auto text = [page](const std::string& name, std::string_view caption) {
    auto* label = Named(new QLabel(page), name);
    label->setText(TranslatedCaption(label, caption));
    return label;
  };
  for (int step = 0; step < TTblSalesman::kPenaltySteps; ++step) {
    const std::string n = std::to_string(step + 1);
    form->addWidget(text("LateByLabel" + n, "late by over"), step, 0);
    auto* delay = Named(new TDBGetNumber(page), "Delay" + n);
    delay->SetDataSource(Source());
    delay->SetDataField("PENALITYDELAY" + n);
    // Each step is judged against the accepted values of the others: a value
    // refused elsewhere (the editor keeps it while it holds the focus) counts for nothing.
    delay->OnValidate = [this, step](TCustomGetNumber*, TAmount& value, TDataStatus& status, std::string& message) {
      const int days = int(value.toDouble());
      const std::string problem = PenaltyDelayProblem(penalties_, step, days);
      if (!problem.empty()) {
        status = dsKeepFocus, message = problem;
        return;
      }
      const TAmount rateBefore = penalties_.rates[step];
      AfterPenaltyDelayChange(penalties_, step, days);
      if (penalties_.rates[step] != rateBefore) {
        Table().FldWrAmount(RateField(step), penalties_.rates[step]);
        Source()->NotifyFieldChange(RateField(step));
      }
    };
    delays_[step] = delay;
    form->addWidget(delay, step, 1);
    form->addWidget(text("DaysLabel" + n, "days, "), step, 2);
    auto* rate = Named(new TDBGetNumber(page), "Rate" + n);
    rate->SetDataSource(Source());
    rate->SetDataField("PENALITYCOMM" + n);
    rate->OnValidate = [this, step](TCustomGetNumber*, TAmount& value, TDataStatus& status, std::string& message) {
      const std::string problem = PenaltyRateProblem(penalties_, step, value);
      if (!problem.empty()) {
        status = dsKeepFocus, message = problem;
        return;
      }
      penalties_.rates[step] = value;
    };
    rates_[step] = rate;
    form->addWidget(rate, step, 3);
    form->addWidget(text("DeductedLabel" + n, "% of the commission amount will be deducted"), step, 4);
    // A step opens once the one before it is filled.
    if (step > 0) {
      delay->installEventFilter(this);
      rate->installEventFilter(this);
    }
  }
  auto* explanation = text(
      "PenaltiesExplanation",
      "When a receipt or an allocation on invoice is allocated to a sales invoice, its date is compared with the "
      "invoice's due date. When the payment is late by more days than a step's delay, the rate of the highest such "
      "step is deducted from the commission due to the salesman: with 10 days and 2% and 20 days and 5%, a payment "
      "21 days late loses 5%.");
  explanation->setWordWrap(true);
  form->addWidget(explanation, TTblSalesman::kPenaltySteps, 0, 1, 5);
  form->setRowStretch(TTblSalesman::kPenaltySteps + 1, 1);
  return page;
}

QWidget* TSelectorSalesman::BuildAuxiliariesPage() {
  auto* page = Named(new QWidget(this), "AuxiliariesPage");
  auto* layout = new QVBoxLayout(page);
  auxiliaries_ = Named(new QTableWidget(0, 2, page), "Auxiliaries");
  auxiliaries_->setHorizontalHeaderLabels(
      {TranslatedCaption(auxiliaries_, "code"), TranslatedCaption(auxiliaries_, "name")});
  auxiliaries_->horizontalHeader()->setStretchLastSection(true);
  auxiliaries_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auxiliaries_->setSelectionBehavior(QAbstractItemView::SelectRows);
  layout->addWidget(auxiliaries_);
  return page;
}

TpDate TSelectorSalesman::LastTransactionDate() {
  const std::string code = Table().FldRdString(TTblSalesman::CODE);
  if (code.empty()) return 0;
  return InstalledSalesmanNeighbours().LastTransactionDate(KELMsystem()->Tables(), *Table().GetCompany(), code);
}

bool TSelectorSalesman::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // A step is typed once the one before it is filled (a rate: and its own delay).
    for (int step = 1; step < TTblSalesman::kPenaltySteps; ++step) {
      if (watched == delays_[step]) delays_[step]->SetReadOnly(penalties_.delays[step - 1] == 0);
      if (watched == rates_[step])
        rates_[step]->SetReadOnly(penalties_.rates[step - 1].isZero() || penalties_.delays[step] == 0);
    }
  }
  return TpFormChild::eventFilter(watched, event);
}

void TSelectorSalesman::RecordChanged(int fieldNo) {
  if (fieldNo != -1) return;
  LoadPenalties();
  // A group of salesmen has no commission, penalties, customers nor discontinuation.
  TTblSalesman& table = Table();
  const bool terminal = !table.HasRecord() || !table.GetTreeHasChild();
  for (QWidget* page : {propertiesPage_, penaltiesPage_, auxiliariesPage_})
    Pages()->setTabVisible(Pages()->indexOf(page), terminal);
  const bool discontinued = table.HasRecord() && table.FldRdDate(TTblSalesman::DISCONTDATE) > 0;
  discontinued_->setVisible(terminal);
  discontinued_->setChecked(discontinued);
  discontinuedOn_->setVisible(terminal && discontinued);
  UpdateAccountButtons();
  if (table.State() != TableState::Insert) RefreshAuxiliaries();
}

void TSelectorSalesman::LoadPenalties() {
  for (int step = 0; step < TTblSalesman::kPenaltySteps; ++step) {
    const bool onRecord = Table().HasRecord() || Table().State() == TableState::Insert;
    penalties_.delays[step] = onRecord ? int(Table().FldRdInteger(DelayField(step))) : 0;
    penalties_.rates[step] = onRecord ? Table().FldRdAmount(RateField(step)) : TAmount();
  }
}

void TSelectorSalesman::UpdateAccountButtons() {
  for (int n = 0; n < 3; ++n) {
    const bool auxiliary = Table().HasRecord() || Table().State() == TableState::Insert
                               ? Table().FldRdBoolean(kAccountFlags[n])
                               : true;
    ShowAccountKind(accountButtons_[n], nullptr, auxiliary);
  }
}

void TSelectorSalesman::RefreshAuxiliaries() {
  const std::string code = Table().HasRecord() ? Table().FldRdString(TTblSalesman::CODE) : std::string();
  if (code.empty()) {
    auxiliaries_->setRowCount(0);
    return;
  }
  TableSystem& system = KELMsystem()->Tables();
  auto accounts = TpCustomTable::CreateCompany<TTblAuxilAct>(system, *Table().GetCompany());
  TpQuery query(system);
  query.Add("select code, adminstrativename from " + accounts->SQLTableName() +
            " where defaultsalesman = ? order by code");
  query.SetParams({code});
  query.Open();
  auxiliaries_->setRowCount(0);
  for (; !query.Eof(); query.Next()) {
    const int row = auxiliaries_->rowCount();
    auxiliaries_->insertRow(row);
    auxiliaries_->setItem(row, 0, new QTableWidgetItem(ToQString(query.AsString(0))));
    auxiliaries_->setItem(row, 1, new QTableWidgetItem(ToQString(query.AsString(1))));
  }
}

void TSelectorSalesman::UpdateControls() {
  newSubButton_->setEnabled(Table().State() == TableState::Browse && Table().HasRecord());
}

bool TSelectorSalesman::ApplyChanges() {
  const bool inserting = Table().State() == TableState::Insert;
  // The record takes the editor's value before its father is looked at.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  db::Transaction transaction(KELMsystem()->Tables().Connection());
  const std::string father = inserting ? Table().FldRdString(TTblSalesman::TREEFATHER) : std::string();
  if (!father.empty()) {
    // A salesman who becomes a group keeps no commission settings.
    auto fathers = TpCustomTable::CreateCompany<TTblSalesman>(KELMsystem()->Tables(), *Table().GetCompany());
    fathers->SetOrderPrimary();
    if (fathers->SeekExact({TpKey(father)})) {
      for (int field : kAccountFields) fathers->FldWrString(field, "");
      fathers->FldWrInteger(TTblSalesman::GRADE, 0);
      fathers->FldWrAmount(TTblSalesman::COMMPCT, TAmount());
      for (int step = 0; step < TTblSalesman::kPenaltySteps; ++step) {
        fathers->FldWrInteger(DelayField(step), 0);
        fathers->FldWrAmount(RateField(step), TAmount());
      }
      fathers->FldWrString(TTblSalesman::COMMISSIONDUELBL, "");
      fathers->FldWrString(TTblSalesman::COMMISSIONPENALITYLBL, "");
      fathers->Post();
    }
  }
  const TWindowPost outcome = PostWindowRecord(*this, Table());
  if (outcome == TWindowPost::Refused) return false;
  transaction.Commit();
  if (outcome == TWindowPost::Posted) {
    TellRecord();
    if (accountsChanged_ && !inserting) WarningMsg(XFormat("changes will be effective upon next accounting rebuild"));
  }
  accountsChanged_ = false;
  return true;
}

void TSelectorSalesman::CancelChanges() {
  accountsChanged_ = false;
  TMasterSelector::CancelChanges();
}

void TSelectorSalesman::SwitchAccountKind(int flagField) {
  if (!Table().HasRecord() && Table().State() != TableState::Insert) return;
  const int n = int(std::find(kAccountFlags.begin(), kAccountFlags.end(), flagField) - kAccountFlags.begin());
  Table().FldWrBoolean(flagField, !Table().FldRdBoolean(flagField));
  Table().FldWrString(kAccountFields[n], "");
  FieldChanged(flagField);
  Source()->NotifyFieldChange(kAccountFields[n]);
  UpdateAccountButtons();
}

void TSelectorSalesman::DiscontinuedClicked(bool ticked) {
  if (!Table().HasRecord() && Table().State() != TableState::Insert) return;
  if (ticked) {
    Table().FldWrDate(TTblSalesman::DISCONTDATE, ProposedDiscontinuationDate(LastTransactionDate(), SystemDate()));
  } else {
    Table().FldWrDate(TTblSalesman::DISCONTDATE, 0);
  }
  FieldChanged(TTblSalesman::DISCONTDATE);
  Source()->NotifyFieldChange(TTblSalesman::DISCONTDATE);
  discontinuedOn_->setVisible(ticked);
  if (ticked) discontinuedOn_->setFocus();
}

void TSelectorSalesman::WarnOfCommission() {
  if (!Built() || !Table().HasRecord()) return;
  const std::string warning =
      CommissionPlausibilityWarning(Table().GetCommMethod(), Table().FldRdAmount(TTblSalesman::COMMPCT));
  if (!warning.empty()) WarningMsg(warning);
}

}  // namespace kelm
