#include "ui/grid/column_visibility_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/private_messages.h"
#include "ui/control_support.h"
#include "ui/form_events.h"
#include "ui/grid/db_column.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"

namespace kelm {

int TFormDefineGridColumnVisible::LaunchGridSetColumnsVisibility(TDBLineGrid& callerGrid) {
  TFormDefineGridColumnVisible form(callerGrid, callerGrid.window());
  return form.exec();
}

TFormDefineGridColumnVisible::TFormDefineGridColumnVisible(TDBLineGrid& callerGrid, QWidget* parent)
    : QDialog(parent), grid_(callerGrid), list_(new QTableWidget(this)) {
  setObjectName("FormDefineGridColumnVisible");
  auto tr = [this](const char* text) { return ToQString(TranslateForControl(this, text)); };
  setWindowTitle(tr("Set grid columns visibility"));
  resize(335, 346);
  list_->setObjectName("SetGridColVisibleGrid");
  list_->setColumnCount(2);
  list_->setHorizontalHeaderLabels({tr("column"), QString("        ") + tr("visible")});
  list_->setColumnWidth(0, 239);
  list_->setColumnWidth(1, 79);
  list_->verticalHeader()->hide();
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setStyleSheet("QTableWidget { background: #FFFFD5; }");
  // Columns with an editor stay as the program shows them: they are not listed.
  for (int i = 0; i < grid_.ColumnCount(); ++i) {
    TDBColumn* column = grid_.DBColumn(i);
    if (!column->UserDefinedVisibility() || column->EditControl() != nullptr) continue;
    const KeptStateKey key(&grid_, "column visibility", column->UserVisibleKeyID());
    entries_.push_back({column->ColumnID(), key.ReadBoolean().value_or(column->UserVisibilityDefaultValue())});
    const int row = list_->rowCount();
    list_->insertRow(row);
    list_->setItem(row, 0, new QTableWidgetItem(ToQString(column->TitleCaption())));
    auto* check = new QTableWidgetItem();
    check->setFlags(Qt::ItemIsEnabled);
    check->setCheckState(entries_.back().UserVisible ? Qt::Checked : Qt::Unchecked);
    list_->setItem(row, 1, check);
  }
  if (entries_.empty()) list_->setRowCount(1);
  // A click in the second column turns the line's choice over.
  connect(list_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (column != 1 || row < 0 || row >= static_cast<int>(entries_.size())) return;
    ColIdVisibility& entry = entries_[static_cast<size_t>(row)];
    entry.UserVisible = !entry.UserVisible;
    list_->item(row, 1)->setCheckState(entry.UserVisible ? Qt::Checked : Qt::Unchecked);
  });

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName("OkButton");
  ok->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName("CancelBtn");
  connect(ok, &QPushButton::clicked, this, &TFormDefineGridColumnVisible::OkButtonClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
}

void TFormDefineGridColumnVisible::OkButtonClick() {
  for (const ColIdVisibility& entry : entries_)
    if (TDBColumn* column = grid_.DBColumn(entry.ColID))
      KeptStateKey(&grid_, "column visibility", column->UserVisibleKeyID()).WriteBoolean(entry.UserVisible);
  grid_.AdjustUserDefinedVisibilityColumns();
  SendFormMessage(&grid_, PrivateMessage::PMDefaultPositionLayout);
  // The cancel result: the hot bar then sends no second layout message.
  reject();
}

}  // namespace kelm
