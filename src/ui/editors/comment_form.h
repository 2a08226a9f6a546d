#pragma once
// The comment dialog: a memo of limited length for an address, an
// attendance or a pay-line comment, read-only unless editable; the apply
// button reads "Apply" once the text changes.
#include <string>

#include "ui/form_modal.h"

namespace kelm {

class TpMemo;
class TpButton;

// The comment and how the dialog was closed.
struct TStrModal {
  std::string Contents;
  int ModalResult = mrCancel;
};

class TCommentForm : public TpFormModal {
  Q_OBJECT

 public:
  TCommentForm(bool editable, int maxLength);

  static void LaunchCommentsForm(const std::string& aEditField, bool aEditable, const std::string& aCaption,
                                 int aMaxLength, TStrModal& aResult);

  TpMemo* Comments = nullptr;
  TpButton* btApply = nullptr;
  TpButton* btCancel = nullptr;

 private:
  void TextChanged();
  bool FEditable;
  int maxLength_;
  TStrModal* result_ = nullptr;
};

}  // namespace kelm
