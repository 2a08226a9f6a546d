#pragma once
// The typing rules of the string editor, without a widget: the value, the
// caret and selection, the first-key state, the limits (maximum length, a
// protected left part, a fixed-width slot filled from the right like a
// counter), the input modes that accept or refuse each character, the
// options applied to the whole text (case, spaces turned into dashes), the
// check on leaving and the formula between braces. The widget feeds it keys
// and shows what it holds; tests drive it key by key.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/data_status.h"
#include "foundation/amount.h"

namespace kelm {

enum TStrInputMode {
  AsInput,
  FirstUpper,
  CapitalWords,
  AllUppercase,
  UpperAlphaOnly,
  NumericOnly,
  AlphaNumericOnly,
  ExtendedCode,
  ExtendedCodeSerial,
};

enum TStrInputOption : uint8_t {
  AllowReturnEmpty,
  AllowLeadingSpace,
  AllowMultiSpace,    // accepted, no effect
  ConvertSpaceToDash,
  PadRightWithZeros,  // accepted, no effect
};

class TStrInputOptions {
 public:
  TStrInputOptions() = default;
  TStrInputOptions(std::initializer_list<TStrInputOption> options) {
    for (TStrInputOption o : options) Include(o);
  }
  bool Has(TStrInputOption o) const { return (bits_ & (1u << o)) != 0; }
  void Include(TStrInputOption o) { bits_ |= static_cast<uint8_t>(1u << o); }
  void Exclude(TStrInputOption o) { bits_ &= static_cast<uint8_t>(~(1u << o)); }
  bool operator==(const TStrInputOptions&) const = default;

 private:
  uint8_t bits_ = 0;
};

// The key codes TypedChar knows beside characters.
inline constexpr char32_t kKeyBackspace = 8;
inline constexpr char32_t kKeyDelete = 24;  // the Delete key and Ctrl+X

// What one typed key did.
struct TStringTyping {
  bool changed = false;    // the value below is the new one
  bool beep = false;       // refused with a warning beep
  bool noRoom = false;     // refused for lack of room (a paste stops there)
  std::u32string value;    // the value after the key
  int caret = 0;           // where the caret goes
};

// What the check on leaving found.
struct TStringCheck {
  std::u32string checked;
  TDataStatus status = dsAllFine;
  std::string message;  // untranslated
};

// What the formula step decided.
struct TFormulaOutcome {
  bool keepFocus = false;
  int pipeAt = -1;            // keep the focus with this character selected
  bool tried = false;         // a formula was found and tried
  bool evaluated = false;
  TAmount value;
  std::string invalidFormula;  // the formula for "invalid formula %s"
  bool restorePreEdit = false;  // put the value held on entry back
  std::u32string newText;       // the value to re-apply (braces as parentheses)
};

class TStringEditModel {
 public:
  // ---- Value
  const std::u32string& Value() const { return value_; }
  void SetValue(std::u32string value) { value_ = std::move(value); }

  // ---- Limits: each clips the ones after it
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length);
  int LeftProtect() const { return leftProtect_; }
  void SetLeftProtect(int length);
  int SlotWidth() const { return slotWidth_; }
  void SetSlotWidth(int width);

  TStrInputMode InputMode = FirstUpper;
  TStrInputOptions InputOptions;
  // The font's character set; 204 (Cyrillic) accepts every character and
  // keeps the case of the first one.
  int FontCharset = 0;
  // Whole-text options apply only while the editor is visible.
  bool Visible = true;
  // Spaces that a following character turns into a dash become this.
  char32_t SpaceCharacter = U'-';

  // ---- Caret and selection
  bool FirstKeyPress = true;
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }
  // Takes a selection (or a caret with start == end) as the user made it,
  // then keeps it out of the protected part, or on the whole slot.
  void Select(int start, int end);
  // Places the caret: on the first key the whole text is selected.
  void SetCursorPos(int position);

  // ---- Typing
  // One key on a copy of the value (Backspace, Delete as kKeyDelete, or a
  // character); the caller stores the value when it changed.
  TStringTyping TypedChar(char32_t key) const;
  // Whether a character may stand at a position; `beep` tells whether a
  // refusal is worth a sound (control characters are refused silently).
  bool CheckKeyChar(char32_t key, int position, bool& beep) const;
  // Cut, case and spaces of the whole text (only while visible).
  void ApplyGlobalOptions(std::u32string& text, int& caret) const;
  void ApplyGlobalOptions(std::u32string& text) const {
    int caret = 0;
    ApplyGlobalOptions(text, caret);
  }

  // ---- Leaving
  TStringCheck CheckValidString(std::u32string_view text) const;
  // The formula between braces and the pipe mark.
  static TFormulaOutcome FormulaStep(std::u32string_view text, std::u32string_view preEdit);

 private:
  std::u32string value_;
  int maxLength_ = 50;
  int leftProtect_ = 0;
  int slotWidth_ = 0;
  int selStart_ = 0;
  int selEnd_ = 0;
};

// UTF-8 and the editor's characters.
std::u32string ToU32(std::string_view text);
std::string ToUtf8(std::u32string_view text);

}  // namespace kelm
