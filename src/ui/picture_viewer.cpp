#include "ui/picture_viewer.h"

#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include "ui/control_support.h"
#include "ui/qt_text.h"

namespace kelm {

TPictureViewerForm::TPictureViewerForm(const QImage& picture, const QString& fileName, QWidget* parent)
    : QDialog(parent), picture_(picture.copy()) {
  setObjectName("PictureViewerForm");
  setWindowTitle(ToQString(TranslateForControl(this, "Picture viewer")));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* area = new QScrollArea(this);
  auto* image = new QLabel(area);
  image->setObjectName("Picture");
  image->setPixmap(QPixmap::fromImage(picture_));
  area->setWidget(image);
  layout->addWidget(area);
  auto* status = new QStatusBar(this);
  fileName_ = new QLabel(fileName, status);
  fileName_->setObjectName("FileName");
  status->addWidget(fileName_);
  layout->addWidget(status);
  resize(std::min(picture_.width() + 24, 900), std::min(picture_.height() + 48, 700));
}

QString TPictureViewerForm::FileNameShown() const { return fileName_->text(); }

void TPictureViewerForm::ViewPicture(const QImage& picture, const QString& fileName, QWidget* parent) {
  TPictureViewerForm form(picture, fileName, parent);
  form.exec();
}

}  // namespace kelm
