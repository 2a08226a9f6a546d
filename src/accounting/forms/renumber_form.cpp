#include "accounting/forms/renumber_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounting/legal_number_renumbering.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "data/legal_number.h"
#include "data/xact_document_table.h"
#include "foundation/date_text.h"
#include "foundation/debug_mode.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/editors/custom_get_string.h"
#include "ui/gauge.h"
#include "ui/grid/db_column.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

constexpr int kStartWidth = 7;

QLabel* NamedLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

// The form of a legal number in the log; stored as it is in debug mode.
std::string LegalNumberShown(std::string_view stored) {
  if (IsDebugModeActive()) return std::string(stored);
  const TpCompany& company = *KELMsystem()->CurrentCompany();
  return ReturnLglNumToDisp(stored, company.IsMultiBranch(), company.HasMultipleLeadingChr);
}

}  // namespace

// ==== Launch ======================================================================================

std::optional<TFormAccessGuard> TRenumberForm::AccessControlMenuItem(TAccessControlMenuItem) {
  TFormAccessGuard guard;
  guard.AccessRightID = "RenumberReceipts1";
  return guard;
}

int TRenumberForm::LaunchDocType(const TpTableClass& tableClass, int docType, int subType, bool withSubType,
                                 bool isJournal) {
  TRenumberingTarget target;
  target.TableClass = &tableClass;
  target.DocType = docType;
  target.SubType = subType;
  target.WithSubType = withSubType;
  target.DocTypeGiven = true;
  target.IsJournal = isJournal;
  return LaunchTarget(target);
}

int TRenumberForm::Launch(const TpTableClass& tableClass) {
  TRenumberingTarget target;
  target.TableClass = &tableClass;
  return LaunchTarget(target);
}

int TRenumberForm::LaunchTarget(const TRenumberingTarget& target) {
  TKELMsystem& system = *KELMsystem();
  TpCompany& company = *system.CurrentCompany();
  // The lock first: a refusal names its holder and nothing opens.
  std::unique_ptr<TLegalNumberRenumbering> renumbering =
      TLegalNumberRenumbering::Open(system.Tables(), company, target);
  if (!renumbering) return mrCancel;
  if (renumbering->DocumentCount() == 0) {
    WarningMsg(XFormat("this table \"%s\" is empty, there is nothing to renumber)",
                       {XFormat(renumbering->Documents().GetTableProps().Description)}));
    return mrCancel;
  }
  // The window takes the renumbering over; a refused right frees it (and its lock) here.
  auto holder = std::make_shared<std::unique_ptr<TLegalNumberRenumbering>>(std::move(renumbering));
  return RunModal([holder] { return static_cast<TpFormModal*>(new TRenumberForm(std::move(*holder))); },
      AccessControlMenuItem(acmiNone), {}, true);
}

// ==== The window ==================================================================================

TRenumberForm::TRenumberForm(std::unique_ptr<TLegalNumberRenumbering> renumbering)
    : renumbering_(std::move(renumbering)) {
  setObjectName("RenumberForm");
  setWindowTitle(TranslatedCaption(this, "renumbering"));
  documentCount_ = renumbering_->DocumentCount();
  BuildControls();
  resize(640, 460);
}

TRenumberForm::~TRenumberForm() {
  // The grid reads the log until it goes; the renumbering (and its lock) last.
  delete log_;
  log_ = nullptr;
  delete logSource_;
  logSource_ = nullptr;
}

