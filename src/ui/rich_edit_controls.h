#pragma once
// Rich-text edits: their contents go in and out as RTF text (our own reader
// and writer, in memory), they offer copy, paste and the rich-text editor
// window in a popup of their own, and they obey an access-right link. The
// plain one can keep its text per operator and translate it; the
// data-aware one shows and edits a text field that holds RTF.
#include <QTextEdit>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/menu_items.h"
#include "ui/control_support.h"
#include "ui/data_link.h"

namespace kelm {

class TAccessRightLinkControl;
class TpRegistryKeyMemo;

// What both rich edits share.
class TpCustomRichEdit : public QTextEdit {
  Q_OBJECT
 public:
  explicit TpCustomRichEdit(QWidget* parent);
  ~TpCustomRichEdit() override;

  // The contents as RTF, converted in memory.
  std::string RichText() const;
  // RTF is read with its formats; any other text is shown as it is.
  void SetRichText(std::string_view text);
  // The plain text of the lines.
  std::string Text() const;
  void SetAccessRightID(const std::string& id) { kelm::SetAccessRightID(this, id); }
  TAccessRightLinkControl& AccessRightLink() { return *link_; }
  TpPopupMenu& OwnPopup() { return popup_; }
  // Opens the rich-text editor window on the contents; on OK they are replaced.
  virtual void LaunchEditor();

 protected:
  // The popup items: "Copy", and "Paste" and "launch editor..." when asked.
  void CreatePopupItems(bool withEditing);
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

  TAccessRightLinkControl* link_;
  TpPopupMenu popup_;
};

class TpRichEdit : public TpCustomRichEdit, public TranslatableControl, public KeptStateControl {
  Q_OBJECT
 public:
  explicit TpRichEdit(QWidget* parent = nullptr);
  ~TpRichEdit() override;

  // After the window is built: a read-only edit offers only "Copy"; the
  // font follows the data language.
  void Loaded();
  bool SaveValue() const { return saveValue_; }
  void SetSaveValue(bool on) { saveValue_ = on; }
  bool Localized() const { return localized_; }
  void SetLocalized(bool on) { localized_ = on; }

  // The RTF text is kept in a memo key of the settings registry.
  void SaveContents() override;
  void RestoreContents() override;
  void TranslateCaption(const TTranslateCallback& translate) override;

 private:
  TpRegistryKeyMemo& RegistryKey();
  bool localized_ = false;
  bool saveValue_ = false;
  std::unique_ptr<TpRegistryKeyMemo> registryKey_;
};

class TpDBRichEdit : public TpCustomRichEdit {
  Q_OBJECT
 public:
  explicit TpDBRichEdit(QWidget* parent = nullptr);
  ~TpDBRichEdit() override;

  // After the window is built: all three popup items, greyed while read only.
  void Loaded();
  TpDataLink& DataLink() { return *dataLink_; }
  void SetDataSource(TpDataSource* source) { dataLink_->SetDataSource(source); }
  void SetDataField(const std::string& name) { dataLink_->SetFieldName(name); }
  // On OK the record is edited, takes the new text and is posted.
  void LaunchEditor() override;

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void LoadFromField();
  void UserChangedText();
  bool loading_ = false;
  TpDataLink* dataLink_;
};

}  // namespace kelm
