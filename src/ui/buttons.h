#pragma once
// The program's push buttons and tool buttons: hidden at load for another
// customer or fiscal region or without the operator's special right, caption
// and hint translated with a default and a temporary hint, preset looks, an
// accelerator without Alt, and the apply/cancel and browser buttons that follow
// the editing state of their window.
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/access_right.h"
#include "app/core/semaphore_rights.h"
#include "data/data_status.h"
#include "foundation/regional.h"
#include "ui/control_support.h"

namespace kelm {

enum TpButtonType {
  ShowStartLight,
  ShowStopLight,
  ShowFind,
  ShowOk,
  ShowCancel,
  ShowNew,
  ShowDelete,
  ShowProblem,
  ShowPrint,
  ShowApply
};
enum TApplyCancelStatus { btnstatOkQuit, btnstatApplyCancel, btnstatProblemCancel };

class TAccessRightLinkControl;

// What the apply and cancel buttons need of their window's editing state.
class TpEditingHost {
 public:
  struct Status {
    bool changing = false;  // something is being changed by the user
    TDataStatus status = dsAllFine;
  };
  virtual ~TpEditingHost() = default;
  virtual Status DataStatus() = 0;
  // Brings the control at fault into view and has it show its problem.
  virtual void ShowProblem(bool withFocus) = 0;
  // The window's tables post (or cancel) their pending edits, then its controls.
  virtual void PostAll() = 0;
  virtual void CancelAll() = 0;
  // Everyone is told that nothing is being changed any more.
  virtual void BroadcastNothingChanging() = 0;
};

class TpCustomButton : public QPushButton, public TranslatableControl {
  Q_OBJECT
 public:
  explicit TpCustomButton(QWidget* parent = nullptr);

  // The handler run by a click (the platform's OnClick).
  std::function<void()> OnClick;
  // A non-zero result closes a dialog with that result.
  int ModalResult = 0;
  bool Localized = true;
  TSemaphoreAccessRights SemAccessRightID = semNone;
  TUserFiscalRegion UserRegionRestrict = usrRegionAny;
  void SetAccessRightID(const std::string& id) { kelm::SetAccessRightID(this, id); }
  TAccessRightLinkControl& AccessRightLink() const { return *link_; }
  TAccessRightMode AccessRightMode() const;
  void SetAccessRightMode(TAccessRightMode mode);

  // Runs the click only while visible and enabled (or during a cancel click).
  virtual void Click();
  // Decides visibility once the window has built the button.
  void Loaded();

  void SetShow(TpButtonType type, std::string_view caption = {});
  std::string GetHint() const;
  void SetHint(std::string_view text);
  void SetTempoHint(std::string_view text);
  void RemoveTempoHint();
  void SetDefaultHint(std::string_view text);
  bool AccelWithoutAlt() const { return accelWithoutAlt_; }
  void SetAccelWithoutAlt(bool on);
  const std::string& UserCodeRestrict() const { return userCodeRestrict_; }
  void SetUserCodeRestrict(std::string_view codes);
  bool NotForCurrentRegion() const;
  bool NotForCurrentUser() const;
  // From the control up, the first enabled and visible one takes the focus.
  static void ReFocusControl(QWidget* control);
  QWidget* PrevFocusedControl() const { return prevFocused_; }
  void TranslateCaption(const TTranslateCallback& translate) override;
  const std::string& GlyphName() const { return glyphName_; }

 protected:
  // The platform's click: OnClick, then the modal result closes a dialog.
  void PlatformClick();
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool inCancelClick_ = false;

