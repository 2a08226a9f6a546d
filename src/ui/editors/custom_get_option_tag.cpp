#include "ui/editors/custom_get_option_tag.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "data/custom_table.h"
#include "foundation/format.h"
#include "foundation/program_exceptions.h"
#include "foundation/utf8.h"
#include "ui/control_support.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {
namespace {

// Up and the keypad's "-" roll back, Down and the keypad's "+" forward; 0: not a rolling key.
int RollOf(const QKeyEvent* event) {
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  switch (event->key()) {
    case Qt::Key_Up:
      return -1;
    case Qt::Key_Down:
      return event->modifiers() & Qt::AltModifier ? 0 : 1;
    case Qt::Key_Minus:
      return keypad ? -1 : 0;
    case Qt::Key_Plus:
      return keypad ? 1 : 0;
    default:
      return 0;
  }
}

std::string NameOf(const QWidget* widget) { return FromQString(widget->objectName()); }

}  // namespace

// ---- The option-tag editor -------------------------------------------------------------

TCustomGetOptionTag::TCustomGetOptionTag(QWidget* parent, TpDataAwareMode mode) : TCustomGet(parent, mode) {
  SetButtonSide(bsButtonAtRight);
  SetButtonWhen(bwButtonOnFocus);
  setReadOnly(true);  // nothing is typed; the options are chosen
}

void TCustomGetOptionTag::Loaded() {
  TCustomGet::Loaded();
  SetFOptionTag(0, kNonUserChange);
}

void TCustomGetOptionTag::LoadOptionTagTexts(std::vector<std::string> texts) {
  choice_.SetTexts(std::move(texts));
  FDataToText();
}

void TCustomGetOptionTag::LoadOptionTagTexts(const TpFieldProps& props) {
  std::vector<std::string> texts = props.OptionDescriptions;
  texts.resize(utf8::Length(props.OptionChars));
  // The table's captions are the program's texts: shown in the operator's language.
  if (Localized)
    for (std::string& text : texts) text = TranslateForControl(this, text);
  LoadOptionTagTexts(std::move(texts));
}

void TCustomGetOptionTag::FDataToText() {
  // Before its first value an editor with options shows nothing.
  if (optionTag_ == kNoOptionTag && NbrOfOptions() > 0) {
    SetText({});
    return;
  }
  RefreshText(optionTag_, hasFocus());
}

void TCustomGetOptionTag::RefreshText(TOptionTag tag, bool /*focused*/) {
  std::string text;
  if (NbrOfOptions() > 0) {
    if (!choice_.InRange(tag)) throw ExceptionProgram("GetOption: TOptionTag outside range");
    text = choice_.Texts()[tag];
    if (OnBeforeDisplay) OnBeforeDisplay(this, tag, text);
  } else {
    text = NameOf(this);
  }
  SetText(text);
}

void TCustomGetOptionTag::SetFOptionTag(TOptionTag tag, const TChangeContext& context) {
  const TOptionTag before = optionTag_;
  ChangeData(
      tag == optionTag_, context,
      [&] {
        optionTag_ = tag;
        if (context.Action == ChangeByEdit) {
          SetFirstKeyPress(false);
          NoteTyped();
        }
        // An option beyond the names (a fresh editor) shows as its first one would.
        FDataToText();
      },
      [&] {
        if (OnChangedData) OnChangedData(this, context, before, tag);
      });
}

void TCustomGetOptionTag::UserSetOptionTag(TOptionTag tag) {
  if (!InChangeCascade()) SetFOptionTag(tag, kChangeProgrammatic);
}

TOptionTag TCustomGetOptionTag::CheckValidOptionTag(TOptionTag tag) {
  if (!choice_.InRange(tag)) {
    SetDataStatus(dsIncomplete, "GetOption: TOptionTag outside range");
    return tag;
  }
  if (OnValidate) {
    TDataStatus status = DataStatus();
    std::string message = ErrorMessage();
    OnValidate(this, tag, status, message);
    SetDataStatus(status, message);
  }
  return tag;
}

void TCustomGetOptionTag::CheckControlData() {
  TCustomGet::CheckControlData();
  checked_ = CheckValidOptionTag(optionTag_);
}

void TCustomGetOptionTag::SavePreEdit() {
  preEdit_ = optionTag_;
  choice_.BlankEnable();
  if (OnGetOptionTagEnable) {
    TOptionTagEnableArray enable = choice_.Enable();
    OnGetOptionTagEnable(this, enable);
    choice_.SetEnable(std::move(enable));
  }
}

void TCustomGetOptionTag::RestorePreEdit() {
  SetFOptionTag(preEdit_, kChangeByEdit);
  TCustomGet::RestorePreEdit();
}

