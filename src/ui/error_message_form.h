#pragma once
// The modal window that shows a program or run-time error: a title, a header
// line describing the installation, operator, computer and version, the
// message, the details, and a box where the operator says what led to it.
// The text can be copied or mailed to support; the window insists once on a
// comment before either. It works with or without the system object.
#include <QDialog>
#include <string>
#include <string_view>

#include "ui/ui_services.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kelm {

class TCurrentOperator;

// The header line from the system's facts and the operator; empty before the
// system object exists.
std::string BuildErrorHeader(const ErrorHeaderFacts& facts, const TCurrentOperator& op);

class TErrorMessageForm : public QDialog {
  Q_OBJECT
 public:
  TErrorMessageForm(std::string_view title, std::string_view message, std::string_view details,
                    QWidget* parent = nullptr);
  // Shows the window modally and frees it.
  static void ShowErrorMessage(std::string_view title, std::string_view message, std::string_view details);

  static std::string GetDetailedSysInfo();
  // The text copied or mailed.
  std::string FullMessage() const;
  void CopyText();
  void MailText();

  QLabel* TitleLabel = nullptr;
  QLabel* LabelHeader = nullptr;
  QLabel* LabelInfo = nullptr;
  QLabel* LabelDetail = nullptr;
  QLabel* lblWhen = nullptr;
  QLabel* LabelNotif = nullptr;
  QLabel* LabelEmailSupportLower = nullptr;
  QPlainTextEdit* EditUserInput = nullptr;
  QPushButton* ButtonClipboard = nullptr;
  QPushButton* BtnClose = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // True when the action may go on; the first time with no comment it shows the request instead.
  bool InsistOnComment(bool& firstAttempt);
  std::string Comment() const;

  std::string header_;
  std::string message_;
  std::string details_;
  bool FFirstCopyAttempt = true;
  bool FFirstMailingAttempt = true;
};

}  // namespace kelm
