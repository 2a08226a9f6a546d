#pragma once
// The lines that screens embed to choose where an export goes (a file or a
// folder) and which file an import reads, each with a gauge for the owner's
// progress. Exports are written as comma-separated text or .xlsx.
#include <QWidget>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;

namespace kelm {

class TpButton;
class TpGauge;

enum TExportMode { emToFile, emToDirectory };

// A chosen export file name: "." and the default extension added when it has none.
std::string ExportFileNameWithExtension(std::string_view fileName, std::string_view defaultExtension);

class TExportFrame : public QWidget {
  Q_OBJECT

 public:
  explicit TExportFrame(QWidget* parent = nullptr);

  TExportMode ExportMode() const { return mode_; }
  // Changes the label and clears the chosen path.
  void SetExportMode(TExportMode mode);
  const std::string& DefaultFileExtension() const { return defaultExtension_; }
  void SetDefaultFileExtension(std::string_view extension) { defaultExtension_ = extension; }
  // The folder the file dialog starts in (the data root, set by the owner).
  void SetStartFolder(std::string_view folder) { startFolder_ = folder; }
  std::string FileName() const;
  // Takes a name chosen in the dialog as the browse button does.
  void TakeChosenName(std::string_view name);

  QLabel* FileLabel;
  QLineEdit* ExportFileName;
  TpButton* ExportBrowseButton;
  TpGauge* ProgressBar;

 private:
  void BrowseClick();

  TExportMode mode_ = emToFile;
  std::string defaultExtension_ = "csv";
  std::string startFolder_;
};

class TImportFrame : public QWidget {
  Q_OBJECT

 public:
  explicit TImportFrame(QWidget* parent = nullptr);
  std::string FileName() const;

  QLabel* FileLabel;
  QLineEdit* ImportFileName;
  TpButton* ImportBrowseButton;
  TpGauge* ProgressBar;

 private:
  void BrowseClick();
};

}  // namespace kelm
