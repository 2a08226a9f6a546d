#pragma once
// A picture painted in the middle of the empty client area of the main
// window (the area behind its child windows), cut on all sides when larger.
#include <QImage>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kelm {

class TpMDIimage : public QObject {
  Q_OBJECT

 public:
  // `owner` is the window whose client area is painted.
  explicit TpMDIimage(QWidget* owner);
  ~TpMDIimage() override;

  // Raises "Cannot attach TpMDIimage component to other than a TForm."
  // (program fault) when the owner is not a window. The painted area is the
  // MDI area of a main window, otherwise the window itself.
  void Attach();
  void Detach();
  bool Attached() const { return target_ != nullptr; }
  bool Active() const { return active_; }
  void SetActive(bool active);
  void Redraw();
  const QImage& Bitmap() const { return bitmap_; }
  void SetBitmap(const QImage& bitmap);
  QWidget* Target() const { return target_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillClientArea();
  QPointer<QWidget> owner_;
  QPointer<QWidget> target_;
  QImage bitmap_;
  bool active_ = false;
};

}  // namespace kelm
