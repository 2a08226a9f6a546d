#pragma once
// The one window of a first start on a machine without data: the
// installation's settings, its first administrator and its first company.
// It opens before the system object exists, so it is a plain dialog; it
// writes nothing itself and answers only what was typed once every check
// passed.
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
  explicit TFirstStartForm(QWidget* parent = nullptr);

  // The answers once Create was accepted.
  const std::optional<FirstStartAnswers>& Answers() const { return answers_; }
  // The first problem of what is typed now, in the system's words, or empty.
  std::string CheckAnswers(FirstStartAnswers& answers, QWidget** field = nullptr) const;

 private:
  void CreateButtonClick();
  void LocalCurrencyChanged();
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
  std::vector<std::pair<int, QCheckBox*>> installationOptions_, companyOptions_;
  QLabel* message_;
  std::optional<FirstStartAnswers> answers_;
};

// The password rules of a data root that has none stored yet: the settings'
// defaults, and never an empty password.
TPasswordRules FirstStartPasswordRules();

}  // namespace kelm
