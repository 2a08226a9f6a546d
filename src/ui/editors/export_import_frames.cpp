#include "ui/editors/export_import_frames.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <filesystem>

#include "foundation/multi_language.h"
#include "ui/buttons.h"
#include "ui/gauge.h"
#include "ui/qt_text.h"

namespace kelm {

std::string ExportFileNameWithExtension(std::string_view fileName, std::string_view defaultExtension) {
  std::string name(fileName);
  if (name.empty() || defaultExtension.empty()) return name;
  if (!std::filesystem::path(name).has_extension()) name += "." + std::string(defaultExtension);
  return name;
}

namespace {

// Label, path, browse button on one line; the gauge below.
void LayOutFrame(QWidget* frame, QLabel* label, QLineEdit* path, TpButton* browse, TpGauge* gauge) {
  auto* line = new QHBoxLayout;
  line->addWidget(label);
  line->addWidget(path, 1);
  line->addWidget(browse);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(line);
  layout->addWidget(gauge);
  gauge->setFixedHeight(12);
}

}  // namespace

TExportFrame::TExportFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("ExportFrame");
  FileLabel = new QLabel(this);
  FileLabel->setObjectName("FileLabel");
  ExportFileName = new QLineEdit(this);
  ExportFileName->setObjectName("ExportFileName");
  ExportBrowseButton = new TpButton(this);
  ExportBrowseButton->setObjectName("ExportBrowseButton");
  ExportBrowseButton->setText("...");
  ProgressBar = new TpGauge(this);
  ProgressBar->setObjectName("ProgressBar");
  LayOutFrame(this, FileLabel, ExportFileName, ExportBrowseButton, ProgressBar);
  ExportBrowseButton->OnClick = [this] { BrowseClick(); };
  connect(ExportFileName, &QLineEdit::textChanged, this,
          [this](const QString& text) { ExportFileName->setToolTip(text); });
  SetExportMode(emToFile);
}

void TExportFrame::SetExportMode(TExportMode mode) {
  mode_ = mode;
  FileLabel->setText(ToQString(XFormat(mode == emToFile ? "store in file" : "store in directory")));
  ExportFileName->clear();
}

std::string TExportFrame::FileName() const { return FromQString(ExportFileName->text()); }

void TExportFrame::TakeChosenName(std::string_view name) {
  ExportFileName->setText(ToQString(mode_ == emToFile ? ExportFileNameWithExtension(name, defaultExtension_)
                                                      : std::string(name)));
}

void TExportFrame::BrowseClick() {
  QFileDialog dialog(this);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!startFolder_.empty()) dialog.setDirectory(ToQString(startFolder_));
  if (mode_ == emToFile) {
    dialog.setObjectName("ExportFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(
        {ToQString(XFormat("comma separated format (*.csv)")), ToQString(XFormat("Excel workbook (*.xlsx)"))});
    dialog.setDefaultSuffix(ToQString(defaultExtension_));
  } else {
    dialog.setObjectName("ExportFolderDialog");
    dialog.setWindowTitle(ToQString(XFormat("Select directory")));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  TakeChosenName(FromQString(dialog.selectedFiles().front()));
}

TImportFrame::TImportFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("ImportFrame");
  FileLabel = new QLabel(ToQString(XFormat("load from file")), this);
  FileLabel->setObjectName("FileLabel");
  ImportFileName = new QLineEdit(this);
  ImportFileName->setObjectName("ImportFileName");
  ImportBrowseButton = new TpButton(this);
  ImportBrowseButton->setObjectName("ImportBrowseButton");
  ImportBrowseButton->setText("...");
  ProgressBar = new TpGauge(this);
  ProgressBar->setObjectName("ProgressBar");
  LayOutFrame(this, FileLabel, ImportFileName, ImportBrowseButton, ProgressBar);
  ImportBrowseButton->OnClick = [this] { BrowseClick(); };
}

std::string TImportFrame::FileName() const { return FromQString(ImportFileName->text()); }

void TImportFrame::BrowseClick() {
  QFileDialog dialog(this);
  dialog.setObjectName("ImportFileDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowTitle(ToQString(XFormat("Import rates from")));
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  ImportFileName->setText(dialog.selectedFiles().front());
}

}  // namespace kelm
