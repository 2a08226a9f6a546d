#include "ui/buttons.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QIcon>
#include <QMouseEvent>
#include <QRegularExpression>
#include <utility>

#include "app/core/access_rights_context.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "ui/access_right_link_control.h"
#include "ui/component_id.h"
#include "ui/control_popup_menu.h"
#include "ui/control_services.h"
#include "ui/data_status_broadcast.h"
#include "ui/form_events.h"
#include "ui/qt_text.h"
#include "ui/ui_services.h"
#include "ui/yes_no.h"

namespace kelm {
namespace {

struct PresetLook {
  const char* image;
  const char* caption;
};

QDialog* DialogOf(QWidget* w) { return qobject_cast<QDialog*>(w->window()); }

// The editing state of the button's form, through the form's data-status messages.
class FormEditingHost : public TpEditingHost {
 public:
  explicit FormEditingHost(QWidget* button) : button_(button) {}
  Status DataStatus() override {
    GetControlsDataStatus(button_, last_);
    return {last_.ChangedBy.Action != NonUserChange, last_.DataStatus};
  }
  void ShowProblem(bool withFocus) override { BadControlShowProblem(button_, last_, withFocus); }
  void PostAll() override { NotifyAllFormControls(button_, PrivateMessage::PMRecordPost); }
  void CancelAll() override { NotifyAllFormControls(button_, PrivateMessage::PMRecordCancel); }
  void BroadcastNothingChanging() override {
    TDataStatusMsg record;
    NewDataStatusMsg(button_, PrivateMessage::PMSetDataStatus, record);
    SetControlsDataStatus(record);
  }

 private:
  QWidget* button_;
  TDataStatusMsg last_;
};

TpEditingHost::Status StatusOf(const TDataStatusMsg& record) {
  return {record.ChangedBy.Action != NonUserChange, record.DataStatus};
}

}  // namespace

TpCustomButton::TpCustomButton(QWidget* parent)
    : QPushButton(parent), link_(new TAccessRightLinkControl(this, arsHasVisibleAndEnable, armAlwaysAccessible)) {
  resize(65, sizeHint().height());
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { Click(); });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (now == this && old != this) prevFocused_ = old;
  });
}

TAccessRightMode TpCustomButton::AccessRightMode() const { return link_->AccessMode(); }
void TpCustomButton::SetAccessRightMode(TAccessRightMode mode) { link_->SetAccessMode(mode); }

void TpCustomButton::PlatformClick() {
  if (!(isVisible() && isEnabled()) && !inCancelClick_) return;
  if (OnClick) OnClick();
  if (ModalResult != 0)
    if (QDialog* dialog = DialogOf(this)) dialog->done(ModalResult);
}

void TpCustomButton::Click() { PlatformClick(); }

void TpCustomButton::Loaded() {
  if (NotForCurrentRegion() || NotForCurrentUser()) {
    hide();
    return;
  }
  if (!OnClick && ModalResult == 0) {
    hide();
    return;
  }
  if (!HoldsSemaphoreRight(SemAccessRightID)) hide();
}

void TpCustomButton::SetShow(TpButtonType type, std::string_view caption) {
  static const PresetLook kLooks[] = {
      {"STARTLIGHT", "start"}, {"STOPLIGHT", "stop"}, {"FIND", "find"},     {"OK", "OK"},
      {"CANCEL", "cancel"},    {"NEW", "new"},        {"DELETE", "delete"}, {"PROBLEM", "problem"},
      {"PRINTER", "print"},    {"APPLY", "Apply"}};
  if (type < ShowStartLight || type > ShowApply) throw TpExceptionProgram("SetShow: button-type unknown");
  const PresetLook& look = kLooks[type];
  const QString text = ToQString(XFormat(caption.empty() ? std::string_view(look.caption) : caption));
  if (text == this->text() && glyphName_ == look.image) return;
  setText(text);
  glyphName_ = look.image;
  // A missing picture leaves the button without glyph.
  setIcon(QIcon(QString(":/glyphs/%1.png").arg(look.image).toLower()));
  UpdateAccel();
}

std::string TpCustomButton::GetHint() const { return hint_.empty() ? defaultHint_ : hint_; }

void TpCustomButton::SetHint(std::string_view text) {
  std::string value(text);
  if (Localized)
    if (TpMultiLanguage* ml = MultiLanguage()) value = ml->Localize(value);
  hint_ = value == defaultHint_ ? std::string() : value;
  ApplyHint();
}

