#include "ui/editors/form_text_entry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "foundation/strings.h"
#include "ui/buttons.h"
#include "ui/editors/text_entry_rules.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

std::string TrimBlanks(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  const size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

TFormTextEntry::TFormTextEntry(std::string* text, bool allowEmpty, bool allowSpacesAndSpecialSymbols)
    : text_(text), allowEmpty_(allowEmpty), allowSpecial_(allowSpacesAndSpecialSymbols) {
  setObjectName("FormTextEntry");
  setWindowTitle("Enter Text");
  auto* layout = new QVBoxLayout(this);
  GsInput = new QLineEdit(this);
  GsInput->setObjectName("GsInput");
  GsInput->installEventFilter(this);
  layout->addWidget(GsInput);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OkButton = new TpButton(this);
  OkButton->setObjectName("OkButton");
  OkButton->setText("OK");
  OkButton->setDefault(true);
  OkButton->OnClick = [this] {
    if (!OkButton->isEnabled()) return;
    *text_ = TrimBlanks(FromQString(GsInput->text()));
    SetModalResult(mrOk);
  };
  CancelButton = new TpButton(this);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setText("Cancel");
  CancelButton->ModalResult = mrCancel;
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  connect(GsInput, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
  resize(320, 90);
}

int TFormTextEntry::LaunchCommentsForm(std::string& aText, const std::string& aCaption, int aMaxLength,
                                       bool aAllowEmpty, bool aAllowSpacesAndSpecialSymbols) {
  auto* form = new TFormTextEntry(&aText, aAllowEmpty, aAllowSpacesAndSpecialSymbols);
  if (aMaxLength > 0) form->GsInput->setMaxLength(aMaxLength);
  form->GsInput->setText(ToQString(aText));
  form->UpdateOk();
  return ShowAndFree(form, aCaption);
}

void TFormTextEntry::UpdateOk() {
  OkButton->setEnabled(allowEmpty_ || !TrimBlanks(FromQString(GsInput->text())).empty());
}

bool TFormTextEntry::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GsInput && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      OkButton->Click();
      return true;
    }
    if (!typed.isEmpty() && !typed.at(0).isNull() && typed.at(0).unicode() >= 0x20) {
      const char32_t c = typed.toUcs4().value(0);
      if (!TextEntryCharAllowed(c, allowSpecial_)) return true;  // refused as typed
    }
  }
  return TpFormModal::eventFilter(watched, event);
}

void TFormTextEntry::showEvent(QShowEvent* event) {
  TpFormModal::showEvent(event);
  GsInput->setFocus();
}

}  // namespace kelm
