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

#include "accounting/masters/distribution_list_table.h"
#include "accounting/masters/distribution_member_table.h"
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

}  // namespace

TFSelectorDistList::TFSelectorDistList(QWidget* parent)
    : TMasterSelector(parent, "FSelectorDistList", "Distribution lists", TTblDistList::StaticClass()) {
  members_ = TpCustomTable::CreateSameCompany<TTblDistMember>(Table());
  memberSource_ = new TpDataSource(members_.get(), this);
  ShowMembersOfList();
  AddHeaderEditor("Code", "CODE", "code", 1);
  name_ = AddHeaderEditor("ListName", "NAME", "name", 4);
  AddPage(BuildGeneralPage(), "General");
  membersPage_ = BuildMembersPage();
  AddPage(membersPage_, "Members ");
  AddPage(BuildDefaultsPage(), "Defaults");
  // Entering the members always leaves a member's edit.
  connect(Pages(), &QTabWidget::currentChanged, this, [this](int page) {
    if (page == kMembersPage && editingMember_) CancelMember();
  });
  duplicateButton_ = AddButton("Duplicate", "D&uplicate", [this] { DuplicateList(); });
  connect(memberSource_, &TpDataSource::RecordChanged, this, [this](int) { FollowState(); });
  Start();
}

TFSelectorDistList::~TFSelectorDistList() {
  if (members_ && members_->State() != TableState::Browse) members_->Cancel();
  ReleaseControls();
  delete memberSource_;
}

TTblDistList& TFSelectorDistList::Lists() { return static_cast<TTblDistList&>(Table()); }

// ==== Controls ===================================================================================

QWidget* TFSelectorDistList::BuildGeneralPage() {
  auto* page = Named(new QWidget(Pages()), "GeneralPage");
  auto* layout = new QVBoxLayout(page);
  listGrid_ = Named(new TDBLineGrid(page), "Lists");
  listGrid_->SetDataSource(Source());
  listGrid_->AddDBColumn("CODE", "CODE", "code", 80);
  listGrid_->AddDBColumn("NAME", "NAME", "name", 300);
  layout->addWidget(listGrid_);
  return page;
}

QWidget* TFSelectorDistList::BuildMembersPage() {
  auto* page = Named(new QWidget(Pages()), "MembersPage");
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
  memberAccount_->SetLookupSource(AccountLookup(false));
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
  auto* page = Named(new QWidget(Pages()), "DefaultsPage");
  auto* layout = new QGridLayout(page);
  defaultsNote_ = Named(new QLabel(page), "DefaultsNote");
  defaultsNote_->setWordWrap(true);
  layout->addWidget(defaultsNote_, 0, 0, 1, 3);
  auto* accountLabel = Named(new QLabel(page), "DefaultAccountLabel");
  accountLabel->setText(TranslatedCaption(accountLabel, "account"));
  defaultKind_ = Named(new QToolButton(page), "DefaultKind");
  connect(defaultKind_, &QToolButton::clicked, this, [this] { SwitchDefaultKind(); });
  defaultAccount_ = Named(new TDBGetCodeSelect(page), "DefaultAccount");
  defaultAccount_->SetDataSource(Source());
  defaultAccount_->SetDataField("DEFAULTACCOUNT");
  defaultAccount_->SetLookupSource(AccountLookup(false));
  defaultAccount_->SetLookupDisplayFields("CODE;NAME");
  defaultAccount_->Loaded();
  connect(defaultAccount_, &QLineEdit::editingFinished, this, [this] { FieldChanged(-2); });
  layout->addWidget(accountLabel, 1, 0);
  layout->addWidget(defaultKind_, 1, 1);
  layout->addWidget(defaultAccount_, 1, 2);
  auto* labelLabel = Named(new QLabel(page), "DefaultLabelLabel");
  labelLabel->setText(TranslatedCaption(labelLabel, "accounting Label"));
  auto* label = MakeEditor(page, "DefaultLabel", "DEFAULTACTLABEL");
  layout->addWidget(labelLabel, 2, 0);
  layout->addWidget(label, 2, 1, 1, 2);
  layout->addWidget(MakeCheckBox(page, "ShowShare", "DEFAULTSHOWSHARE", "show share detail calculation in label"), 3,
                    0, 1, 3);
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
  const std::string code = Lists().HasRecord() ? Lists().FldRdString(TTblDistList::CODE) : std::string();
  shownList_ = code;
  members_->SetOrderByList(code);
  memberSource_->NotifyRecordChange();
}

void TFSelectorDistList::RecordChanged(int fieldNo) {
  TTblDistList& lists = Lists();
  if (fieldNo == -1 && lists.State() == TableState::Browse) {
    // Another list: a pending duplication ends, its members show.
    duplicateFrom_.clear();
    if (lists.FldRdString(TTblDistList::CODE) != shownList_) ShowMembersOfList();
  }
}

