#pragma once
// An analog clock face showing a time of day. It does not tick by itself:
// the window that shows it sets the time. A left click is remembered, and
// the clock tells which time, minute and hand it pointed to (the time
// editors' drop-down sets hours near the centre, minutes farther out).
#include <QPixmap>
#include <QWidget>
#include <functional>

#include "foundation/times.h"
#include "ui/colors.h"

namespace kelm {

class TClockStyle {
 public:
  TColor BackgroundColor() const { return back_; }
  void SetBackgroundColor(TColor c) { Set(back_, c); }
  TColor HandsColor() const { return hands_; }
  void SetHandsColor(TColor c) { Set(hands_, c); }
  TColor MajorColor() const { return major_; }
  void SetMajorColor(TColor c) { Set(major_, c); }
  TColor LineColor() const { return lines_; }
  void SetLineColor(TColor c) { Set(lines_, c); }
  bool ShowSeconds() const { return secs_; }
  void SetShowSeconds(bool on) { Set(secs_, on); }
  bool ShowMinor() const { return minor_; }
  void SetShowMinor(bool on) { Set(minor_, on); }
  std::function<void()> onchange;

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    if (onchange) onchange();
  }
  TColor back_ = 0xF0F0F0;  // the button face
  TColor hands_ = 0x0000FF;
  TColor major_ = 0xFFFFFF;
  TColor lines_ = 0x000000;
  bool secs_ = false;
  bool minor_ = false;
};

class TpClock : public QWidget {
  Q_OBJECT
 public:
  explicit TpClock(QWidget* parent = nullptr);

  TpTime Time() const { return time_; }
  void SetTime(TpTime time);
  TClockStyle& Style() { return style_; }
  QPoint LastXY() const { return lastXY_; }
  // The diameter the face was last drawn with (after the first paint).
  int InnerWidth() const { return innerWidth_; }

  TpTime LastTime() const;
  int LastMinuteSeg() const;
  bool LastWithinHourHand() const;

  // The face as drawn, of the control's size.
  QPixmap RenderTime();

  std::function<void()> OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TpTime time_;
  TClockStyle style_;
  QPoint lastXY_;
  int innerWidth_ = 0;
};

}  // namespace kelm
