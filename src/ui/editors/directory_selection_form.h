#pragma once
// The folder dialog ("Select directory"): a combo box of the starting
// places, the folder tree, and a path editor in which a folder can be typed
// and reached with Enter. The chosen folder is the tree's.
#include <string>

#include "ui/form_modal.h"

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace kelm {

class TpButton;

class TFDirectorySelection : public TpFormModal {
  Q_OBJECT

 public:
  explicit TFDirectorySelection(const std::string& startFolder);

  // The modal result; aDirectory receives the dialog's folder in every case
  // (after Cancel the cleaned start folder, empty when it did not exist).
  static int SelectDirectory(std::string& aDirectory, const std::string& aCaption);

  // The folder the dialog stands on.
  std::string Folder() const { return folder_; }

  QComboBox* ShellComboBox = nullptr;
  QTreeView* ShellTreeView = nullptr;
  QLineEdit* GetManualPath = nullptr;
  TpButton* OkButton = nullptr;
  TpButton* CancelButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Moves the tree and the combo box to an existing folder; false otherwise.
  bool GoTo(const std::string& folder);
  void ManualPathEntered();

  QFileSystemModel* model_ = nullptr;
  std::string folder_;
};

}  // namespace kelm
