#pragma once
// Check boxes, grouped radio buttons and drop-down lists that keep their
// user's last choice per operator, obey an access-right link, translate
// their texts and show the control popup on a right click.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <string>

#include "app/core/access_right.h"
#include "ui/control_services.h"
#include "ui/control_support.h"

namespace kelm {

class TAccessRightLinkControl;

class TpCheckBox : public QCheckBox, public TranslatableControl, public KeptStateControl {
  Q_OBJECT
 public:
  explicit TpCheckBox(QWidget* parent = nullptr, const QString& caption = {});
  ~TpCheckBox() override;

  // After the window is built: hides the box from operators without its semaphore right.
  void Loaded();
  bool SaveValue() const { return saveValue_; }
  void SetSaveValue(bool on) { saveValue_ = on; }
  bool Localized() const { return localized_; }
  void SetLocalized(bool on) { localized_ = on; }
  TSemaphoreAccessRights SemAccessRightID() const { return semAccessRightID_; }
  void SetSemAccessRightID(TSemaphoreAccessRights right) { semAccessRightID_ = right; }
  void SetAccessRightID(const std::string& id) { kelm::SetAccessRightID(this, id); }
  TAccessRightLinkControl& AccessRightLink() { return *link_; }
  TAccessRightMode AccessRightMode() const;
  void SetAccessRightMode(TAccessRightMode mode);
  // Code never changes an option the operator could not change himself.
  void SetCheckedControlByAccessRight(bool value);
  KeptStateKey& RegistryKey();

  void SaveContents() override;
  void RestoreContents() override;
  void TranslateCaption(const TTranslateCallback& translate) override;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool localized_ = true;
  bool saveValue_ = true;
  TSemaphoreAccessRights semAccessRightID_ = semNone;
  TAccessRightLinkControl* link_;
  std::unique_ptr<KeptStateKey> registryKey_;
};

// A radio button belonging to a numbered group among its siblings; it checks
// itself when clicked and unchecks the others of its group.
class TGroupRadioButton : public QRadioButton, public TranslatableControl, public KeptStateControl {
  Q_OBJECT
 public:
  enum TLeftRight { taLeftJustify, taRightJustify };
  explicit TGroupRadioButton(QWidget* parent = nullptr, const QString& caption = {}, int group = 0);
  ~TGroupRadioButton() override;

  // After the window is built: keeps the caption and applies the right.
  void Loaded();
  int Group() const { return group_; }
  void SetGroup(int group) { group_ = group; }
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  bool SaveValue() const { return saveValue_; }
  void SetSaveValue(bool on) { saveValue_ = on; }
  bool Localized() const { return localized_; }
  void SetLocalized(bool on) { localized_ = on; }
  // The side of the text: right of the circle by default.
  TLeftRight Alignment() const { return alignment_; }
  void SetAlignment(TLeftRight alignment);
  // Left only when the control reads right to left and its text is on the right.
  Qt::Alignment GetControlsAlignment() const;
  const std::string& PreTranslateCaption() const { return preTranslateCaption_; }
  void SetAccessRightID(const std::string& id) { kelm::SetAccessRightID(this, id); }
  TAccessRightLinkControl& AccessRightLink() { return *link_; }
  TAccessRightMode AccessRightMode() const;
  void SetAccessRightMode(TAccessRightMode mode);
  bool ClicksDisabled() const { return clicksDisabled_; }
  void SetClicksDisabled(bool on) { clicksDisabled_ = on; }

  void SaveContents() override;
  void RestoreContents() override;
  void TranslateCaption(const TTranslateCallback& translate) override;

  std::function<void()> OnClick;
  std::function<void()> OnDblClick;

 protected:
  void nextCheckState() override;
  void checkStateSet() override;
  bool event(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  KeptStateKey& RegistryKey();
  TLeftRight alignment_ = taRightJustify;
  bool localized_ = true;
  bool checked_ = false;
  int group_ = 0;
  bool saveValue_ = false;
  bool clicksDisabled_ = false;
  bool settingState_ = false;
  std::string preTranslateCaption_;
  TAccessRightLinkControl* link_;
  std::unique_ptr<KeptStateKey> registryKey_;
};

// A drop-down list (no free text) whose selected item is kept.
class TpComboBox : public QComboBox, public TranslatableControl, public KeptStateControl {
  Q_OBJECT
 public:
  using TComboBoxShowHintEvent = std::function<void(int x, int y, bool& isShowing, QString& hintText)>;
  explicit TpComboBox(QWidget* parent = nullptr);
  ~TpComboBox() override;

  // After the window is built: the item index as loaded is the last one announced.
  void Loaded();
  bool SaveValue() const { return saveValue_; }
  void SetSaveValue(bool on) { saveValue_ = on; }
  bool Localized() const { return localized_; }
  void SetLocalized(bool on) { localized_ = on; }
  TAccessRightLinkControl& AccessRightLink() { return *link_; }
  TAccessRightMode AccessRightMode() const;
  void SetAccessRightMode(TAccessRightMode mode);
  // Whether the current text must show as a hint at (x, y), and which.
  bool DisplayHint(const QPoint& pos, QString& hintText);

  void SaveContents() override;
  void RestoreContents() override;
  void TranslateCaption(const TTranslateCallback& translate) override;

  // Fires only when the selected item really changed.
  std::function<void()> OnChange;
  TComboBoxShowHintEvent OnShowHint;
  // Keys that reach the window's handlers (Enter never does).
  std::function<void(QKeyEvent*)> OnKeyDown;

  void showPopup() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  KeptStateKey& RegistryKey();

 private:
  void Changed();
  bool localized_ = true;
  bool saveValue_ = true;
  bool silent_ = false;
  int prevIndex_ = -1;
  QPoint hintCell_;
  TAccessRightLinkControl* link_;
  std::unique_ptr<KeptStateKey> registryKey_;
};

}  // namespace kelm
