#pragma once
// The rich text dialog: a formatted text shown read-only, or edited with an
// apply button that reads "Apply" once the text changes.
#include <string>

#include "ui/form_modal.h"

namespace kelm {

class TpRichEdit;
class TpButton;

// The rich text (RTF) and how the dialog was closed.
struct TRichModal {
  std::string RichText;
  int ModalResult = mrCancel;
};

class TRichEditForm : public TpFormModal {
  Q_OBJECT

 public:
  TRichEditForm(bool isEditable, std::string initialText);

  static void LaunchRichEditForm(const std::string& aRichText, bool aIsEditable, const std::string& aFormCaption,
                                 TRichModal& aResult);

  TpRichEdit* RichEdit = nullptr;
  TpButton* ApplyButton = nullptr;
  TpButton* CancelButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool FInteractive = false;
  bool FIsEditable;
  std::string FInitialText;
  TRichModal* result_ = nullptr;
};

}  // namespace kelm
