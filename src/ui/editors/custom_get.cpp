#include "ui/editors/custom_get.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "data/custom_table.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "foundation/strings.h"
#include "ui/access_right_link_control.h"
#include "ui/bubble_message.h"
#include "ui/control_popup_menu.h"
#include "ui/control_services.h"
#include "ui/data_status_broadcast.h"
#include "ui/editors/custom_get_drop_form.h"
#include "ui/form_events.h"
#include "ui/grid/db_column.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

// The widget that held the focus before the current change of focus: the
// application tells who got the focus only after the new widget received
// it, so the last answer still names the previous one while it enters.
QPointer<QWidget>& LastFocused() {
  static QPointer<QWidget> last;
  return last;
}

void EnsureFocusTracker() {
  static QPointer<QObject> tracker;
  if (tracker || qApp == nullptr) return;
  tracker = new QObject(qApp);
  LastFocused() = QApplication::focusWidget();
  QObject::connect(qApp, &QApplication::focusChanged, tracker,
                   [](QWidget*, QWidget* now) { LastFocused() = now; });
}

TEditorKey EditorKeyOf(int key) {
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return TEditorKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return TEditorKey::Return;
    case Qt::Key_Up:
      return TEditorKey::Up;
    case Qt::Key_Down:
      return TEditorKey::Down;
    case Qt::Key_PageUp:
      return TEditorKey::PageUp;
    case Qt::Key_PageDown:
      return TEditorKey::PageDown;
    case Qt::Key_Home:
      return TEditorKey::Home;
    case Qt::Key_End:
      return TEditorKey::End;
    case Qt::Key_Left:
      return TEditorKey::Left;
    case Qt::Key_Right:
      return TEditorKey::Right;
    default:
      return TEditorKey::Other;
  }
}

// The focus moves inside the window (not to another window or a popup).
bool LeavesInsideWindow(const QFocusEvent* event) {
  return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

}  // namespace

bool IsCancelButton(const QWidget* widget) { return qobject_cast<const TpCancelButton*>(widget) != nullptr; }

// ---- The drop button -------------------------------------------------------------------

TGetButton::TGetButton(TCustomGet* editor) : TDualSpeedButton(editor), customGet_(editor) {
  setCursor(Qt::PointingHandCursor);
  setArrowType(Qt::DownArrow);
  setFocusPolicy(Qt::NoFocus);
  resize(12, 17);
  hide();
}

void TGetButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !customGet_->BeforeButtonMouseDown()) {
    event->accept();
    return;
  }
  TDualSpeedButton::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) customGet_->AfterButtonMouseDown();
}

void TGetButton::mouseMoveEvent(QMouseEvent* event) {
  TDualSpeedButton::mouseMoveEvent(event);
  customGet_->AfterButtonMouseMove();
}

// ---- Construction ------------------------------------------------------------------------

TCustomGet::TCustomGet(QWidget* parent, TpDataAwareMode dataAwareMode)
    : QLineEdit(parent),
      dataAwareMode_(dataAwareMode),
      accessLink_(new TAccessRightLinkControl(this, arsHasVisibleAndEnable, armAlwaysAccessible)),
      button_(new TGetButton(this)) {
  EnsureFocusTracker();
  connect(button_, &QToolButton::clicked, this, [this] { DropButtonClick(); });
  button_->OnRClick = [this] { DropButtonRightClick(); };
  if (dataAwareMode_ != damNotDataAware) {
    dataLink_ = new TpDataLink(this, dataAwareMode_);
    dataLink_->OnDataChange = [this] { DataLinkDataChange(); };
    dataLink_->OnUpdateData = [this] {
      if (TpCustomTable* table = Table()) SetDataInField(*table, FieldNo());
    };
    dataLink_->OnEditingChange = [this] { CheckGetPropsFromField(Table(), FieldNo()); };
    dataLink_->OnActiveChange = [this] {
      CheckGetPropsFromField(Table(), FieldNo());
      UpdateButtonEnabled();
    };
  }
  RepositionButton();
  changedByContext_ = kNonUserChange;
}

TCustomGet::~TCustomGet() { QCoreApplication::removePostedEvents(this, kShowDropFormEvent); }

void TCustomGet::Loaded() {
  if (!isHidden() && !HoldsSemaphoreRight(SemAccessRightID)) hide();
  UpdateButtonEnabled();
}

TAccessRightMode TCustomGet::AccessRightMode() const { return accessLink_->AccessMode(); }
void TCustomGet::SetAccessRightMode(TAccessRightMode mode) { accessLink_->SetAccessMode(mode); }

