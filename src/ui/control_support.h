#pragma once
// What every program control shares: its registry identifier, its anchors
// (mirrored for Arabic), translation of its texts, and the kept state that
// a form restores when shown and saves when closed.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QString;
class QWidget;

namespace kelm {

// The identifier under which a control keeps its state and obeys its right:
// its own access-right identifier when set, else the path of object names
// (class name when unnamed) from its window down, joined by "\", upper case,
// at most 160 characters.
std::string ComponentRegistryID(const QWidget* widget);
// A form marks itself with its own part of the identifiers: the path of a
// control ends there (a child form's window is the main window's), and its
// extra instances, marked with the first one's name, share the identifiers.
void SetFormRegistryName(QWidget* form, std::string_view name);
// A container inside a control (a page control's page area) that takes no
// place in the identifiers of the controls it holds.
void MarkInternalPart(QWidget* widget);
// The access-right identifier a control publishes (empty: none).
void SetAccessRightID(QWidget* widget, std::string_view id);
std::string AccessRightID(const QWidget* widget);

// A window that keeps its layouts per company marks itself so (its controls
// then keep their state per company).
void SetByCompanyForm(QWidget* window, bool byCompany);
bool IsByCompanyForm(const QWidget* widget);

// Anchors: the sides of its parent a control keeps its distance to.
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
void SetAnchors(QWidget* widget, unsigned anchors);
unsigned Anchors(const QWidget* widget);  // akLeft | akTop when never set
// In Arabic, a control anchored to exactly one horizontal side is anchored
// to the other one; vertical anchors never change.
void AdaptAnchorToArabic(QWidget* widget);

// The translate callback a form hands to its controls: (control, English
// text) → the text in the interface language.
using TTranslateCallback = std::function<std::string(QWidget* control, std::string_view text)>;
// Through the multi-language object when one is installed; else unchanged.
std::string TranslateForControl(QWidget* control, std::string_view text);
// The same for a window built of plain Qt widgets, which set their designed
// captions once, translated, as they are made.
QString TranslatedCaption(QWidget* control, std::string_view text);

// A control that takes part in translation.
class TranslatableControl {
 public:
  virtual ~TranslatableControl() = default;
  virtual void TranslateCaption(const TTranslateCallback& translate) = 0;
};

// A control that keeps its state between two openings of its window.
class KeptStateControl {
 public:
  virtual ~KeptStateControl() = default;
  virtual void SaveContents() = 0;
  virtual void RestoreContents() = 0;
};

// Sent by a form to the controls under it, each before its own children.
void BroadcastTranslateCaption(QWidget* form, const TTranslateCallback& translate);
void BroadcastRestoreContents(QWidget* form);
void BroadcastSaveContents(QWidget* form);

// One kept value of a control, in the per-user settings file: per operator,
// and per company when the control's window keeps its layouts per company.
// Nothing is read or written while no settings file is available.
class KeptStateKey {
 public:
  KeptStateKey(const QWidget* owner, std::string description);
  // Under a name of its own instead of the owner's identifier (several
  // values of one control, such as the visibility of each grid column).
  KeptStateKey(const QWidget* owner, std::string description, std::string name);
  const std::string& Description() const { return description_; }
  std::optional<std::string> Read() const;
  void Write(std::string_view value);
  std::optional<bool> ReadBoolean() const;  // first character T or Y (any case) is true
  void WriteBoolean(bool value) { Write(value ? "True" : "False"); }
  std::optional<int> ReadInteger() const;   // a decimal integer, else nothing
  void WriteInteger(int value) { Write(std::to_string(value)); }

 private:
  std::string KeyPath() const;
  std::string Name() const;
  const QWidget* owner_;
  std::string description_;
  std::string name_;
};

}  // namespace kelm