void TpCustomButton::SetDefaultHint(std::string_view text) {
  defaultHint_ = text;
  ApplyHint();
}

void TpCustomButton::ApplyHint() { setToolTip(ToQString(GetHint())); }

void TpCustomButton::SetTempoHint(std::string_view text) {
  if (!tempoHintActive_) {
    userHintSave_ = GetHint();
    tempoHintActive_ = true;
  }
  SetHint(text);
}

void TpCustomButton::RemoveTempoHint() {
  if (!tempoHintActive_) return;
  tempoHintActive_ = false;
  SetHint(userHintSave_);
}

void TpCustomButton::SetAccelWithoutAlt(bool on) {
  accelWithoutAlt_ = on;
  UpdateAccel();
}

void TpCustomButton::UpdateAccel() {
  delete accel_;
  accel_ = nullptr;
  if (!accelWithoutAlt_) return;
  const QString t = text();
  const int amp = t.indexOf('&');
  if (amp < 0 || amp + 1 >= t.size() || t[amp + 1] == '&') return;
  // Editors keep the letters they take; elsewhere in the window the bare letter clicks.
  accel_ = new QShortcut(QKeySequence(QString(t[amp + 1].toUpper())), window(), nullptr, nullptr, Qt::WindowShortcut);
  connect(accel_, &QShortcut::activated, this, [this] {
    if (focusPolicy() != Qt::NoFocus && isVisible() && isEnabled()) {
      setFocus(Qt::ShortcutFocusReason);  // the edited control is left through its usual checks
      click();
    }
  });
}

void TpCustomButton::SetUserCodeRestrict(std::string_view codes) {
  const QStringList parts = ToQString(codes).toUpper().split(QRegularExpression("[ ,;]+"), Qt::SkipEmptyParts);
  userCodeRestrict_ = FromQString(parts.join(' '));
}

bool TpCustomButton::NotForCurrentRegion() const {
  return UserRegionRestrict != usrRegionAny && UserRegionRestrict != RightsContext().UserFiscalRegion();
}

bool TpCustomButton::NotForCurrentUser() const {
  if (userCodeRestrict_.empty()) return false;
  const QString me = ToQString(RightsContext().UserCodeUpperCase());
  return !ToQString(userCodeRestrict_).split(' ').contains(me);
}

void TpCustomButton::ReFocusControl(QWidget* control) {
  for (QWidget* w = control; w; w = w->parentWidget())
    if (w->isEnabled() && w->isVisible()) {
      w->setFocus(Qt::OtherFocusReason);
      return;
    }
}

void TpCustomButton::TranslateCaption(const TTranslateCallback& translate) {
  if (!Localized) return;
  setText(ToQString(translate(this, FromQString(text()))));
  SetHint(translate(this, GetHint()));
  UpdateAccel();
  AdaptAnchorToArabic(this);
}

void TpCustomButton::contextMenuEvent(QContextMenuEvent* event) {
  ShowControlPopup(this, link_, nullptr, {cpoAccessRights, cpoHelp}, event->globalPos());
  event->accept();
}

// ---- Browser buttons ----------------------------------------------------------------

void TpSelectorButton::SetDataStatus(const TpEditingHost::Status& status) {
  if (status.changing) {
    setEnabled(false);
    SetTempoHint(XFormat("cannot while modifying"));
  } else {
    setEnabled(true);
    RemoveTempoHint();
  }
}

bool TpSelectorButton::event(QEvent* e) {
  if (TDataStatusMsg* record = DataStatusRecord(e); record && record->Msg == PrivateMessage::PMSetDataStatus) {
    SetDataStatus(StatusOf(*record));
    record->RespondedTo = 1;
    return true;
  }
  return TpCustomButton::event(e);
}

TpNewButton::TpNewButton(QWidget* parent) : TpSelectorButton(parent) {
  SetShow(ShowNew);
  SetDefaultHint("create a new one");
}

TpDeleteButton::TpDeleteButton(QWidget* parent) : TpSelectorButton(parent) {
  SetShow(ShowDelete);
  SetDefaultHint(XFormat("delete this one"));
}

TpPrintButton::TpPrintButton(QWidget* parent) : TpSelectorButton(parent) {
  SetShow(ShowPrint);
  SetDefaultHint("get a printout");
}

// ---- Apply and cancel ---------------------------------------------------------------

