#pragma once
// Keys of the help table: how a control, a grid column or a keyword is named
// there. A control's help identifier is its form's name, a dot and its help
// context in at least four digits ("FormStock.0012"); its entry key is "$" and
// the identifier in upper case ("$FORMSTOCK.0012"); a keyword's entry key is
// "#" and the keyword ("#INVOICES").

#include <string>
#include <string_view>
#include <vector>

namespace kelm {

inline constexpr char kHelpControlKeyMark = '$';
inline constexpr char kHelpKeywordKeyMark = '#';

// Left-pads with "0" to four characters; longer texts stay as they are.
std::string ConvertTo4Charac(std::string_view text);

// Help identifier of a control: the part of its registry identifier before
// the first "\" (the form's name), ".", and the help context in four digits.
std::string GetFullHelpContext(int helpContext, std::string_view componentId);

// Help identifier of a grid column; columnId is the grid's registry
// identifier, "\" and the column's identifier.
std::string GetFullHelpContextOfGridColumn(int columnHelpContext, std::string_view columnId,
                                           int gridHelpContext);

// "$" + the help identifier in upper case.
std::string HelpControlEntryKey(std::string_view helpId);
// "#" + the keyword in upper case, without surrounding spaces.
std::string HelpKeywordEntryKey(std::string_view keyword);

enum class THelpKeyKind { Invalid, Control, Keyword };

struct THelpKeyParts {
  THelpKeyKind kind = THelpKeyKind::Invalid;
  std::string name;  // the help identifier or the keyword, without the mark
};

// Splits an entry key into its kind and name; a key without a mark or with
// nothing after it is invalid.
THelpKeyParts ParseHelpEntryKey(std::string_view key);

// The help context recorded as an entry's father: the last four characters of
// the container's entry key (all of it when shorter).
std::string HelpFatherKeyOf(std::string_view containerKey);

// The keywords of an entry's keyword field, cut at ",", without surrounding
// spaces; empty pieces are dropped (a padded or empty field names none).
std::vector<std::string> SplitHelpKeywords(std::string_view keywordField);

}  // namespace kelm
