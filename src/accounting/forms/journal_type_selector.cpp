#include "accounting/forms/journal_type_selector.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include "accounting/branch_table.h"
#include "accounting/journal_type_table.h"
#include "app/core/company.h"
#include "app/core/current_operator.h"
#include "app/core/kelm_system.h"
#include "app/core/operator_company_table.h"
#include "data/journal_identifiers.h"
#include "foundation/debug_mode.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/editors/custom_get_string.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

// The event of a changed auto-copy flag: a system event.
constexpr int kAutoCopyEventKind = 5;

TpCompany& Company() { return *KELMsystem()->CurrentCompany(); }

std::unique_ptr<TpCustomTable> CompanyTypes() {
  TKELMsystem& system = *KELMsystem();
  return TpCustomTable::CreateCompany<TTblJournalType>(system.Tables(), *system.CurrentCompany());
}

// The leading character of legal numbers: a letter, a digit, "#", "*" or "@".
bool IsLeadingChrAccepted(std::string_view text) {
  for (const char c : text) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '#' && c != '*' && c != '@') return false;
  }
  return true;
}

// The codes of the other companies the operator may enter.
std::vector<std::string> OtherCompanies() {
  TKELMsystem& system = *KELMsystem();
  std::vector<std::string> codes;
  for (int i = 0; i < system.GetCompaniesCount(); ++i) {
    const TpCompany& company = system.GetCompany(i);
    if (&company == system.CurrentCompany()) continue;
    if (!IsDebugModeActive() && !TTblOperComp::MayAccess(system.Tables(), ActiveOperator().Code(), company)) continue;
    codes.push_back(company.CodeUpper());
  }
  return codes;
}

}  // namespace

TSelectorJournalType::TSelectorJournalType(QWidget* parent)
    : TMasterSelector(parent, "SelectorJournalType", "journal types", CompanyTypes()) {
  BuildGeneralPage("JournalTypes", {{"CODE", "code", 120}, {"NAME", "name", 300}});
  AddEditor("Code", "CODE", "code");
  AddEditor("TypeName", "NAME", "name");
  TDBGetString* leading = AddEditor("LeadingChr", "LEADINGCHR", "leading character for legal numbers");
  leading->SetInputMode(AllUppercase);
  leading->OnValidate = [](TCustomGetString*, std::string& input, TDataStatus& status, std::string& message) {
    if (IsLeadingChrAccepted(input)) return;
    status = dsKeepFocus;
    message = XFormat("invalid character");
  };
  // The type ID keeps its editor for the types that were given one; new
  // types take "JV".
  TDBGetString* typeID = AddEditor("TypeID", "TYPEID", "type ID");
  typeID->SetInputMode(AllUppercase);
  typeID->OnValidate = [](TCustomGetString*, std::string& input, TDataStatus& status, std::string& message) {
    if (input.size() != 2) {
      status = dsKeepFocus;
      message = XFormat("the ID should be expressed in two characters");
    } else if (IDTypeConflictWithSystemOnes(input)) {
      status = dsKeepFocus;
      message = XFormat("this ID is used by KELM2");
    }
  };
  typeID->hide();
  if (auto* label = findChild<QLabel*>("TypeIDLabel")) label->hide();
  defaultButton_ = AddButton("SetAsDefault", "set as default", [this] { SetAsDefault(); });
  if (auto* grid = findChild<TDBLineGrid*>("JournalTypes")) {
    grid->RowBackColor = [this]() -> std::optional<QColor> {
      if (!Types().FldRdBoolean(TTblJournalType::ISDEFAULTJRLTYPE)) return std::nullopt;
      return QColor::fromRgb(kDefaultRowColor);
    };
  }
  BuildAutoCopyPage();
  BuildBranchPage();
  setMinimumSize(520, 380);
  Start();
}

TSelectorJournalType::~TSelectorJournalType() = default;

TTblJournalType& TSelectorJournalType::Types() { return static_cast<TTblJournalType&>(Table()); }

// ==== Pages =======================================================================================

