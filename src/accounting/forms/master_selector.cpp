#include "accounting/forms/master_selector.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "data/comp_tree_table.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/db_displays.h"
#include "ui/editors/code_select_editor.h"
#include "ui/editors/custom_get_string.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"
#include "ui/record_window_actions.h"
#include "ui/yes_no.h"

namespace kelm {

TMasterSelector::TMasterSelector(QWidget* parent, const char* objectName, std::string_view caption,
                                 std::unique_ptr<TpCustomTable> table)
    : TpFormChild(parent), table_(std::move(table)) {
  setObjectName(objectName);
  setWindowTitle(TranslatedCaption(this, caption));
  table_->SetOrderPrimary();
  table_->First();
  source_ = new TpDataSource(table_.get(), this);
  // The controls come in the order the window builds them (the editors above
  // the pages, the pages, the buttons), which is also the order of Tab.
  layout_ = new QVBoxLayout(this);
  connect(source_, &TpDataSource::RecordChanged, this, [this](int fieldNo) { FieldChanged(fieldNo); });
  connect(source_, &TpDataSource::StateChanged, this, [this] { FollowState(); });
}

TMasterSelector::TMasterSelector(QWidget* parent, const char* objectName, std::string_view caption,
                                 const TpTableClass& tableClass)
    : TMasterSelector(
          parent, objectName, caption,
          TpCustomTable::CreateOfClass(tableClass, KELMsystem()->Tables(), KELMsystem()->CurrentCompany())) {}

TMasterSelector::~TMasterSelector() {
  // A record left half-typed is not posted behind the operator's back.
  if (table_ && table_->State() != TableState::Browse) table_->Cancel();
  ReleaseControls();
  delete source_;
  delete chartSource_;
  delete auxilSource_;
}

QTabWidget* TMasterSelector::Pages() {
  if (!pages_) {
    pages_ = new QTabWidget(this);
    pages_->setObjectName("Pages");
    layout_->insertWidget(header_ ? 1 : 0, pages_, 1);
  }
  return pages_;
}

QBoxLayout* TMasterSelector::ButtonRow() {
  if (!buttons_) {
    buttons_ = new QHBoxLayout;
    layout_->addLayout(buttons_);
    const auto button = [this](const char* name, std::string_view caption, std::function<void()> act) {
      QPushButton* b = MakeButton(name, caption, std::move(act));
      buttons_->addWidget(b);
      return b;
    };
    newButton_ = button("New", "new", [this] { NewRecord(); });
    deleteButton_ = button("Delete", "delete", [this] { DeleteRecord(); });
    buttons_->addStretch(1);
  }
  return buttons_;
}

void TMasterSelector::ReleaseControls() {
  // The controls read the tables until they go: they go first.
  built_ = false;
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void TMasterSelector::BuildGeneralPage(const char* gridName, const std::vector<TColumn>& columns) {
  auto* page = new QWidget(Pages());
  page->setObjectName("General");
  general_ = new QVBoxLayout(page);
  auto* grid = new TDBLineGrid(page);
  grid->setObjectName(gridName);
  grid->SetDataSource(source_);
  for (const TColumn& c : columns) grid->AddDBColumn(c.field, c.field, c.title, c.width);
  general_->addWidget(grid, 1);
  editors_ = new QVBoxLayout;
  general_->addLayout(editors_);
  pages_->addTab(page, TranslatedCaption(page, "General"));
}

TDBGetString* TMasterSelector::MakeEditor(QWidget* parent, const char* name, const char* field) {
  auto* editor = new TDBGetString(parent);
  editor->setObjectName(name);
  editor->SetDataSource(source_);
  editor->SetDataField(field);
  // Typing put the record into edit: the buttons follow when the editor is left.
  connect(editor, &QLineEdit::editingFinished, this, [this] { FieldChanged(-2); });
  if (!code_) code_ = editor;  // the first editor is the code's
  return editor;
}

TpDBCheckBox* TMasterSelector::MakeCheckBox(QWidget* parent, const char* name, const char* field,
                                           std::string_view caption) {
  auto* box = new TpDBCheckBox(parent);
  box->setObjectName(name);
  box->setText(TranslatedCaption(box, caption));
  box->SetDataSource(source_);
  box->SetDataField(field);
  // The box writes its field itself: the window follows.
  connect(box, &QCheckBox::clicked, this, [this] { FieldChanged(-2); });
  return box;
}

TDBGetString* TMasterSelector::AddHeaderEditor(const char* name, const char* field, std::string_view caption,
                                               int stretch) {
  if (!header_) {
    header_ = new QHBoxLayout;
    layout_->insertLayout(0, header_);
  }
  auto* label = new QLabel(this);
  label->setObjectName(QString::fromLatin1(name) + "Label");
  label->setText(TranslatedCaption(label, caption));
  TDBGetString* editor = MakeEditor(this, name, field);
  label->setBuddy(editor);
  header_->addWidget(label);
  header_->addWidget(editor, stretch);
  return editor;
}

TDBGetString* TMasterSelector::AddEditor(const char* name, const char* field, std::string_view caption) {
  QWidget* page = Pages()->widget(0);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(page);
  label->setObjectName(QString::fromLatin1(name) + "Label");
  label->setText(TranslatedCaption(label, caption));
  TDBGetString* editor = MakeEditor(page, name, field);
  label->setBuddy(editor);
  row->addWidget(label);
  row->addWidget(editor, 1);
  editors_->addLayout(row);
  return editor;
}

QCheckBox* TMasterSelector::AddCheckBox(const char* name, int fieldNo, std::string_view caption) {
  auto* box = new QCheckBox(Pages()->widget(0));
  box->setObjectName(name);
  box->setText(TranslatedCaption(box, caption));
  connect(box, &QCheckBox::toggled, this, [this, fieldNo](bool checked) {
    if (!built_ || (!table_->HasRecord() && table_->State() == TableState::Browse)) return;
    if (table_->State() == TableState::Browse) table_->Edit();
    table_->FldWrBoolean(fieldNo, checked);
    FieldChanged(fieldNo);
  });
  editors_->addWidget(box);
  checkBoxes_.emplace_back(box, fieldNo);
  return box;
}

QPushButton* TMasterSelector::MakeButton(const char* name, std::string_view caption, std::function<void()> act) {
  auto* b = new QPushButton(this);
  b->setObjectName(name);
  b->setText(TranslatedCaption(b, caption));
  connect(b, &QPushButton::clicked, this, std::move(act));
  return b;
}

QPushButton* TMasterSelector::AddButton(const char* name, std::string_view caption, std::function<void()> act,
                                        bool afterNew) {
  QBoxLayout* row = ButtonRow();
  QPushButton* b = MakeButton(name, caption, std::move(act));
  // The window's own buttons come after delete, before the stretch (or
  // between new and delete).
  row->insertWidget(row->indexOf(deleteButton_) + (afterNew ? 0 : 1), b);
  return b;
}

void TMasterSelector::AddToButtonRow(QWidget* control) {
  ButtonRow()->addWidget(control);
}

void TMasterSelector::AddPage(QWidget* page, std::string_view caption) {
  Pages()->addTab(page, TranslatedCaption(pages_, caption));
}

QWidget* TMasterSelector::AddPage(const char* name, std::string_view caption, QBoxLayout*& layout) {
  auto* page = new QWidget(Pages());
  page->setObjectName(name);
  layout = new QVBoxLayout(page);
  pages_->addTab(page, TranslatedCaption(page, caption));
  return page;
}

void TMasterSelector::ShowPage(QWidget* page, bool shown) {
  const int index = Pages()->indexOf(page);
  if (index >= 0) Pages()->setTabVisible(index, shown);
}

QTableWidget* TMasterSelector::AddListPage(const char* name, std::string_view caption,
                                           const std::vector<const char*>& titles, bool shown) {
  QBoxLayout* layout = nullptr;
  QWidget* page = AddPage(name, caption, layout);
  auto* list = new QTableWidget(page);
  list->setObjectName(QString::fromLatin1(name) + "List");
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->verticalHeader()->hide();
  list->setColumnCount(static_cast<int>(titles.size()));
  QStringList headers;
  for (const char* title : titles) headers << ToQString(XFormat(title));
  list->setHorizontalHeaderLabels(headers);
  layout->addWidget(list, 1);
  ShowPage(page, shown);
  return list;
}

void TMasterSelector::FillList(QTableWidget& list, const std::vector<std::vector<std::string>>& rows) {
  list.clearContents();
  list.setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      list.setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(ToQString(rows[r][c])));
}

void TMasterSelector::Start() {
  Pages();
  // Apply and Cancel close the row, after the window's own controls.
  QBoxLayout* row = ButtonRow();
  applyButton_ = MakeButton("Apply", "Apply", [this] { ApplyChanges(); });
  row->addWidget(applyButton_);
  cancelButton_ = MakeButton("Cancel", "Cancel", [this] { CancelChanges(); });
  row->addWidget(cancelButton_);
  built_ = true;
  TellRecord();
}

void TMasterSelector::FieldChanged(int fieldNo) {
  if (!built_) return;
  // An editor put the record into edit: every bound control learns it, so
  // that the next one changes the same record.
  const bool stateChanged = table_->State() != shownState_;
  if (stateChanged) {
    shownState_ = table_->State();
    source_->NotifyStateChange();
  }
  RecordChanged(fieldNo);
  if (fieldNo == -1) UpdateCheckBoxes();
  // What relates to the record follows another record or another state.
  if (fieldNo == -1 || stateChanged) RecordShown();
  FollowState();
}

void TMasterSelector::UpdateCheckBoxes() {
  for (auto& [box, fieldNo] : checkBoxes_) {
    const QSignalBlocker quiet(box);
    box->setChecked(table_->HasRecord() || table_->State() != TableState::Browse ? table_->FldRdBoolean(fieldNo)
                                                                                  : false);
  }
}

void TMasterSelector::FollowState() {
  if (!built_) return;
  const TableState state = table_->State();
  const bool browsing = state == TableState::Browse;
  const bool free = browsing && !EditingRelated();
  newButton_->setEnabled(free);
  deleteButton_->setEnabled(free && table_->HasRecord());
  applyButton_->setEnabled(!browsing);
  cancelButton_->setEnabled(!browsing);
  if (code_) code_->SetReadOnly(state != TableState::Insert);
  UpdateControls();
}

void TMasterSelector::TellRecord() {
  shownState_ = table_->State();
  source_->NotifyRecordChange();  // FieldChanged(-1) shows the rest
  source_->NotifyStateChange();
}

void TMasterSelector::BeginNewRecord() { table_->Insert(); }

void TMasterSelector::NewRecord() {
  BeginNewRecord();
  TellRecord();
  if (code_) code_->setFocus();
}

bool TMasterSelector::ApplyChanges() {
  // The editor being typed in writes its field first.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  // A new record of a tree goes under the father its code names.
  if (auto* tree = dynamic_cast<TpCompTreeTable*>(table_.get()); tree && tree->State() == TableState::Insert)
    tree->FldWrString(TpCompTreeTable::TREEFATHER, tree->FatherOfCode(tree->FldRdString(TpCompTreeTable::CODE)));
  return PostRecord();
}

bool TMasterSelector::PostRecord() {
  const TWindowPost outcome = PostWindowRecord(*this, *table_);
  if (outcome == TWindowPost::Refused) return false;
  if (outcome == TWindowPost::Posted) {
    RecordApplied();
    TellRecord();
  }
  return true;
}

bool TMasterSelector::NewTreeRecord(bool sub, bool protectFixedPart) {
  auto& tree = dynamic_cast<TpCompTreeTable&>(*table_);
  if (sub) {
    if (!tree.HasRecord()) return false;
    std::string reason;
    if (!tree.MayHaveSubItems(reason)) {
      WarningMsg(reason);
      return false;
    }
  }
  std::string fixed;
  int slot = 0, protect = 0;
  tree.AppendTreeRecord(!sub, fixed, slot, protect);
  if (sub) tree.FldWrString(TpCompTreeTable::CODE, fixed);
  TellRecord();
  if (code_) {
    if (sub && protectFixedPart) code_->SetLeftProtect(protect);
    code_->setFocus();
    if (sub && !protectFixedPart) code_->setCursorPosition(code_->text().size());
  }
  return true;
}

TpDataSource* TMasterSelector::AccountLookup(bool auxiliary) {
  if (!chartSource_) {
    chart_ = TpCustomTable::CreateSameCompany<TTblChartAct>(*table_);
    chart_->SetOrderTransactable();
    auxiliaries_ = TpCustomTable::CreateSameCompany<TTblAuxilAct>(*table_);
    auxiliaries_->SetOrderSelection();
    chartSource_ = new TpDataSource(chart_.get(), this);
    auxilSource_ = new TpDataSource(auxiliaries_.get(), this);
  }
  return auxiliary ? auxilSource_ : chartSource_;
}

void TMasterSelector::ShowAccountKind(QToolButton* kind, TDBGetCodeSelect* account, bool auxiliary) {
  kind->setText(ToQString(XFormat(auxiliary ? "AUXIL" : "CHART")));
  kind->setToolTip(ToQString(XFormat(auxiliary ? "auxiliary account, click to switch to chart account"
                                               : "chart account, click to switch to auxiliary account")));
  TpDataSource* lookup = AccountLookup(auxiliary);
  if (account && account->LookupSource() != lookup) account->SetLookupSource(lookup);
}

void TMasterSelector::CancelChanges() {
  table_->Cancel();
  TellRecord();
}

void TMasterSelector::DeleteRecord() {
  if (DeleteWindowRecord(*table_)) TellRecord();
}

}  // namespace kelm
