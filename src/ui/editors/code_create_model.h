#pragma once
// The rules of the editor of a new master record's code, without a window:
// the code pattern given on entry (the code padded with zeros to its full
// width), the character a directory tree's codes may not be typed with (its
// level separator), and the check of a typed code: it starts with a letter
// or digit, and no record of the company has it yet.
#include <string>
#include <string_view>

#include "data/data_status.h"

namespace kelm {

class TpCustomTable;

class TCodeCreateRules {
 public:
  // The bound table (its class and company are searched for duplicates).
  void SetTable(TpCustomTable* table);
  TpCustomTable* Table() const { return table_; }
  // The name of the kind of object the code identifies ("customer", ...).
  void SetCodeName(std::string_view name) { codeName_ = std::string(name); }
  const std::string& CodeName() const { return codeName_; }
  // In a directory tree table the level separator is not typed.
  bool IsDirectoryTreeTable() const { return directoryTree_; }
  char LevelSeparator() const { return levelSeparator_; }
  bool AcceptsTyped(char ch) const { return !(directoryTree_ && ch == levelSeparator_); }

  // The code padded on the right with "0" to at least protected part + slot.
  static std::string PaddedCode(std::string_view code, int leftProtect, int slotWidth);

  // An empty code, or one starting with "0" to "9" or "A" to "Z".
  static bool FirstCharacterAllowed(std::string_view code);

  // The check of a code in the code input modes: dsKeepFocus with "only
  // alphanumeric characters are allowed in the position of the first
  // character " for a code that starts otherwise, dsDuplicate with "%s with
  // this code exists already" for a code the company has; dsAllFine (and no
  // message) otherwise. The first-character rule holds in the code input
  // modes only (`firstCharacterRule`).
  TDataStatus CheckCode(std::string_view code, std::string& message, bool firstCharacterRule = true) const;

 private:
  TpCustomTable* table_ = nullptr;
  std::string codeName_;
  bool directoryTree_ = false;
  char levelSeparator_ = '.';
};

}  // namespace kelm
