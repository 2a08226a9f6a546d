#include "ui/editors/directory_selection_form.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>

#include "foundation/file_helpers.h"
#include "foundation/multi_language.h"
#include "ui/buttons.h"
#include "ui/form_notice.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

TFDirectorySelection::TFDirectorySelection(const std::string& startFolder) {
  setObjectName("FDirectorySelection");
  setWindowTitle("Select directory");
  auto* layout = new QVBoxLayout(this);
  ShellComboBox = new QComboBox(this);
  ShellComboBox->setObjectName("ShellComboBox");
  ShellComboBox->addItem(QDir::homePath());
  ShellComboBox->addItem(QDir::rootPath());
  layout->addWidget(ShellComboBox);
  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setRootPath(QDir::rootPath());
  ShellTreeView = new QTreeView(this);
  ShellTreeView->setObjectName("ShellTreeView");
  ShellTreeView->setModel(model_);
  for (int column = 1; column < model_->columnCount(); ++column) ShellTreeView->hideColumn(column);
  ShellTreeView->setHeaderHidden(true);
  layout->addWidget(ShellTreeView, 1);
  GetManualPath = new QLineEdit(this);
  GetManualPath->setObjectName("GetManualPath");
  GetManualPath->installEventFilter(this);
  layout->addWidget(GetManualPath);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OkButton = new TpButton(this);
  OkButton->setObjectName("OkButton");
  OkButton->setText("OK");
  OkButton->ModalResult = mrOk;
  CancelButton = new TpButton(this);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setText("Cancel");
  CancelButton->ModalResult = mrCancel;
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  resize(420, 400);

  // Moving in the tree writes its folder into the path editor.
  connect(ShellTreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!current.isValid()) return;
            folder_ = FromQString(model_->filePath(current));
            GetManualPath->setText(ToQString(folder_));
          });
  connect(ShellComboBox, &QComboBox::activated, this,
          [this](int index) { GoTo(FromQString(ShellComboBox->itemText(index))); });
  if (IsFolder(startFolder)) {
    ShellComboBox->insertItem(0, ToQString(startFolder));
    ShellComboBox->setCurrentIndex(0);
    GoTo(startFolder);
    GetManualPath->setText(ToQString(startFolder));
  }
}

bool TFDirectorySelection::GoTo(const std::string& folder) {
  if (!IsFolder(folder)) return false;
  std::string plain = folder;
  while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
  const QModelIndex index = model_->index(ToQString(plain));
  if (!index.isValid()) return false;
  ShellTreeView->collapseAll();
  ShellTreeView->setCurrentIndex(index);
  ShellTreeView->scrollTo(index);
  folder_ = plain;
  return true;
}

void TFDirectorySelection::ManualPathEntered() {
  std::string path = FromQString(GetManualPath->text());
  if (path.empty()) return;
  if (IsFolder(path)) {
    path = CheckPathBackSlash(path);
    if (path.ends_with("//")) {
      FormWarning(XFormat("Directory does not exist"));
      return;
    }
  }
  if (!GoTo(path)) {
    FormWarning(XFormat("Directory does not exist"));
    return;
  }
  GetManualPath->setText(ToQString(path));
}

bool TFDirectorySelection::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GetManualPath) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ManualPathEntered();
        return true;
      }
    } else if (event->type() == QEvent::FocusIn) {
      QTimer::singleShot(0, GetManualPath, &QLineEdit::selectAll);
    }
  }
  return TpFormModal::eventFilter(watched, event);
}

int TFDirectorySelection::SelectDirectory(std::string& aDirectory, const std::string& aCaption) {
  const std::string cleaned = RemoveUnwantedBackSlash(aDirectory);
  const std::string start = IsFolder(cleaned) ? cleaned : std::string();
  auto* form = new TFDirectorySelection(start);
  std::string* out = &aDirectory;
  *out = start;
  form->OkButton->OnClick = [form, out] { *out = form->Folder(); };
  form->CancelButton->OnClick = [out, start] { *out = start; };
  return ShowAndFree(form, aCaption);
}

}  // namespace kelm
