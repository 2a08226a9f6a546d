#pragma once
// The standard message box of the program: fixed buttons, icon and default
// button, built as a dialog of our own so that the default really is the one
// chosen (Return answers it) and the button texts pass through translation.
#include <QDialog>
#include <optional>
#include <string>
#include <string_view>

class QPushButton;
class QLabel;

namespace kelm {

enum class TMsgButtons { Ok, OkCancel, YesNo };
enum class TMsgIcon { None, Warning, Question };
enum class TMsgAnswer { None, Ok, Cancel, Yes, No };

class TpMessageBox : public QDialog {
  Q_OBJECT
 public:
  // `defaultAnswer` names the button that has the focus and answers Return.
  TpMessageBox(std::string_view message, std::optional<std::string_view> title, TMsgButtons buttons, TMsgIcon icon,
               TMsgAnswer defaultAnswer, QWidget* parent = nullptr);
  TMsgAnswer Answer() const { return answer_; }
  QPushButton* Button(TMsgAnswer answer) const;
  QLabel* MessageLabel() const { return text_; }

  // Shows it modally and returns the answer (None when closed otherwise).
  static TMsgAnswer Run(std::string_view message, std::optional<std::string_view> title, TMsgButtons buttons,
                        TMsgIcon icon, TMsgAnswer defaultAnswer);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* AddButton(const char* caption, TMsgAnswer answer);
  QLabel* text_ = nullptr;
  QPushButton* buttons_[5] = {};
  TMsgAnswer default_;
  TMsgAnswer answer_ = TMsgAnswer::None;
};

}  // namespace kelm
