#include "ui/editors/attachment_form.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "foundation/file_helpers.h"
#include "foundation/multi_language.h"
#include "ui/buttons.h"
#include "ui/editors/attachment_list.h"
#include "ui/grid/line_grid.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

bool FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string FileNamePart(const std::string& path) { return std::filesystem::path(path).filename().string(); }

const QColor kSelectedBackground(0xA6, 0xCA, 0xF0);  // sky blue
const QColor kMissingFileText(Qt::gray);

}  // namespace

TFormAttachment::TFormAttachment(std::string_view itemAttach) : paths_(ParseAttachmentList(itemAttach)) {
  setObjectName("FormAttachment");
  SetSizeable(true);
  resize(579, 471);
  setMinimumWidth(339);
  setMaximumWidth(1000);

  auto button = [this](const char* name, const char* caption) {
    auto* b = new TpButton(this);
    b->setObjectName(name);
    b->setText(ToQString(XFormat(caption)));
    return b;
  };
  btnAdd = button("btnAdd", "add");
  btnDelete = button("btnDelete", "delete");
  btnOpen = button("btnOpen", "open");
  BtnOK = button("BtnOK", "OK");
  btnCancel = button("btnCancel", "Cancel");
  btnCancel->setToolTip(ToQString(XFormat("discard changes & abandon")));

  LinkLineGrid = new TLineGrid;
  LinkLineGrid->setObjectName("LinkLineGrid");
  LinkLineGrid->SetFixedRows(0);
  LinkLineGrid->SetColCount(3);
  LinkLineGrid->SetColWidth(0, 29);
  LinkLineGrid->SetColWidth(1, 278);
  LinkLineGrid->SetColWidth(2, 3);
  LinkLineGrid->SetDefaultRowHeight(20);
  LinkLineGrid->setMinimumWidth(150);
  LinkLineGrid->setMaximumWidth(300);
  LinkLineGrid->OnBeforeDrawCell = [this](TLineGridCellDraw& cell) { DrawRow(cell); };
  PreviewPanel = new QLabel;
  PreviewPanel->setObjectName("PreviewPanel");
  PreviewPanel->setAlignment(Qt::AlignCenter);
  PreviewPanel->setMinimumWidth(350);
  PreviewPanel->setMaximumWidth(800);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(LinkLineGrid);
  splitter->addWidget(PreviewPanel);
  splitter->setSizes({300, 279});  // the list as wide as its panel may be

  AttachPath = new QLineEdit(this);
  AttachPath->setObjectName("AttachPath");
  AttachPath->setReadOnly(true);

  auto* top = new QHBoxLayout;
  top->addWidget(btnAdd);
  top->addWidget(btnDelete);
  top->addWidget(btnOpen);
  top->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(ToQString(XFormat("path:")), this));
  bottom->addWidget(AttachPath, 1);
  bottom->addWidget(BtnOK);
  bottom->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(splitter, 1);
  layout->addLayout(bottom);

  btnAdd->OnClick = [this] { AddClick(); };
  btnDelete->OnClick = [this] { DeleteClick(); };
  btnOpen->OnClick = [this] { OpenClick(); };
  BtnOK->OnClick = [this] { OkClick(); };
  btnCancel->OnClick = [this] { CancelClick(); };
  LinkLineGrid->viewport()->installEventFilter(this);
  FillGrid();
}

std::string TFormAttachment::ResultText() const { return AttachmentListText(paths_); }

void TFormAttachment::FillGrid() {
  LinkLineGrid->Empty();
  for (const std::string& path : paths_) {
    const int row = LinkLineGrid->AppendBlankRow();
    LinkLineGrid->SetCell(1, row, FileNamePart(path));
    LinkLineGrid->SetCell(2, row, path);
  }
  btnDelete->setEnabled(!paths_.empty());
  RowChosen();
}

std::string TFormAttachment::CurrentPath() const {
  const int index = LinkLineGrid->Row() - LinkLineGrid->FixedRows();
  if (index < 0 || index >= static_cast<int>(paths_.size())) return {};
  return paths_[static_cast<std::size_t>(index)];
}