TpApplyButton::TpApplyButton(QWidget* parent) : TpCustomButton(parent) {
  setText(ToQString(XFormat("OK")));
  setDefault(true);
  ModalResult = 1;
  SetDefaultHint("accept and quit");
}

TpApplyButton::~TpApplyButton() = default;

TpEditingHost* TpApplyButton::EffectiveHost() {
  if (Host) return Host;
  if (!GetParentOwnerForm(this, false)) return nullptr;
  if (!formHost_) formHost_ = std::make_unique<FormEditingHost>(this);
  return formHost_.get();
}

bool TpApplyButton::event(QEvent* e) {
  if (TDataStatusMsg* record = DataStatusRecord(e); record && record->Msg == PrivateMessage::PMSetDataStatus) {
    SetDataStatus(StatusOf(*record));
    record->RespondedTo = 1;
    return true;
  }
  if (FormMessageEvent* message = FormMessage(e); message && message->Message == PrivateMessage::PMRecordDelCached) {
    RecordDeletionPending();
    message->Result = 1;
    return true;
  }
  return TpCustomButton::event(e);
}

void TpApplyButton::ShowStatus(TApplyCancelStatus status) {
  if (status == statusShown_) return;
  statusShown_ = status;
  switch (status) {
    case btnstatOkQuit:
      ModalResult = 1;
      setText(ToQString(XFormat("OK")));
      RemoveTempoHint();
      break;
    case btnstatApplyCancel:
      ModalResult = 0;
      setText(ToQString(XFormat("&Apply")));
      SetTempoHint(XFormat("accept changes"));
      break;
    case btnstatProblemCancel:
      ModalResult = 0;
      SetShow(ShowProblem);
      SetTempoHint(XFormat("changes not acceptable"));
      break;
  }
}

namespace {
TApplyCancelStatus StatusFor(const TpEditingHost::Status& s) {
  if (!s.changing) return btnstatOkQuit;
  return s.status > dsWarning ? btnstatProblemCancel : btnstatApplyCancel;
}
}  // namespace

void TpApplyButton::SetDataStatus(const TpEditingHost::Status& status) { ShowStatus(StatusFor(status)); }

void TpApplyButton::Click() {
  if (!(isVisible() && isEnabled())) return;
  TpEditingHost* host = EffectiveHost();
  const TpEditingHost::Status first = host ? host->DataStatus() : TpEditingHost::Status{};
  Apply();
  if (!first.changing) {
    if (QDialog* dialog = DialogOf(this))
      dialog->done(QDialog::Accepted);
    else
      window()->close();
  }
}

void TpApplyButton::Apply() {
  TpEditingHost* host = EffectiveHost();
  const TpEditingHost::Status status = host ? host->DataStatus() : TpEditingHost::Status{};
  if (!status.changing) {
    PlatformClick();
    return;
  }
  if (status.status > dsWarning) {
    host->ShowProblem(true);
    return;
  }
  if (status.status == dsWarning) host->ShowProblem(false);
  if (OnClick) OnClick();
  host->PostAll();
  host->BroadcastNothingChanging();
}

TpCancelButton::TpCancelButton(QWidget* parent) : TpSelectorButton(parent) {
  setText(ToQString(XFormat("Cancel")));
  ModalResult = 2;
  SetDefaultHint("discard changes & abandon");
  hide();
}

TpCancelButton::~TpCancelButton() = default;

TpEditingHost* TpCancelButton::EffectiveHost() {
  if (Host) return Host;
  if (!GetParentOwnerForm(this, false)) return nullptr;
  if (!formHost_) formHost_ = std::make_unique<FormEditingHost>(this);
  return formHost_.get();
}

bool TpCancelButton::event(QEvent* e) {
  // An editor's Escape reaches every control of the form as a data-status message.
  if (TDataStatusMsg* record = DataStatusRecord(e); record && record->Msg == PrivateMessage::PMDoClickCancel) {
    record->RespondedTo = 1;
    DoClickCancel();
    return true;
  }
  if (FormMessageEvent* message = FormMessage(e)) {
    if (message->Message == PrivateMessage::PMRecordDelCached) {
      RecordDeletionPending();
      message->Result = 1;
      return true;
    }
    if (message->Message == PrivateMessage::PMDoClickCancel) {
      DoClickCancel();
      message->Result = 1;
      return true;
    }
  }
  return TpSelectorButton::event(e);
}

