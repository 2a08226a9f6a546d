#pragma once
// The one window of a first start on a machine without data: the
// installation's settings, its first administrator and its first company.
// It opens before the system object exists, so it is a plain dialog; it
// writes nothing itself: Create checks what was typed, then hands it to the
// attempt given, and stays with every entry and the problem when that fails.
// Its parts scroll, so it fits the smallest screen the program takes.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "app/core/operator_password.h"
#include "app/gui/program_windows.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kelm {

class TFirstStartForm : public QDialog {
  Q_OBJECT

 public:
  explicit TFirstStartForm(QWidget* parent = nullptr, FirstStartAttempt create = {});

  // The answers once Create was accepted.
  const std::optional<FirstStartAnswers>& Answers() const { return answers_; }
  // The first problem of what is typed now, in the system's words, or empty.
  std::string CheckAnswers(FirstStartAnswers& answers, QWidget** field = nullptr) const;

 private:
  void CreateButtonClick();
  void LocalCurrencyChanged();
  void FolderNameChanged();
  FirstStartAnswers Typed() const;

  QLineEdit* userCode_;
  QLineEdit* fullName_;
  QLineEdit* address_;
  QLineEdit* currencyLocal_;
  QLineEdit* currencyBase_;
  QLabel* fiscalRegion_;
  QLineEdit* adminCode_;
  QLineEdit* adminName_;
  QLineEdit* password_;
  QLineEdit* confirm_;
  QLineEdit* folderName_;
  QLineEdit* companyName_;
  QLabel* companyCode_;
  std::vector<std::pair<int, QCheckBox*>> installationOptions_, companyOptions_;
  QLabel* message_;
  std::optional<FirstStartAnswers> answers_;
  FirstStartAttempt create_;
};

// The password rules of a data root that has none stored yet: the settings'
// defaults, and never an empty password.
TPasswordRules FirstStartPasswordRules();

}  // namespace kelm