void TRenumberForm::BuildControls() {
  TpCompany& company = *KELMsystem()->CurrentCompany();
  const TRenumberingTarget& target = renumbering_->Target();
  const std::string tableDescription = XFormat(renumbering_->Documents().GetTableProps().Description);
  const std::string typeDescription = StrPluralName(XFormat(renumbering_->DocTypeDescription()), true);
  auto* layout = new QVBoxLayout(this);

  QLabel* table = NamedLabel(this, "TableLabel");
  table->setText(ToQString(tableDescription));
  layout->addWidget(table);
  QLabel* companyLabel = NamedLabel(this, "CompanyLabel");
  companyLabel->setText(ToQString(Format("%s: %s", {company.Code(), company.GetFullName()})));
  layout->addWidget(companyLabel);
  QLabel* docType = NamedLabel(this, "DocTypeLabel");
  docType->setText(ToQString(typeDescription));
  docType->setVisible(target.DocTypeGiven);
  layout->addWidget(docType);
  QLabel* warning = NamedLabel(this, "WarningLabel");
  warning->setWordWrap(true);
  warning->setText(ToQString(XFormat(
      "Warning:  this will change the legal numbers on your %s.  New numbers may no longer match any previously "
      "printed document.",
      {target.DocTypeGiven ? typeDescription : tableDescription})));
  layout->addWidget(warning);

  auto* startRow = new QHBoxLayout;
  QLabel* startLabel = NamedLabel(this, "StartNumberLabel");
  startLabel->setText(TranslatedCaption(startLabel, "starting number:"));
  start_ = new TGetString(this);
  start_->setObjectName("StartNumber");
  start_->SetMaxLength(kStartWidth);
  start_->SetInputMode(NumericOnly);
  start_->OnValidate = [](TCustomGetString*, std::string& input, TDataStatus& status, std::string& message) {
    status = TLegalNumberRenumbering::CheckStart(input, message);
  };
  start_->OnChangedData = [this](TCustomGetString*, const TChangeContext&, const std::string&, const std::string&) {
    StartChanged();
  };
  startLabel->setBuddy(start_);
  startRow->addWidget(startLabel);
  startRow->addWidget(start_);
  startRow->addStretch(1);
  layout->addLayout(startRow);

  logSource_ = new TpDataSource(&renumbering_->Log(), this);
  log_ = new TDBLineGrid(this);
  log_->setObjectName("Log");
  log_->SetDataSource(logSource_);
  log_->AddDBColumn("ONDATE", "ONDATE", "date", 90);
  log_->AddDBColumn("NBRBEFORE", "NBRBEFORE", "before ", 100);
  log_->AddDBColumn("NBRAFTER", "NBRAFTER", "after ", 100);
  log_->AddDBColumn("DESCRIP", "DESCRIP", " description", 300);
  log_->BeforeDrawColumnCell = [](TDBColumn* column, TCellDispInfo& info, bool&) {
    if (!column) return;
    const std::string& field = column->FieldName();
    if (field == "ONDATE") info.AsString = Date2Pack(info.AsDate);
    if (field == "NBRBEFORE" || field == "NBRAFTER") info.AsString = LegalNumberShown(info.AsString);
  };
  layout->addWidget(log_, 1);

  gauge_ = new TpGauge(this);
  gauge_->setObjectName("Gauge");
  layout->addWidget(gauge_);
  auto* bottom = new QHBoxLayout;
  count_ = NamedLabel(this, "CountLabel");
  bottom->addWidget(count_);
  aborted_ = NamedLabel(this, "AbortedLabel");
  aborted_->setText(TranslatedCaption(aborted_, "aborted.."));
  aborted_->hide();
  bottom->addWidget(aborted_);
  bottom->addStretch(1);
  const auto button = [this, bottom](const char* name, std::string_view caption, void (TRenumberForm::*act)()) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setText(TranslatedCaption(b, caption));
    connect(b, &QPushButton::clicked, this, [this, act] { (this->*act)(); });
    bottom->addWidget(b);
    return b;
  };
  prepareButton_ = button("Prepare", "&Prepare", &TRenumberForm::Prepare);
  applyButton_ = button("Apply", "Apply", &TRenumberForm::Apply);
  applyButton_->setToolTip(TranslatedCaption(applyButton_, "apply new numbers"));
  applyButton_->hide();
  closeButton_ = button("Close", "Close", &TRenumberForm::CloseClicked);
  layout->addLayout(bottom);

  const std::string proposed = renumbering_->ProposedStart();
  start_->SetInitialString(StrRight(proposed, kStartWidth));
  ShowCount();
}

void TRenumberForm::StartChanged() {
  applyButton_->hide();
  closeButton_->setText(TranslatedCaption(closeButton_, "Close"));
}