void TCustomGet::TranslateCaption(const TTranslateCallback& translate) {
  if (!Localized) return;
  if (!toolTip().isEmpty()) setToolTip(ToQString(translate(this, FromQString(toolTip()))));
  AdaptAnchorToArabic(this);
}

// ---- Data binding -------------------------------------------------------------------------

bool TCustomGet::IsDataAware() const { return dataLink_ != nullptr && dataLink_->IsDataAware(); }

TpDataLink& TCustomGet::GetDataLink() const {
  if (dataLink_ == nullptr) throw ExceptionProgram("FDataLink is nil");
  return *dataLink_;
}

TpDataSource* TCustomGet::DataSource() const { return dataLink_ ? dataLink_->DataSource() : nullptr; }

void TCustomGet::SetDataSource(TpDataSource* source) {
  if (dataLink_ == nullptr) throw ExceptionProgram("setting DataSource while no FieldLink");
  dataLink_->SetDataSource(source);
  UpdateButtonEnabled();
}

std::string TCustomGet::DataField() const { return dataLink_ ? dataLink_->FieldName() : std::string(); }

void TCustomGet::SetDataField(const std::string& name) {
  if (dataLink_ == nullptr) throw ExceptionProgram("setting DataFieldName while no FieldLink");
  const std::string previous = dataLink_->FieldName();
  // A field of another kind is refused before the link shows its value.
  if (TpCustomTable* table = Table(); table != nullptr && !name.empty()) {
    const int fieldNo = table->FieldPropsIndex(name);
    if (fieldNo >= 0 && !CheckGetPropsFromField(table, fieldNo)) return;
  }
  try {
    dataLink_->SetFieldName(name);
  } catch (const TpExceptionRuntime&) {
    ErrorProgramLogFmt("DataField %s: there is no such field", {name});
    dataLink_->SetFieldName(previous);
    return;
  }
  if (!CheckGetPropsFromField(Table(), FieldNo())) {
    dataLink_->SetFieldName(previous);
    return;
  }
  dataLink_->Reset();
}

TpCustomTable* TCustomGet::Table() const { return dataLink_ ? dataLink_->DataSet() : nullptr; }
int TCustomGet::FieldNo() const { return dataLink_ ? dataLink_->Field() : -1; }

bool TCustomGet::ReadOnly() const {
  if (readOnly_) return true;
  return IsDataAware() && (!dataLink_->Active() || dataLink_->ReadOnly());
}

void TCustomGet::SetReadOnly(bool on) {
  readOnly_ = on;
  setReadOnly(ReadOnly());
  UpdateButtonEnabled();
}

void TCustomGet::GetPropsFromField(TpCustomTable& table, int fieldNo) { CheckGetPropsFromField(&table, fieldNo); }

bool TCustomGet::CheckGetPropsFromField(TpCustomTable* table, int fieldNo) {
  if (table == nullptr || fieldNo < 0) return true;
  if (table == propsTable_ && fieldNo == propsField_) return true;
  const TpFieldProps& props = table->FieldPropsPtr(fieldNo);
  if (!AcceptsFieldKind(props.Kind)) {
    ErrorProgramLogFmt("data field %s, not of the correct data-type",
                       {table->GetTableProps().BaseName + "." + props.Name});
    return false;
  }
  GetPropsFromFieldProps(*table, fieldNo, props);
  if (OnGetPropsFromField) OnGetPropsFromField(this, *table, fieldNo);
  propsTable_ = table;
  propsField_ = fieldNo;
  return true;
}

void TCustomGet::DataLinkDataChange() {
  TpCustomTable* table = Table();
  if (table == nullptr || FieldNo() < 0) return;
  TChangeContext context;
  context.Action = table->GetProgrammaticChange() ? ChangeProgrammatic : NonUserChange;
  context.Insert = table->State() == TableState::Insert;
  GetDataFromField(*table, FieldNo(), context);
}

// ---- The change protocol ----------------------------------------------------------------

bool TCustomGet::BeforeDataChanged(const TChangeContext& context) {
  changedByContext_ = context;
  TChangeFacts facts;
  facts.dataAware = IsDataAware();
  facts.readOnly = ReadOnly();
  if (facts.dataAware) {
    TpCustomTable* table = Table();
    facts.dataSetEmpty = table == nullptr || !table->Active() ||
                         (table->State() != TableState::Insert && !table->HasRecord());
    facts.canModify = dataLink_->CanModify();
  }
  switch (BeforeDataChangedGate(facts, context.Action)) {
    case TChangeGate::Proceed:
      return true;
    case TChangeGate::Refuse:
      return false;
    case TChangeGate::EditThenCheck:
      return dataLink_->Edit();
  }
  return false;
}

