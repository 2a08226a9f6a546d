#pragma once
// The picture viewer window: a picture at full size, scrolled when larger
// than the window, with its file name (or what stands for it) in the status bar.
#include <QDialog>
#include <QImage>
#include <QString>

class QLabel;

namespace kelm {

class TPictureViewerForm : public QDialog {
  Q_OBJECT
 public:
  TPictureViewerForm(const QImage& picture, const QString& fileName, QWidget* parent = nullptr);
  QString FileNameShown() const;
  QImage Picture() const { return picture_; }

  // Opens the viewer modally on a copy of the picture; returns when it closes.
  static void ViewPicture(const QImage& picture, const QString& fileName, QWidget* parent = nullptr);

 private:
  QImage picture_;
  QLabel* fileName_;
};

}  // namespace kelm