 private:
  void ApplyHint();
  std::string defaultHint_;
  std::string hint_;
  std::string userHintSave_;
  bool tempoHintActive_ = false;
  std::string glyphName_;
  bool accelWithoutAlt_ = false;
  std::string userCodeRestrict_;
  QPointer<QWidget> prevFocused_;
  QShortcut* accel_ = nullptr;
  TAccessRightLinkControl* link_;
  void UpdateAccel();
};

class TpButton : public TpCustomButton {
  Q_OBJECT
 public:
  using TpCustomButton::TpCustomButton;
};

// Browser buttons: disabled while the browser's record is being modified.
class TpSelectorButton : public TpCustomButton {
  Q_OBJECT
 public:
  using TpCustomButton::TpCustomButton;
  virtual void SetDataStatus(const TpEditingHost::Status& status);

 protected:
  // Answers the form's data-status message (30003).
  bool event(QEvent* e) override;
};

class TpNewButton : public TpSelectorButton {
  Q_OBJECT
 public:
  explicit TpNewButton(QWidget* parent = nullptr);
};
class TpDeleteButton : public TpSelectorButton {
  Q_OBJECT
 public:
  explicit TpDeleteButton(QWidget* parent = nullptr);
};
class TpPrintButton : public TpSelectorButton {
  Q_OBJECT
 public:
  explicit TpPrintButton(QWidget* parent = nullptr);
};

class TpApplyButton : public TpCustomButton {
  Q_OBJECT
 public:
  explicit TpApplyButton(QWidget* parent = nullptr);
  ~TpApplyButton() override;
  // The window's editing state; none: the form's own data-status messages.
  TpEditingHost* Host = nullptr;
  void ShowStatus(TApplyCancelStatus status);
  TApplyCancelStatus StatusShown() const { return statusShown_; }
  void SetDataStatus(const TpEditingHost::Status& status);
  void RecordDeletionPending() { ShowStatus(btnstatApplyCancel); }
  void Click() override;
  // Posts what is pending; true when something was applied or nothing was pending.
  void Apply();

 protected:
  bool event(QEvent* e) override;

 private:
  TpEditingHost* EffectiveHost();
  TApplyCancelStatus statusShown_ = btnstatOkQuit;
  std::unique_ptr<TpEditingHost> formHost_;
};

class TpCancelButton : public TpSelectorButton {
  Q_OBJECT
 public:
  explicit TpCancelButton(QWidget* parent = nullptr);
  ~TpCancelButton() override;
  TpEditingHost* Host = nullptr;
  void ShowStatus(TApplyCancelStatus status);
  void SetDataStatus(const TpEditingHost::Status& status) override;
  void RecordDeletionPending() { ShowStatus(btnstatApplyCancel); }
  // An editor's Escape: focus, then click.
  void DoClickCancel();
  void Click() override;

 protected:
  bool event(QEvent* e) override;

 private:
  TpEditingHost* EffectiveHost();
  std::unique_ptr<TpEditingHost> formHost_;
};

class TpSpeedButton : public QToolButton, public TranslatableControl {
  Q_OBJECT
 public:
  explicit TpSpeedButton(QWidget* parent = nullptr);
  bool Localized = true;
  void SetAccessRightID(const std::string& id) { kelm::SetAccessRightID(this, id); }
  TAccessRightLinkControl& AccessRightLink() const { return *link_; }
  TAccessRightMode AccessRightMode() const;
  void SetAccessRightMode(TAccessRightMode mode);
  void TranslateCaption(const TTranslateCallback& translate) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TAccessRightLinkControl* link_;
  bool helpPress_ = false;
};

// Repeats its click while held: after 400 ms, then every 100 ms.
class TTimerSpeedButton : public TpSpeedButton {
  Q_OBJECT
 public:
  explicit TTimerSpeedButton(QWidget* parent = nullptr);
};

// Also answers the right mouse button.
class TDualSpeedButton : public TpSpeedButton {
  Q_OBJECT
 public:
  using TpSpeedButton::TpSpeedButton;
  std::function<void()> OnRClick;
  virtual void RClick() {
    if (OnRClick) OnRClick();
  }

 protected:
  // The right button belongs to the button when it answers it.
  void contextMenuEvent(QContextMenuEvent* event) override;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool rightCaptured_ = false;
};

}  // namespace kelm