bool TCustomGet::AfterDataChanged(const TChangeContext& context) {
  bool fire = true;
  if (parentWidget() != nullptr) {
    if (IsDataAware() && context.Action != NonUserChange) {
      dataLink_->Modified();
      // A change made by code reaches the field now, not when the editor is left.
      if (context.Action == ChangeProgrammatic) dataLink_->UpdateData();
    }
    if (context.Action != NonUserChange && kelmMsgInvolved_) {
      TDataStatusMsg record;
      GetControlsDataStatus(this, record);
      if (record.ChangedBy.Action < context.Action) record.ChangedBy.Action = context.Action;
      SetControlsDataStatus(record);
    }
  }
  if (changeEventInhibit_) fire = false;
  return fire;
}

void TCustomGet::SetText(std::string text) {
  if (OnSetText) OnSetText(this, text);
  setText(ToQString(text));
}

void TCustomGet::ShowTextInRed(bool red) {
  if (red == shownRed_) return;
  shownRed_ = red;
  if (red) {
    paletteSave_ = palette();
    QPalette redPalette = paletteSave_;
    redPalette.setColor(QPalette::Text, Qt::red);
    setPalette(redPalette);
  } else {
    setPalette(paletteSave_);
  }
}

void TCustomGet::ShowTextSelection(int start, int length) {
  if (length > 0) {
    setSelection(start, length);
  } else {
    deselect();
    setCursorPosition(start);
  }
}

// ---- Checking and the focus --------------------------------------------------------------

void TCustomGet::CheckControlData() { SetDataStatusAllFine(); }

bool TCustomGet::MustKeepFocus() const {
  return MustKeepFocusFor(dataStatus_, shuttlingToCancel_, isVisible() && isEnabled());
}

bool TCustomGet::CheckDataStatusKeepFocus(bool evenWhenOnVoidLine) {
  if (gridColumn_ != nullptr && !evenWhenOnVoidLine && !IsRestricted()) {
    TDBLineGrid* grid = gridColumn_->DBGrid();
    TpCustomTable* table = grid != nullptr ? grid->DataSet() : nullptr;
    // Moving through the empty lines of a document costs no check.
    if (table != nullptr && table->IsBufferTable() && table->IsVoidRecord()) {
      SetDataStatusAllFine();
      return MustKeepFocus();
    }
  }
  const int64_t started = EditorTickCount();
  CheckControlData();
  entry_.ValidationTime = EditorTickCount() - started;
  if (dataStatus_ <= dsWarning) CheckOnRestriction();
  const bool keep = MustKeepFocus();
  if (dataStatus_ != dsAllFine && isVisible() && isEnabled()) ShowProblem(errorMessage_);
  SetCheckedData();
  return keep;
}

void TCustomGet::ShowProblem(const std::string& text) {
  BubbleMessageAtControl(this, text.empty() ? XFormat("there is/was a problem here") : text, {}, false, bblNone);
}

void TCustomGet::SetHasFocus(bool on) {
  hasFocus_ = on;
  if (on && IsDataAware()) dataLink_->Reset();
  update();
}

void TCustomGet::focusInEvent(QFocusEvent* event) {
  if (keepingFocus_ || entered_) {
    // Back after a refused exit, or from another window or a popup: still the same entry.
    keepingFocus_ = false;
    QLineEdit::focusInEvent(event);
    return;
  }
  entered_ = true;
  EditorEntered();
  shuttlingToCancel_ = IsCancelButton(LastFocused());
  if (!shuttlingToCancel_) SetHasFocus(true);
  if (retainPreEdit_)
    retainPreEdit_ = false;
  else
    SavePreEdit();
  entry_.Start();
  entry_.ValidationTime = 0;
  TButtonWhen when = buttonWhen_;
  DoBeforeShowButtonWhen(when);
  if (when == bwButtonOnFocus) button_->show();
  QLineEdit::focusInEvent(event);
  SetCursorPos(0);
}