void TSelectorJournalType::BuildAutoCopyPage() {
  QBoxLayout* layout = nullptr;
  autoCopyPage_ = AddPage("AutoCopyPage", "auto copy properties", layout);
  hasAutoCopy_ = new QCheckBox(autoCopyPage_);
  hasAutoCopy_->setObjectName("HasAutoCopy");
  hasAutoCopy_->setText(TranslatedCaption(hasAutoCopy_, "has autocopy"));
  connect(hasAutoCopy_, &QCheckBox::clicked, this, [this](bool ticked) { AutoCopyTicked(ticked); });
  layout->addWidget(hasAutoCopy_);
  auto* row = new QHBoxLayout;
  targetLabel_ = new QLabel(autoCopyPage_);
  targetLabel_->setObjectName("TargetCompanyLabel");
  targetLabel_->setText(TranslatedCaption(targetLabel_, "target company:"));
  target_ = new QComboBox(autoCopyPage_);
  target_->setObjectName("TargetCompany");
  connect(target_, &QComboBox::activated, this, [this](int index) { TargetChosen(index); });
  targetLabel_->setBuddy(target_);
  row->addWidget(targetLabel_);
  row->addWidget(target_, 1);
  layout->addLayout(row);
  targetWarning_ = new QLabel(autoCopyPage_);
  targetWarning_->setObjectName("TargetCompanyWarning");
  targetWarning_->setText(TranslatedCaption(targetWarning_, "target company is not available on-line"));
  targetWarning_->setStyleSheet("color: red");
  layout->addWidget(targetWarning_);
  layout->addStretch(1);
  ShowPage(autoCopyPage_, Company().HasOption(HasAutoCopy) && KELMsystem()->GetCompaniesCount() > 1);
}

void TSelectorJournalType::BuildBranchPage() {
  QBoxLayout* layout = nullptr;
  branchPage_ = AddPage("BranchExchangePage", "branch exchange", layout);
  TpCompany& company = Company();
  const std::string branch = company.CurrentBranchCode();
  branchTitle_ = new QLabel(branchPage_);
  branchTitle_->setObjectName("BranchExchangeTitle");
  branchTitle_->setText(ToQString(
      XFormat("branch exchange for branch [%s:%s]", {branch, TTblBranch::NameOfBranch(branch, company)})));
  layout->addWidget(branchTitle_);
  branches_ = new QTableWidget(branchPage_);
  branches_->setObjectName("Branches");
  branches_->setColumnCount(3);
  branches_->setHorizontalHeaderLabels({TranslatedCaption(branches_, "branch code"),
                                        TranslatedCaption(branches_, "branch name"),
                                        TranslatedCaption(branches_, "exportable")});
  branches_->verticalHeader()->hide();
  branches_->horizontalHeader()->setStretchLastSection(true);
  branches_->setSelectionBehavior(QAbstractItemView::SelectRows);
  connect(branches_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { BranchFlagClicked(item); });
  layout->addWidget(branches_, 1);
  branchPageShown_ = company.HasOption(HasBranchExchange) && company.IsMultiBranch();
  ShowPage(branchPage_, branchPageShown_);
}

// ==== The record shown ===========================================================================

void TSelectorJournalType::RecordShown() {
  NoteReachedRecord();
  ShowAutoCopy();
  ShowBranches();
}

void TSelectorJournalType::UpdateControls() {
  TTblJournalType& types = Types();
  const TableState state = types.State();
  const bool onType = types.HasRecord() || state != TableState::Browse;
  const std::string code = onType ? types.FldRdString(TTblJournalType::CODE) : std::string();
  if (state == TableState::Browse && code == TTblJournalType::kStandardCode) DeleteButton()->setEnabled(false);
  if (!defaultButton_) return;
  defaultButton_->setEnabled(onType && state != TableState::Insert && types.GetRecordCount() >= 2 &&
                             !types.FldRdBoolean(TTblJournalType::ISDEFAULTJRLTYPE));
}

void TSelectorJournalType::ShowAutoCopy() {
  if (!hasAutoCopy_) return;
  TTblJournalType& types = Types();
  const bool onType = types.HasRecord() || types.State() != TableState::Browse;
  const bool ticked = onType && types.FldRdBoolean(TTblJournalType::HASAUTOCOPY);
  const std::string stored = onType ? types.FldRdString(TTblJournalType::TARGETCOMPANY) : std::string();
  filling_ = true;
  const QSignalBlocker quietBox(hasAutoCopy_), quietList(target_);
  hasAutoCopy_->setEnabled(onType);
  hasAutoCopy_->setChecked(ticked);
  target_->clear();
  for (const std::string& code : OtherCompanies()) target_->addItem(ToQString(code));
  bool offLine = false;
  if (!stored.empty()) {
    int index = target_->findText(ToQString(stored));
    if (index < 0) {
      // A target the operator cannot reach stays the type's until changed.
      target_->addItem(ToQString(stored));
      index = target_->count() - 1;
      offLine = true;
    }
    target_->setCurrentIndex(index);
  } else {
    target_->setCurrentIndex(-1);
  }
  targetLabel_->setVisible(ticked);
  target_->setVisible(ticked);
  targetWarning_->setVisible(ticked && offLine);
  filling_ = false;
}

