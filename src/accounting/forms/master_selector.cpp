#include "accounting/forms/master_selector.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/comp_tree_table.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/editors/custom_get_string.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"
#include "ui/record_window_actions.h"

namespace kelm {

TMasterSelector::TMasterSelector(QWidget* parent, const char* objectName, std::string_view caption,
                                 std::unique_ptr<TpCustomTable> table)
    : TpFormChild(parent), table_(std::move(table)) {
  setObjectName(objectName);
  setWindowTitle(TranslatedCaption(this, caption));
  table_->SetOrderPrimary();
  table_->First();
  source_ = new TpDataSource(table_.get(), this);
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("Pages");
  layout->addWidget(pages_, 1);
  buttons_ = new QHBoxLayout;
  layout->addLayout(buttons_);
  const auto button = [this](const char* name, std::string_view caption, std::function<void()> act) {
    QPushButton* b = MakeButton(name, caption, std::move(act));
    buttons_->addWidget(b);
    return b;
  };
  newButton_ = button("New", "new", [this] { NewRecord(); });
  deleteButton_ = button("Delete", "delete", [this] { DeleteRecord(); });
  buttons_->addStretch(1);
  applyButton_ = button("Apply", "Apply", [this] { ApplyChanges(); });
  cancelButton_ = button("Cancel", "Cancel", [this] { CancelChanges(); });
  connect(source_, &TpDataSource::RecordChanged, this, [this](int fieldNo) { FieldChanged(fieldNo); });
  connect(source_, &TpDataSource::StateChanged, this, [this] { UpdateButtons(); });
}

TMasterSelector::~TMasterSelector() {
  // A record left half-typed is not posted behind the operator's back.
  if (table_ && table_->State() != TableState::Browse) table_->Cancel();
  // The controls read the table until they go: they go first.
  built_ = false;
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  delete source_;
}

void TMasterSelector::BuildGeneralPage(const char* gridName, const std::vector<TColumn>& columns) {
  auto* page = new QWidget(pages_);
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

TDBGetString* TMasterSelector::AddEditor(const char* name, const char* field, std::string_view caption) {
  QWidget* page = pages_->widget(0);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(page);
  label->setObjectName(QString::fromLatin1(name) + "Label");
  label->setText(TranslatedCaption(label, caption));
  auto* editor = new TDBGetString(page);
  editor->setObjectName(name);
  editor->SetDataSource(source_);
  editor->SetDataField(field);
  label->setBuddy(editor);
  // Typing put the record into edit: the buttons follow when the editor is left.
  connect(editor, &QLineEdit::editingFinished, this, [this] { FieldChanged(-2); });
  row->addWidget(label);
  row->addWidget(editor, 1);
  editors_->addLayout(row);
  if (!code_) code_ = editor;  // the first editor is the code's
  return editor;
}

QCheckBox* TMasterSelector::AddCheckBox(const char* name, int fieldNo, std::string_view caption) {
  auto* box = new QCheckBox(pages_->widget(0));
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

QPushButton* TMasterSelector::AddButton(const char* name, std::string_view caption, std::function<void()> act) {
  QPushButton* b = MakeButton(name, caption, std::move(act));
  // The window's own buttons come after delete, before the stretch.
  buttons_->insertWidget(buttons_->indexOf(deleteButton_) + 1, b);
  return b;
}

QWidget* TMasterSelector::AddPage(const char* name, std::string_view caption, QBoxLayout*& layout) {
  auto* page = new QWidget(pages_);
  page->setObjectName(name);
  layout = new QVBoxLayout(page);
  pages_->addTab(page, TranslatedCaption(page, caption));
  return page;
}

void TMasterSelector::ShowPage(QWidget* page, bool shown) {
  const int index = pages_->indexOf(page);
  if (index >= 0) pages_->setTabVisible(index, shown);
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
  if (fieldNo == -1) UpdateCheckBoxes();
  UpdateButtons();
  // What relates to the record follows another record or another state.
  if (fieldNo == -1 || stateChanged) RecordShown();
}

void TMasterSelector::UpdateCheckBoxes() {
  for (auto& [box, fieldNo] : checkBoxes_) {
    const QSignalBlocker quiet(box);
    box->setChecked(table_->HasRecord() || table_->State() != TableState::Browse ? table_->FldRdBoolean(fieldNo)
                                                                                  : false);
  }
}

void TMasterSelector::UpdateButtons() {
  if (!built_) return;
  const TableState state = table_->State();
  const bool browsing = state == TableState::Browse;
  newButton_->setEnabled(browsing);
  deleteButton_->setEnabled(browsing && table_->HasRecord());
  applyButton_->setEnabled(!browsing);
  cancelButton_->setEnabled(!browsing);
  if (code_) code_->SetReadOnly(state != TableState::Insert);
  ButtonsUpdated();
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
  const TWindowPost outcome = PostWindowRecord(*this, *table_);
  if (outcome == TWindowPost::Refused) return false;
  if (outcome == TWindowPost::Posted) {
    RecordApplied();
    TellRecord();
  }
  return true;
}

void TMasterSelector::CancelChanges() {
  table_->Cancel();
  TellRecord();
}

void TMasterSelector::DeleteRecord() {
  if (DeleteWindowRecord(*table_)) TellRecord();
}

}  // namespace kelm
