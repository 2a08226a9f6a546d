#include "accounting/forms/distribution_list_selector.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/masters/distribution_list_table.h"
#include "accounting/masters/distribution_member_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "data/engine/connection.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/db_displays.h"
#include "ui/editors/code_select_editor.h"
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

constexpr int kGeneralPage = 0, kMembersPage = 1, kDefaultsPage = 2;

void ShowKind(QToolButton* button, bool auxiliary) {
  button->setText(ToQString(XFormat(auxiliary ? "AUXIL" : "CHART")));
  button->setToolTip(ToQString(XFormat(auxiliary ? "auxiliary account, click to switch to chart account"
                                                 : "chart account, click to switch to auxiliary account")));
}

}  // namespace

TFSelectorDistList::TFSelectorDistList(QWidget* parent) : TpFormChild(parent) {
  setObjectName("FSelectorDistList");
  setWindowTitle(TranslatedCaption(this, "Distribution lists"));
  TKELMsystem& system = *KELMsystem();
  const TpCompany& company = *system.CurrentCompany();
  lists_ = TpCustomTable::CreateCompany<TTblDistList>(system.Tables(), company);
  lists_->SetOrderPrimary();
  lists_->First();
  members_ = TpCustomTable::CreateCompany<TTblDistMember>(system.Tables(), company);
  chart_ = TpCustomTable::CreateCompany<TTblChartAct>(system.Tables(), company);
  chart_->SetOrderTransactable();
  auxiliaries_ = TpCustomTable::CreateCompany<TTblAuxilAct>(system.Tables(), company);
  auxiliaries_->SetOrderSelection();
  listSource_ = new TpDataSource(lists_.get(), this);
  memberSource_ = new TpDataSource(members_.get(), this);
  chartSource_ = new TpDataSource(chart_.get(), this);
  auxilSource_ = new TpDataSource(auxiliaries_.get(), this);
  ShowMembersOfList();
  BuildControls();
  connect(listSource_, &TpDataSource::RecordChanged, this, [this](int fieldNo) { ListChanged(fieldNo); });
  connect(listSource_, &TpDataSource::StateChanged, this, [this] { UpdateControls(); });
  connect(memberSource_, &TpDataSource::RecordChanged, this, [this](int) { UpdateControls(); });
  built_ = true;
  TellList();
}

TFSelectorDistList::~TFSelectorDistList() {
  if (members_ && members_->State() != TableState::Browse) members_->Cancel();
  if (lists_ && lists_->State() != TableState::Browse) lists_->Cancel();
  built_ = false;
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  delete listSource_;
  delete memberSource_;
  delete chartSource_;
  delete auxilSource_;
}

// ==== Controls ===================================================================================

void TFSelectorDistList::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QHBoxLayout;
  const auto editor = [this, fields](const char* name, const char* field, std::string_view caption, int stretch) {
    auto* label = Named(new QLabel(this), (std::string(name) + "Label").c_str());
    label->setText(TranslatedCaption(label, caption));
    auto* e = Named(new TDBGetString(this), name);
    e->SetDataSource(listSource_);
    e->SetDataField(field);
    label->setBuddy(e);
    connect(e, &QLineEdit::editingFinished, this, [this] { ListChanged(-2); });
    fields->addWidget(label);
    fields->addWidget(e, stretch);
    return e;
  };
  code_ = editor("Code", "CODE", "code", 1);
  name_ = editor("ListName", "NAME", "name", 4);
  layout->addLayout(fields);

  pages_ = Named(new QTabWidget(this), "Pages");
  pages_->addTab(BuildGeneralPage(), TranslatedCaption(pages_, "General"));
  membersPage_ = BuildMembersPage();
  pages_->addTab(membersPage_, TranslatedCaption(pages_, "Members "));
  pages_->addTab(BuildDefaultsPage(), TranslatedCaption(pages_, "Defaults"));
  // Entering the members always leaves a member's edit.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == kMembersPage && editingMember_) CancelMember();
  });
  layout->addWidget(pages_, 1);

  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const char* name, std::string_view caption, std::function<void()> act) {
    auto* b = Named(new QPushButton(this), name);
    b->setText(TranslatedCaption(b, caption));
    connect(b, &QPushButton::clicked, this, std::move(act));
    buttons->addWidget(b);
    return b;
  };
  newButton_ = button("New", "new", [this] { NewList(); });
  deleteButton_ = button("Delete", "delete", [this] { DeleteList(); });
  duplicateButton_ = button("Duplicate", "D&uplicate", [this] { DuplicateList(); });
  buttons->addStretch(1);
  applyButton_ = button("Apply", "Apply", [this] { ApplyChanges(); });
  cancelButton_ = button("Cancel", "Cancel", [this] { CancelChanges(); });
  layout->addLayout(buttons);
}

