#include "accounting/forms/branch_selector.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "accounting/branch_neighbours.h"
#include "accounting/branch_table.h"
#include "app/core/company.h"
#include "app/core/current_operator.h"
#include "app/core/kelm_system.h"
#include "app/core/kelm_user_options.h"
#include "data/data_services.h"
#include "foundation/format.h"
#include "app/core/operator_company_table.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/editors/custom_get_string.h"
#include "ui/bubble_message.h"
#include "ui/grid/db_line_grid.h"
#include "ui/main_window_host.h"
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

void LogBranchEvent(std::string_view code, const std::string& text) {
  KELMsystem()->Tables().Services().LogEvent(code, kEventKindOperatingEvent, true, text);
}

}  // namespace

TSelectorBranch::TSelectorBranch(QWidget* parent) : TpFormChild(parent) {
  setObjectName("SelectorBranch");
  setWindowTitle(TranslatedCaption(this, "company branches"));
  setMinimumSize(500, 332);
  TKELMsystem& system = *KELMsystem();
  table_ = TpCustomTable::CreateCompany<TTblBranch>(system.Tables(), *system.CurrentCompany());
  table_->SetOrderPrimary();
  table_->First();
  source_ = new TpDataSource(table_.get(), this);
  BuildControls();
  connect(source_, &TpDataSource::RecordChanged, this, [this](int fieldNo) { FieldChanged(fieldNo); });
  connect(source_, &TpDataSource::StateChanged, this, [this] { UpdateButtons(); });
  built_ = true;
  previousTag_ = warnedTag_ = table_->FldRdString(TTblBranch::BRANCHTAG);
  ShowCurrentBranch();
  UpdateButtons();
}

TSelectorBranch::~TSelectorBranch() {
  // A branch left half-typed is not posted behind the operator's back.
  if (table_ && table_->State() != TableState::Browse) table_->Cancel();
  // The controls read the table until they go: they go first.
  built_ = false;
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  delete source_;
}

void TSelectorBranch::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  band_ = Named(new QLabel(this), "CompanyBand");
  band_->setStyleSheet("QLabel { color: white; background: rgb(0, 0, 128); font-weight: bold; padding: 4px; }");
  if (const TpCompany* company = KELMsystem()->CurrentCompany())
    band_->setText(ToQString(company->Code() + "  " + company->GetFullName()));
  layout->addWidget(band_);
  current_ = Named(new QLabel(this), "CurrentBranch");
  layout->addWidget(current_);

  auto* fields = new QHBoxLayout;
  const auto editor = [this, fields](const char* name, const char* field, std::string_view caption, int stretch) {
    auto* label = Named(new QLabel(this), (std::string(name) + "Label").c_str());
    label->setText(TranslatedCaption(label, caption));
    auto* e = Named(new TDBGetString(this), name);
    e->SetDataSource(source_);
    e->SetDataField(field);
    label->setBuddy(e);
    // Typing put the branch into edit: the buttons follow when the editor is left.
    connect(e, &QLineEdit::editingFinished, this, [this] { FieldChanged(-2); });
    fields->addWidget(label);
    fields->addWidget(e, stretch);
    return e;
  };
  code_ = editor("Code", "CODE", "code", 1);
  name_ = editor("BranchName", "NAME", "name", 4);
  tag_ = editor("Tag", "BRANCHTAG", "branch tag", 1);
  // A tag another branch carries is warned of when the editor is left (its
  // value is then in the record), before Apply refuses it.
  connect(tag_, &QLineEdit::editingFinished, this, [this] {
    QTimer::singleShot(0, this, [this] {
      WarnOfSharedTag();
      TagEditorLeft();
    });
  });
  connect(code_, &QLineEdit::editingFinished, this, [this] { QTimer::singleShot(0, this, [this] { CodeEditorLeft(); }); });
  layout->addLayout(fields);

  grid_ = Named(new TDBLineGrid(this), "Branches");
  grid_->SetDataSource(source_);
  grid_->AddDBColumn("CODE", "CODE", "code", 60);
  grid_->AddDBColumn("NAME", "NAME", "name", 260);
  grid_->AddDBColumn("BRANCHTAG", "BRANCHTAG", "tag", 50);
  grid_->AddDBColumn("BRANCHRANK", "BRANCHRANK", "rank", 50);
  layout->addWidget(grid_, 1);
  // A double click in the list makes the branch current.
  grid_->installEventFilter(this);
  for (QWidget* part : grid_->findChildren<QWidget*>()) part->installEventFilter(this);

  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const char* name, std::string_view caption, std::function<void()> act) {
    auto* b = Named(new QPushButton(this), name);
    b->setText(TranslatedCaption(b, caption));
    connect(b, &QPushButton::clicked, this, std::move(act));
    buttons->addWidget(b);
    return b;
  };
  newButton_ = button("New", "new", [this] { NewBranch(); });
  deleteButton_ = button("Delete", "delete", [this] { DeleteBranch(); });
  makeCurrentButton_ = button("MakeCurrent", "make current", [this] { MakeCurrentBranch(); });
  makeCurrentButton_->setToolTip(TranslatedCaption(makeCurrentButton_, "set the selected branch as your current branch"));
  buttons->addStretch(1);
  applyButton_ = button("Apply", "Apply", [this] { ApplyChanges(); });
  cancelButton_ = button("Cancel", "Cancel", [this] { CancelChanges(); });
  layout->addLayout(buttons);
}

