#include "ui/editors/custom_get_string_model.h"

#include <algorithm>

#include "foundation/amount_parsing.h"
#include "foundation/errors.h"
#include "foundation/expression_parser.h"
#include "foundation/numeric_text.h"
#include "foundation/strings.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

bool UpperCasing(TStrInputMode mode) {
  return mode == AllUppercase || mode == UpperAlphaOnly || mode == AlphaNumericOnly || mode == ExtendedCode ||
         mode == ExtendedCodeSerial;
}

bool IsCodeMode(TStrInputMode mode) { return mode == ExtendedCode || mode == ExtendedCodeSerial; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsUpperLetter(char32_t c) { return c >= U'A' && c <= U'Z'; }

bool AcceptedByMode(TStrInputMode mode, char32_t c, int position) {
  switch (mode) {
    case AsInput:
    case FirstUpper:
    case CapitalWords:
    case AllUppercase:
      return true;
    case UpperAlphaOnly:
      return IsUpperLetter(c);
    case NumericOnly:
      return IsDigit(c);
    case AlphaNumericOnly:
      return IsDigit(c) || IsUpperLetter(c);
    case ExtendedCode:
    case ExtendedCodeSerial:
      if (IsDigit(c) || IsUpperLetter(c)) return true;
      if (position == 0) return false;
      if (mode == ExtendedCodeSerial && c == U'+') return true;
      return std::u32string_view(U"\"$&-./:[]").find(c) != std::u32string_view::npos;
  }
  return false;
}

}  // namespace

std::u32string ToU32(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) out.push_back(utf8::Next(text, pos));
  return out;
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) utf8::Append(out, c);
  return out;
}

// ---- Limits ---------------------------------------------------------------------

void TStringEditModel::SetMaxLength(int length) {
  maxLength_ = std::clamp(length, 1, 255);
  SetLeftProtect(leftProtect_);
}

void TStringEditModel::SetLeftProtect(int length) {
  leftProtect_ = std::clamp(length, 0, maxLength_ - 1);
  SetSlotWidth(slotWidth_);
}

void TStringEditModel::SetSlotWidth(int width) { slotWidth_ = std::clamp(width, 0, maxLength_ - leftProtect_); }

// ---- Caret and selection ------------------------------------------------------------

void TStringEditModel::Select(int start, int end) {
  const int length = static_cast<int>(value_.size());
  start = std::clamp(start, 0, length);
  end = std::clamp(end, 0, length);
  if (end < start) std::swap(start, end);
  if (slotWidth_ > 0) {
    start = std::min(leftProtect_, length);
    end = std::min(leftProtect_ + slotWidth_, length);
  } else {
    start = std::max(start, std::min(leftProtect_, length));
    end = std::max(end, start);
  }
  selStart_ = start;
  selEnd_ = end;
}

void TStringEditModel::SetCursorPos(int position) {
  if (FirstKeyPress)
    Select(0, static_cast<int>(value_.size()));
  else
    Select(position, position);
}

// ---- Typing ---------------------------------------------------------------------------

bool TStringEditModel::CheckKeyChar(char32_t key, int position, bool& beep) const {
  beep = false;
  if (!TypableChar(key, FontCharset)) return false;
  char32_t test = key;
  if (key == U' ') {
    if (IsCodeMode(InputMode) && position > 0) {
      test = U'-';
    } else if (InputMode == UpperAlphaOnly || InputMode == NumericOnly || InputMode == AlphaNumericOnly ||
               (position <= leftProtect_ && !InputOptions.Has(AllowLeadingSpace))) {
      beep = true;
      return false;
    }
  }
  if (test >= U'a' && test <= U'z' && (UpperCasing(InputMode) || (InputMode == FirstUpper && position == 0)))
    test = test - U'a' + U'A';
  if (!AcceptedByMode(InputMode, test, position)) {
    beep = true;
    return false;
  }
  return true;
}

TStringTyping TStringEditModel::TypedChar(char32_t key) const {
  TStringTyping out;
  std::u32string text = value_;
  int caret = selStart_;
  if (slotWidth_ > 0) {
    // The slot fills from the right like a counter.
    const std::size_t slotEnd = static_cast<std::size_t>(leftProtect_ + slotWidth_);
    if (text.size() < slotEnd) text.resize(slotEnd, U'0');
    std::u32string slot = text.substr(leftProtect_, slotWidth_);
    if (key == kKeyBackspace) {
      slot = U'0' + slot.substr(0, slot.size() - 1);
    } else if (key == kKeyDelete) {
      slot.assign(slot.size(), U'0');
    } else {
      if (!CheckKeyChar(key, leftProtect_, out.beep)) return out;
      if (FirstKeyPress) slot.assign(slot.size(), U'0');
      if (slot.front() != U'0') {
        out.beep = true;
        out.noRoom = true;
        return out;
      }
      slot = slot.substr(1) + key;
    }
    text.replace(leftProtect_, slotWidth_, slot);
    caret = leftProtect_;
  } else {
    int start = std::max(selStart_, leftProtect_);
    int end = std::max(selEnd_, start);
    const int length = static_cast<int>(text.size());
    start = std::min(start, length);
    end = std::min(end, length);
    const bool selected = end > start;
    if (key == kKeyBackspace) {
      if (selected) {
        text.erase(start, end - start);
        caret = start;
      } else if (start > leftProtect_) {
        text.erase(start - 1, 1);
        caret = start - 1;
      } else {
        caret = start;
      }
    } else if (key == kKeyDelete) {
      if (start < length) text.erase(start, selected ? end - start : 1);
      caret = start;
    } else {
      if (!CheckKeyChar(key, start, out.beep)) return out;
      if (selected) text.erase(start, end - start);
      if (static_cast<int>(text.size()) >= maxLength_) {
        out.beep = true;
        out.noRoom = true;
        return out;
      }
      text.insert(text.begin() + start, key);
      caret = start + 1;
    }
  }
  ApplyGlobalOptions(text, caret);
  out.changed = true;
  out.value = std::move(text);
  out.caret = caret;
  return out;
}