void TCustomGetOptionTag::SetCursorPos(int /*position*/) {
  if (isEnabled() && hasFocus())
    selectAll();
  else
    deselect();
}

void TCustomGetOptionTag::keyPressEvent(QKeyEvent* event) {
  if (BaseKeyDown(event)) return;
  if (const int delta = RollOf(event); delta != 0) {
    if (NbrOfOptions() > 0 && !ReadOnly()) SetFOptionTag(choice_.Roll(optionTag_, delta), kChangeByEdit);
    SetCursorPos(0);
    return;
  }
  if (event->key() == Qt::Key_Delete) {
    SetCursorPos(0);
    return;
  }
  if (event->key() == Qt::Key_Space && !ReadOnly()) {
    PostOpenDropFormRequest();
    return;
  }
  // Caret keys may move; characters change nothing.
  if (event->text().isEmpty()) QLineEdit::keyPressEvent(event);
}

void TCustomGetOptionTag::mouseReleaseEvent(QMouseEvent* event) {
  TCustomGet::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) SetCursorPos(0);
}

TCustomGetDropForm* TCustomGetOptionTag::CreateDropForm() {
  if (NbrOfOptions() == 0) return nullptr;
  return new TGetOptionTagForm(this, *this);
}

void TCustomGetOptionTag::GetDataFromField(TpCustomTable& table, int fieldNo, const TChangeContext& context) {
  if (InChangeCascade()) return;
  if (fieldNo < 0) {
    SetText(Format("%s (no datafield)", {NameOf(this)}));
    return;
  }
  const int option = table.FldRdOptionTag(fieldNo);
  SetFOptionTag(option < 0 ? 0 : static_cast<TOptionTag>(option), context);
}

void TCustomGetOptionTag::SetDataInField(TpCustomTable& table, int fieldNo) {
  if (fieldNo < 0 || !choice_.InRange(optionTag_)) return;
  if (table.FldRdOptionTag(fieldNo) != static_cast<int>(optionTag_))
    table.FldWrOptionTag(fieldNo, static_cast<int>(optionTag_));
}

void TCustomGetOptionTag::GetPropsFromFieldProps(TpCustomTable& table, int /*fieldNo*/, const TpFieldProps& props) {
  LoadOptionTagTexts(props);
  if (props.OptionEnabledFn) {
    TpOptionTagEnabledFn rule = props.OptionEnabledFn;
    TpCustomTable* source = &table;
    OnGetOptionTagEnable = [rule, source](QWidget*, TOptionTagEnableArray& enable) {
      std::vector<bool> enabled(enable.size(), true);
      rule(*source, enabled);
      for (std::size_t i = 0; i < enable.size() && i < enabled.size(); ++i)
        if (!enabled[i]) enable[i] = otDisabled;
    };
  }
}

// ---- The combo editor ---------------------------------------------------------------------

TCustomGetCombo::TCustomGetCombo(QWidget* parent) : TCustomGet(parent, damNotDataAware) {
  SetButtonWhen(bwButtonOnFocus);
  setReadOnly(true);
  FDataToText();
}

void TCustomGetCombo::Loaded() {
  TCustomGet::Loaded();
  FDataToText();
}

void TCustomGetCombo::SetStrings(std::vector<std::string> strings) {
  // The count of entries comes from the list itself.
  choice_.SetTexts(std::move(strings));
  if (index_ >= NbrOfOptions()) index_ = -1;
  FDataToText();
}

void TCustomGetCombo::FDataToText() {
  std::string text;
  if (NbrOfOptions() > 0 && index_ >= 0) {
    if (index_ >= NbrOfOptions()) throw ExceptionProgram("GetCombo: index outside range");
    text = choice_.Texts()[static_cast<std::size_t>(index_)];
    if (OnBeforeDisplay) OnBeforeDisplay(this, index_, text);
  } else if (NbrOfOptions() == 0) {
    text = NameOf(this);
  }
  SetText(text);
}

void TCustomGetCombo::SetIndex(int index, const TChangeContext& context) {
  const int before = index_;
  ChangeData(
      index == index_, context,
      [&] {
        index_ = index;
        if (context.Action == ChangeByEdit) {
          SetFirstKeyPress(false);
          NoteTyped();
        }
        FDataToText();
      },
      [&] {
        if (OnChangedData) OnChangedData(this, context, before, index);
      });
}

void TCustomGetCombo::UserSetIndex(int index) {
  if (!InChangeCascade()) SetIndex(index, kChangeProgrammatic);
}

void TCustomGetCombo::RestorePreEdit() {
  SetIndex(preEdit_, kChangeByEdit);
  TCustomGet::RestorePreEdit();
}

void TCustomGetCombo::SetCursorPos(int /*position*/) {
  if (isEnabled() && hasFocus())
    selectAll();
  else
    deselect();
}

