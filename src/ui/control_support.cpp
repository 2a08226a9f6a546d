#include "ui/control_support.h"

#include <QVariant>
#include <QWidget>
#include <charconv>

#include "app/core/access_rights_context.h"
#include "app/core/current_operator.h"
#include "app/core/settings_file.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"
#include "ui/control_services.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

constexpr const char* kAccessRightIdProperty = "kelmAccessRightID";
constexpr const char* kByCompanyProperty = "kelmByCompanyForm";
constexpr const char* kAnchorsProperty = "kelmAnchors";
constexpr std::size_t kMaxRegistryId = 160;
constexpr const char* kInternalProperty = "kelmInternalPart";
constexpr const char* kFormRegistryNameProperty = "kelmFormRegistryName";

bool IsFormRoot(const QWidget* widget) { return widget->property(kFormRegistryNameProperty).isValid(); }

// The window a control belongs to: its form, else its top-level window.
const QWidget* OwnWindow(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
    if (w->isWindow() || IsFormRoot(w)) return w;
  return nullptr;
}

// Cuts at a code-point boundary so the identifier stays valid UTF-8.
std::string CutUtf8(std::string text, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == maxChars) return text.substr(0, i);
      ++chars;
    }
  }
  return text;
}

template <class Fn>
void WalkTree(QWidget* widget, Fn&& fn) {
  fn(widget);
  for (QObject* child : widget->children())
    if (auto* w = qobject_cast<QWidget*>(child); w != nullptr && !w->isWindow()) WalkTree(w, fn);
}

}  // namespace

void SetAccessRightID(QWidget* widget, std::string_view id) {
  widget->setProperty(kAccessRightIdProperty, ToQString(id));
}

std::string AccessRightID(const QWidget* widget) {
  return FromQString(widget->property(kAccessRightIdProperty).toString());
}

std::string ComponentRegistryID(const QWidget* widget) {
  std::string own = AccessRightID(widget);
  if (!own.empty()) return CutUtf8(UpperStr(own), kMaxRegistryId);
  std::string path;
  for (const QWidget* w = widget; w != nullptr; w = (w->isWindow() || IsFormRoot(w)) ? nullptr : w->parentWidget()) {
    if (w != widget && w->property(kInternalProperty).toBool()) continue;
    std::string name = FromQString(IsFormRoot(w) ? w->property(kFormRegistryNameProperty).toString() : w->objectName());
    if (name.empty()) name = w->metaObject()->className();
    path = path.empty() ? name : name + "\\" + path;
  }
  return CutUtf8(UpperStr(path), kMaxRegistryId);
}

void SetFormRegistryName(QWidget* form, std::string_view name) {
  form->setProperty(kFormRegistryNameProperty, ToQString(name));
}

void MarkInternalPart(QWidget* widget) { widget->setProperty(kInternalProperty, true); }

void SetByCompanyForm(QWidget* window, bool byCompany) { window->setProperty(kByCompanyProperty, byCompany); }

bool IsByCompanyForm(const QWidget* widget) {
  const QWidget* window = OwnWindow(widget);
  return window != nullptr && window->property(kByCompanyProperty).toBool();
}

void SetAnchors(QWidget* widget, unsigned anchors) { widget->setProperty(kAnchorsProperty, anchors); }

unsigned Anchors(const QWidget* widget) {
  const QVariant v = widget->property(kAnchorsProperty);
  return v.isValid() ? v.toUInt() : (akLeft | akTop);
}

void AdaptAnchorToArabic(QWidget* widget) {
  if (!MirrorAnchorsForArabic()) return;
  const unsigned anchors = Anchors(widget);
  const unsigned horizontal = anchors & (akLeft | akRight);
  if (horizontal == akLeft)
    SetAnchors(widget, (anchors & ~akLeft) | akRight);
  else if (horizontal == akRight)
    SetAnchors(widget, (anchors & ~akRight) | akLeft);
}

std::string TranslateForControl(QWidget* control, std::string_view text) {
  TpMultiLanguage* ml = ControlMultiLanguage();
  if (ml == nullptr || text.empty()) return std::string(text);
  const std::string id = control != nullptr ? ComponentRegistryID(control) : std::string();
  TTextOrigin origin{id, false};
  return ml->LocalizeTranslate(&origin, text, {});
}

QString TranslatedCaption(QWidget* control, std::string_view text) {
  return ToQString(TranslateForControl(control, text));
}

void BroadcastTranslateCaption(QWidget* form, const TTranslateCallback& translate) {
  WalkTree(form, [&](QWidget* w) {
    if (auto* t = dynamic_cast<TranslatableControl*>(w)) t->TranslateCaption(translate);
  });
}

void BroadcastRestoreContents(QWidget* form) {
  WalkTree(form, [](QWidget* w) {
    if (auto* k = dynamic_cast<KeptStateControl*>(w)) k->RestoreContents();
  });
}

void BroadcastSaveContents(QWidget* form) {
  WalkTree(form, [](QWidget* w) {
    if (auto* k = dynamic_cast<KeptStateControl*>(w)) k->SaveContents();
  });
}

KeptStateKey::KeptStateKey(const QWidget* owner, std::string description)
    : owner_(owner), description_(std::move(description)) {}

KeptStateKey::KeptStateKey(const QWidget* owner, std::string description, std::string name)
    : owner_(owner), description_(std::move(description)), name_(std::move(name)) {}

std::string KeptStateKey::Name() const { return name_.empty() ? ComponentRegistryID(owner_) : name_; }

std::string KeptStateKey::KeyPath() const {
  ControlServices& s = Services();
  const std::string opCode = ActiveOperator().Code();
  unsigned flags = pkAddOperator;
  std::string company;
  if (IsByCompanyForm(owner_)) {
    company = s.CurrentCompanyCodeUpper();
    if (!company.empty()) flags |= pkAddCompany;
  }
  return ProgramKeyPath(RightsContext().UserCode(), opCode, company, "Layouts", flags);
}

std::optional<std::string> KeptStateKey::Read() const {
  SettingsFile* file = Services().Settings();
  if (file == nullptr) return std::nullopt;
  return file->ReadText(KeyPath(), Name());
}

void KeptStateKey::Write(std::string_view value) {
  SettingsFile* file = Services().Settings();
  if (file == nullptr) return;
  file->WriteText(KeyPath(), Name(), value);
}

std::optional<bool> KeptStateKey::ReadBoolean() const {
  const auto text = Read();
  if (!text || text->empty()) return std::nullopt;
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>((*text)[0])));
  return c == 'T' || c == 'Y';
}

std::optional<int> KeptStateKey::ReadInteger() const {
  const auto text = Read();
  if (!text) return std::nullopt;
  int value = 0;
  const char* end = text->data() + text->size();
  auto [p, ec] = std::from_chars(text->data(), end, value);
  if (ec != std::errc() || p != end) return std::nullopt;
  return value;
}

}  // namespace kelm
