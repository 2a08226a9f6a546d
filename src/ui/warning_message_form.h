#pragma once
// The program's own styled warning dialog: a title band, the message in large
// type, Yes/No or Ok, and the full text to copy or to mail to support.
#include <QDialog>
#include <string>
#include <string_view>

#include "ui/yes_no.h"

class QLabel;
class QPushButton;
class QMenu;

namespace kelm {

class TpCustomTable;

class TWarningMessageForm : public QDialog {
  Q_OBJECT
 public:
  TWarningMessageForm(const QObject* sender, std::string_view title, std::string_view message, TWarningFormType type,
                      QWidget* parent = nullptr);

  // A table that caused the message.
  void SetTableSender(TpCustomTable* table) { table_ = table; }
  // The message and, for a sender, its identifying entries.
  std::string FullText() const;
  void CopyToClipboard();
  void SendByMail();

  QLabel* TitleText = nullptr;
  QLabel* MessageText = nullptr;
  QPushButton* ButtonLeft = nullptr;
  QPushButton* ButtonMid = nullptr;
  QPushButton* ButtonRight = nullptr;
  QPushButton* ButtonClipboard = nullptr;
  QPushButton* MenuSpeedButton = nullptr;
  QMenu* PopupMenu = nullptr;
  QLabel* LabelEmailSupport = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const QObject* sender_;
  TpCustomTable* table_ = nullptr;
  TWarningFormType type_;
  std::string message_;
};

}  // namespace kelm
