#include "ui/record_group_access_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/kelm_system.h"
#include "app/core/operator_group_table.h"
#include "data/custom_table.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/grid/line_grid.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

constexpr int kCodeCol = 0, kNameCol = 1, kFirstTickCol = 2, kSecondTickCol = 3;
constexpr const char* kTicked = "X";
// Where the box of a tick stands in its cell.
constexpr int kTickLeft = 40, kTickSize = 13;

std::vector<TOperatorGroupRow> OperatorGroups() {
  std::vector<TOperatorGroupRow> groups;
  auto table = TpCustomTable::Create<TTblOperGroup>(KELMsystem()->Tables());
  table->SetOrderPrimary();
  for (table->First(); table->HasRecord() && !table->Eof(); table->Next())
    groups.push_back({table->FldRdString(TTblOperGroup::CODE), table->FldRdString(TTblOperGroup::NAME)});
  return groups;
}

}  // namespace

TFormRecordGroupAccess::TFormRecordGroupAccess(TpCustomTable& table, std::string code, TCallerMode mode,
                                               std::string readOnlyCaption)
    : senderTable_(table), senderCode_(std::move(code)) {
  setObjectName("FormRecordGroupAccess");
  setWindowTitle(TranslatedCaption(this, TRecordGroupAccess::kCaption));
  access_ = std::make_unique<TRecordGroupAccess>(table, senderCode_, mode, OperatorGroups(), std::move(readOnlyCaption));
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
      ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    access_->Fill();
  }

  auto* layout = new QVBoxLayout(this);
  information_ = new QLabel(this);
  information_->setObjectName("Information");
  const int descField = table.MainDescFieldNo();
  information_->setText(ToQString(XFormat("Access rights on %s %s: %s",
                                          {XFormat(table.IDToReturnOnNumberChange()), table.FldRdString(0),
                                           descField >= 0 ? table.FldRdString(descField) : std::string()})));
  layout->addWidget(information_);

  grid_ = new TLineGrid(this);
  grid_->setObjectName("GrpAccessGrid");
  grid_->SetColCount(4);
  grid_->SetFixedRows(1);
  const std::vector<std::string> captions = access_->ColumnCaptions();
  const int widths[] = {80, 200, 130, 130};
  for (int col = 0; col < 4; ++col) {
    grid_->SetTitleCell(col, XFormat(captions[static_cast<std::size_t>(col)]));
    grid_->SetColWidth(col, widths[col]);
  }
  grid_->OnBeforeDrawCell = [this](TLineGridCellDraw& cell) { GrpAccessGridBeforeDrawCell(cell); };
  grid_->OnAfterDrawCell = [this](TLineGridCellDraw& cell) { GrpAccessGridDrawCell(cell); };
  grid_->viewport()->installEventFilter(this);
  layout->addWidget(grid_, 1);
  ShowRows();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = new QPushButton(this);
  ok_->setObjectName("OkButton");
  ok_->setText(TranslatedCaption(ok_, "OK"));
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("CancelBtn");
  cancel_->setText(TranslatedCaption(cancel_, "Cancel"));
  connect(ok_, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  resize(600, 400);
}

TFormRecordGroupAccess::~TFormRecordGroupAccess() = default;

int TFormRecordGroupAccess::LaunchRecordGroupAccess(TpCustomTable& table, const std::string& code, TCallerMode mode,
                                                    const std::string& readOnlyCaption) {
  return RunModal([&] { return static_cast<TpFormModal*>(new TFormRecordGroupAccess(table, code, mode, readOnlyCaption)); },
                  std::nullopt, XFormat(TRecordGroupAccess::kCaption), false);
}

void TFormRecordGroupAccess::ShowRows() {
  const auto& rows = access_->Rows();
  grid_->SetDataRowCount(static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    grid_->SetCell(kCodeCol, row, rows[i].code);
    grid_->SetCell(kNameCol, row, rows[i].name);
    grid_->SetCell(kFirstTickCol, row, rows[i].first ? kTicked : "");
    grid_->SetCell(kSecondTickCol, row, rows[i].second ? kTicked : "");
  }
}

void TFormRecordGroupAccess::GrpAccessGridMouseUp(int col, int row) {
  if (row < 1 || row > static_cast<int>(access_->Rows().size())) return;
  if (col != kFirstTickCol && col != kSecondTickCol) return;
  access_->Toggle(row - 1, col - kFirstTickCol);
  ShowRows();
}

void TFormRecordGroupAccess::OkButtonClick() {
  // The question is asked in the operator's language; the core names the account it asks about.
  access_->Save([this](std::string_view) {
    return AskYesNo(XFormat("propagate this access right to the children of account [%s]", {senderCode_}));
  });
  SetModalResult(mrOk);
}

void TFormRecordGroupAccess::CancelBtnClick() { SetModalResult(mrCancel); }

bool TFormRecordGroupAccess::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    int col = -1, row = -1;
    if (mouse->button() == Qt::LeftButton && grid_->MouseToCell(mouse->position().toPoint(), col, row))
      GrpAccessGridMouseUp(col, row);
  }
  return TpFormModal::eventFilter(watched, event);
}

void TFormRecordGroupAccess::GrpAccessGridBeforeDrawCell(TLineGridCellDraw& cell) {
  // A tick is drawn as a box, never as its text.
  if (!cell.fixed && cell.row > 0 && cell.col >= kFirstTickCol) cell.text.clear();
}

void TFormRecordGroupAccess::GrpAccessGridDrawCell(TLineGridCellDraw& cell) {
  if (cell.painter == nullptr || cell.fixed || cell.row < 1 || cell.col < kFirstTickCol) return;
  const QRect box(cell.rect.left() + kTickLeft, cell.rect.center().y() - kTickSize / 2, kTickSize, kTickSize);
  QPainter& painter = *cell.painter;
  painter.save();
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawRect(box);
  if (grid_->Cell(cell.col, cell.row) == kTicked) {
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(box.left() + 3, box.center().y(), box.center().x() - 1, box.bottom() - 3);
    painter.drawLine(box.center().x() - 1, box.bottom() - 3, box.right() - 2, box.top() + 3);
  }
  painter.restore();
}

}  // namespace kelm
