#pragma once
// The small dialog that asks for one short text ("Enter Text"): a name, a
// help keyword, a category. Without special symbols the input refuses
// blanks and punctuation as they are typed.
#include <string>

#include "ui/form_modal.h"

class QLineEdit;

namespace kelm {

class TpButton;

class TFormTextEntry : public TpFormModal {
  Q_OBJECT

 public:
  TFormTextEntry(std::string* text, bool allowEmpty, bool allowSpacesAndSpecialSymbols);

  // The modal result; on OK `text` holds the input without the blanks at
  // both ends. Without `allowEmpty` an empty input cannot be confirmed.
  static int LaunchCommentsForm(std::string& aText, const std::string& aCaption, int aMaxLength, bool aAllowEmpty,
                                bool aAllowSpacesAndSpecialSymbols);

  QLineEdit* GsInput = nullptr;
  TpButton* OkButton = nullptr;
  TpButton* CancelButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateOk();
  std::string* text_;
  bool allowEmpty_;
  bool allowSpecial_;
};

}  // namespace kelm
