#pragma once
// The one shared in-place hint window: labels, grids and combo boxes show
// through it a text that does not fit in its place, after the usual hint
// delay, as long as the mouse stays there. Any click or key hides it.
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include "data/private_messages.h"
#include "ui/drawing_helpers.h"

namespace kelm {

// Sent to the captive control when the hint delay has passed: the control
// shows its hint (through ShowHintWindow) and answers whether it did.
class TShowHintEvent : public QEvent {
 public:
  static constexpr QEvent::Type kType = static_cast<QEvent::Type>(PrivateMessage::PMShowHint);
  explicit TShowHintEvent(QPoint cursor) : QEvent(kType), cursor(cursor) {}
  QPoint cursor;       // screen coordinates
  bool shown = false;  // the control's answer
};

enum THintStatus { hsInactive, hsWaitDelay, hsHintShowing };

class TpHintWindow : public QLabel {
  Q_OBJECT
 public:
  TpHintWindow();
  ~TpHintWindow() override;

  void StartShowingHintFor(QWidget* control);
  void StopShowingHint(QWidget* control = nullptr);
  bool IsHintShowingFor(const QWidget* control) const;
  // rect in the captive control's client coordinates.
  void ShowHintWindow(const QString& text, QRect rect, bool specialMeasures, const QFont& font, bool isMemo,
                      TAlignment alignment);
  void ResetCaptiveControl();
  THintStatus Status() const { return status_; }
  QWidget* CaptiveControl() const { return captive_; }

  // Breaks a text wider than `width` into lines that fit (line breaks already in it are dropped).
  static QString BreakToWidth(const QString& text, const QFontMetrics& metrics, int width);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void TimerFired();
  QPointer<QWidget> captive_;
  THintStatus status_ = hsInactive;
  QTimer showHintTimer_;
};

// The application's hint window, created on first use.
TpHintWindow& PublicHintWindow();

}  // namespace kelm