void TFormAttachment::RowChosen() {
  const std::string path = CurrentPath();
  AttachPath->setText(ToQString(path));
  PreviewPanel->clear();
  if (!FileExists(path)) return;
  // Pictures are previewed; other files show their name.
  QImageReader reader(ToQString(path));
  const QImage image = reader.canRead() ? reader.read() : QImage();
  if (!image.isNull())
    PreviewPanel->setPixmap(QPixmap::fromImage(image.scaled(PreviewPanel->size(), Qt::KeepAspectRatio)));
  else
    PreviewPanel->setText(ToQString(FileNamePart(path)));
}

void TFormAttachment::DrawRow(TLineGridCellDraw& cell) {
  const int index = cell.row - LinkLineGrid->FixedRows();
  if (index < 0 || index >= static_cast<int>(paths_.size())) return;
  const std::string& path = paths_[static_cast<std::size_t>(index)];
  const bool selected = cell.row == LinkLineGrid->Row();
  cell.backColor = selected ? kSelectedBackground : palette().color(QPalette::ToolTipBase);
  cell.foreColor = FileExists(path) ? QColor(Qt::black) : kMissingFileText;
  if (selected && AttachPath->text() != ToQString(path)) AttachPath->setText(ToQString(path));
}

void TFormAttachment::AddFile(const std::string& path) {
  const TFileStatus status = CheckFileStatus(path);
  if (status.Status == fsDoesNotExist) {
    WarningMsg(status.ErrorMessage, XFormat("Warning!"));
    return;
  }
  if (std::find(paths_.begin(), paths_.end(), path) != paths_.end() &&
      !AskYesNo(XFormat("This file already exists, do you want to add again"), XFormat("Duplicate file")))
    return;
  paths_.push_back(path);
  changed_ = true;
  FillGrid();
  LinkLineGrid->SetCurrent(1, LinkLineGrid->FixedRows() + static_cast<int>(paths_.size()) - 1);
  RowChosen();
  LinkLineGrid->setFocus();
}

void TFormAttachment::AddClick() {
  QFileDialog dialog(this);
  dialog.setObjectName("AttachmentFileDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  AddFile(FromQString(dialog.selectedFiles().front()));
}

void TFormAttachment::DeleteClick() {
  if (paths_.empty()) return;
  const int index = LinkLineGrid->Row() - LinkLineGrid->FixedRows();
  if (index < 0 || index >= static_cast<int>(paths_.size())) return;
  if (!AskYesNo(XFormat("Are you sure you want to remove this attachment"), XFormat("Remove Warning"))) return;
  paths_.erase(paths_.begin() + index);
  changed_ = true;
  FillGrid();
}

void TFormAttachment::OpenClick() {
  const std::string path = CurrentPath();
  if (!FileExists(path)) {
    WarningMsg(XFormat("The file does not exist"));
    return;
  }
  // The desktop opens the file with the program registered for its type.
  if (!AskYesNo(XFormat("Open the file %s?", {FileNamePart(path)}))) return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
}

void TFormAttachment::OkClick() {
  if (result_) result_->Contents = ResultText();
  closing_ = true;
  SetModalResult(mrOk);
}

bool TFormAttachment::MayClose() {
  return !changed_ || AskYesNo(XFormat("Are you sure you want to cancel changes"), XFormat("Cancel Warning"));
}

void TFormAttachment::CancelClick() {
  if (!MayClose()) return;
  closing_ = true;
  SetModalResult(mrCancel);
}

void TFormAttachment::closeEvent(QCloseEvent* event) {
  if (!closing_ && !MayClose()) {
    event->ignore();
    return;
  }
  TpFormModal::closeEvent(event);
}

bool TFormAttachment::eventFilter(QObject* watched, QEvent* event) {
  // A click on a row previews its file; a double click does nothing more.
  if (watched == LinkLineGrid->viewport() && event->type() == QEvent::MouseButtonRelease) RowChosen();
  return TpFormModal::eventFilter(watched, event);
}

void TFormAttachment::LaunchAttachmentForm(std::string_view caption, std::string_view itemAttach,
                                           std::string_view subjectCode, std::string_view subjectName,
                                           TAttachStrModal& result) {
  result = {};
  auto* form = new TFormAttachment(itemAttach);
  form->result_ = &result;
  form->setWindowTitle(ToQString(std::string(caption) + " " + std::string(subjectCode) + ": " + std::string(subjectName)));
  result.ModalResult = ShowAndFree(form, {});
  if (result.ModalResult != mrOk) result.Contents.clear();
}

}  // namespace kelm
