#pragma once
// TFramePicture: one picture of a record, shown from a file that stays where
// it is. The frame keeps the link to store (see picture_link.h), offers to
// insert another picture, clear it (the file is not touched) or copy it,
// and opens the viewer on a double click. The folder last chosen is kept
// per user and company in the settings file ("PicPath" under the section
// the owning screen names).
#include <QWidget>
#include <string>
#include <string_view>

#include "ui/editors/picture_link.h"

class QLabel;

namespace kelm {

class TpButton;

class TFramePicture : public QWidget {
  Q_OBJECT

 public:
  // `winRegSection` such as "Pictures\Stock".
  explicit TFramePicture(std::string_view winRegSection, QWidget* parent = nullptr);

  // The data root and company folder links are relative to: by default the
  // running system's.
  void SetRoots(TPictureRoots roots) { roots_ = std::move(roots); }
  const TPictureRoots& Roots() const { return roots_; }

  void LoadThisPicture(std::string_view fileName, bool directoryExists);
  void SetDefaultFolder(const std::string& folder);

  bool HasPicture() const { return hasPicture_; }
  bool FileNotFound() const { return fileNotFound_; }
  bool PictureSelected() const { return pictureSelected_; }
  // The link to store.
  const std::string& FileName() const { return fileName_; }
  // The picture's file as found (empty when none).
  const std::string& FullPath() const { return fullPath_; }

  TpButton* BtnAdd;
  TpButton* BtnRemove;
  TpButton* BtnCopy;
  QLabel* ImgPicture;
  QLabel* LbNoPicture;
  QLabel* LbPictureNotFound;

  // The settings key of "PicPath".
  std::string PicPathKey() const;
  // Takes a chosen file as the insert button does after its dialog.
  void PictureChosen(const std::string& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void AddClick();
  void RemoveClick();
  void CopyClick();
  void ShowImage();

  std::string section_;
  TPictureRoots roots_;
  std::string fileName_, fullPath_, defaultFolder_;
  bool hasPicture_ = false, fileNotFound_ = false, pictureSelected_ = false;
  QImage image_;
};

}  // namespace kelm