void TFSelectorDistList::UpdateControls() {
  TTblDistList& lists = Lists();
  QTabWidget* pages = Pages();
  const bool browsing = lists.State() == TableState::Browse;
  const bool onList = browsing && lists.HasRecord();
  const bool free = browsing && !editingMember_;
  const int64_t count = members_->HasRecords(true) ? members_->GetRecordCount() : 0;
  duplicateButton_->setVisible(lists.HasRecords(true) || !duplicateFrom_.empty());
  duplicateButton_->setEnabled(free && onList && duplicateFrom_.empty());
  name_->SetReadOnly(editingMember_);
  for (int page : {kGeneralPage, kDefaultsPage}) pages->setTabEnabled(page, !editingMember_);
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
  ShowAccountKind(memberKind_, memberAccount_,
                  members_->HasRecord() && members_->FldRdBoolean(TTblDistMember::ISAUXIL));
  ShowAccountKind(defaultKind_, defaultAccount_, lists.FldRdBoolean(TTblDistList::DEFAULTISAUXIL));
  const std::string listCode = lists.FldRdString(TTblDistList::CODE);
  defaultsNote_->setText(ToQString(XFormat(
      "These default values will be used when activating the voucher wizard for the distribution list <%s>",
      {listCode})));
  const std::string account = members_->HasRecord() ? members_->FldRdString(TTblDistMember::ACCOUNT) : std::string();
  commentCaption_->setText(ToQString(XFormat("comments about: %s", {account})));
  pages->setTabText(kMembersPage,
                    count == 0 ? ToQString(XFormat("Members"))
                               : ToQString(XFormat("Members (%s %s)", {std::to_string(count),
                                                                     XFormat(count == 1 ? "Member" : "Members")})));
}

void TFSelectorDistList::TellMember() {
  memberSource_->NotifyRecordChange();
  memberSource_->NotifyStateChange();
  FollowState();
}

// ==== The list's buttons ==========================================================================

void TFSelectorDistList::NewRecord() {
  duplicateFrom_.clear();
  TMasterSelector::NewRecord();
}

bool TFSelectorDistList::ApplyChanges() {
  TTblDistList& lists = Lists();
  const bool inserting = lists.State() == TableState::Insert;
  const std::string from = duplicateFrom_;
  const std::string refusal = lists.State() != TableState::Browse ? lists.DefaultAccountRefusal() : std::string();
  if (!refusal.empty()) {
    WarningMsg(refusal);
    Pages()->setCurrentIndex(kDefaultsPage);
    defaultAccount_->setFocus();
    return false;
  }
  // A duplicated list and its members are saved together.
  db::Transaction transaction(lists.System().Connection());
  const TWindowPost outcome = PostWindowRecord(*this, lists);
  if (outcome == TWindowPost::Refused) return false;
  if (outcome == TWindowPost::Posted && inserting && !from.empty())
    members_->DuplicateList(from, lists.FldRdString(TTblDistList::CODE));
  transaction.Commit();
  duplicateFrom_.clear();
  ShowMembersOfList();
  TellRecord();
  if (Pages()->currentIndex() == kMembersPage) Pages()->setCurrentIndex(kGeneralPage);
  return true;
}

void TFSelectorDistList::CancelChanges() {
  duplicateFrom_.clear();
  TMasterSelector::CancelChanges();
}

void TFSelectorDistList::DuplicateList() {
  TTblDistList& lists = Lists();
  if (lists.State() != TableState::Browse || !lists.HasRecord()) return;
  const std::string from = lists.FldRdString(TTblDistList::CODE);
  const std::string name = lists.FldRdString(TTblDistList::NAME);
  lists.Insert();
  lists.FldWrString(TTblDistList::NAME, name);
  duplicateFrom_ = from;
  TellRecord();
  CodeEditor()->setFocus();
}

// ==== The members' buttons ========================================================================

void TFSelectorDistList::AddMember() {
  if (Lists().State() != TableState::Browse || !Lists().HasRecord()) return;
  members_->Insert();
  members_->FldWrString(TTblDistMember::DISTCODE, Lists().FldRdString(TTblDistList::CODE));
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
  FollowState();
  memberAccount_->setFocus();
}

void TFSelectorDistList::SwitchDefaultKind() {
  if (editingMember_ || !Lists().HasRecord()) return;
  Lists().SwitchDefaultAccountKind();
  Source()->NotifyFieldChange(TTblDistList::DEFAULTACCOUNT);
  Source()->NotifyFieldChange(TTblDistList::DEFAULTACTLABEL);
  FieldChanged(TTblDistList::DEFAULTACCOUNT);
  defaultAccount_->setFocus();
}

}  // namespace kelm
