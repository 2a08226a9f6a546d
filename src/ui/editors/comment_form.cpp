#include "ui/editors/comment_form.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include "foundation/multi_language.h"
#include "ui/buttons.h"
#include "ui/memo_controls.h"
#include "ui/qt_text.h"

namespace kelm {

TCommentForm::TCommentForm(bool editable, int maxLength) : FEditable(editable), maxLength_(maxLength) {
  setObjectName("CommentForm");
  setWindowTitle("Comment");
  auto* layout = new QVBoxLayout(this);
  Comments = new TpMemo(this);
  Comments->setObjectName("Comments");
  Comments->SetLocalized(false);
  Comments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Comments->setReadOnly(!editable);
  layout->addWidget(Comments);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btApply = new TpButton(this);
  btApply->setObjectName("btApply");
  btApply->setText("OK");
  btApply->OnClick = [this] {
    if (result_) result_->Contents = FromQString(Comments->toPlainText());
  };
  btApply->ModalResult = mrOk;
  btApply->setVisible(editable);
  btCancel = new TpButton(this);
  btCancel->setObjectName("btCancel");
  btCancel->setText("Cancel");
  btCancel->ModalResult = mrCancel;
  buttons->addWidget(btApply);
  buttons->addWidget(btCancel);
  layout->addLayout(buttons);
  resize(365, 197);
}

void TCommentForm::TextChanged() {
  // The limit holds for typing and pasting alike.
  if (maxLength_ > 0 && Comments->toPlainText().size() > maxLength_) {
    QTextCursor cursor = Comments->textCursor();
    const int at = cursor.position();
    Comments->setPlainText(Comments->toPlainText().left(maxLength_));
    cursor = Comments->textCursor();
    cursor.setPosition(std::min(at, maxLength_));
    Comments->setTextCursor(cursor);
  }
  if (FEditable) btApply->setText(ToQString(XFormat("Apply")));
}

void TCommentForm::LaunchCommentsForm(const std::string& aEditField, bool aEditable, const std::string& aCaption,
                                      int aMaxLength, TStrModal& aResult) {
  auto* form = new TCommentForm(aEditable, aMaxLength);
  form->result_ = &aResult;
  form->Comments->setPlainText(ToQString(aEditField));
  form->Comments->moveCursor(QTextCursor::End);
  connect(form->Comments, &QPlainTextEdit::textChanged, form, [form] { form->TextChanged(); });
  aResult.ModalResult = ShowAndFree(form, aCaption);
}

}  // namespace kelm
