#include "ui/grid/grid_hot_bar.h"

#include <QApplication>
#include <QToolButton>

#include "data/private_messages.h"
#include "ui/control_support.h"
#include "ui/form_events.h"
#include "ui/grid/column_visibility_dialog.h"
#include "ui/grid/db_column.h"
#include "ui/grid/grid_hot_bar_glyphs.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

const char* const kHints[kHotBarButtons] = {"copy all the rows",        "start selective copy", "abandon copy",
                                            "copy selected rows",       "revert to default layout", "options",
                                            "columns visibility"};

bool HasUserVisibleColumns(QWidget* grid) {
  auto* lineGrid = qobject_cast<TDBLineGrid*>(grid);
  if (lineGrid == nullptr) return false;
  for (int i = 0; i < lineGrid->ColumnCount(); ++i)
    if (lineGrid->DBColumn(i)->UserDefinedVisibility()) return true;
  return false;
}

// The cursor shows the wait while a copy runs, and comes back however it ends.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

TpGridHotBar::TpGridHotBar(TpGridHotBarController& controller, QWidget* parent)
    : QFrame(parent), controller_(controller) {
  setObjectName("HotBar");
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::red);
  setPalette(p);
  setFixedSize(109, 19);
  for (int i = 0; i < kHotBarButtons; ++i) {
    auto* button = new QToolButton(this);
    const auto type = static_cast<TpGridHotBarBtnType>(i);
    button->setObjectName(QString("HotBarButton%1").arg(i));
    button->setGeometry(2 + 15 * i, 2, 15, 15);
    button->setIcon(HotBarGlyph(type));
    button->setIconSize(QSize(kHotBarGlyphSize, kHotBarGlyphSize));
    button->setToolTip(ToQString(TranslateForControl(parent, kHints[i])));
    button->setAutoRaise(true);
    connect(button, &QToolButton::pressed, this, [this] { controller_.ButtonPressed(); });
    connect(button, &QToolButton::released, this, [this, type] { controller_.ButtonReleased(type); });
    connect(button, &QToolButton::clicked, this, [this, type] { controller_.ButtonClicked(type); });
    buttons_[static_cast<size_t>(i)] = button;
  }
}

void TpGridHotBar::enterEvent(QEnterEvent* event) {
  QFrame::enterEvent(event);
  controller_.StartHideTimer();
}

void TpGridHotBar::leaveEvent(QEvent* event) {
  QFrame::leaveEvent(event);
  controller_.StartHideTimer();
}

TpGridHotBarController::TpGridHotBarController(QWidget* grid, std::function<void(TpGridHotBarAction)> action)
    : QObject(grid), grid_(grid), action_(std::move(action)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &TpGridHotBarController::OnTimer);
}

TpGridHotBarController::~TpGridHotBarController() {
  interactive_ = true;
  HideHotBar();
}

void TpGridHotBarController::OwnerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                            QPoint position) {
  if (buttons == Qt::NoButton && modifiers == Qt::NoModifier && position.x() < kHotZoneWidth &&
      position.y() < kHotZoneHeight)
    StartShowTimer();
  else
    StartHideTimer();
}

void TpGridHotBarController::StartShowTimer() {
  if (bar_ != nullptr) {
    timer_.stop();
    return;
  }
  showing_ = true;
  timer_.start(kShowDelayMs);
}

void TpGridHotBarController::StartHideTimer() {
  if (bar_ == nullptr || selective_) {
    timer_.stop();
    return;
  }
  showing_ = false;
  timer_.start(kHideDelayMs);
}

void TpGridHotBarController::OnTimer() {
  if (!showing_) {
    if (!selective_) HideHotBar();
    return;
  }
  if (bar_ == nullptr) {
    bar_ = new TpGridHotBar(*this, grid_->parentWidget() != nullptr ? grid_->parentWidget() : grid_);
    for (auto type : {hbSelectiveStart, hbSelectiveCancel, hbSelectiveCopy})
      bar_->Button(type)->setVisible(!hideSelective_);
    SetSelectiveCopyActive(false);
    OwnerPosChanged();
    bar_->show();
    bar_->raise();
  }
  bar_->Button(hbColFieldsOptions)->setVisible(HasUserVisibleColumns(grid_));
}

void TpGridHotBarController::OwnerPosChanged() {
  if (bar_ == nullptr) return;
  QWidget* parent = bar_->parentWidget();
  QPoint at = grid_->mapTo(parent == grid_ ? grid_ : parent->window(), QPoint(0, 0));
  if (parent != grid_) at = parent->mapFrom(parent->window(), at);
  at.ry() -= bar_->height();
  if (at.y() < 0) at.setY(0);
  bar_->move(at);
}

void TpGridHotBarController::HideHotBar() {
  if (!interactive_) return;
  timer_.stop();
  if (bar_ != nullptr) bar_->deleteLater();
  bar_ = nullptr;
  selective_ = false;
}

void TpGridHotBarController::SetSelectiveCopyActive(bool on) {
  if (bar_ != nullptr) {
    bar_->Button(hbCopyAll)->setEnabled(!on);
    bar_->Button(hbSelectiveStart)->setEnabled(!on);
    bar_->Button(hbSelectiveCancel)->setEnabled(on);
    bar_->Button(hbSelectiveCopy)->setEnabled(on);
  }
  selective_ = on;
}

void TpGridHotBarController::ButtonReleased(TpGridHotBarBtnType type) {
  interactive_ = true;
  (void)type;
}

void TpGridHotBarController::ButtonClicked(TpGridHotBarBtnType type) {
  switch (type) {
    case hbCopyAll: {
      WaitCursor wait;
      action_(ghbaCopyAll);
      break;
    }
    case hbSelectiveStart:
      SetSelectiveCopyActive(true);
      action_(ghbaSelectiveStart);
      return;  // the bar stays for the rest of the copy
    case hbSelectiveCancel:
      action_(ghbaSelectiveCancel);
      break;
    case hbSelectiveCopy:
    case hbEditOptions: {
      WaitCursor wait;
      action_(ghbaSelectiveCopy);
      break;
    }
    case hbDefaultLayout:
      SendFormMessage(grid_, PrivateMessage::PMDefaultPositionLayout);
      break;
    case hbColFieldsOptions:
      if (auto* lineGrid = qobject_cast<TDBLineGrid*>(grid_); lineGrid != nullptr && HasUserVisibleColumns(grid_)) {
        selective_ = true;  // the bar stays while the dialog runs
        if (TFormDefineGridColumnVisible::LaunchGridSetColumnsVisibility(*lineGrid) != QDialog::Rejected)
          SendFormMessage(grid_, PrivateMessage::PMDefaultPositionLayout);
      }
      break;
  }
  selective_ = false;
  HideHotBar();
}

}  // namespace kelm
