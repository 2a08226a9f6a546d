#include "ui/rich_edit_controls.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTextDocument>

#include "data/custom_table.h"
#include "data/registry_keys.h"
#include "foundation/rtf_reader.h"
#include "foundation/rtf_writer.h"
#include "ui/access_right_link_control.h"
#include "ui/component_registry_key.h"
#include "ui/control_popup_menu.h"
#include "ui/field_text.h"
#include "ui/font_language.h"
#include "ui/qt_text.h"
#include "ui/rich_text_document.h"
#include "ui/rich_text_editor_dialog.h"

namespace kelm {

// ---- TpCustomRichEdit --------------------------------------------------------------

TpCustomRichEdit::TpCustomRichEdit(QWidget* parent) : QTextEdit(parent) {
  link_ = new TAccessRightLinkControl(this, arsHasVisibleAndEnable, armAlwaysAccessible);
  QFont f = font();
  f.setPointSize(10);
  setFont(f);
  document()->setDefaultFont(f);
  setAcceptRichText(false);  // pasted HTML would bring formats RTF cannot keep
  SetOwnPopupMenu(this, &popup_);
}

TpCustomRichEdit::~TpCustomRichEdit() { SetOwnPopupMenu(this, nullptr); }

std::string TpCustomRichEdit::RichText() const { return WriteRtf(FromQTextDocument(*document())); }

void TpCustomRichEdit::SetRichText(std::string_view text) {
  if (IsRichText(text)) ToQTextDocument(ReadRtf(text), *document());
  else setPlainText(ToQString(text));
}

std::string TpCustomRichEdit::Text() const { return FromQString(toPlainText()); }

void TpCustomRichEdit::CreatePopupItems(bool withEditing) {
  TMenuItem& items = popup_.Items();
  if (items.Count() > 0) return;  // made once, when the window is built
  auto add = [&](const char* name, const char* caption, std::function<void()> onClick) {
    auto& item = items.AddItem<TpMenuItem>(name, TranslateForControl(this, caption));
    item.SetAccessRightMode(armAlwaysAccessible);
    item.OnClick = std::move(onClick);
  };
  add("RichCopy", "Copy", [this] { copy(); });
  if (!withEditing) return;
  add("RichPaste", "Paste", [this] { paste(); });
  add("RichEditor", "launch editor...", [this] { LaunchEditor(); });
}

void TpCustomRichEdit::LaunchEditor() {
  std::string rtf = RichText();
  if (EditRichText(this, rtf)) SetRichText(rtf);
}

void TpCustomRichEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
    selectAll();
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

// Paste and the editor are offered greyed while the text cannot be changed.
void TpCustomRichEdit::contextMenuEvent(QContextMenuEvent* event) {
  TMenuItem& items = popup_.Items();
  for (int i = 1; i < items.Count() && i < 3; ++i) {
    if (auto* item = dynamic_cast<TpMenuItem*>(&items.Item(i))) item->UserSetEnabled(!isReadOnly());
  }
  ShowControlPopup(this, link_, &popup_, {cpoAccessRights, cpoHelp}, event->globalPos());
  event->accept();
}

// ---- TpRichEdit -------------------------------------------------------------------

TpRichEdit::TpRichEdit(QWidget* parent) : TpCustomRichEdit(parent) {}

TpRichEdit::~TpRichEdit() = default;

void TpRichEdit::Loaded() {
  CreatePopupItems(!isReadOnly());
  AdaptFontToLanguage(this);
}

TpRegistryKeyMemo& TpRichEdit::RegistryKey() {
  if (!registryKey_)
    registryKey_ = CreateForComponent<TpRegistryKeyMemo>(this, "CheckBox value: " + FromQString(objectName()));
  return *registryKey_;
}

void TpRichEdit::SaveContents() {
  if (saveValue_ && ComponentKeysAvailable()) RegistryKey().SetMemoText(RichText());
}

void TpRichEdit::RestoreContents() {
  if (!saveValue_ || !ComponentKeysAvailable()) return;
  std::string text;
  if (RegistryKey().ReadMemoText(text) && !text.empty()) SetRichText(text);
}

void TpRichEdit::TranslateCaption(const TTranslateCallback& translate) {
  if (!localized_) return;
  const std::string text = Text();
  if (!text.empty()) SetRichText(translate(this, text));
  if (!toolTip().isEmpty()) setToolTip(ToQString(translate(this, FromQString(toolTip()))));
}

// ---- TpDBRichEdit -----------------------------------------------------------------

TpDBRichEdit::TpDBRichEdit(QWidget* parent) : TpCustomRichEdit(parent) {
  dataLink_ = new TpDataLink(this, damDataSourceAndField);
  dataLink_->OnDataChange = [this] { LoadFromField(); };
  dataLink_->OnActiveChange = [this] { LoadFromField(); };
  dataLink_->OnEditingChange = [this] { setReadOnly(!dataLink_->CanModify()); };
  dataLink_->OnUpdateData = [this] { WriteFieldText(*dataLink_->DataSet(), dataLink_->Field(), RichText()); };
  connect(this, &QTextEdit::textChanged, this, &TpDBRichEdit::UserChangedText);
}

TpDBRichEdit::~TpDBRichEdit() = default;

void TpDBRichEdit::Loaded() { CreatePopupItems(true); }

void TpDBRichEdit::LoadFromField() {
  loading_ = true;
  if (dataLink_->Active() && dataLink_->Field() >= 0) {
    SetRichText(ReadFieldText(*dataLink_->DataSet(), dataLink_->Field()));
    setReadOnly(!dataLink_->CanModify());
  } else {
    clear();
  }
  loading_ = false;
}

void TpDBRichEdit::UserChangedText() {
  if (loading_ || !dataLink_->IsDataAware()) return;
  if (dataLink_->Edit()) dataLink_->Modified();
}

void TpDBRichEdit::LaunchEditor() {
  std::string rtf = RichText();
  if (!EditRichText(this, rtf)) return;  // closed without OK: the record is neither edited nor posted
  TpCustomTable* table = dataLink_->IsDataAware() ? dataLink_->DataSet() : nullptr;
  if (table == nullptr) {
    SetRichText(rtf);
    return;
  }
  if (!dataLink_->Edit()) return;
  loading_ = true;
  SetRichText(rtf);
  loading_ = false;
  dataLink_->Modified();
  dataLink_->UpdateData();
  table->Post();
}

// Leaving after a change writes the field, the record first marked for the
// other branches when the field asks it.
void TpDBRichEdit::focusOutEvent(QFocusEvent* event) {
  if (dataLink_->HasDataBeenModified()) {
    if (dataLink_->Editing() && dataLink_->Field() >= 0) dataLink_->DataSet()->FieldWriteAfter(dataLink_->Field());
    dataLink_->UpdateData();
  }
  TpCustomRichEdit::focusOutEvent(event);
}

}  // namespace kelm
