#pragma once
// Four small controls drawn entirely by the program: an up/down button
// split by its diagonal that repeats while held, a picture button with its
// own images for every look, an arrow, and a small scale whose pointer
// blinks red when the value leaves its band.
#include <QPixmap>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/colors.h"
#include "ui/graphic_control_rules.h"

namespace kelm {

class TpSlantSpinButton : public QWidget {
  Q_OBJECT
 public:
  explicit TpSlantSpinButton(QWidget* parent = nullptr);

  TSpinButtonState Down() const { return down_; }
  void SetDown(TSpinButtonState state);
  // No glyph given: the built-in one again.
  void SetUpGlyph(const QPixmap& glyph);
  void SetDownGlyph(const QPixmap& glyph);
  const QTimer& RepeatTimer() const { return repeat_; }

  std::function<void()> OnTopClick;
  std::function<void()> OnBottomClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Fire(TSpinButtonState half);
  void Repeat();
  TSpinButtonState down_ = sbNotDown;
  TSpinButtonState lastDown_ = sbNotDown;
  bool dragging_ = false;
  QPixmap upGlyph_, downGlyph_;
  QTimer repeat_;
};

class TpImageButton : public QWidget {
  Q_OBJECT
 public:
  enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
  explicit TpImageButton(QWidget* parent = nullptr);

  // A missing down, mouse-over or disabled image shows the up image.
  void SetUpImage(const QPixmap& image);
  void SetDownImage(const QPixmap& image);
  void SetMouseOverImage(const QPixmap& image);
  void SetDisabledImage(const QPixmap& image);
  // A strip of glyphs as wide as a multiple of its height: normal, disabled, pressed.
  void SetGlyph(const QPixmap& glyph);
  int NumGlyphs() const { return numGlyphs_; }
  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }
  void SetLayout(TButtonLayout layout);
  void SetSpacing(int spacing);
  void SetTransparent(bool on);
  void SetTransparentColor(TColor color);
  bool ButtonEnabled() const { return enabled_; }
  void SetButtonEnabled(bool on);
  bool Down() const { return down_; }
  // Works only with a group index; a button going down releases the others of its group.
  void SetDown(bool down);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int index);
  void SetAllowAllUp(bool on) { allowAllUp_ = on; }
  bool MouseOver() const { return mouseOver_; }
  // The image the button shows in its present look.
  const QPixmap& StateImage() const;
  // Where the caption starts and the glyph lies, for the present size.
  QPoint CaptionOrigin() const;
  QRect GlyphRect() const;
  // Shows the button pressed and released, 300 ms each, then clicks: what
  // typing the caption's access key does.
  void ButtonClick();

  std::function<void()> OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void FillMissingImages();
  QPixmap GlyphFor() const;
  // The caption as shown: the access key's "&" is not drawn.
  QString ShownCaption() const;
  QShortcut* accessKey_ = nullptr;
  QPixmap up_, downImage_, over_, disabled_, glyph_;
  int numGlyphs_ = 1, glyphWidth_ = 0;
  QString caption_;
  TButtonLayout layout_ = blGlyphLeft;
  int spacing_ = 1;
  bool transparent_ = true;
  TColor transparentColor_ = 65535;
  bool enabled_ = true, down_ = false, pressed_ = false, mouseOver_ = false, allowAllUp_ = false;
  int groupIndex_ = 0;
};

class TArrow : public QWidget {
  Q_OBJECT
 public:
  explicit TArrow(QWidget* parent = nullptr);
  void SetDirection(TArrowDirection d) { Set(direction_, d); }
  TArrowDirection Direction() const { return direction_; }
  void SetLineColor(TColor c) { Set(lineColor_, c); }
  void SetArrowColor(TColor c) { Set(arrowColor_, c); }
  void SetLineWidth(int w) { Set(lineWidth_, w); }
  void SetArrow1(bool on) { Set(arrow1_, on); }
  void SetArrow2(bool on) { Set(arrow2_, on); }
  void SetArrowFactor(int f) { Set(factor_, f); }
  TArrowShape Shape() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    update();
  }
  TArrowDirection direction_ = drLeftRight;
  TColor lineColor_ = 0, arrowColor_ = 0;
  int lineWidth_ = 1, factor_ = 3;
  bool arrow1_ = false, arrow2_ = false;
};

class TpIndicator : public QWidget {
  Q_OBJECT
 public:
  explicit TpIndicator(QWidget* parent = nullptr);
  long double EdgeLow() const { return scale_.low; }
  long double EdgeHigh() const { return scale_.high; }
  long double Position() const { return position_; }
  void SetLowEdge(long double value);
  void SetHighEdge(long double value);
  void SetPosition(long double value);
  bool ShowArrow() const { return showArrow_; }
  void SetShowArrow(bool on);
  // The pointer's pixel as drawn: held within 3 and the width less 2.
  int PointerPixel() const;
  bool Blinking() const { return flash_.isActive(); }
  std::function<void()> OnChange;

 protected:
  virtual void DoOnChange();
  void paintEvent(QPaintEvent* event) override;

 private:
  void DrawPointer(QPainter& painter, const QColor& color) const;
  TIndicatorScale scale_;
  long double position_ = 50;
  bool showArrow_ = true;
  bool flashRed_ = true;
  QTimer flash_;
  QPixmap scaleImage_;
};

}  // namespace kelm
