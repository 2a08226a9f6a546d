#include "ui/editors/picture_frame.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <filesystem>

#include "app/core/settings_file.h"
#include "data/company_context.h"
#include "data/data_services.h"
#include "data/table_system.h"
#include "foundation/multi_language.h"
#include "ui/buttons.h"
#include "ui/control_services.h"
#include "ui/picture_viewer.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

TPictureRoots SystemRoots() {
  TPictureRoots roots;
  if (TableSystem* system = TableSystem::Current()) {
    roots.DataRoot = system->Services().DataRoot();
    if (const CompanyContext* company = system->CurrentCompany()) roots.CompanyFolder = company->Folder();
  }
  return roots;
}

bool FolderExists(const std::filesystem::path& folder) {
  std::error_code error;
  return !folder.empty() && std::filesystem::is_directory(folder, error);
}

}  // namespace

TFramePicture::TFramePicture(std::string_view winRegSection, QWidget* parent)
    : QWidget(parent), section_(winRegSection), roots_(SystemRoots()) {
  setObjectName("FramePicture");
  auto button = [this](const char* name, const char* caption) {
    auto* b = new TpButton(this);
    b->setObjectName(name);
    b->setText(ToQString(XFormat(caption)));
    return b;
  };
  BtnAdd = button("BtnAdd", "Insert an image");
  BtnRemove = button("BtnRemove", "Delete current image");
  BtnCopy = button("BtnCopy", "Copy current image to clipboard");
  ImgPicture = new QLabel(this);
  ImgPicture->setObjectName("ImgPicture");
  ImgPicture->setAlignment(Qt::AlignCenter);
  ImgPicture->setMinimumSize(64, 64);
  ImgPicture->installEventFilter(this);
  LbNoPicture = new QLabel(this);
  LbNoPicture->setObjectName("LbNoPicture");
  LbNoPicture->setAlignment(Qt::AlignCenter);
  LbPictureNotFound = new QLabel(this);
  LbPictureNotFound->setObjectName("LbPictureNotFound");
  LbPictureNotFound->setAlignment(Qt::AlignCenter);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BtnAdd);
  buttons->addWidget(BtnRemove);
  buttons->addWidget(BtnCopy);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(ImgPicture, 1);
  layout->addWidget(LbNoPicture);
  layout->addWidget(LbPictureNotFound);
  BtnAdd->OnClick = [this] { AddClick(); };
  BtnRemove->OnClick = [this] { RemoveClick(); };
  BtnCopy->OnClick = [this] { CopyClick(); };
  LoadThisPicture({}, true);
}

void TFramePicture::LoadThisPicture(std::string_view fileName, bool directoryExists) {
  hasPicture_ = !fileName.empty();
  fullPath_.clear();
  image_ = QImage();
  std::optional<std::string> full;
  if (directoryExists) {
    LbNoPicture->setText(ToQString(XFormat("(No Picture Assigned)")));
    LbPictureNotFound->setText(ToQString(XFormat("(Picture Not Found)")));
    // A link that leads out of its root is not followed: it counts as missing.
    full = GetFullImageLink(fileName, roots_);
    std::optional<std::filesystem::path> found;
    if (full && !full->empty()) found = FindFileIgnoringCase(*full);
    fileNotFound_ = !found.has_value();
    if (found) fullPath_ = found->string();
  } else {
    const QString text = ToQString(XFormat("(pictures location not accessible)"));
    LbNoPicture->setText(text);
    LbPictureNotFound->setText(text);
    fileNotFound_ = true;
    hasPicture_ = false;
  }
  if (!fullPath_.empty()) image_ = QImageReader(ToQString(fullPath_)).read();
  BtnRemove->setVisible(hasPicture_);
  BtnCopy->setVisible(hasPicture_ && !image_.isNull());
  ImgPicture->setToolTip(ToQString(full.value_or(std::string())));
  LbNoPicture->setVisible(!hasPicture_);
  LbPictureNotFound->setVisible(hasPicture_ && fileNotFound_);
  ShowImage();
  // The link to store: relative to a root where the file lies under one; a
  // refused link is kept as it was, never rewritten into another place.
  if (!hasPicture_)
    fileName_.clear();
  else if (full)
    fileName_ = StoredImageLink(fullPath_.empty() ? *full : fullPath_, roots_);
  else
    fileName_ = std::string(fileName);
}

void TFramePicture::ShowImage() {
  if (image_.isNull()) {
    ImgPicture->clear();
    return;
  }
  ImgPicture->setPixmap(QPixmap::fromImage(image_.scaled(ImgPicture->size(), Qt::KeepAspectRatio)));
}

void TFramePicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ShowImage();
}

void TFramePicture::SetDefaultFolder(const std::string& folder) {
  if (FolderExists(folder)) defaultFolder_ = folder;
}

std::string TFramePicture::PicPathKey() const {
  return ProgramKeyPath({}, {}, Services().CurrentCompanyCodeUpper(), section_, pkAddCompany | pkNoUserCode);
}

void TFramePicture::PictureChosen(const std::string& path) {
  if (SettingsFile* settings = Services().Settings()) settings->WriteText(PicPathKey(), "PicPath", path);
  pictureSelected_ = true;
  LoadThisPicture(path, true);
}

void TFramePicture::AddClick() {
  QFileDialog dialog(this);
  dialog.setObjectName("PictureFileDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({ToQString(XFormat("All (*.jpg *.jpeg *.bmp)")), ToQString(XFormat("JPEG Image File (*.jpg)")),
                         ToQString(XFormat("JPEG Image File (*.jpeg)")), ToQString(XFormat("Bitmaps (*.bmp)"))});
  // The current picture's place, else the folder last used, else the default folder.
  std::string start = fullPath_;
  if (start.empty() || fileNotFound_) {
    SettingsFile* settings = Services().Settings();
    start = settings ? settings->ReadText(PicPathKey(), "PicPath").value_or(defaultFolder_) : defaultFolder_;
  }
  if (!start.empty()) {
    const std::filesystem::path p(start);
    if (FolderExists(p))
      dialog.setDirectory(ToQString(start));
    else {
      dialog.setDirectory(ToQString(p.parent_path().string()));
      dialog.selectFile(ToQString(p.filename().string()));
    }
  }
  const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  defaultFolder_.clear();
  if (chosen) PictureChosen(FromQString(dialog.selectedFiles().front()));
}

void TFramePicture::RemoveClick() {
  if (!AskAreYouSureYouWantTo(" clear the image without deleting it", XFormat("Warning"))) return;
  LoadThisPicture({}, true);
}

void TFramePicture::CopyClick() {
  if (!image_.isNull()) QApplication::clipboard()->setImage(image_);
}

bool TFramePicture::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ImgPicture && event->type() == QEvent::MouseButtonDblClick && !image_.isNull()) {
    TPictureViewerForm::ViewPicture(image_, ToQString(fullPath_), this);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kelm
