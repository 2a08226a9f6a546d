#pragma once
// Multi-line plain text: a memo that translates its fixed text and can keep
// what the user typed per operator, and a memo that shows and edits a text
// field of a table through a data link. Both obey an access-right link and
// show the control popup on a right click.
#include <QPlainTextEdit>
#include <memory>
#include <string>

#include "app/core/access_right.h"
#include "ui/control_support.h"
#include "ui/data_link.h"

namespace kelm {

class TAccessRightLinkControl;
class TpRegistryKeyMemo;

class TpMemo : public QPlainTextEdit, public TranslatableControl, public KeptStateControl {
  Q_OBJECT
 public:
  explicit TpMemo(QWidget* parent = nullptr);
  ~TpMemo() override;

  // After the window is built: the font follows the data language.
  void Loaded();
  bool SaveValue() const { return saveValue_; }
  void SetSaveValue(bool on) { saveValue_ = on; }
  bool Localized() const { return localized_; }
  void SetLocalized(bool on) { localized_ = on; }
  void SetAccessRightID(const std::string& id) { kelm::SetAccessRightID(this, id); }
  TAccessRightLinkControl& AccessRightLink() { return *link_; }

  // The text is kept in a memo key of the settings registry, of any length.
  void SaveContents() override;
  void RestoreContents() override;
  // A localized memo holds a fixed text of the window: it is translated.
  void TranslateCaption(const TTranslateCallback& translate) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TpRegistryKeyMemo& RegistryKey();
  bool localized_ = true;
  bool saveValue_ = false;
  TAccessRightLinkControl* link_;
  std::unique_ptr<TpRegistryKeyMemo> registryKey_;
};

class TpDBMemo : public QPlainTextEdit, public TranslatableControl {
  Q_OBJECT
 public:
  explicit TpDBMemo(QWidget* parent = nullptr);
  ~TpDBMemo() override;

  // After the window is built: the font follows the data language.
  void Loaded();
  TpDataLink& DataLink() { return *dataLink_; }
  void SetDataSource(TpDataSource* source) { dataLink_->SetDataSource(source); }
  void SetDataField(const std::string& name) { dataLink_->SetFieldName(name); }
  bool Localized() const { return localized_; }
  void SetLocalized(bool on) { localized_ = on; }
  void SetAccessRightID(const std::string& id) { kelm::SetAccessRightID(this, id); }
  TAccessRightLinkControl& AccessRightLink() { return *link_; }

  // The text is data: only the hint is translated.
  void TranslateCaption(const TTranslateCallback& translate) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void LoadFromField();
  void UserChangedText();
  bool localized_ = true;
  bool loading_ = false;
  TpDataLink* dataLink_;
  TAccessRightLinkControl* link_;
};

}  // namespace kelm
