#include "ui/editors/spin_editor.h"

#include <QKeyEvent>
#include <optional>

#include "foundation/amount_text.h"
#include "ui/editors/spin_button.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

constexpr int kSpinWidth = 15;
constexpr int kSpinHeight = 17;

std::string SavedValueKey(const QWidget* editor) { return "GetSpin value of " + FromQString(editor->objectName()); }

}  // namespace

TCustomGetSpin::TCustomGetSpin(QWidget* parent, TpDataAwareMode mode)
    : TCustomGetNumber(parent, mode), spinBtn_(new TSpinButton(this)) {
  isSpin_ = true;
  resize(52, height());
  SetMinNumberType(nmZero);
  SetButtonWhen(bwButtonNever);
  TCustomGet::SetButtonSide(bsButtonAtLeft);
  SetDefaultDecimals(0);
  spinBtn_->resize(kSpinWidth, kSpinHeight);
  spinBtn_->FocusControl = this;
  spinBtn_->OnUpClick = [this] { SpinBtnClickUp(); };
  spinBtn_->OnDownClick = [this] { SpinBtnClickDown(); };
  spinBtn_->show();
  RepositionSpinButton();
}

void TCustomGetSpin::SetButtonSide(TButtonSide side) {
  TCustomGet::SetButtonSide(side);
  RepositionSpinButton();
}

void TCustomGetSpin::resizeEvent(QResizeEvent* event) {
  TCustomGetNumber::resizeEvent(event);
  RepositionSpinButton();
}

// The arrows stand inside the frame on their side; the text keeps clear of them.
void TCustomGetSpin::RepositionSpinButton() {
  const bool atLeft = ButtonSide() == bsButtonAtLeft;
  const int width = spinBtn_->width();
  spinBtn_->setGeometry(atLeft ? 2 : this->width() - width - 2, 2, width, std::max(4, height() - 4));
  if (atLeft)
    setTextMargins(width + 2, 0, 0, 0);
  else
    setTextMargins(0, 0, width + 2, 0);
}

void TCustomGetSpin::Step(TSpinDirection direction) {
  if (ReadOnly()) return;
  Model().SetFirstKeyPress(FirstKeyPress());
  const TAmount before = AsAmount();
  SpinStep(Model(), increment_, direction);
  SetDataStatus(Model().DataStatus, Model().ErrorMessage);
  if (AsAmount() != before) NoteTyped();
  // The whole new value is selected: the next digit replaces it.
  SetFirstKeyPress(true);
  SetCursorPos(0);
}

void TCustomGetSpin::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (text.size() == 1 && text[0].unicode() < 0x80) {
    TSpinDirection direction{};
    switch (SpinKeyOf(static_cast<char>(text[0].unicode()), direction)) {
      case TSpinKey::Step:
        Step(direction);
        return;
      case TSpinKey::Nothing:
        return;
      case TSpinKey::Typed:
        break;
    }
  }
  TCustomGetNumber::keyPressEvent(event);
}

// ---- TGetSpin ------------------------------------------------------------------------------

void TGetSpin::SaveContents() {
  if (!SaveValue) return;
  KeptStateKey(this, SavedValueKey(this)).Write(StrAmount(4, AsAmount(), false, true));
}

void TGetSpin::RestoreContents() {
  if (!SaveValue) return;
  const std::optional<std::string> kept = KeptStateKey(this, SavedValueKey(this)).Read();
  TAmount value;
  if (kept && !kept->empty() && ReadDecimalText(*kept, value) == TNumberReading::Read) UserSetAmountNumber(value);
}

}  // namespace kelm
