#pragma once
// TFormAttachment: the list of files attached to a record, with a preview
// of the selected one. Files are added, removed from the list and opened,
// never copied or moved. Opening asks first and goes through the desktop's
// handler for the file's type: a file is never run as a program.
#include <string>
#include <string_view>
#include <vector>

#include "ui/form_modal.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelm {

class TLineGrid;
class TpButton;
struct TLineGridCellDraw;

// The dialog's answer: its modal result and, after OK, the new list text.
struct TAttachStrModal {
  std::string Contents;
  int ModalResult = mrNone;
};

class TFormAttachment : public TpFormModal {
  Q_OBJECT

 public:
  // Opens the dialog on the list text; the caption is the given caption, a
  // blank, the subject's code, ": " and its name.
  static void LaunchAttachmentForm(std::string_view caption, std::string_view itemAttach, std::string_view subjectCode,
                                   std::string_view subjectName, TAttachStrModal& result);

  explicit TFormAttachment(std::string_view itemAttach);

  const std::vector<std::string>& Paths() const { return paths_; }
  bool Changed() const { return changed_; }
  // The list text to store.
  std::string ResultText() const;

  TLineGrid* LinkLineGrid;
  QLabel* PreviewPanel;
  QLineEdit* AttachPath;
  TpButton* btnAdd;
  TpButton* btnDelete;
  TpButton* btnOpen;
  TpButton* BtnOK;
  TpButton* btnCancel;

  // Appends a file (as the add button does once a file is chosen).
  void AddFile(const std::string& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillGrid();
  void AddClick();
  void DeleteClick();
  void OpenClick();
  void OkClick();
  void CancelClick();
  void RowChosen();
  void DrawRow(TLineGridCellDraw& cell);
  std::string CurrentPath() const;
  bool MayClose();

  std::vector<std::string> paths_;
  bool changed_ = false;
  bool closing_ = false;
  TAttachStrModal* result_ = nullptr;
};

}  // namespace kelm