QWidget* TFSelectorDistList::BuildGeneralPage() {
  auto* page = Named(new QWidget(this), "GeneralPage");
  auto* layout = new QVBoxLayout(page);
  listGrid_ = Named(new TDBLineGrid(page), "Lists");
  listGrid_->SetDataSource(listSource_);
  listGrid_->AddDBColumn("CODE", "CODE", "code", 80);
  listGrid_->AddDBColumn("NAME", "NAME", "name", 300);
  layout->addWidget(listGrid_);
  return page;
}

QWidget* TFSelectorDistList::BuildMembersPage() {
  auto* page = Named(new QWidget(this), "MembersPage");
  auto* layout = new QVBoxLayout(page);
  memberGrid_ = Named(new TDBLineGrid(page), "MemberGrid");
  memberGrid_->SetDataSource(memberSource_);
  memberGrid_->AddDBColumn("ISAUXIL", "ISAUXIL", "acct type", 70);
  memberGrid_->AddDBColumn("ACCOUNT", "ACCOUNT", "account", 120);
  memberGrid_->AddDBColumn("SHARE", "SHARE", "share", 90);
  layout->addWidget(memberGrid_, 2);

  auto* member = new QGridLayout;
  memberKind_ = Named(new QToolButton(page), "MemberKind");
  connect(memberKind_, &QToolButton::clicked, this, [this] { SwitchMemberKind(); });
  auto* accountLabel = Named(new QLabel(page), "MemberAccountLabel");
  accountLabel->setText(TranslatedCaption(accountLabel, "account"));
  memberAccount_ = Named(new TDBGetCodeSelect(page), "MemberAccount");
  memberAccount_->SetDataSource(memberSource_);
  memberAccount_->SetDataField("ACCOUNT");
  memberAccount_->SetLookupSource(chartSource_);
  memberAccount_->SetLookupDisplayFields("CODE;NAME");
  memberAccount_->Loaded();
  auto* shareLabel = Named(new QLabel(page), "ShareLabel");
  shareLabel->setText(TranslatedCaption(shareLabel, "share"));
  share_ = Named(new TDBGetNumber(page), "Share");
  share_->SetDataSource(memberSource_);
  share_->SetDataField("SHARE");
  member->addWidget(accountLabel, 0, 0);
  member->addWidget(memberKind_, 0, 1);
  member->addWidget(memberAccount_, 0, 2);
  member->addWidget(shareLabel, 1, 0);
  member->addWidget(share_, 1, 2);
  layout->addLayout(member);
  commentCaption_ = Named(new QLabel(page), "CommentCaption");
  layout->addWidget(commentCaption_);
  comment_ = Named(new TpDBMemo(page), "Comment");
  comment_->SetDataSource(memberSource_);
  comment_->SetDataField("COMMENT");
  comment_->Loaded();
  layout->addWidget(comment_, 1);

  auto* buttons = new QHBoxLayout;
  const auto button = [this, page, buttons](const char* name, std::string_view caption, std::function<void()> act) {
    auto* b = Named(new QPushButton(page), name);
    b->setText(TranslatedCaption(b, caption));
    connect(b, &QPushButton::clicked, this, std::move(act));
    buttons->addWidget(b);
    return b;
  };
  addMember_ = button("AddMember", "Add Member", [this] { AddMember(); });
  modifyMember_ = button("ModifyMember", "Modify Member", [this] { ModifyMember(); });
  deleteMember_ = button("DeleteMember", "Delete Member", [this] { DeleteMember(); });
  buttons->addStretch(1);
  cancelMember_ = button("CancelMember", "Cancel", [this] { CancelMember(); });
  applyMember_ = button("ApplyMember", "Apply", [this] { ApplyMember(); });
  layout->addLayout(buttons);
  return page;
}