void TSelectorJournalType::ShowBranches() {
  if (!branches_ || inBranchClick_ || !branchPageShown_) return;
  TTblJournalType& types = Types();
  const bool onType = types.HasRecord() || types.State() != TableState::Browse;
  TpCompany& company = Company();
  filling_ = true;
  const QSignalBlocker quiet(branches_);
  branches_->clearContents();
  branches_->setRowCount(0);
  auto branches = TpCustomTable::CreateCompany<TTblBranch>(KELMsystem()->Tables(), company);
  branches->SetOrderPrimary();
  if (onType && branches->HasRecords()) {
    for (branches->First(); branches->HasRecord() && !branches->Eof(); branches->Next()) {
      const std::string code = branches->FldRdString(TTblBranch::CODE);
      if (code == company.CurrentBranchCode()) continue;
      const int row = branches_->rowCount();
      branches_->insertRow(row);
      auto* codeItem = new QTableWidgetItem(ToQString(code));
      codeItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      auto* nameItem = new QTableWidgetItem(ToQString(branches->FldRdString(TTblBranch::NAME)));
      nameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      auto* flagItem = new QTableWidgetItem;
      flagItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      flagItem->setCheckState(types.GetIsExportedToBranchFlag(code) == efToBeExported ? Qt::Checked : Qt::Unchecked);
      branches_->setItem(row, 0, codeItem);
      branches_->setItem(row, 1, nameItem);
      branches_->setItem(row, 2, flagItem);
    }
  }
  filling_ = false;
}

// ==== Changes =====================================================================================

void TSelectorJournalType::ChangeField(int fieldNo) { Source()->NotifyFieldChange(fieldNo); }

void TSelectorJournalType::AutoCopyTicked(bool ticked) {
  TTblJournalType& types = Types();
  if (filling_ || (!types.HasRecord() && types.State() == TableState::Browse)) return;
  if (types.State() == TableState::Browse) types.Edit();
  types.FldWrBoolean(TTblJournalType::HASAUTOCOPY, ticked);
  if (ticked && types.FldRdString(TTblJournalType::TARGETCOMPANY).empty()) {
    const std::vector<std::string> companies = OtherCompanies();
    if (!companies.empty()) types.FldWrString(TTblJournalType::TARGETCOMPANY, companies.front());
  }
  ChangeField(TTblJournalType::HASAUTOCOPY);
  ShowAutoCopy();
}

void TSelectorJournalType::TargetChosen(int index) {
  TTblJournalType& types = Types();
  if (filling_ || index < 0 || (!types.HasRecord() && types.State() == TableState::Browse)) return;
  if (types.State() == TableState::Browse) types.Edit();
  types.FldWrString(TTblJournalType::TARGETCOMPANY, FromQString(target_->itemText(index)));
  ChangeField(TTblJournalType::TARGETCOMPANY);
  ShowAutoCopy();
}

void TSelectorJournalType::BranchFlagClicked(QTableWidgetItem* item) {
  TTblJournalType& types = Types();
  if (filling_ || !item || item->column() != 2) return;
  if (!types.HasRecord() && types.State() == TableState::Browse) return;
  const std::string branch = FromQString(branches_->item(item->row(), 0)->text());
  if (types.State() == TableState::Browse) types.Edit();
  types.SetIsExportedToBranchFlag(branch, item->checkState() == Qt::Checked ? efToBeExported : efExported);
  // The list keeps its rows while the click that changed one is handled.
  inBranchClick_ = true;
  ChangeField(TTblJournalType::ISEXPORTEDTOBRANCH);
  inBranchClick_ = false;
}

void TSelectorJournalType::SetAsDefault() {
  TTblJournalType& types = Types();
  if (types.State() == TableState::Insert || !types.HasRecord()) return;
  if (types.FldRdBoolean(TTblJournalType::ISDEFAULTJRLTYPE)) return;
  if (!AskYesNo(XFormat("set this journal type as the default one?"))) return;
  types.SetJournalTypeAsDefault(types.FldRdString(TTblJournalType::CODE));
  TellRecord();
  if (auto* grid = findChild<TDBLineGrid*>("JournalTypes")) grid->viewport()->update();
}

void TSelectorJournalType::NoteReachedRecord() {
  TTblJournalType& types = Types();
  if (types.State() != TableState::Browse) return;
  reachedCode_ = types.HasRecord() ? types.FldRdString(TTblJournalType::CODE) : std::string();
  reachedAutoCopy_ = types.HasRecord() && types.FldRdBoolean(TTblJournalType::HASAUTOCOPY);
}

void TSelectorJournalType::RecordApplied() {
  TTblJournalType& types = Types();
  if (!types.HasRecord()) return;
  const std::string code = types.FldRdString(TTblJournalType::CODE);
  const bool autoCopy = types.FldRdBoolean(TTblJournalType::HASAUTOCOPY);
  // A new type is compared with its state when it was begun: no auto-copy.
  const bool before = code == reachedCode_ ? reachedAutoCopy_ : false;
  if (autoCopy == before) return;
  types.System().Services().LogEvent(
      "JrnlType", kAutoCopyEventKind, true,
      Format("Autocopy status of journal type [%s] set to%s HASAUTOCOPY ", {code, autoCopy ? "" : " not"}));
}

}  // namespace kelm