void TCustomGet::focusOutEvent(QFocusEvent* event) {
  // The focus only passed through: an editor that refused to be left took it
  // back before this one was entered. Checking here would refuse in turn and
  // the two would take the focus from each other without end.
  if (!entered_ && !keepingFocus_) {
    QLineEdit::focusOutEvent(event);
    return;
  }
  if (!LeavesInsideWindow(event)) {
    QLineEdit::focusOutEvent(event);
    return;
  }
  QCoreApplication::removePostedEvents(this, kShowDropFormEvent);
  shuttlingToCancel_ = IsCancelButton(QApplication::focusWidget());
  if (!shuttlingToCancel_) {
    if (IsDataAware()) dataLink_->UpdateData();
    CheckDataStatusKeepFocus(false);
  }
  if (MustKeepFocus()) {
    keepingFocus_ = true;
    setFocus(Qt::OtherFocusReason);
    return;
  }
  entered_ = false;
  if (buttonWhen_ == bwButtonOnFocus) button_->hide();
  if (!shuttlingToCancel_) {
    SetHasFocus(false);
    deselect();
  }
  entry_.Leave(EditorTickCount());
  QLineEdit::focusOutEvent(event);
  EditorLeft();
}

// ---- Cursor -------------------------------------------------------------------------------

void TCustomGet::SetCursorPos(int position) {
  if (entry_.FirstKeyPress) {
    selectAll();
    return;
  }
  setCursorPosition(position);
  deselect();
}

void TCustomGet::SetCaretSelection(int selStart, int selLength) {
  if (selLength > 0)
    setSelection(selStart, selLength);
  else
    setCursorPosition(selStart);
  update();
}

// ---- Keys ----------------------------------------------------------------------------------

bool TCustomGet::event(QEvent* event) {
  if (event->type() == static_cast<QEvent::Type>(kShowDropFormEvent)) {
    ShowDropForm();
    return true;
  }
  if (AnswerDataStatus(event)) return true;
  if (FormMessageEvent* message = FormMessage(event)) {
    switch (message->Message) {
      case PrivateMessage::PMGetPropsFromField:
        CheckGetPropsFromField(Table(), FieldNo());
        return true;
      case PrivateMessage::PMAttachGridCol:
        AttachToGridColumn(reinterpret_cast<TDBColumn*>(message->WParam));
        message->Result = 1;
        return true;
      case PrivateMessage::PMFocusBackToGrid:
        return true;
      case PrivateMessage::PMShowProblem:
        ShowProblem(errorMessage_);
        return true;
      case PrivateMessage::PMRecordCancel:
        shuttlingToCancel_ = false;
        SetHasFocus(false);
        message->Result = 1;
        return true;
      case PrivateMessage::PMRetainPreEdit:
        retainPreEdit_ = true;
        return true;
      default:
        break;
    }
  }
  // In a grid's column Tab goes to the grid, not to the next control.
  if (event->type() == QEvent::KeyPress && gridColumn_ != nullptr) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QLineEdit::event(event);
}

bool TCustomGet::AnswerDataStatus(QEvent* event) {
  TDataStatusMsg* record = DataStatusRecord(event);
  if (record == nullptr) return false;
  switch (record->Msg) {
    case PrivateMessage::PMGetDataStatus:
      if (kelmMsgInvolved_) {
        CheckControlData();
        record->ChangedBy = changedByContext_;
        record->DataStatus = dataStatus_;
        record->ErrMsg = errorMessage_;
        record->BadControl = this;
      }
      record->RespondedTo = 1;
      return true;
    case PrivateMessage::PMSetDataStatus:
      changedByContext_ = record->ChangedBy;
      return true;
    case PrivateMessage::PMRecordCancel:
      shuttlingToCancel_ = false;
      SetHasFocus(false);
      record->RespondedTo = 1;
      return true;
    default:
      return false;
  }
}

void TCustomGet::keyPressEvent(QKeyEvent* event) {
  if (BaseKeyDown(event)) return;
  const QString before = text();
  QLineEdit::keyPressEvent(event);
  if (text() != before) NoteTyped();
}

