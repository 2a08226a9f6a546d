#include "ui/kept_state_controls.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

#include "ui/access_right_link_control.h"
#include "ui/control_popup_menu.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

// The control's own wish to be shown and enabled, whatever its window does.
bool OwnVisible(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  return parent != nullptr ? w->isVisibleTo(parent) : !w->isHidden();
}
bool OwnEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

QString Translated(QWidget* control, const TTranslateCallback& translate, const QString& text) {
  return text.isEmpty() ? text : ToQString(translate(control, FromQString(text)));
}

}  // namespace

// ---- TpCheckBox -------------------------------------------------------------

TpCheckBox::TpCheckBox(QWidget* parent, const QString& caption) : QCheckBox(caption, parent) {
  link_ = new TAccessRightLinkControl(this, arsHasVisibleAndEnable, armAlwaysAccessible);
}

TpCheckBox::~TpCheckBox() = default;

void TpCheckBox::Loaded() {
  if (!HoldsSemaphoreRight(semAccessRightID_)) setVisible(false);
}

TAccessRightMode TpCheckBox::AccessRightMode() const { return link_->AccessMode(); }
void TpCheckBox::SetAccessRightMode(TAccessRightMode mode) { link_->SetAccessMode(mode); }

void TpCheckBox::SetCheckedControlByAccessRight(bool value) {
  if (link_->AccessMode() == armAlwaysAccessible || (OwnVisible(this) && isEnabled())) setChecked(value);
}

KeptStateKey& TpCheckBox::RegistryKey() {
  if (!registryKey_)
    registryKey_ = std::make_unique<KeptStateKey>(this, "CheckBox value: " + FromQString(objectName()));
  return *registryKey_;
}

void TpCheckBox::SaveContents() {
  if (saveValue_ && OwnEnabled(this) && OwnVisible(this)) RegistryKey().WriteBoolean(isChecked());
}

void TpCheckBox::RestoreContents() {
  if (!saveValue_) return;
  if (const auto value = RegistryKey().ReadBoolean()) setChecked(*value);
}

void TpCheckBox::TranslateCaption(const TTranslateCallback& translate) {
  if (!localized_) return;
  setText(Translated(this, translate, text()));
  setToolTip(Translated(this, translate, toolTip()));
  AdaptAnchorToArabic(this);
}

void TpCheckBox::contextMenuEvent(QContextMenuEvent* event) {
  ShowControlPopup(this, link_, nullptr, {cpoAccessRights, cpoHelp}, event->globalPos());
  event->accept();
}

// ---- TGroupRadioButton ---------------------------------------------------------

TGroupRadioButton::TGroupRadioButton(QWidget* parent, const QString& caption, int group)
    : QRadioButton(caption, parent), group_(group) {
  setAutoExclusive(false);
  resize(113, 17);
  setFocusPolicy(Qt::ClickFocus);
  link_ = new TAccessRightLinkControl(this, arsHasVisibleAndEnable, armGroupControl);
}

TGroupRadioButton::~TGroupRadioButton() = default;

void TGroupRadioButton::Loaded() {
  preTranslateCaption_ = FromQString(text());
  link_->SetAccessMode(link_->AccessMode());
}

TAccessRightMode TGroupRadioButton::AccessRightMode() const { return link_->AccessMode(); }
void TGroupRadioButton::SetAccessRightMode(TAccessRightMode mode) { link_->SetAccessMode(mode); }

void TGroupRadioButton::SetChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);  // only the checked one takes Tab
  settingState_ = true;
  QRadioButton::setChecked(value);
  settingState_ = false;
  if (!value) return;
  if (QWidget* parent = parentWidget()) {
    for (QObject* child : parent->children()) {
      auto* sibling = qobject_cast<TGroupRadioButton*>(child);
      if (sibling != nullptr && sibling != this && sibling->group_ == group_) sibling->SetChecked(false);
    }
  }
  if (!clicksDisabled_ && OnClick) OnClick();
}

// A click checks the button; it never unchecks it.
void TGroupRadioButton::nextCheckState() { SetChecked(true); }

// Keeps the button's own flag in step when code checks it through the platform.
void TGroupRadioButton::checkStateSet() {
  if (!settingState_ && isChecked() != checked_) SetChecked(isChecked());
}

// The caption's accelerator focuses the button; it does not check it.
bool TGroupRadioButton::event(QEvent* e) {
  if (e->type() == QEvent::Shortcut) {
    if (focusPolicy() != Qt::NoFocus && isEnabled()) setFocus(Qt::ShortcutFocusReason);
    return true;
  }
  return QRadioButton::event(e);
}

