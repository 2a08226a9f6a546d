#include "foundation/message_text_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/errors.h"
#include "foundation/translation_checks.h"

namespace kelm {
namespace {

std::vector<std::string> Found(std::string_view source, std::vector<TextConstant> constants = {}) {
  std::vector<std::string> out;
  for (const SourceText& t : TranslatedTextsIn("f.cpp", source, constants)) out.push_back(t.place + " " + t.text);
  return out;
}

TEST(MessageTextScan, FindsTheLiteralTextsHandedToTheTranslatingRoutines) {
  const struct {
    const char* what;
    const char* source;
    std::vector<std::string> expected;
  } cases[] = {
      {"format with arguments", "x = XFormat(\"%d lines\", {n});", {"f.cpp:1 %d lines"}},
      {"adjacent literals joined over lines", "XFormat(\"one \"\n  \"two\");", {"f.cpp:1 one two"}},
      {"escapes decoded", R"(XFormat("a \"b\"\tc\\d\x41\101\u00e9");)", {"f.cpp:1 a \"b\"\tc\\dAAé"}},
      {"raw literal", "XFormat(R\"(say \"hi\")\");", {"f.cpp:1 say \"hi\""}},
      {"nested and member calls, every argument",
       "w.AskExitConfirmation(XFormat(\"inner\"), \"title\");",
       {"f.cpp:1 title", "f.cpp:1 inner"}},
      {"a message box shows its text as given", "WarningMsg(\"as is\"); s.ShowWarning(\"as is\");", {}},
      {"only the first argument of a one-text routine", "AskAreYouSure(\"exit?\", \"Name\");", {"f.cpp:1 exit?"}},
      {"text built at run time", "XFormat(\"a\" + b); XFormat(cond ? x : y); XFormat(text);", {}},
      {"comments and other routines", "// XFormat(\"no\")\n/* XFormat(\"no\") */ Format(\"no\"); X2(\"no\");", {}},
      {"character literals and digit separators", "c = '\"'; n = 1'000; XFormat(\"yes\");", {"f.cpp:1 yes"}},
      {"line counted through comments", "/* a\nb */\n// c\nXFormat(\"on four\");", {"f.cpp:4 on four"}},
      {"declaration", "std::string XFormat(std::string_view format, std::initializer_list<FormatArg> args);", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Found(c.source), c.expected) << c.what;
}

TEST(MessageTextScan, NamedTextConstantsAreReadWhereTheyAreDefined) {
  const char* header =
      "inline constexpr std::string_view kQuestion =\n    \"Leave \"\n    \"now?\";\n"
      "constexpr char kTitle[] = \"Exit\";\nconst char* kNotText = nullptr;\nint count = 3;\n";
  const std::vector<TextConstant> constants = TextConstantsIn(header);
  ASSERT_EQ(constants.size(), 2u);
  EXPECT_EQ(constants[0].name, "kQuestion");
  EXPECT_EQ(constants[0].text, "Leave now?");
  EXPECT_EQ(constants[1].text, "Exit");
  EXPECT_EQ(Found("AskExitConfirmation(kQuestion, kTitle); XFormat(kUnknown);", constants),
            (std::vector<std::string>{"f.cpp:1 Leave now?", "f.cpp:1 Exit"}));
}

TEST(MessageTextScan, TextsWithoutTranslationAreNamedWhereTheyAreWritten) {
  const std::vector<TranslationRecord> records = {
      {"Save", "Enregistrer", "حفظ", "w", "a.tsv", 2},
      {"Close", "Fermer", "", "w", "a.tsv", 3},
      {"KELM", "=", "=", "w", "a.tsv", 4},
  };
  const std::vector<SourceText> texts = {
      {"ui/a.cpp:5", "Save:"},  // found without its punctuation, as the table finds it
      {"ui/a.cpp:6", "Close"}, {"ui/a.cpp:7", "Open"},
      {"ui/a.cpp:8", "KELM"},  {"ui/a.cpp:9", " - "},  // punctuation only: nothing to look up
  };
  std::vector<std::string> problems;
  for (const TranslationProblem& p : UntranslatedTexts(texts, records)) problems.push_back(p.Text());
  EXPECT_EQ(problems, (std::vector<std::string>{"ui/a.cpp:6: \"Close\": no Arabic at a.tsv:3",
                                                "ui/a.cpp:7: \"Open\": not in the translation source"}));
}

// Every message text of the program has its French and Arabic in the
// translation source. The sources lie beside the translations.
TEST(MessageTextScan, EveryMessageOfTheProgramIsTranslated) {
  const std::filesystem::path translations = KELM_TRANSLATIONS_DIR;
  const std::vector<SourceText> texts = TranslatedTextsUnder(translations.parent_path() / "src");
  ASSERT_FALSE(texts.empty());
  for (const TranslationProblem& p : UntranslatedTexts(texts, ReadTranslationSource(translations)))
    ADD_FAILURE() << p.Text();
  EXPECT_THROW(TranslatedTextsUnder(translations / "no-such-folder"), TpExceptionRuntime);
}

}  // namespace
}  // namespace kelm
