#include "ui/image_display.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

#include "data/custom_table.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/picture_viewer.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

TDBDispImage::TDBDispImage(QWidget* parent) : QWidget(parent) {
  resize(105, 105);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  dataLink_ = new TpDataLink(this, damDataSourceAndField);
  dataLink_->OnDataChange = [this] { DataChange(); };
  dataLink_->OnActiveChange = [this] { DataChange(); };
  dataLink_->OnUpdateData = [this] { UpdateData(); };
}

void TDBDispImage::SetAutoDisplay(bool on) {
  if (on == autoDisplay_) return;
  autoDisplay_ = on;
  if (on) LoadPicture();
}

void TDBDispImage::SetBorderStyle(TBorderStyle style) {
  if (style == border_) return;
  border_ = style;
  update();
}

void TDBDispImage::SetCenter(bool on) {
  if (on == placement_.center) return;
  placement_.center = on;
  update();
}

void TDBDispImage::SetStretch(bool on) {
  if (on == placement_.stretch) return;
  placement_.stretch = on;
  update();
}

void TDBDispImage::SetProportional(bool on) {
  if (on == placement_.proportional) return;
  placement_.proportional = on;
  if (placement_.stretch) update();
  else SetStretch(true);
}

void TDBDispImage::SetPicture(const QImage& picture) {
  picture_ = picture.copy();
  PictureChanged();
}

void TDBDispImage::PictureChanged() {
  if (pictureLoaded_) dataLink_->Modified();
  pictureLoaded_ = true;
  update();
}

// A bound display changes its picture only when its record can be put in
// edit (which this does); an unbound one unless it is read only.
bool TDBDispImage::CanEdit() {
  if (!dataLink_->IsDataAware()) return !dataLink_->ReadOnly();
  return dataLink_->Edit();
}

bool TDBDispImage::BoundToPicture() const {
  return dataLink_->Active() && dataLink_->Field() >= 0 &&
         dataLink_->DataSet()->FieldPropsPtr(dataLink_->Field()).Kind == db::pdkGraphic;
}

// The field takes the picture as PNG; no picture clears it.
void TDBDispImage::UpdateData() {
  if (!BoundToPicture()) return;
  QByteArray bytes;
  if (!picture_.isNull()) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture_.save(&buffer, "PNG");
  }
  const std::string_view stored(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  dataLink_->DataSet()->FldWrGraphic(dataLink_->Field(), stored);
}

void TDBDispImage::LoadPicture() {
  if (pictureLoaded_ || !BoundToPicture()) return;
  TpCustomTable& table = *dataLink_->DataSet();
  const std::string bytes = table.FldRdGraphic(dataLink_->Field());
  QImage image;
  if (!bytes.empty() && !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))) {
    bool handled = false;
    if (OnLoadError) OnLoadError(this, handled);
    if (!handled) throw TpExceptionRuntime(XFormat("The picture of this record cannot be read."));
    return;
  }
  picture_ = image;
  pictureLoaded_ = false;  // the record's own picture: nothing modified
  PictureChanged();
}

void TDBDispImage::DataChange() {
  picture_ = QImage();
  pictureLoaded_ = false;
  update();
  if (autoDisplay_) LoadPicture();
}

void TDBDispImage::ClearPicture() {
  if (!CanEdit()) return;
  if (BoundToPicture()) dataLink_->DataSet()->FldWrGraphic(dataLink_->Field(), {});
  picture_ = QImage();
  PictureChanged();
}

void TDBDispImage::CopyToClipboard() {
  if (!picture_.isNull()) QApplication::clipboard()->setImage(picture_);
}

void TDBDispImage::CutToClipboard() {
  if (picture_.isNull() || !CanEdit()) return;
  CopyToClipboard();
  picture_ = QImage();
  PictureChanged();
}

void TDBDispImage::PasteFromClipboard() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data == nullptr) return;
  const QImage image = data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
  if (image.isNull()) {
    if (data->hasImage() || !data->formats().isEmpty())
      WarningMsg(XFormat("you are trying to paste an invalid picture format"));
    return;
  }
  if (CanEdit()) SetPicture(image);
}

QRect TDBDispImage::PictureRect() const {
  const TPictureRect r = placement_.Destination(picture_.width(), picture_.height(), width(), height());
  return {r.left, r.top, r.width, r.height};
}

void TDBDispImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor brush = palette().color(QPalette::Base);
  if (pictureLoaded_ && !picture_.isNull()) {
    const QRect target = PictureRect();
    p.drawImage(target, picture_);
    QRegion rest(rect());
    p.setClipRegion(rest.subtracted(target));
    p.fillRect(rect(), brush);
    p.setClipping(false);
  } else if (pictureLoaded_) {
    p.fillRect(rect(), brush);
  } else {
    p.fillRect(rect(), brush);
    const std::string& field = dataLink_->FieldName();
    p.drawText(rect(), Qt::AlignCenter, " (" + (field.empty() ? objectName() : ToQString(field)) + ")");
  }
  if (border_ == bsSingle) {
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  if (hasFocus()) {
    p.setPen(palette().color(QPalette::WindowText));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
  }
}

void TDBDispImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
  QWidget::mousePressEvent(event);
}

void TDBDispImage::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) LoadPicture();
  if (OnDblClick || picture_.isNull()) {
    if (OnDblClick) OnDblClick();
    return;
  }
  TPictureViewerForm::ViewPicture(picture_, ToQString(TranslateForControl(this, "Full view")), this);
}

void TDBDispImage::keyPressEvent(QKeyEvent* event) {
  const auto mods = event->modifiers();
  const int key = event->key();
  if (key == Qt::Key_Insert && mods == Qt::ShiftModifier) PasteFromClipboard();
  else if (key == Qt::Key_Insert && mods == Qt::ControlModifier) CopyToClipboard();
  else if (key == Qt::Key_Delete && mods == Qt::ShiftModifier) CutToClipboard();
  else if (key == Qt::Key_C && mods == Qt::ControlModifier) CopyToClipboard();
  else if (key == Qt::Key_V && mods == Qt::ControlModifier) PasteFromClipboard();
  else if (key == Qt::Key_X && mods == Qt::ControlModifier) CutToClipboard();
  else if (key == Qt::Key_Return || key == Qt::Key_Enter) LoadPicture();
  else if (key == Qt::Key_Escape) dataLink_->Reset();  // the stored picture again
  else {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

void TDBDispImage::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void TDBDispImage::focusOutEvent(QFocusEvent* event) {
  if (dataLink_->HasDataBeenModified()) dataLink_->UpdateData();
  update();
  QWidget::focusOutEvent(event);
}

}  // namespace kelm
