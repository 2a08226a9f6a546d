#include "ui/memo_controls.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

#include "data/custom_table.h"
#include "data/registry_keys.h"
#include "ui/access_right_link_control.h"
#include "ui/component_registry_key.h"
#include "ui/control_popup_menu.h"
#include "ui/field_text.h"
#include "ui/font_language.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

QString Translated(QWidget* control, const TTranslateCallback& translate, const QString& text) {
  return text.isEmpty() ? text : ToQString(translate(control, FromQString(text)));
}

// Copy, access rights and help for a read-only memo; paste and undo besides
// for one the user may change.
TControlPopupOptions MemoPopupOptions(bool readOnly) {
  if (readOnly) return {cpoCopy, cpoAccessRights, cpoHelp};
  return {cpoCopy, cpoPasteUndo, cpoAccessRights, cpoHelp};
}

}  // namespace

// ---- TpMemo --------------------------------------------------------------------------

TpMemo::TpMemo(QWidget* parent) : QPlainTextEdit(parent) {
  link_ = new TAccessRightLinkControl(this, arsHasVisibleAndEnable, armAlwaysAccessible);
}

TpMemo::~TpMemo() = default;

void TpMemo::Loaded() { AdaptFontToLanguage(this); }

TpRegistryKeyMemo& TpMemo::RegistryKey() {
  if (!registryKey_)
    registryKey_ = CreateForComponent<TpRegistryKeyMemo>(this, "CheckBox value: " + FromQString(objectName()));
  return *registryKey_;
}

void TpMemo::SaveContents() {
  if (saveValue_ && ComponentKeysAvailable()) RegistryKey().SetMemoText(FromQString(toPlainText()));
}

void TpMemo::RestoreContents() {
  if (!saveValue_ || !ComponentKeysAvailable()) return;
  std::string text;
  if (RegistryKey().ReadMemoText(text) && !text.empty()) setPlainText(ToQString(text));
}

void TpMemo::TranslateCaption(const TTranslateCallback& translate) {
  if (!localized_) return;
  setPlainText(Translated(this, translate, toPlainText()));
  setToolTip(Translated(this, translate, toolTip()));
  AdaptAnchorToArabic(this);
}

// Ctrl+A alone selects everything; with Shift it is an ordinary key here.
void TpMemo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
    selectAll();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TpMemo::contextMenuEvent(QContextMenuEvent* event) {
  ShowControlPopup(this, link_, nullptr, MemoPopupOptions(isReadOnly()), event->globalPos());
  event->accept();
}

// ---- TpDBMemo -------------------------------------------------------------------------

TpDBMemo::TpDBMemo(QWidget* parent) : QPlainTextEdit(parent) {
  link_ = new TAccessRightLinkControl(this, arsHasVisibleAndEnable, armAlwaysAccessible);
  dataLink_ = new TpDataLink(this, damDataSourceAndField);
  dataLink_->OnDataChange = [this] { LoadFromField(); };
  dataLink_->OnActiveChange = [this] { LoadFromField(); };
  dataLink_->OnEditingChange = [this] { setReadOnly(!dataLink_->CanModify()); };
  dataLink_->OnUpdateData = [this] {
    WriteFieldText(*dataLink_->DataSet(), dataLink_->Field(), FromQString(toPlainText()));
  };
  connect(this, &QPlainTextEdit::textChanged, this, &TpDBMemo::UserChangedText);
}

TpDBMemo::~TpDBMemo() = default;

void TpDBMemo::Loaded() { AdaptFontToLanguage(this); }

void TpDBMemo::LoadFromField() {
  loading_ = true;
  if (dataLink_->Active() && dataLink_->Field() >= 0) {
    setPlainText(ToQString(ReadFieldText(*dataLink_->DataSet(), dataLink_->Field())));
    setReadOnly(!dataLink_->CanModify());
  } else {
    clear();
  }
  loading_ = false;
}

// Typing puts the record in edit; a record that cannot be edited takes no typing.
void TpDBMemo::UserChangedText() {
  if (loading_ || !dataLink_->IsDataAware()) return;
  if (dataLink_->Edit()) dataLink_->Modified();
}

void TpDBMemo::TranslateCaption(const TTranslateCallback& translate) {
  if (!localized_) return;
  setToolTip(Translated(this, translate, toolTip()));
  AdaptAnchorToArabic(this);
}

// Ctrl+A selects everything, whatever other shift keys are held.
void TpDBMemo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
    selectAll();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

// Leaving the memo writes its text into the record (which the window posts),
// the record first marked for the other branches when the field asks it.
void TpDBMemo::focusOutEvent(QFocusEvent* event) {
  if (dataLink_->HasDataBeenModified()) {
    if (dataLink_->Active() && dataLink_->Field() >= 0) dataLink_->DataSet()->FieldWriteAfter(dataLink_->Field());
    dataLink_->UpdateData();
  }
  QPlainTextEdit::focusOutEvent(event);
}

void TpDBMemo::contextMenuEvent(QContextMenuEvent* event) {
  ShowControlPopup(this, link_, nullptr, MemoPopupOptions(isReadOnly()), event->globalPos());
  event->accept();
}

}  // namespace kelm