bool TCustomGet::BaseKeyDown(QKeyEvent* event) {
  setCaretOnNewPos_ = false;
  newCursorPos_ = 0;
  keyDownSentToGrid_ = false;
  const Qt::KeyboardModifiers shift =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int key = event->key();
  if (key == Qt::Key_Down && shift == Qt::AltModifier) {
    PostOpenDropFormRequest();
    return true;
  }
  if ((key == Qt::Key_Insert && shift == Qt::ShiftModifier) || (key == Qt::Key_V && shift == Qt::ControlModifier)) {
    PasteFromClipboard();
    return true;
  }
  if ((key == Qt::Key_Insert || key == Qt::Key_C) && shift == Qt::ControlModifier) {
    CopyToClipboard();
    return true;
  }
  if (gridColumn_ != nullptr) {
    const TEditorKey editorKey = EditorKeyOf(key);
    TGridKeyFacts facts;
    facts.leftRightToGrid = SendLeftRightKeyDownToGrid();
    if (editorKey == TEditorKey::PageUp || editorKey == TEditorKey::PageDown) {
      TDBLineGrid* grid = gridColumn_->DBGrid();
      if (TpCustomTable* table = grid != nullptr ? grid->DataSet() : nullptr) {
        facts.hasDataSet = true;
        facts.recNo = table->RecordNumber() + 1;
        facts.recordCount = editorKey == TEditorKey::PageDown ? table->GetRecordCount() : 0;
      }
    }
    if (KeyGoesToGrid(editorKey, shift & Qt::AltModifier, shift & Qt::ControlModifier, facts)) {
      SendKeyToGrid(event, editorKey == TEditorKey::Return ? Qt::Key_Tab : key);
      return true;
    }
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    focusNextChild();
    return true;
  }
  if (key == Qt::Key_Escape) {
    if (EscapeAction(entry_) == TEscapeAction::RestorePreEdit) {
      entry_.Start();
      RestorePreEdit();
      return true;
    }
    // Nothing typed: the form's Cancel acts; without one the window has the key.
    if (!NotifyAllFormControls(this, PrivateMessage::PMDoClickCancel)) event->ignore();
    return true;
  }
  return false;
}

bool TCustomGet::SendKeyToGrid(QKeyEvent* event, int key) {
  TDBLineGrid* grid = gridColumn_->DBGrid();
  if (grid == nullptr) return false;
  if (auto* editor = dynamic_cast<TCustomGet*>(gridColumn_->EditControl());
      editor != nullptr && editor->CheckDataStatusKeepFocus(false)) {
    entry_.FirstKeyPress = true;
    SetCursorPos(newCursorPos_);
    if (setCaretOnNewPos_ && newCursorPos_ > 0) setSelection(newCursorPos_ - 1, 1);
    return false;
  }
  keyDownSentToGrid_ = true;
  grid->setFocus(Qt::OtherFocusReason);
  QKeyEvent toGrid(QEvent::KeyPress, key, event->modifiers(), event->text());
  QCoreApplication::sendEvent(grid, &toGrid);
  return true;
}

void TCustomGet::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  if (gridColumn_ != nullptr && keyDownSentToGrid_)
    if (TDBLineGrid* grid = gridColumn_->DBGrid()) {
      QKeyEvent toGrid(QEvent::KeyRelease, event->key(), event->modifiers(), event->text());
      QCoreApplication::sendEvent(grid, &toGrid);
    }
}

void TCustomGet::mouseDoubleClickEvent(QMouseEvent* event) {
  TDBLineGrid* grid = gridColumn_ != nullptr ? gridColumn_->DBGrid() : nullptr;
  if (grid == nullptr) {
    QLineEdit::mouseDoubleClickEvent(event);
    return;
  }
  const QPointF at = grid->viewport()->mapFromGlobal(event->globalPosition());
  QMouseEvent toGrid(event->type(), at, event->globalPosition(), event->button(), event->buttons(),
                     event->modifiers());
  QCoreApplication::sendEvent(grid->viewport(), &toGrid);
}

void TCustomGet::wheelEvent(QWheelEvent* event) {
  TDBLineGrid* grid = gridColumn_ != nullptr ? gridColumn_->DBGrid() : nullptr;
  if (grid == nullptr) {
    QLineEdit::wheelEvent(event);
    return;
  }
  const QPointF at = grid->viewport()->mapFromGlobal(event->globalPosition());
  QWheelEvent toGrid(at, event->globalPosition(), event->pixelDelta(), event->angleDelta(), event->buttons(),
                     event->modifiers(), event->phase(), event->inverted());
  QCoreApplication::sendEvent(grid->viewport(), &toGrid);
}

void TCustomGet::contextMenuEvent(QContextMenuEvent* event) {
  const TControlPopupOptions options = ReadOnly() ? TControlPopupOptions{cpoCopy, cpoAccessRights, cpoHelp}
                                                  : TControlPopupOptions{cpoCopy, cpoPasteUndo, cpoAccessRights, cpoHelp};
  ShowControlPopup(this, accessLink_, OwnPopupMenu(this), options, event->globalPos());
}