void TRenumberForm::ShowCount() {
  const int64_t entries = renumbering_->Log().HasRecords() ? renumbering_->Log().GetRecordCount() : 0;
  count_->setText(ToQString(Format("%s/%s %s", {std::to_string(entries), std::to_string(documentCount_),
                                               XFormat(StrPluralName("entry", static_cast<int>(entries)))})));
}

bool TRenumberForm::KeepRunning() {
  gauge_->Increment();
  QCoreApplication::processEvents();
  return ProcessState() == psProcessRunning;
}

void TRenumberForm::SetButtonsIdle() {
  prepareButton_->setEnabled(true);
  applyButton_->setEnabled(true);
  start_->setEnabled(true);
  closeButton_->setEnabled(true);
}

// ==== Prepare and apply ===========================================================================

void TRenumberForm::Prepare() {
  if (ProcessState() != psProcessIdle) return;
  const std::string start = start_->TextString();
  std::string message;
  if (TLegalNumberRenumbering::CheckStart(start, message) == dsOutOfRange) {
    WarningMsg(message);
    start_->setFocus();
    return;
  }
  aborted_->hide();
  applyButton_->hide();
  closeButton_->setText(TranslatedCaption(closeButton_, "Cancel"));
  prepareButton_->setEnabled(false);
  start_->setEnabled(false);
  gauge_->SetMaxPosition(documentCount_);
  SetProcessState(psProcessRunning);
  TLegalNumberRenumbering::TPrepareResult result = TLegalNumberRenumbering::TPrepareResult::Refused;
  try {
    result = renumbering_->Prepare(start, [this] { return KeepRunning(); }, message);
  } catch (...) {
    SetProcessState(psProcessIdle);
    SetButtonsIdle();
    closeButton_->setText(TranslatedCaption(closeButton_, "Close"));
    logSource_->NotifyRecordChange();
    throw;
  }
  SetProcessState(psProcessIdle);
  SetButtonsIdle();
  renumbering_->Log().First();
  logSource_->NotifyRecordChange();
  ShowCount();
  const bool withEntries = renumbering_->Log().HasRecords();
  const bool done = result == TLegalNumberRenumbering::TPrepareResult::Done;
  if (result == TLegalNumberRenumbering::TPrepareResult::Aborted) aborted_->show();
  if (result == TLegalNumberRenumbering::TPrepareResult::Refused) WarningMsg(message);
  applyButton_->setVisible(done && withEntries);
  closeButton_->setText(TranslatedCaption(closeButton_, done && withEntries ? "Cancel" : "Close"));
}

void TRenumberForm::Apply() {
  if (ProcessState() != psProcessIdle || !renumbering_->Prepared()) return;
  prepareButton_->setEnabled(false);
  applyButton_->setEnabled(false);
  start_->setEnabled(false);
  closeButton_->setEnabled(false);
  gauge_->SetMaxPosition(static_cast<int64_t>(renumbering_->Changes().size()));
  applying_ = true;
  try {
    renumbering_->Apply([this] {
      gauge_->Increment();
      return true;
    });
  } catch (const std::exception& e) {
    applying_ = false;
    SetButtonsIdle();
    WarningMsg(e.what());
    return;
  }
  applying_ = false;
  SetButtonsIdle();
  applyButton_->hide();
  closeButton_->setText(TranslatedCaption(closeButton_, "Close"));
  logSource_->NotifyRecordChange();
}

void TRenumberForm::CloseClicked() {
  if (applying_) return;
  if (ProcessState() == psProcessRunning) {
    if (AskYesNo(XFormat("cancel the operation?"))) SetProcessState(psAbortRequested);
    return;
  }
  SetModalResult(mrOk);
}

void TRenumberForm::closeEvent(QCloseEvent* event) {
  // A running preparation is stopped by the close button; the apply runs to its end.
  if (applying_ || ProcessState() != psProcessIdle) {
    event->ignore();
    return;
  }
  TpFormModal::closeEvent(event);
}

}  // namespace kelm