QWidget* TFSelectorDistList::BuildDefaultsPage() {
  auto* page = Named(new QWidget(this), "DefaultsPage");
  auto* layout = new QGridLayout(page);
  defaultsNote_ = Named(new QLabel(page), "DefaultsNote");
  defaultsNote_->setWordWrap(true);
  layout->addWidget(defaultsNote_, 0, 0, 1, 3);
  auto* accountLabel = Named(new QLabel(page), "DefaultAccountLabel");
  accountLabel->setText(TranslatedCaption(accountLabel, "account"));
  defaultKind_ = Named(new QToolButton(page), "DefaultKind");
  connect(defaultKind_, &QToolButton::clicked, this, [this] { SwitchDefaultKind(); });
  defaultAccount_ = Named(new TDBGetCodeSelect(page), "DefaultAccount");
  defaultAccount_->SetDataSource(listSource_);
  defaultAccount_->SetDataField("DEFAULTACCOUNT");
  defaultAccount_->SetLookupSource(chartSource_);
  defaultAccount_->SetLookupDisplayFields("CODE;NAME");
  defaultAccount_->Loaded();
  connect(defaultAccount_, &QLineEdit::editingFinished, this, [this] { ListChanged(-2); });
  layout->addWidget(accountLabel, 1, 0);
  layout->addWidget(defaultKind_, 1, 1);
  layout->addWidget(defaultAccount_, 1, 2);
  auto* labelLabel = Named(new QLabel(page), "DefaultLabelLabel");
  labelLabel->setText(TranslatedCaption(labelLabel, "accounting Label"));
  auto* label = Named(new TDBGetString(page), "DefaultLabel");
  label->SetDataSource(listSource_);
  label->SetDataField("DEFAULTACTLABEL");
  connect(label, &QLineEdit::editingFinished, this, [this] { ListChanged(-2); });
  layout->addWidget(labelLabel, 2, 0);
  layout->addWidget(label, 2, 1, 1, 2);
  auto* showShare = Named(new TpDBCheckBox(page), "ShowShare");
  showShare->setText(TranslatedCaption(showShare, "show share detail calculation in label"));
  showShare->SetDataSource(listSource_);
  showShare->SetDataField("DEFAULTSHOWSHARE");
  connect(showShare, &QCheckBox::clicked, this, [this] { ListChanged(-2); });
  layout->addWidget(showShare, 3, 0, 1, 3);
  auto* note = Named(new QLabel(page), "ShareNote");
  note->setText(TranslatedCaption(note, "Share details might not appear in accounting label if no available space"));
  note->setWordWrap(true);
  layout->addWidget(note, 4, 0, 1, 3);
  layout->setRowStretch(5, 1);
  layout->setColumnStretch(2, 1);
  return page;
}

// ==== Following the list and its members ===========================================================

void TFSelectorDistList::ShowMembersOfList() {
  const std::string code = lists_->HasRecord() ? lists_->FldRdString(TTblDistList::CODE) : std::string();
  shownList_ = code;
  members_->SetOrderByList(code);
  if (memberSource_) memberSource_->NotifyRecordChange();
}

void TFSelectorDistList::ListChanged(int fieldNo) {
  if (!built_) return;
  if (fieldNo == -1 && lists_->State() == TableState::Browse) {
    // Another list: a pending duplication ends, its members show.
    duplicateFrom_.clear();
    if (lists_->FldRdString(TTblDistList::CODE) != shownList_) ShowMembersOfList();
  }
  if (lists_->State() != shownState_) {
    shownState_ = lists_->State();
    listSource_->NotifyStateChange();
  }
  UpdateControls();
}

