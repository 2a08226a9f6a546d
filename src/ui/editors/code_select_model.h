#pragma once
// The code selector without its window: the code being typed, its caret and
// selection, and the search that completes it from a lookup table. Keys are
// typed by the string editor's rules (TStringEditModel: code input mode,
// spaces joined by dashes, the maximum length), so that a selector accepts
// exactly what a string editor in the same mode would. Every accepted key
// searches the table through its own cursor (a nearest seek on
// the typed text, then Next past records the operator may not see); the
// completion the user has not typed stays selected, so that the next key
// replaces it. Without free input a key that matches no code is dropped from
// the right until one matches; with free input the text stays and is marked
// invalid. The owner may choose the table's order per search attempt; a
// handler that asks for attempts without end is stopped after ten.
//
// The code is always the real one: for a code whose field the operator may
// not read the selector shows "<Restricted>" (DisplayText) but keeps, and
// writes, the code itself.
#include <functional>
#include <string>
#include <string_view>

#include "data/data_status.h"
#include "ui/editors/custom_get_string_model.h"

namespace kelm {

class TpCustomTable;

enum TInitialSelectionMode { iniSelModeUser, iniSelModeFirst, iniSelModeLast };

// What a key the selector does not type means for its list.
enum class TCodeSelectKey { Return, Space, PageUp, PageDown, Up, Down, Home, End };
enum class TCodeListAction { None, Open, Close, Toggle, ToList };
// What a typed character did.
enum class TCodeTypeResult { Refused, Unchanged, Searched, OpenList };

class TCodeSelectModel {
 public:
  TCodeSelectModel();

  using TOnSetSearchOrderEvent = std::function<void(const std::string& code, int attemptNumber, bool& callAgainIfFailed)>;
  using TOnAfterSearchEvent = std::function<void(int attemptNumber, bool hasMatch)>;
  static constexpr int kMaxSearchAttempts = 10;
  static constexpr std::string_view kOrderSelection = "<selection>";
  static constexpr std::string_view kOrderPrimary = "<primary>";
  static constexpr char kBackspace = static_cast<char>(kKeyBackspace);
  static constexpr char kDeleteKey = static_cast<char>(kKeyDelete);  // Delete reaches the typing as this code

  // ---- Lookup binding
  void SetLookupTable(TpCustomTable* table);
  TpCustomTable* LookupTable() const { return table_; }
  // Empty: the table's main code field.
  void SetLookupField(std::string_view name);
  const std::string& LookupField() const { return lookupField_; }
  // The code field's number in the lookup table, -1 without one.
  int LookupFieldNo() const;
  // The field the name label reads (-1: none).
  void SetNameFieldNo(int fieldNo) { nameFieldNo_ = fieldNo; }
  int NameFieldNo() const { return nameFieldNo_; }

  // "<selection>" (also for an empty name), "<primary>" or an index name;
  // setting it makes the order the user's: no search-order event is asked.
  void SetLookupIndex(std::string_view name);
  const std::string& LookupIndex() const { return lookupIndex_; }
  bool IsOrderSelection() const { return lookupIndex_.empty() || lookupIndex_ == kOrderSelection; }
  bool IsOrderPrimary() const { return lookupIndex_ == kOrderPrimary; }

  // ---- Options
  // The string editor's typing rules the keys go through: input mode
  // (ExtendedCode), options (ConvertSpaceToDash) and the character spaces become.
  TStringEditModel& TypingRules() { return rules_; }
  const TStringEditModel& TypingRules() const { return rules_; }
  bool allowFreeInput = false;
  bool allowEmpty = false;
  bool autoDropDown = false;
  // Swallows '+' (a per-installation switch).
  bool swallowPlus = false;
  int maxLength = 0;  // 0: the code field's width
  TOnSetSearchOrderEvent onSetSearchOrder;
  TOnAfterSearchEvent onAfterSearch;
  // Records the owner lets the search land on (a currency selector's
  // allowed currencies); none: every record. Restricted records are skipped apart.
  std::function<bool(TpCustomTable& table)> acceptRecord;
  // Told of every change of the value (the widget shows it, a data-aware selector writes it).
  std::function<void(TDataChangeBy by)> onValueChanged;

