// The words of a find-by-name search and the dialog's states, driven step by
// step without a window.
#include <gtest/gtest.h>

#include "ui/editors/find_by_name_model.h"
#include "ui/editors/find_words.h"

namespace kelm {
namespace {

TEST(FindWords, SearchTextIsCutIntoWordsAndRewritten) {
  struct Case {
    const char* typed;
    std::vector<std::string> words;
    const char* rewritten;
  } cases[] = {
      {"JOHN  SMITH;X", {"JOHN", "SMITH", "X"}, "JOHN, SMITH, X"},
      {" ;, JOHN,,SMITH ; ", {"JOHN", "SMITH"}, "JOHN, SMITH"},
      {"O'NEIL", {"O'NEIL"}, "O'NEIL"},
      {"10%\tA_B", {"10%", "A_B"}, "10%, A_B"},
      {"", {}, ""},
      {" ; ", {}, ""},
  };
  for (const Case& c : cases) {
    const TFindWords words = SplitFindWords(c.typed);
    EXPECT_EQ(words.Words, c.words) << c.typed;
    EXPECT_EQ(words.Text, c.rewritten) << c.typed;
  }
}

TEST(FindWords, LikePatternsFindWildcardsLiterally) {
  EXPECT_EQ(LikeContainsPattern("smith"), "%SMITH%");
  EXPECT_EQ(LikeContainsPattern("10%"), "%10\\%%");
  EXPECT_EQ(LikeContainsPattern("A_B"), "%A\\_B%");
  EXPECT_EQ(LikeContainsPattern("C:\\X"), "%C:\\\\X%");
  // An apostrophe is only a character of a bound value.
  EXPECT_EQ(LikeContainsPattern("O'Neil"), "%O'NEIL%");
}

TEST(FindWords, AllWordsAndHighlightedPieces) {
  EXPECT_TRUE(ContainsAllWords("John Smith & sons", {"SMITH", "john"}));
  EXPECT_FALSE(ContainsAllWords("John Smith", {"SMITH", "X"}));
  EXPECT_TRUE(ContainsAllWords("anything", {}));

  auto pieces = HighlightPieces("Smithsmith & Smi", {"SMI", "SMITH"});
  std::string joined, marked;
  for (const THighlightPiece& p : pieces) {
    joined += p.Text;
    marked += p.Matched ? "[" + p.Text + "]" : p.Text;
  }
  EXPECT_EQ(joined, "Smithsmith & Smi");
  // The longest word wins at each place; neighbouring matches form one piece.
  EXPECT_EQ(marked, "[Smithsmith] & [Smi]");
  // Arabic text keeps its characters whole.
  pieces = HighlightPieces("\u0635\u0646\u062F\u0648\u0642 1", {"\u0646\u062F"});
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[1].Text, "\u0646\u062F");
  EXPECT_TRUE(pieces[1].Matched);
}

TEST(FindByNameModel, ButtonsFollowTheStates) {
  TFindByNameModel model;
  EXPECT_EQ(model.State(), ssNewKey);
  EXPECT_EQ(model.UpperButton(), TFindAction::None) << "nothing to search";
  EXPECT_EQ(model.LowerButton(), TFindAction::CloseCancel);
  model.SetSearchText("JOHN  SMITH;X");
  EXPECT_EQ(model.EnterInSearchText(), TFindAction::StartSearch);

  model.StartSearch();
  EXPECT_EQ(model.State(), ssSearching);
  EXPECT_EQ(model.SearchText(), "JOHN, SMITH, X");
  EXPECT_EQ(model.Words(), (std::vector<std::string>{"JOHN", "SMITH", "X"}));
  EXPECT_EQ(model.UpperButton(), TFindAction::StopAndSelect);
  EXPECT_EQ(model.LowerButton(), TFindAction::StopNoSelect);
  EXPECT_EQ(model.EnterInSearchText(), TFindAction::None);
  EXPECT_TRUE(model.AddRow({"B2", "beta"}));
  EXPECT_TRUE(model.AddRow({"A1", "gamma"}));
  model.FinishSearch();
  EXPECT_EQ(model.State(), ssDoneNoSelect);
  EXPECT_EQ(model.UpperButton(), TFindAction::SelectAndClose);
  EXPECT_EQ(model.DoubleClickOnList(), TFindAction::SelectAndClose);
  EXPECT_TRUE(model.SortEnabled());

  // Sorting by name, then by code, then by name again.
  EXPECT_EQ(model.SortCaption(), "sort by description");
  model.SortResult();
  EXPECT_EQ(model.Rows()[0].Code, "B2");
  EXPECT_EQ(model.SortCaption(), "sort by code");
  model.SortResult();
  EXPECT_EQ(model.Rows()[0].Code, "A1");

  // Editing the text starts over.
  model.SetSearchText("Y");
  EXPECT_EQ(model.State(), ssNewKey);
  EXPECT_EQ(model.Found(), 0);
  EXPECT_EQ(model.SortMode(), rsmByName);
}

TEST(FindByNameModel, StopsWithOrWithoutChoiceAndAtTheLimit) {
  TFindByNameModel model;
  model.SetSearchText("A");
  model.StartSearch();
  model.AddRow({"A1", ""});
  model.Stop(true);
  EXPECT_FALSE(model.AddRow({"A2", ""})) << "a stopped search lists nothing more";
  model.FinishSearch();
  EXPECT_EQ(model.State(), ssStopSelect);

  model.SetSearchText("A");
  model.StartSearch();
  model.Stop(false);
  model.FinishSearch();
  EXPECT_EQ(model.State(), ssDoneNoSelect);
  EXPECT_EQ(model.UpperButton(), TFindAction::None) << "nothing found, nothing to select";

  model.StartSearch();
  for (int i = 0; i < TFindByNameModel::kMaxFound; ++i) ASSERT_TRUE(model.AddRow({std::to_string(i), ""}));
  EXPECT_FALSE(model.AddRow({"over", ""}));
  EXPECT_TRUE(model.LimitReached());
  EXPECT_EQ(model.Found(), 1001);
  EXPECT_EQ(model.Rows().back().Code, "over");
}

}  // namespace
}  // namespace kelm