void TpCancelButton::ShowStatus(TApplyCancelStatus status) {
  switch (status) {
    case btnstatOkQuit:
      hide();
      break;
    case btnstatApplyCancel:
      show();
      RemoveTempoHint();
      break;
    case btnstatProblemCancel:
      show();
      SetTempoHint(XFormat("changes not acceptable"));
      break;
  }
}

void TpCancelButton::SetDataStatus(const TpEditingHost::Status& status) { ShowStatus(StatusFor(status)); }

void TpCancelButton::DoClickCancel() {
  if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
  Click();
}

void TpCancelButton::Click() {
  inCancelClick_ = true;
  QPointer<QWidget> noted = PrevFocusedControl();
  TpEditingHost* host = EffectiveHost();
  const TpEditingHost::Status status = host ? host->DataStatus() : TpEditingHost::Status{};
  if (status.changing) {
    if (AskAreYouSureYouWantTo("lose all changes?")) {
      host->CancelAll();
      PlatformClick();
      inCancelClick_ = false;
      host->BroadcastNothingChanging();
    } else {
      inCancelClick_ = false;
      ReFocusControl(noted);
    }
    return;
  }
  const int result = ModalResult;
  ModalResult = 0;  // the window is closed below, once
  PlatformClick();
  ModalResult = result;
  inCancelClick_ = false;
  if (QDialog* dialog = DialogOf(this))
    dialog->done(2);
  else
    window()->close();
}

// ---- Speed buttons ------------------------------------------------------------------

TpSpeedButton::TpSpeedButton(QWidget* parent)
    : QToolButton(parent), link_(new TAccessRightLinkControl(this, arsHasVisibleAndEnable, armAlwaysAccessible)) {
  setAutoRaise(true);
}

TAccessRightMode TpSpeedButton::AccessRightMode() const { return link_->AccessMode(); }
void TpSpeedButton::SetAccessRightMode(TAccessRightMode mode) { link_->SetAccessMode(mode); }

void TpSpeedButton::TranslateCaption(const TTranslateCallback& translate) {
  if (!Localized) return;
  setText(ToQString(translate(this, FromQString(text()))));
  if (!toolTip().isEmpty()) setToolTip(ToQString(translate(this, FromQString(toolTip()))));
  AdaptAnchorToArabic(this);
}

void TpSpeedButton::mousePressEvent(QMouseEvent* event) {
  helpPress_ = HelpInsteadOfPress(this);
  if (helpPress_) {
    event->accept();
    return;
  }
  QToolButton::mousePressEvent(event);
}

void TpSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
  if (std::exchange(helpPress_, false)) {
    event->accept();
    return;
  }
  QToolButton::mouseReleaseEvent(event);
}

void TpSpeedButton::contextMenuEvent(QContextMenuEvent* event) {
  ShowControlPopup(this, link_, nullptr, {cpoAccessRights, cpoHelp}, event->globalPos());
  event->accept();
}

void TDualSpeedButton::contextMenuEvent(QContextMenuEvent* event) {
  if (OnRClick) {
    event->accept();
    return;
  }
  TpSpeedButton::contextMenuEvent(event);
}

TTimerSpeedButton::TTimerSpeedButton(QWidget* parent) : TpSpeedButton(parent) {
  setAutoRepeat(true);
  setAutoRepeatDelay(400);
  setAutoRepeatInterval(100);
}

void TDualSpeedButton::mousePressEvent(QMouseEvent* e) {
  if (HelpInsteadOfPress(this)) return;
  if (e->button() == Qt::RightButton && isEnabled() && OnRClick && rect().contains(e->position().toPoint())) {
    rightCaptured_ = true;
    setDown(true);
    return;
  }
  TpSpeedButton::mousePressEvent(e);
}

void TDualSpeedButton::mouseMoveEvent(QMouseEvent* e) {
  if (rightCaptured_ && (e->buttons() & Qt::RightButton) && !rect().contains(e->position().toPoint())) {
    rightCaptured_ = false;
    setDown(false);
    return;
  }
  TpSpeedButton::mouseMoveEvent(e);
}

void TDualSpeedButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton && rightCaptured_) {
    rightCaptured_ = false;
    setDown(false);
    if (rect().contains(e->position().toPoint())) RClick();
    return;
  }
  TpSpeedButton::mouseReleaseEvent(e);
}

}  // namespace kelm
