#include "accounting/forms/branch_selector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "accounting/branch_table.h"
#include "app/core/company.h"
#include "app/core/current_operator.h"
#include "app/core/kelm_system.h"
#include "app/core/operator_company_table.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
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

}  // namespace

TSelectorBranch::TSelectorBranch(QWidget* parent) : TpFormChild(parent) {
  setObjectName("SelectorBranch");
  setWindowTitle(TranslatedCaption(this, "Company branches"));
  TKELMsystem& system = *KELMsystem();
  table_ = TpCustomTable::CreateCompany<TTblBranch>(system.Tables(), *system.CurrentCompany());
  table_->SetOrderPrimary();
  table_->First();
  source_ = new TpDataSource(table_.get(), this);
  BuildControls();
  connect(source_, &TpDataSource::RecordChanged, this, [this](int fieldNo) { FieldChanged(fieldNo); });
  connect(source_, &TpDataSource::StateChanged, this, [this] { UpdateButtons(); });
  built_ = true;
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
  tag_ = editor("Tag", "BRANCHTAG", "tag", 1);
  // A tag another branch carries is warned of when the editor is left (its
  // value is then in the record), before Apply refuses it.
  connect(tag_, &QLineEdit::editingFinished, this, [this] {
    QTimer::singleShot(0, this, [this] { WarnOfSharedTag(); });
  });
  layout->addLayout(fields);

  grid_ = Named(new TDBLineGrid(this), "Branches");
  grid_->SetDataSource(source_);
  grid_->AddDBColumn("CODE", "CODE", "code", 60);
  grid_->AddDBColumn("NAME", "NAME", "name", 260);
  grid_->AddDBColumn("BRANCHTAG", "BRANCHTAG", "tag", 50);
  grid_->AddDBColumn("BRANCHRANK", "BRANCHRANK", "rank", 50);
  layout->addWidget(grid_, 1);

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
  makeCurrentButton_ = button("MakeCurrent", "make it the current branch", [this] { MakeCurrentBranch(); });
  buttons->addStretch(1);
  applyButton_ = button("Apply", "Apply", [this] { ApplyChanges(); });
  cancelButton_ = button("Cancel", "Cancel", [this] { CancelChanges(); });
  layout->addLayout(buttons);
}

void TSelectorBranch::FieldChanged(int fieldNo) {
  if (!built_) return;
  // Another record (-1): its own tag needs no warning.
  if (fieldNo == -1 && table_->State() == TableState::Browse) warnedTag_ = table_->FldRdString(TTblBranch::BRANCHTAG);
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
  std::string codes;
  if (!tag.empty() && table_->BranchWithSameTag(tag, table_->FldRdString(TTblBranch::CODE), codes))
    WarningMsg(XFormat("the tag [%s] is already used by branch %s", {tag, codes}));
}

void TSelectorBranch::UpdateButtons() {
  if (!built_) return;
  const TableState state = table_->State();
  const bool browsing = state == TableState::Browse;
  const bool onBranch = browsing && table_->HasRecord();
  newButton_->setEnabled(browsing);
  deleteButton_->setEnabled(onBranch);
  makeCurrentButton_->setEnabled(onBranch);
  applyButton_->setEnabled(!browsing);
  cancelButton_->setEnabled(!browsing);
  code_->SetReadOnly(state != TableState::Insert);
}

void TSelectorBranch::ShowCurrentBranch() {
  const TpCompany* company = KELMsystem()->CurrentCompany();
  const std::string code = company ? company->CurrentBranchCode() : std::string();
  current_->setText(ToQString(XFormat("current branch: %s", {code})));
}

void TSelectorBranch::TellRecord() {
  shownState_ = table_->State();
  warnedTag_ = table_->FldRdString(TTblBranch::BRANCHTAG);
  source_->NotifyRecordChange();
  source_->NotifyStateChange();
}

void TSelectorBranch::NewBranch() {
  table_->Insert();
  TellRecord();
  code_->setFocus();
}

bool TSelectorBranch::ApplyChanges() {
  const TWindowPost outcome = PostWindowRecord(*this, *table_);
  if (outcome == TWindowPost::Refused) return false;
  if (outcome == TWindowPost::Posted) {
    TellRecord();
    ShowCurrentBranch();
  }
  return true;
}

void TSelectorBranch::CancelChanges() {
  table_->Cancel();
  TellRecord();
}

void TSelectorBranch::DeleteBranch() {
  if (DeleteWindowRecord(*table_)) TellRecord();
}

void TSelectorBranch::MakeCurrentBranch() {
  TKELMsystem& system = *KELMsystem();
  TpCompany* company = system.CurrentCompany();
  if (!company || table_->State() != TableState::Browse || !table_->HasRecord()) return;
  company->SetCurrentBranchCode(table_->FldRdString(TTblBranch::CODE));
  TTblOperComp::SaveCompanyBranch(system.Tables(), system.CurrentOperator().Code(), company);
  ShowCurrentBranch();
}

}  // namespace kelm
