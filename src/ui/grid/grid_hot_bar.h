#pragma once
// The small bar of copy buttons that shows when the mouse rests in a grid's
// top-left corner. It copies nothing itself: it calls its grid's action
// procedure. The controller, owned by the grid, decides when it shows.
#include <QFrame>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>

#include "ui/grid/db_line_grid.h"
#include "ui/grid/grid_hot_bar_buttons.h"

class QToolButton;

namespace kelm {

class TpGridHotBarController;

class TpGridHotBar : public QFrame {
  Q_OBJECT
 public:
  TpGridHotBar(TpGridHotBarController& controller, QWidget* parent);
  QToolButton* Button(TpGridHotBarBtnType type) const { return buttons_[type]; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  TpGridHotBarController& controller_;
  std::array<QToolButton*, kHotBarButtons> buttons_{};
};

class TpGridHotBarController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kHotZoneWidth = 30;
  static constexpr int kHotZoneHeight = 20;
  static constexpr int kShowDelayMs = 500;
  static constexpr int kHideDelayMs = 1000;

  TpGridHotBarController(QWidget* grid, std::function<void(TpGridHotBarAction)> action);
  ~TpGridHotBarController() override;

  void OwnerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);
  void OwnerMouseLeave() { timer_.stop(); }
  void OwnerPosChanged();
  void HideHotBar();
  void ButtonClicked(TpGridHotBarBtnType type);
  void ButtonPressed() { interactive_ = false; }
  void ButtonReleased(TpGridHotBarBtnType type);
  void StartHideTimer();

  TpGridHotBar* Bar() const { return bar_; }
  bool ShowTimerRunning() const { return timer_.isActive() && showing_; }
  bool SelectiveCopyActive() const { return selective_; }
  void SetHideSelectiveButtons(bool on) { hideSelective_ = on; }

 private:
  void StartShowTimer();
  void OnTimer();
  void SetSelectiveCopyActive(bool on);

  QWidget* grid_;
  std::function<void(TpGridHotBarAction)> action_;
  QPointer<TpGridHotBar> bar_;
  QTimer timer_;
  bool showing_ = false;  // the timer runs to show the bar (else to hide it)
  bool selective_ = false;
  bool hideSelective_ = false;
  bool interactive_ = true;
};

}  // namespace kelm