// ---- Grid -------------------------------------------------------------------------------------

void TCustomGet::AttachToGridColumn(TDBColumn* column) {
  gridColumn_ = column;
  if (column == nullptr) return;
  // The grid's form gathers the status of its cells itself.
  kelmMsgInvolved_ = false;
  TDBLineGrid* grid = column->DBGrid();
  if (dataLink_ != nullptr && grid != nullptr && grid->DataSource() != nullptr) {
    SetDataSource(grid->DataSource());
    if (dataAwareMode_ == damDataSourceAndField) SetDataField(column->FieldName());
  }
}

// ---- Button and drop-down form ------------------------------------------------------------------

void TCustomGet::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Qt::Alignment align = Qt::AlignLeft;
  if (alignment == taRightJustify) align = Qt::AlignRight;
  if (alignment == taCenter) align = Qt::AlignHCenter;
  setAlignment(align | Qt::AlignVCenter);
}

void TCustomGet::SetButtonSide(TButtonSide side) {
  buttonSide_ = side;
  RepositionButton();
}

void TCustomGet::SetButtonWhen(TButtonWhen when) {
  buttonWhen_ = when;
  if (when == bwButtonAlways) button_->show();
  if (when == bwButtonNever) button_->hide();
  if (when == bwButtonOnFocus) button_->setVisible(hasFocus());
  ResizeEditRectangle();
}

void TCustomGet::RepositionButton() {
  const int width = button_->width();
  const int x = buttonSide_ == bsButtonAtLeft ? 2 : this->width() - width - 2;
  button_->setGeometry(x, 2, width, std::max(4, height() - 4));
  ResizeEditRectangle();
}

void TCustomGet::ResizeEditRectangle() {
  const int room = buttonWhen_ == bwButtonNever ? 0 : button_->width();
  if (buttonSide_ == bsButtonAtLeft)
    setTextMargins(room, 0, 0, 0);
  else
    setTextMargins(0, 0, room, 0);
}

void TCustomGet::UpdateButtonEnabled() { button_->setEnabled(isEnabled() && !ReadOnly()); }

void TCustomGet::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  RepositionButton();
  if (dropForm_ != nullptr) dropForm_->ResizeDropForm();
}

void TCustomGet::moveEvent(QMoveEvent* event) {
  QLineEdit::moveEvent(event);
  if (dropForm_ != nullptr) dropForm_->ResizeDropForm();
}

void TCustomGet::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    if (!isEnabled() && hasFocus()) focusNextChild();
    UpdateButtonEnabled();
  }
}

void TCustomGet::DropButtonClick() {
  if (ReadOnly() || (IsDataAware() && !dataLink_->CanModify())) return;
  setFocus(Qt::MouseFocusReason);
  if (OnButtonClick) OnButtonClick(this);
  PostOpenDropFormRequest();
}

void TCustomGet::DropButtonRightClick() {
  setFocus(Qt::MouseFocusReason);
  if (OnRButtonClick) OnRButtonClick(this);
}

void TCustomGet::PostOpenDropFormRequest() {
  QCoreApplication::removePostedEvents(this, kShowDropFormEvent);
  QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kShowDropFormEvent)));
}

void TCustomGet::ShowDropForm() {
  TCustomGetDropForm* form = CreateDropForm();
  if (form == nullptr) return;
  dropForm_ = form;
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  int result = QDialog::Rejected;
  // The closing steps run also when the form fails.
  auto close = [&] {
    entry_.Start();
    BeforeReleaseDropForm(result);
    SetCursorPos(0);
    FDataToText();
    form->AfterUsage();
    dropForm_ = nullptr;
    delete form;
    update();
    QApplication::restoreOverrideCursor();
  };
  try {
    form->BeforeUsage();
    result = form->exec();
  } catch (...) {
    close();
    throw;
  }
  close();
}

// ---- Void display ------------------------------------------------------------------------------

TCustomGetVoid::TCustomGetVoid(QWidget* parent, TpDataAwareMode dataAwareMode)
    : TCustomGet(parent, dataAwareMode), voidDisplay_(NormalizedVoidDisplay("")) {}

void TCustomGetVoid::SetVoidDisplay(std::string_view text) {
  voidDisplay_ = NormalizedVoidDisplay(text);
  FDataToText();
  update();
}

int TCustomGetVoid::VoidDisplayKind() const { return KindOfVoidDisplay(voidDisplay_); }

}  // namespace kelm