  // ---- Value, caret and selection (positions in characters; codes are ASCII)
  const std::string& Value() const { return value_; }
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  int CaretPos() const { return selStart_ + selLength_; }
  bool FirstKey() const { return firstKey_; }
  bool ValidInput() const { return validInput_; }
  const std::string& KeyToSearch() const { return keyToSearch_; }
  int SearchAttemptNumber() const { return attemptNumber_; }
  const std::string& PreEditValue() const { return preEditValue_; }
  bool listVisible = false;

  // Entering: the first-key state (the whole text selected), the pre-edit value kept.
  void Enter();
  // Sets the value without a search; the whole text is selected.
  void SetValue(std::string_view value, TDataChangeBy by = ChangeByControl);
  // Back to the pre-edit value (Escape after typing).
  void RestorePreEdit();
  void SetSelection(int start, int length);
  // Selects from `selStart` to the end.
  void SelectLastChars(int selStart);
  void SelectAll() { SetSelection(0, static_cast<int>(value_.size())); }

  // A key that is no character: what the list does with it.
  TCodeListAction KeyDown(TCodeSelectKey key, bool fromBarcodeReader = false);
  // A typed character (Backspace and Delete as their codes); searches when
  // it changed the value.
  TCodeTypeResult TypeChar(char32_t ch);
  // The last refused key deserves a warning beep.
  bool RefusalBeeps() const { return refusalBeeps_; }
  // A pasted text, character by character as typed, takes the selection's
  // place until one finds no room; a search follows. False when the text was
  // cut for lack of room.
  bool Paste(std::string_view text);

  // ---- The search
  // `seek`: seek the typed text; false when the table already stands on
  // the record (the typed character was the one under the caret).
  void FindTextStringMatch(bool seek);
  void DoSetSearchOrder(int attemptNumber, bool& callAgain);
  void DoAfterSearch(int attemptNumber, bool hasMatch);
  // The list closed: the search key is cleared, the whole text selected, attempt 0 reported.
  void ListClosed();
  // The index under which a failed lookup means "no such".
  const std::string& LookupTableCurrentIndexName() const { return lookupTableCurrentIndexName_; }

  // ---- Restriction and display
  // The lookup table finds the value exactly (and stands on it).
  bool SeekValue();
  // A non-empty value whose lookup record the operator may not see.
  bool IsRestricted();
  // The code field's read check refuses the operator.
  bool CodeFieldReadRefused() const;
  // The text to show: "<Restricted>" for a code whose field the operator
  // may not read, else the value.
  std::string DisplayText();
  // dsAllFine and dsWarning become dsKeepFocus with "you are not allowed to
  // select this %s" when the value's record is restricted.
  TDataStatus CheckOnRestriction(TDataStatus status, std::string& message);
  // The name beside the selector (cached by code); "no such <%s>" when the
  // code is missing under the recorded index, "" otherwise.
  std::string NameForCode(std::string_view code);
  void ForgetNameCache() { cacheCode_.clear(), cacheName_.clear(), cacheTable_ = nullptr; }

  // ---- Initial value of the free selector
  void FetchInitialValue(TInitialSelectionMode mode);

 private:
  std::string CurrentCode();
  int MaxLength() const;
  void ChangeValue(std::string value, TDataChangeBy by);
  // One key through the typing rules; the outcome's `changed` tells whether the rules took it
  // (typing the character under a selected completion takes it and leaves the text as it was).
  TStringTyping TypeByRules(char32_t key);

  TStringEditModel rules_;
  bool refusalBeeps_ = false;

  TpCustomTable* table_ = nullptr;
  std::string lookupField_;
  int nameFieldNo_ = -1;
  std::string lookupIndex_ = std::string(kOrderSelection);
  bool lookupIndexSetByUser_ = false;
  std::string lookupTableCurrentIndexName_;

  std::string value_;
  std::string preEditValue_;
  int selStart_ = 0;
  int selLength_ = 0;
  bool firstKey_ = true;
  bool validInput_ = true;
  std::string keyToSearch_;
  // The code the last search stood the table on: a key that only confirms
  // the completion needs no seek while the table still stands there.
  std::string foundCode_;
  int attemptNumber_ = 0;

  std::string cacheCode_;
  std::string cacheName_;
  const TpCustomTable* cacheTable_ = nullptr;
};

}  // namespace kelm
