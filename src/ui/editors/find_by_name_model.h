#pragma once
// The states of the find-by-name dialog and what its two buttons, Enter and
// a double click do in each; the list found so far, its count, the limit of
// 1,000 rows and the two sort orders. The dialog shows what this holds and
// feeds it the rows its query reads. Qt-free.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/editors/find_by_name_query.h"
#include "ui/editors/find_words.h"

namespace kelm {

enum TSearchState { ssNewKey, ssSearching, ssStopNoSelect, ssStopSelect, ssDoneNoSelect };
enum TResultSortMode { rsmByCode, rsmByName };

// What a press of a button (or Enter, or a double click) asks for.
enum class TFindAction { None, StartSearch, StopAndSelect, StopNoSelect, SelectAndClose, CloseCancel };

class TFindByNameModel {
 public:
  // Rows beyond this stop the search; the row that passed it stays listed.
  static constexpr int kMaxFound = 1000;

  TSearchState State() const { return state_; }
  const std::string& SearchText() const { return searchText_; }
  const std::vector<std::string>& Words() const { return words_; }
  const std::vector<TFoundRow>& Rows() const { return rows_; }
  int Found() const { return static_cast<int>(rows_.size()); }
  TResultSortMode SortMode() const { return sortMode_; }
  bool LimitReached() const { return limitReached_; }

  // May a search start: true when the search text holds a word. A variant
  // (the auxiliary accounts' administrative filter) may widen it.
  std::function<bool(const TFindByNameModel&)> CanPerformSearchRule;
  bool CanPerformSearch() const;

  // The operator edited the search text: back to a new key.
  void SetSearchText(std::string_view text);
  void NewKey();

  // Cuts the words and rewrites the search text with them; clears the list.
  void StartSearch();
  // A row the query read, while searching: false when the search is to end
  // (stopped, or the limit passed with this row, which stays listed).
  bool AddRow(TFoundRow row);
  // The operator stopped the search, choosing the current row or not.
  void Stop(bool select);
  // The query is done (or stopped): ssStopSelect stays (the dialog closes on
  // the current row), anything else becomes ssDoneNoSelect.
  void FinishSearch();

  TFindAction UpperButton() const;
  TFindAction LowerButton() const;
  // Enter in the search text acts as the upper button in ssNewKey only.
  TFindAction EnterInSearchText() const;
  // A double click on the list acts as the upper button when something was found.
  TFindAction DoubleClickOnList() const;
  bool UpperButtonEnabled() const;
  bool SortEnabled() const;

  // Sorts the rows by the current mode (by code: code then name; by name:
  // name then code) and switches to the other mode.
  void SortResult();
  // The caption of the sort box for the mode in force.
  std::string_view SortCaption() const;

 private:
  TSearchState state_ = ssNewKey;
  std::string searchText_;
  std::vector<std::string> words_;
  std::vector<TFoundRow> rows_;
  TResultSortMode sortMode_ = rsmByName;
  bool limitReached_ = false;
};

}  // namespace kelm
