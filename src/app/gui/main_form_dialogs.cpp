#include "app/gui/main_form_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/core/backup_plan.h"
#include "app/core/system_options.h"
#include "foundation/multi_language.h"
#include "ui/qt_text.h"
#include "ui/confirm_form.h"
#include "ui/yes_no.h"

namespace kelm {

void ShowWarning(const std::string& text, const std::optional<std::string>& title) {
  if (title)
    WarningMsg(text, std::string_view(*title));
  else
    WarningMsg(text);
}

bool AskAreYouSure(const std::string& action, const std::string& title) { return AskAreYouSureYouWantTo(action, title); }

bool AskYesNoQuestion(const std::string& question) { return AskYesNo(question); }

ExitAnswer AskExitConfirmation(const std::string& text, const std::string& title) {
  switch (TConfirmForm::LaunchFormConfirmForExitingKELM(XFormat(text), XFormat(title))) {
    case TConfirmForm::mrOk:
      return ExitAnswer::Quit;
    case TConfirmForm::mrQuitAndBackup:
      return ExitAnswer::QuitAndBackup;
    default:
      // Closed without a button: the program stays, as with "Stay".
      return ExitAnswer::Stay;
  }
}

namespace {

QString Tr(std::string_view text) { return ToQString(XFormat(text)); }

}  // namespace

bool ChooseBackupPlanDialog(TpSystemOptions& options, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName("BackupPlanDialog");
  dialog.setWindowTitle(Tr("Backup plan"));
  auto* column = new QVBoxLayout(&dialog);

  auto* methods = new QGroupBox(Tr("Data backup options upon exiting KELM"), &dialog);
  auto* methodColumn = new QVBoxLayout(methods);
  auto* none = new QRadioButton(Tr("no backup"), methods);
  none->setObjectName("NoBackupRadio");
  auto* plan = new QRadioButton(Tr("backup plan"), methods);
  plan->setObjectName("PlanRadio");
  auto* manual = new QRadioButton(Tr("data backup will be handled manually by the user"), methods);
  manual->setObjectName("ManualRadio");
  for (QRadioButton* b : {none, plan, manual}) methodColumn->addWidget(b);
  column->addWidget(methods);

  auto* zip = new QGroupBox(Tr("zip data files to folder"), &dialog);
  zip->setObjectName("ZipPanel");
  auto* form = new QFormLayout(zip);
  auto* folderRow = new QHBoxLayout;
  auto* folder = new QLineEdit(zip);
  folder->setObjectName("FolderEdit");
  auto* browse = new QPushButton("...", zip);
  browse->setObjectName("BrowseButton");
  folderRow->addWidget(folder, 1);
  folderRow->addWidget(browse);
  form->addRow(Tr("zip files save location"), folderRow);
  auto* prefix = new QLineEdit(zip);
  prefix->setObjectName("PrefixEdit");
  form->addRow(Tr("zip file name starts with :"), prefix);
  auto* password = new QLineEdit(zip);
  password->setObjectName("PasswordEdit");
  password->setEchoMode(QLineEdit::Password);
  form->addRow(Tr("zip file name password :"), password);
  column->addWidget(zip);

  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton(Tr("Ok"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("OkButton");
  QPushButton* cancel = buttons->addButton(Tr("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName("CancelButton");
  column->addWidget(buttons);

  const BackupPlanChoice current = CurrentBackupPlanChoice(options);
  (current.method == TBackUpMethod::Plan ? plan : current.method == TBackUpMethod::Manual ? manual : none)
      ->setChecked(true);
  folder->setText(ToQString(current.folder));
  prefix->setText(ToQString(current.prefix));
  password->setText(ToQString(current.password));
  auto showZip = [&] { zip->setVisible(plan->isChecked()); };
  showZip();
  QObject::connect(plan, &QRadioButton::toggled, &dialog, showZip);
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
    const QString chosen = QFileDialog::getExistingDirectory(&dialog, Tr("Select directory"), folder->text());
    if (!chosen.isEmpty()) folder->setText(chosen);
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    BackupPlanChoice choice;
    choice.method = plan->isChecked()     ? TBackUpMethod::Plan
                    : manual->isChecked() ? TBackUpMethod::Manual
                                          : TBackUpMethod::None;
    choice.folder = FromQString(folder->text());
    choice.prefix = FromQString(prefix->text());
    choice.password = FromQString(password->text());
    std::string problem;
    try {
      problem = StoreBackupPlanChoice(options, choice);
    } catch (const std::exception& e) {
      problem = e.what();
    }
    if (problem.empty())
      dialog.accept();
    else
      ShowWarning(problem, std::nullopt);
  });
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace kelm
