#include "ui/editors/calculator_drop_form.h"

#include <QKeyEvent>
#include <QToolButton>

#include "foundation/multi_language.h"
#include "ui/bubble_message.h"
#include "ui/editors/number_editor.h"

namespace kelm {

namespace {

struct ButtonLayout {
  const char* caption;
  int tag;
  int left, top, width, height;
};

constexpr ButtonLayout kButtons[] = {
    {"1", 1, 0, 0, 17, 17},       {"2", 2, 16, 0, 17, 17},      {"3", 3, 32, 0, 17, 17},
    {"+", 15, 54, 0, 16, 17},     {"C", 16, 70, 0, 20, 17},     {"M+", 19, 94, 0, 25, 17},
    {"4", 4, 0, 16, 17, 17},      {"5", 5, 16, 16, 17, 17},     {"6", 6, 32, 16, 17, 17},
    {"-", 14, 54, 16, 16, 17},    {"CA", 17, 70, 16, 20, 17},   {"M-", 20, 94, 16, 25, 17},
    {"7", 7, 0, 32, 17, 17},      {"8", 8, 16, 32, 17, 17},     {"9", 9, 32, 32, 17, 17},
    {"x", 13, 54, 32, 16, 17},    {"=", 18, 70, 32, 20, 33},    {"MR", 21, 94, 32, 25, 17},
    {"0", 0, 0, 48, 17, 17},      {"00", 10, 16, 48, 17, 17},   {".", 11, 32, 48, 17, 17},
    {"/", 12, 54, 48, 16, 17},    {"MC", 22, 94, 48, 25, 17},
};

}  // namespace

TGetNumberForm::TGetNumberForm(TCustomGetNumber* editor)
    : TCustomGetDropForm(editor),
      editor_(editor),
      calculator_(std::make_unique<TCalculatorDropModel>(editor->Model())) {
  setObjectName("GetNumberForm");
  SetFormKind(dfkFlat);
  setFixedSize(133, 65);
  buttons_.resize(23, nullptr);
  for (const ButtonLayout& b : kButtons) {
    auto* button = new QToolButton(this);
    button->setText(QString::fromLatin1(b.caption));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(b.left, b.top, b.width, b.height);
    const int tag = b.tag;
    connect(button, &QToolButton::clicked, this, [this, tag] { ButtonClick(tag); });
    buttons_[static_cast<size_t>(tag)] = button;
  }
}

TGetNumberForm::~TGetNumberForm() = default;

QToolButton* TGetNumberForm::ButtonOfTag(int tag) const {
  return tag >= 0 && tag < static_cast<int>(buttons_.size()) ? buttons_[static_cast<size_t>(tag)] : nullptr;
}

void TGetNumberForm::BeforeUsage() {
  TCustomGetDropForm::BeforeUsage();
  calculator_->Open();
}

void TGetNumberForm::AfterUsage() {
  const std::string balloon = calculator_->Close(result() == QDialog::Accepted);
  if (!balloon.empty()) BubbleMessageAtControl(editor_, balloon, {}, true, bblWarning);
  TCustomGetDropForm::AfterUsage();
}

void TGetNumberForm::Closing(TCalculatorClose close) {
  if (close == TCalculatorClose::Ok)
    accept();
  else if (close == TCalculatorClose::Cancel)
    reject();
}

void TGetNumberForm::ButtonClick(int tag) { Closing(calculator_->Button(tag)); }

void TGetNumberForm::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Closing(calculator_->KeyPress('\r'));
      return;
    case Qt::Key_Escape:
    case Qt::Key_Space:
      reject();
      return;
    case Qt::Key_Backspace:
      Closing(calculator_->KeyPress('\b'));
      return;
    default:
      break;
  }
  const QString text = event->text();
  if (text.size() == 1 && text[0].unicode() < 0x80) {
    Closing(calculator_->KeyPress(static_cast<char>(text[0].unicode())));
    return;
  }
  TCustomGetDropForm::keyPressEvent(event);
}

}  // namespace kelm