void TGroupRadioButton::SetAlignment(TLeftRight alignment) {
  alignment_ = alignment;
  // The text goes left of the circle by turning the button's own direction.
  const bool rtlParent = parentWidget() != nullptr && parentWidget()->layoutDirection() == Qt::RightToLeft;
  const bool textLeft = (alignment == taLeftJustify) != rtlParent;
  setLayoutDirection(textLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

Qt::Alignment TGroupRadioButton::GetControlsAlignment() const {
  const bool rtl = parentWidget() != nullptr && parentWidget()->layoutDirection() == Qt::RightToLeft;
  return rtl && alignment_ == taRightJustify ? Qt::AlignLeft : Qt::AlignRight;
}

void TGroupRadioButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (OnDblClick) OnDblClick();
  QRadioButton::mouseDoubleClickEvent(event);
}

KeptStateKey& TGroupRadioButton::RegistryKey() {
  if (!registryKey_) registryKey_ = std::make_unique<KeptStateKey>(this, "GroupRadio: " + FromQString(objectName()));
  return *registryKey_;
}

// Written whether or not the button is enabled or visible.
void TGroupRadioButton::SaveContents() {
  if (saveValue_) RegistryKey().WriteBoolean(checked_);
}

void TGroupRadioButton::RestoreContents() {
  if (!saveValue_) return;
  if (const auto value = RegistryKey().ReadBoolean()) SetChecked(*value);
}

void TGroupRadioButton::TranslateCaption(const TTranslateCallback& translate) {
  if (!localized_) return;
  setText(Translated(this, translate, text()));
  setToolTip(Translated(this, translate, toolTip()));
  AdaptAnchorToArabic(this);
}

void TGroupRadioButton::contextMenuEvent(QContextMenuEvent* event) {
  ShowControlPopup(this, link_, nullptr, {cpoAccessRights, cpoHelp}, event->globalPos());
  event->accept();
}

// ---- TpComboBox ----------------------------------------------------------------

TpComboBox::TpComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  link_ = new TAccessRightLinkControl(this, arsHasVisibleAndEnable, armAlwaysAccessible);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) { Changed(); });
  // A right click inside the open list shows the control popup as well.
  view()->viewport()->installEventFilter(this);
}

bool TpComboBox::eventFilter(QObject* watched, QEvent* e) {
  if (watched == view()->viewport() && e->type() == QEvent::ContextMenu) {
    ShowControlPopup(this, link_, nullptr, {cpoAccessRights, cpoHelp},
                     static_cast<QContextMenuEvent*>(e)->globalPos());
    return true;
  }
  return QComboBox::eventFilter(watched, e);
}

TpComboBox::~TpComboBox() = default;

void TpComboBox::Loaded() { prevIndex_ = currentIndex(); }

TAccessRightMode TpComboBox::AccessRightMode() const { return link_->AccessMode(); }
void TpComboBox::SetAccessRightMode(TAccessRightMode mode) { link_->SetAccessMode(mode); }

void TpComboBox::Changed() {
  if (silent_) return;
  const int index = currentIndex();
  const bool changed = index != prevIndex_;
  prevIndex_ = index;
  if (changed && OnChange) OnChange();
}

KeptStateKey& TpComboBox::RegistryKey() {
  if (!registryKey_) registryKey_ = std::make_unique<KeptStateKey>(this, "ComboBox: " + FromQString(objectName()));
  return *registryKey_;
}

void TpComboBox::SaveContents() {
  if (saveValue_) RegistryKey().WriteInteger(currentIndex());
}

void TpComboBox::RestoreContents() {
  if (saveValue_) {
    silent_ = true;
    const auto index = RegistryKey().ReadInteger();
    if (index && *index >= 0 && *index < count()) setCurrentIndex(*index);
    if (currentIndex() < 0 && count() > 0) setCurrentIndex(0);
    silent_ = false;
  }
  prevIndex_ = currentIndex();
}

void TpComboBox::TranslateCaption(const TTranslateCallback& translate) {
  if (!localized_) return;
  const int index = currentIndex();
  silent_ = true;
  AdaptAnchorToArabic(this);
  for (int i = 0; i < count(); ++i) setItemText(i, Translated(this, translate, itemText(i)));
  setToolTip(Translated(this, translate, toolTip()));
  setCurrentIndex(index);
  silent_ = false;
}

void TpComboBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    focusNextChild();
    return;
  }
  if (OnKeyDown) OnKeyDown(event);
  if (event->key() == Qt::Key_Space && !isEditable()) {
    showPopup();
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void TpComboBox::contextMenuEvent(QContextMenuEvent* event) {
  ShowControlPopup(this, link_, nullptr, {cpoAccessRights, cpoHelp}, event->globalPos());
  event->accept();
}

bool TpComboBox::DisplayHint(const QPoint& pos, QString& hintText) {
  hintText = currentText();
  bool showing = false;
  const bool ownHint = !toolTip().isEmpty();
  if (!hintText.isEmpty() && !ownHint && pos.x() <= width() && pos.y() <= height())
    showing = fontMetrics().horizontalAdvance(hintText) >= width() - 20;
  if (OnShowHint) OnShowHint(pos.x(), pos.y(), showing, hintText);
  if (showing) hintCell_ = pos;
  return showing;
}

// While the list is open, a long item shows its whole text as its hint.
void TpComboBox::showPopup() {
  const int limit = width() - 20;
  for (int i = 0; i < count(); ++i) {
    const QString text = itemText(i);
    setItemData(i, fontMetrics().horizontalAdvance(text) >= limit ? text : QString(), Qt::ToolTipRole);
  }
  QComboBox::showPopup();
}

bool TpComboBox::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    QString hint;
    if (DisplayHint(help->pos(), hint)) {
      QToolTip::showText(help->globalPos(), hint, this, rect());
      return true;
    }
  }
  return QComboBox::event(e);
}

}  // namespace kelm