void TSelectorBranch::FieldChanged(int fieldNo) {
  if (!built_) return;
  // Another record (-1): its own tag needs no warning.
  if (fieldNo == -1 && table_->State() == TableState::Browse)
    previousTag_ = warnedTag_ = table_->FldRdString(TTblBranch::BRANCHTAG);
  // An editor put the branch into edit: every bound control learns it, so
  // that the next one changes the same record.
  if (table_->State() != shownState_) {
    shownState_ = table_->State();
    source_->NotifyStateChange();
  }
  UpdateButtons();
}

void TSelectorBranch::WarnOfSharedTag() {
  if (!built_ || table_->State() == TableState::Browse) return;
  const std::string tag = table_->FldRdString(TTblBranch::BRANCHTAG);
  // Once for each tag typed.
  if (tag == warnedTag_) return;
  warnedTag_ = tag;
  const TpCompany* company = KELMsystem()->CurrentCompany();
  if (!company || !company->IsMultiBranch()) return;
  std::string codes;
  if (!tag.empty() && table_->BranchWithSameTag(tag, table_->FldRdString(TTblBranch::CODE), codes))
    BubbleMessageAtControlDisregardSystemProperties(
        tag_,
        XFormat("Branch %s is already using this tag. Having identical branch tags may lead to duplicate "
                "transaction numbers.",
                {codes}),
        boShowModal, true, bblWarning, {}, 0);
}

void TSelectorBranch::TagEditorLeft() {
  if (!built_ || table_->State() == TableState::Browse || tagChanged_) return;
  if (table_->FldRdString(TTblBranch::BRANCHTAG) == previousTag_) return;
  if (!table_->CompanyHasOption(HasAccounting)) return;
  const TpCompany* company = KELMsystem()->CurrentCompany();
  if (!company ||
      !InstalledBranchNeighbours().BranchHasVouchers(KELMsystem()->Tables(), *company,
                                                     table_->FldRdString(TTblBranch::CODE)))
    return;
  WarningMsg(XFormat("you have changed this branch tag, data certification and renumbering of transaction documents "
                     "should be executed \ras to adjust the OurRef and Legal numbers"));
  tagChanged_ = true;
}

void TSelectorBranch::CodeEditorLeft() {
  if (!built_ || table_->State() != TableState::Insert) return;
  const std::string code = table_->FldRdString(TTblBranch::CODE);
  // Once for each code typed (the editor may tell its leaving twice).
  if (code.size() == static_cast<std::size_t>(TTblBranch::kCodeWidth) || code == warnedCode_) return;
  warnedCode_ = code;
  WarningMsg(XFormat("The branch code should be of 2 characters"));
  QTimer::singleShot(0, code_, [this] { code_->setFocus(); });
}

bool TSelectorBranch::BranchIsCurrent() {
  const TpCompany* company = KELMsystem()->CurrentCompany();
  return company && table_->HasRecord() && table_->FldRdString(TTblBranch::CODE) == company->CurrentBranchCode();
}

bool TSelectorBranch::eventFilter(QObject* watched, QEvent* event) {
  // A double click passed from a part of the list to the list is one click.
  if (built_ && event->type() == QEvent::MouseButtonDblClick && !switchPending_) {
    switchPending_ = true;
    QTimer::singleShot(0, this, [this] {
      MakeCurrentBranch();
      switchPending_ = false;
    });
  }
  return TpFormChild::eventFilter(watched, event);
}

