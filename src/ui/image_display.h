#pragma once
// Shows the picture held in a picture field of a table: at its own size,
// stretched, or shrunk with its proportions kept, centred when asked. The
// picture can be copied, cut and pasted through the clipboard while the
// record can be edited (the field takes it when the display is left), and
// a double click opens it full size in the picture viewer.
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/data_link.h"
#include "ui/picture_placement.h"

namespace kelm {

class TDBDispImage : public QWidget {
  Q_OBJECT
 public:
  enum TBorderStyle { bsNone, bsSingle };
  explicit TDBDispImage(QWidget* parent = nullptr);

  TpDataLink& DataLink() { return *dataLink_; }
  void SetDataSource(TpDataSource* source) { dataLink_->SetDataSource(source); }
  void SetDataField(const std::string& name) { dataLink_->SetFieldName(name); }
  bool ReadOnly() const { return dataLink_->ReadOnly(); }
  void SetReadOnly(bool on) { dataLink_->SetReadOnly(on); }

  bool AutoDisplay() const { return autoDisplay_; }
  void SetAutoDisplay(bool on);
  TBorderStyle BorderStyle() const { return border_; }
  void SetBorderStyle(TBorderStyle style);
  bool Center() const { return placement_.center; }
  void SetCenter(bool on);
  bool Stretch() const { return placement_.stretch; }
  void SetStretch(bool on);
  // Proportional display always stretches: switching it on switches Stretch on.
  bool Proportional() const { return placement_.proportional; }
  void SetProportional(bool on);

  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);
  bool PictureLoaded() const { return pictureLoaded_; }
  // Where the picture is drawn in the client area.
  QRect PictureRect() const;

  // Takes the picture from the field, once per record.
  void LoadPicture();
  void ClearPicture();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();

  // An unreadable picture: the handler may set handled to swallow the error.
  std::function<void(TDBDispImage* sender, bool& handled)> OnLoadError;
  // A window's own double-click handler: it runs instead of the viewer.
  std::function<void()> OnDblClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void DataChange();
  void PictureChanged();
  void UpdateData();
  bool CanEdit();
  bool BoundToPicture() const;
  TpDataLink* dataLink_;
  QImage picture_;
  TPicturePlacement placement_;
  TBorderStyle border_ = bsSingle;
  bool autoDisplay_ = true;
  bool pictureLoaded_ = false;
};

}  // namespace kelm