void TFSelectorDistList::UpdateControls() {
  if (!built_) return;
  const bool browsing = lists_->State() == TableState::Browse;
  const bool onList = browsing && lists_->HasRecord();
  const bool free = browsing && !editingMember_;
  const int64_t count = members_->HasRecords(true) ? members_->GetRecordCount() : 0;
  newButton_->setEnabled(free);
  deleteButton_->setEnabled(free && onList);
  duplicateButton_->setVisible(lists_->HasRecords(true) || !duplicateFrom_.empty());
  duplicateButton_->setEnabled(free && onList && duplicateFrom_.empty());
  applyButton_->setEnabled(!browsing && !editingMember_);
  cancelButton_->setEnabled(!browsing && !editingMember_);
  code_->SetReadOnly(lists_->State() != TableState::Insert);
  name_->SetReadOnly(editingMember_);
  for (int page : {kGeneralPage, kDefaultsPage}) pages_->setTabEnabled(page, !editingMember_);
  // The members wait for their list to be saved.
  addMember_->setVisible(!editingMember_);
  modifyMember_->setVisible(!editingMember_);
  deleteMember_->setVisible(!editingMember_);
  addMember_->setEnabled(onList);
  modifyMember_->setEnabled(onList && count > 0);
  deleteMember_->setEnabled(onList && count > 0);
  cancelMember_->setVisible(editingMember_);
  applyMember_->setVisible(editingMember_);
  memberKind_->setEnabled(editingMember_);
  memberAccount_->SetReadOnly(!editingMember_);
  share_->SetReadOnly(!editingMember_);
  comment_->setReadOnly(!editingMember_);
  const bool memberAuxiliary = members_->HasRecord() && members_->FldRdBoolean(TTblDistMember::ISAUXIL);
  ShowKind(memberKind_, memberAuxiliary);
  if (memberAccount_->LookupSource() != (memberAuxiliary ? auxilSource_ : chartSource_))
    memberAccount_->SetLookupSource(memberAuxiliary ? auxilSource_ : chartSource_);
  const bool defaultAuxiliary = lists_->FldRdBoolean(TTblDistList::DEFAULTISAUXIL);
  ShowKind(defaultKind_, defaultAuxiliary);
  if (defaultAccount_->LookupSource() != (defaultAuxiliary ? auxilSource_ : chartSource_))
    defaultAccount_->SetLookupSource(defaultAuxiliary ? auxilSource_ : chartSource_);
  const std::string listCode = lists_->FldRdString(TTblDistList::CODE);
  defaultsNote_->setText(ToQString(XFormat(
      "These default values will be used when activating the voucher wizard for the distribution list <%s>",
      {listCode})));
  const std::string account = members_->HasRecord() ? members_->FldRdString(TTblDistMember::ACCOUNT) : std::string();
  commentCaption_->setText(ToQString(XFormat("comments about: %s", {account})));
  pages_->setTabText(kMembersPage,
                     count == 0 ? ToQString(XFormat("Members"))
                                : ToQString(XFormat("Members (%s %s)", {std::to_string(count),
                                                                      XFormat(count == 1 ? "Member" : "Members")})));
}

void TFSelectorDistList::TellList() {
  shownState_ = lists_->State();
  listSource_->NotifyRecordChange();
  listSource_->NotifyStateChange();
  UpdateControls();
}

void TFSelectorDistList::TellMember() {
  memberSource_->NotifyRecordChange();
  memberSource_->NotifyStateChange();
  UpdateControls();
}

// ==== The list's buttons ==========================================================================

void TFSelectorDistList::NewList() {
  duplicateFrom_.clear();
  lists_->Insert();
  TellList();
  code_->setFocus();
}

bool TFSelectorDistList::ApplyChanges() {
  const bool inserting = lists_->State() == TableState::Insert;
  const std::string from = duplicateFrom_;
  const std::string refusal = lists_->State() != TableState::Browse ? lists_->DefaultAccountRefusal() : std::string();
  if (!refusal.empty()) {
    WarningMsg(refusal);
    pages_->setCurrentIndex(kDefaultsPage);
    defaultAccount_->setFocus();
    return false;
  }
  // A duplicated list and its members are saved together.
  db::Transaction transaction(KELMsystem()->Tables().Connection());
  const TWindowPost outcome = PostWindowRecord(*this, *lists_);
  if (outcome == TWindowPost::Refused) return false;
  if (outcome == TWindowPost::Posted && inserting && !from.empty())
    members_->DuplicateList(from, lists_->FldRdString(TTblDistList::CODE));
  transaction.Commit();
  duplicateFrom_.clear();
  ShowMembersOfList();
  TellList();
  if (pages_->currentIndex() == kMembersPage) pages_->setCurrentIndex(kGeneralPage);
  return true;
}

