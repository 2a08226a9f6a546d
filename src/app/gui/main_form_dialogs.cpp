#include "app/gui/main_form_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "foundation/multi_language.h"
#include "ui/qt_text.h"

namespace kelm {

void ShowWarning(const std::string& text, const std::optional<std::string>& title) {
  QMessageBox::warning(QApplication::activeWindow(), title ? ToQString(*title) : QApplication::applicationDisplayName(),
                       ToQString(text));
}

bool AskAreYouSure(const std::string& action, const std::string& title) {
  return QMessageBox::question(QApplication::activeWindow(), ToQString(title),
                               ToQString(XFormat("Are you sure you want to %s", {action})),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool AskYesNoQuestion(const std::string& question) {
  return QMessageBox::question(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                               ToQString(XFormat(question)), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

ExitAnswer AskExitConfirmation(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::Question, ToQString(XFormat(title)), ToQString(XFormat(text)), QMessageBox::NoButton,
                  QApplication::activeWindow());
  QPushButton* quit = box.addButton(ToQString(XFormat("Quit")), QMessageBox::AcceptRole);
  QPushButton* stay = box.addButton(ToQString(XFormat("Stay")), QMessageBox::RejectRole);
  QPushButton* backup = box.addButton(ToQString(XFormat("Quit and Backup")), QMessageBox::ActionRole);
  box.setDefaultButton(stay);
  box.setEscapeButton(stay);
  box.exec();
  if (box.clickedButton() == quit) return ExitAnswer::Quit;
  if (box.clickedButton() == backup) return ExitAnswer::QuitAndBackup;
  return ExitAnswer::Stay;
}

}  // namespace kelm