void TStringEditModel::ApplyGlobalOptions(std::u32string& text, int& caret) const {
  if (!Visible) return;
  if (static_cast<int>(text.size()) > maxLength_) text.resize(maxLength_);
  if (UpperCasing(InputMode)) {
    for (char32_t& c : text) c = UpperChr(c);
  } else if (InputMode == CapitalWords) {
    text = ToU32(StrCapitalWords(ToUtf8(text)));
  } else if (InputMode == FirstUpper && FontCharset != 204 && !text.empty()) {
    text[0] = UpperChr(text[0]);
  }
  if (!InputOptions.Has(ConvertSpaceToDash)) return;
  // From the end: a space with something after it becomes the space
  // character, and a run of spaces and dashes keeps only its rightmost one.
  auto runChar = [&](char32_t c) { return c == U' ' || c == U'-' || c == SpaceCharacter; };
  std::u32string reversed;
  bool nonSpaceRight = false;
  for (int i = static_cast<int>(text.size()) - 1; i >= 0; --i) {
    char32_t c = text[i];
    if (c == U' ' && nonSpaceRight) c = SpaceCharacter;
    if (runChar(c) && !reversed.empty() && runChar(reversed.back())) {
      if (i < caret) --caret;
      continue;
    }
    reversed.push_back(c);
    if (text[i] != U' ') nonSpaceRight = true;
  }
  text.assign(reversed.rbegin(), reversed.rend());
  caret = std::clamp(caret, 0, static_cast<int>(text.size()));
}

// ---- Leaving -------------------------------------------------------------------------------

TStringCheck TStringEditModel::CheckValidString(std::u32string_view text) const {
  TStringCheck out;
  out.checked = std::u32string(text);
  const std::size_t full = static_cast<std::size_t>(leftProtect_ + slotWidth_);
  if (out.checked.size() < full) out.checked.resize(full, U'0');
  if (!InputOptions.Has(AllowReturnEmpty) && static_cast<int>(out.checked.size()) <= leftProtect_) {
    out.status = dsIncomplete;
    out.message = "you must enter something here";
    return out;
  }
  ApplyGlobalOptions(out.checked);
  return out;
}

TFormulaOutcome TStringEditModel::FormulaStep(std::u32string_view text, std::u32string_view preEdit) {
  TFormulaOutcome out;
  const std::size_t open = text.find(U'{');
  const std::size_t close = text.find(U'}');
  const std::size_t pipe = text.find(U'|');
  if (open != std::u32string_view::npos && close != std::u32string_view::npos && pipe != std::u32string_view::npos) {
    out.keepFocus = true;
    out.pipeAt = static_cast<int>(pipe);
    return out;
  }
  if (open != std::u32string_view::npos && close != std::u32string_view::npos) {
    if (close <= open + 1) return out;
    std::string formula = ToUtf8(text.substr(open + 1, close - open - 1));
    const std::string typed = formula;
    out.tried = true;
    std::u32string parenthesised(text);
    for (char32_t& c : parenthesised) {
      if (c == U'{') c = U'(';
      if (c == U'}') c = U')';
    }
    bool ok = CertifyFormualToEvalue(formula);
    if (ok) {
      std::replace(formula.begin(), formula.end(), 'x', '*');
      try {
        TLineParser parser;
        parser.SetExpr(formula);
        out.value = Str2AmountWithSign(parser.Value());
        ok = out.value != TAmount::FromRaw(-TAmount::kScale) || parser.Value() == "-1";
      } catch (const std::exception&) {
        ok = false;
      }
    }
    if (ok) {
      out.evaluated = true;
      out.newText = parenthesised;
    } else {
      out.invalidFormula = typed;
      out.value = TAmount();
      if (preEdit.find(U'|') != std::u32string_view::npos)
        out.restorePreEdit = true;
      else
        out.newText = parenthesised;
    }
    return out;
  }
  if (open == std::u32string_view::npos && pipe != std::u32string_view::npos) {
    out.keepFocus = true;
    out.pipeAt = static_cast<int>(pipe);
  }
  return out;
}

}  // namespace kelm