void TFSelectorDistList::CancelChanges() {
  lists_->Cancel();
  duplicateFrom_.clear();
  TellList();
}

void TFSelectorDistList::DeleteList() {
  if (DeleteWindowRecord(*lists_)) {
    ShowMembersOfList();
    TellList();
  }
}

void TFSelectorDistList::DuplicateList() {
  if (lists_->State() != TableState::Browse || !lists_->HasRecord()) return;
  const std::string from = lists_->FldRdString(TTblDistList::CODE);
  const std::string name = lists_->FldRdString(TTblDistList::NAME);
  lists_->Insert();
  lists_->FldWrString(TTblDistList::NAME, name);
  duplicateFrom_ = from;
  TellList();
  code_->setFocus();
}

// ==== The members' buttons ========================================================================

void TFSelectorDistList::AddMember() {
  if (lists_->State() != TableState::Browse || !lists_->HasRecord()) return;
  members_->Insert();
  members_->FldWrString(TTblDistMember::DISTCODE, lists_->FldRdString(TTblDistList::CODE));
  members_->FldWrBoolean(TTblDistMember::ISAUXIL, false);
  members_->FldWrMemo(TTblDistMember::COMMENT, "");
  editingMember_ = true;
  TellMember();
  memberAccount_->setFocus();
}

void TFSelectorDistList::ModifyMember() {
  if (!members_->HasRecords(true)) return;
  members_->Edit();
  editingMember_ = true;
  TellMember();
  memberAccount_->setFocus();
}

bool TFSelectorDistList::ApplyMember() {
  if (!editingMember_) return true;
  const std::string refusal = members_->MemberRefusal();
  if (!refusal.empty()) {
    // The member stays in edit, with the message.
    QWidget* missing =
        members_->FldRdString(TTblDistMember::ACCOUNT).empty() ? static_cast<QWidget*>(memberAccount_) : share_;
    WarningMsg(refusal);
    missing->setFocus();
    return false;
  }
  if (PostWindowRecord(*this, *members_) == TWindowPost::Refused) return false;
  editingMember_ = false;
  TellMember();
  return true;
}

void TFSelectorDistList::CancelMember() {
  if (!editingMember_) return;
  if (!AskYesNo(XFormat("cancel the modifications?"))) return;
  members_->Cancel();
  editingMember_ = false;
  TellMember();
}

void TFSelectorDistList::DeleteMember() {
  if (editingMember_ || !members_->HasRecords(true)) return;
  if (!AskYesNo(XFormat("delete this Member ?"))) return;
  TDeleteParams refusal;
  if (!members_->CheckMayDelete(refusal)) {
    WarningMsg(XFormat(refusal.WhyMayNot.empty() ? std::string("(reason not specified)") : refusal.WhyMayNot));
    return;
  }
  members_->DeleteRecordAndCleanupRelations();
  if (!members_->HasRecords(true)) WarningMsg(XFormat("you have just deleted the last member"));
  TellMember();
}

void TFSelectorDistList::SwitchMemberKind() {
  if (!editingMember_) return;
  members_->FldWrBoolean(TTblDistMember::ISAUXIL, !members_->FldRdBoolean(TTblDistMember::ISAUXIL));
  members_->FldWrString(TTblDistMember::ACCOUNT, "");
  memberSource_->NotifyFieldChange(TTblDistMember::ACCOUNT);
  UpdateControls();
  memberAccount_->setFocus();
}

void TFSelectorDistList::SwitchDefaultKind() {
  if (editingMember_ || !lists_->HasRecord()) return;
  lists_->SwitchDefaultAccountKind();
  listSource_->NotifyFieldChange(TTblDistList::DEFAULTACCOUNT);
  listSource_->NotifyFieldChange(TTblDistList::DEFAULTACTLABEL);
  ListChanged(TTblDistList::DEFAULTACCOUNT);
  defaultAccount_->setFocus();
}

}  // namespace kelm