void TCustomGetCombo::keyPressEvent(QKeyEvent* event) {
  if (BaseKeyDown(event)) return;
  if (const int delta = RollOf(event); delta != 0) {
    if (NbrOfOptions() > 0 && !ReadOnly())
      SetIndex(static_cast<int>(choice_.Roll(index_ < 0 ? static_cast<TOptionTag>(NbrOfOptions() - 1)
                                                         : static_cast<TOptionTag>(index_),
                                             delta)),
               kChangeByEdit);
    SetCursorPos(0);
    return;
  }
  if (event->key() == Qt::Key_Space && !ReadOnly()) {
    PostOpenDropFormRequest();
    return;
  }
  if (event->text().isEmpty()) QLineEdit::keyPressEvent(event);
}

void TCustomGetCombo::mouseReleaseEvent(QMouseEvent* event) {
  TCustomGet::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) SetCursorPos(0);
}

TCustomGetDropForm* TCustomGetCombo::CreateDropForm() {
  if (NbrOfOptions() == 0) return nullptr;
  return new TGetOptionTagForm(this, *this);
}

// ---- The drop-down list ----------------------------------------------------------------------

TGetOptionTagForm::TGetOptionTagForm(TCustomGet* owner, TOptionListOwner& list)
    : TCustomGetDropForm(owner), owner_(list), list_(new QListWidget(this)) {
  setObjectName("GetOptionTagForm");
  SetFormKind(dfkFlat);
  list_->setObjectName("OptionTagList");
  list_->setFrameShape(QFrame::NoFrame);
  list_->setStyleSheet("QListWidget { background: rgb(255, 255, 230); }");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  int currentLine = -1;
  mapping_ = owner_.ListChoice().Lines(owner_.ListCurrent(), currentLine);
  const QFontMetrics metrics(list_->font());
  int widest = 0;
  for (const TOptionTagLine& line : mapping_) {
    list_->addItem(ToQString(line.text));
    widest = std::max(widest, metrics.horizontalAdvance(ToQString(line.text)));
  }
  const int itemHeight = std::max(13, metrics.height());
  const TDropListSize size =
      OptionListSize(owner->width(), widest, list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent), itemHeight,
                     owner_.ListChoice().NbrOfOptions());
  resize(size.width, size.height);
  if (currentLine >= 0) list_->setCurrentRow(currentLine);
  lastRow_ = currentLine;
  list_->viewport()->installEventFilter(this);
  list_->installEventFilter(this);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { OptionTagListClick(row); });
}

bool TGetOptionTagForm::LineEnabled(int row) const {
  return row >= 0 && row < NbrOfVisible() && mapping_[static_cast<std::size_t>(row)].enabled;
}

void TGetOptionTagForm::OptionTagListClick(int row) {
  if (row < 0 || row >= NbrOfVisible()) return;
  if (!LineEnabled(row)) {
    // A disabled line cannot be chosen: the selection goes back.
    QSignalBlocker block(list_);
    list_->setCurrentRow(lastRow_);
    return;
  }
  lastRow_ = row;
  owner_.ListChoose(mapping_[static_cast<std::size_t>(row)].option);
}

void TGetOptionTagForm::RestorePreDrop() {
  if (preDropOption_ != kNoOptionTag) owner_.ListChoose(preDropOption_);
}

bool TGetOptionTagForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* release = static_cast<QMouseEvent*>(event);
    if (release->button() == Qt::LeftButton && !(release->modifiers() & Qt::ShiftModifier)) {
      const int row = list_->indexAt(release->position().toPoint()).row();
      if (row >= 0) {
        if (LineEnabled(row))
          accept();
        else
          WarningBeep();
        return true;
      }
    }
  }
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return event->isAccepted();
  }
  return TCustomGetDropForm::eventFilter(watched, event);
}

void TGetOptionTagForm::keyPressEvent(QKeyEvent* event) {
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  int key = event->key();
  if (key == Qt::Key_Plus && keypad) key = Qt::Key_Down;
  if (key == Qt::Key_Minus && keypad) key = Qt::Key_Up;
  if (key == Qt::Key_Space) key = Qt::Key_Return;
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    // Moves over disabled lines to the next choosable one.
    const int step = key == Qt::Key_Down ? 1 : -1;
    for (int row = list_->currentRow() + step; row >= 0 && row < NbrOfVisible(); row += step)
      if (LineEnabled(row)) {
        list_->setCurrentRow(row);
        break;
      }
    event->accept();
    return;
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !LineEnabled(list_->currentRow())) {
    WarningBeep();
    event->accept();
    return;
  }
  QKeyEvent translated(QEvent::KeyPress, key, event->modifiers(), event->text());
  TCustomGetDropForm::keyPressEvent(&translated);
  event->setAccepted(translated.isAccepted());
}

}  // namespace kelm
