#pragma once
// Finds, in the program's own C++ sources, the message texts the operator
// reads in French or Arabic: the literal texts handed to the routines that
// translate what they show. A message is only met when its code path runs,
// so a check that walks the windows cannot see it; this reads the sources
// instead.
//
// It sees string literals (adjacent ones joined, escapes decoded) given as a
// whole argument, and names of text constants defined as a literal
// ("kSomething = "..."") anywhere in the sources. It cannot see texts built
// at run time: a literal returned by another routine, picked from a table, or
// put together with "+" before the call. Such texts are looked up like any
// other at run time and stay English when missing.
//
// The message boxes (WarningMsg, AskYesNo, the services' ShowWarning) show
// their text as given: their callers translate it with XFormat. A text
// deliberately left untranslated (developer and debug texts, and the texts of
// program and run-time errors, which the error window and log keep in English
// for support) is simply given to them, or to Format, without XFormat, and so
// is not looked for.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

// The routines looked for are listed, each with why, in message_text_scan.cpp.

// One text found, with where it is written ("ui/yes_no.cpp:67").
struct SourceText {
  std::string place;
  std::string text;
};

// Text constants of a source: name and decoded text of each `kName = "..."`.
struct TextConstant {
  std::string name;
  std::string text;
};
std::vector<TextConstant> TextConstantsIn(std::string_view source);

// The translated texts of one source file. `file` names it in the places;
// `constants` resolves the names of text constants given as arguments.
std::vector<SourceText> TranslatedTextsIn(std::string_view file, std::string_view source,
                                          std::span<const TextConstant> constants);

// The translated texts of every .h and .cpp under the folder, in path order,
// places relative to the folder. Raises TpExceptionRuntime when the folder is
// missing.
std::vector<SourceText> TranslatedTextsUnder(const std::filesystem::path& folder);

}  // namespace kelm
