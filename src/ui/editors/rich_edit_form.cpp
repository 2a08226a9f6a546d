#include "ui/editors/rich_edit_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/multi_language.h"
#include "ui/buttons.h"
#include "ui/qt_text.h"
#include "ui/rich_edit_controls.h"

namespace kelm {

TRichEditForm::TRichEditForm(bool isEditable, std::string initialText)
    : FIsEditable(isEditable), FInitialText(std::move(initialText)) {
  setObjectName("RichEditForm");
  auto* layout = new QVBoxLayout(this);
  RichEdit = new TpRichEdit(this);
  RichEdit->setObjectName("RichEdit");
  RichEdit->setReadOnly(!isEditable);
  layout->addWidget(RichEdit, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ApplyButton = new TpButton(this);
  ApplyButton->setObjectName("ApplyButton");
  ApplyButton->setText("OK");
  ApplyButton->ModalResult = mrOk;
  ApplyButton->OnClick = [this] {
    if (result_) result_->RichText = RichEdit->RichText();
  };
  ApplyButton->setVisible(isEditable);
  CancelButton = new TpButton(this);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setText("Cancel");
  CancelButton->ModalResult = mrCancel;
  buttons->addWidget(ApplyButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  connect(RichEdit, &QTextEdit::textChanged, this, [this] {
    if (FInteractive && FIsEditable) ApplyButton->setText(ToQString(XFormat("Apply")));
  });
  resize(500, 350);
}

void TRichEditForm::showEvent(QShowEvent* event) {
  TpFormModal::showEvent(event);
  if (FInteractive) return;
  // The text is loaded when the form shows; only later changes count.
  RichEdit->SetRichText(FInitialText);
  FInteractive = true;
}

void TRichEditForm::LaunchRichEditForm(const std::string& aRichText, bool aIsEditable,
                                       const std::string& aFormCaption, TRichModal& aResult) {
  aResult.RichText = aRichText;
  auto* form = new TRichEditForm(aIsEditable, aRichText);
  form->result_ = &aResult;
  aResult.ModalResult = ShowAndFree(form, aFormCaption);
}

}  // namespace kelm