void TSelectorBranch::UpdateButtons() {
  if (!built_) return;
  const TableState state = table_->State();
  const bool browsing = state == TableState::Browse;
  const bool onBranch = browsing && table_->HasRecord();
  newButton_->setEnabled(browsing);
  deleteButton_->setEnabled(onBranch);
  makeCurrentButton_->setEnabled(onBranch && !BranchIsCurrent());
  applyButton_->setEnabled(!browsing);
  cancelButton_->setEnabled(!browsing);
  code_->SetReadOnly(state != TableState::Insert);
  const TpCompany* company = KELMsystem()->CurrentCompany();
  tag_->setEnabled(company && company->BranchCount() > 1);
}

void TSelectorBranch::ShowCurrentBranch() {
  const TpCompany* company = KELMsystem()->CurrentCompany();
  const std::string code = company ? company->CurrentBranchCode() : std::string();
  current_->setText(ToQString(XFormat("current branch: %s", {code})));
}

void TSelectorBranch::UpdateBranchNotice() {
  TKELMsystem& system = *KELMsystem();
  const TpCompany* company = system.CurrentCompany();
  TpMainWindowHost* host = TpMainWindowHost::Instance();
  if (!company || !host || !company->IsMultiBranch()) return;
  std::string notice;
  auto access = TpCustomTable::Create<TTblOperComp>(system.Tables());
  if (access->FindAccess(system.CurrentOperator().Code(), company->CodeUpper())) {
    const std::string usual = access->FldRdString(TTblOperComp::DEFAULTBRANCH);
    const std::string current = company->CurrentBranchCode();
    if (!usual.empty() && usual != current)
      notice = XFormat("your usual branch is [%s] but you are now working on branch [%s]",
                       {TTblBranch::NameOfBranch(usual, *company), TTblBranch::NameOfBranch(current, *company)});
  }
  host->ShowBranchNotice(notice);
}

void TSelectorBranch::TellRecord() {
  shownState_ = table_->State();
  previousTag_ = warnedTag_ = table_->FldRdString(TTblBranch::BRANCHTAG);
  source_->NotifyRecordChange();
  source_->NotifyStateChange();
}

void TSelectorBranch::NewBranch() {
  warnedCode_.clear();
  table_->Insert();
  TellRecord();
  code_->setFocus();
}

bool TSelectorBranch::ApplyChanges() {
  const bool logTag = tagChanged_ && table_->State() != TableState::Browse;
  const std::string newTag = table_->FldRdString(TTblBranch::BRANCHTAG);
  const TWindowPost outcome = PostWindowRecord(*this, *table_);
  if (outcome == TWindowPost::Refused) return false;
  if (outcome == TWindowPost::Posted) {
    // Logged once the change is stored.
    if (logTag) LogBranchEvent("BRCHTAG", Format("Branch tag has been changed from [%s] to [%s]", {previousTag_, newTag}));
    tagChanged_ = false;
    TellRecord();
    ShowCurrentBranch();
  }
  return true;
}

void TSelectorBranch::CancelChanges() {
  table_->Cancel();
  tagChanged_ = false;
  TellRecord();
}

void TSelectorBranch::DeleteBranch() {
  if (DeleteWindowRecord(*table_)) TellRecord();
}

void TSelectorBranch::MakeCurrentBranch() {
  TKELMsystem& system = *KELMsystem();
  TpCompany* company = system.CurrentCompany();
  if (!company || table_->State() != TableState::Browse || !table_->HasRecord()) return;
  // Documents open in other windows would go on in the old branch.
  const TpMainWindowHost* host = TpMainWindowHost::Instance();
  if (host && host->MdiArea() && host->MdiArea()->subWindowList().size() > 1) {
    WarningMsg(XFormat("You cannot change the current branch while other forms are open"));
    return;
  }
  if (BranchIsCurrent()) return;
  const std::string code = table_->FldRdString(TTblBranch::CODE);
  const std::string name = table_->FldRdString(TTblBranch::NAME);
  if (AskAreYouSureYouWantTo("switch to branch %s, %s?", {code, name}, XFormat("switching to another branch"))) {
    const std::string previous = company->CurrentBranchCode();
    const std::string previousName = TTblBranch::NameOfBranch(previous, *company);
    company->SetCurrentBranchCode(code);
    TTblOperComp::SaveCompanyBranch(system.Tables(), system.CurrentOperator().Code(), company);
    LogBranchEvent("BRCHSWTH", Format("switching to branch [%s, %s], previous branch [%s, %s]",
                                      {code, TTblBranch::NameOfBranch(code, *company), previous, previousName}));
    ShowCurrentBranch();
    grid_->update();
    UpdateButtons();
  }
  UpdateBranchNotice();
}

}  // namespace kelm
