#include "ui/editors/find_by_name_model.h"

#include <algorithm>

namespace kelm {

bool TFindByNameModel::CanPerformSearch() const {
  if (CanPerformSearchRule) return CanPerformSearchRule(*this);
  return !SplitFindWords(searchText_).Words.empty();
}

void TFindByNameModel::SetSearchText(std::string_view text) {
  searchText_ = std::string(text);
  NewKey();
}

void TFindByNameModel::NewKey() {
  state_ = ssNewKey;
  rows_.clear();
  limitReached_ = false;
  sortMode_ = rsmByName;
}

void TFindByNameModel::StartSearch() {
  TFindWords words = SplitFindWords(searchText_);
  words_ = std::move(words.Words);
  searchText_ = std::move(words.Text);
  rows_.clear();
  limitReached_ = false;
  sortMode_ = rsmByName;
  state_ = ssSearching;
}

bool TFindByNameModel::AddRow(TFoundRow row) {
  if (state_ != ssSearching) return false;
  rows_.push_back(std::move(row));
  if (Found() > kMaxFound) {
    limitReached_ = true;
    return false;
  }
  return true;
}

void TFindByNameModel::Stop(bool select) {
  if (state_ == ssSearching) state_ = select ? ssStopSelect : ssStopNoSelect;
}

void TFindByNameModel::FinishSearch() {
  if (state_ != ssStopSelect) state_ = ssDoneNoSelect;
}

TFindAction TFindByNameModel::UpperButton() const {
  switch (state_) {
    case ssNewKey: return CanPerformSearch() ? TFindAction::StartSearch : TFindAction::None;
    case ssSearching: return TFindAction::StopAndSelect;
    case ssDoneNoSelect: return Found() > 0 ? TFindAction::SelectAndClose : TFindAction::None;
    default: return TFindAction::None;
  }
}

TFindAction TFindByNameModel::LowerButton() const {
  switch (state_) {
    case ssNewKey:
    case ssDoneNoSelect: return TFindAction::CloseCancel;
    case ssSearching: return TFindAction::StopNoSelect;
    default: return TFindAction::None;
  }
}

TFindAction TFindByNameModel::EnterInSearchText() const {
  return state_ == ssNewKey ? UpperButton() : TFindAction::None;
}

TFindAction TFindByNameModel::DoubleClickOnList() const {
  return Found() > 0 ? UpperButton() : TFindAction::None;
}

bool TFindByNameModel::UpperButtonEnabled() const { return UpperButton() != TFindAction::None; }

bool TFindByNameModel::SortEnabled() const { return state_ == ssDoneNoSelect && Found() > 0; }

void TFindByNameModel::SortResult() {
  if (sortMode_ == rsmByCode) {
    std::stable_sort(rows_.begin(), rows_.end(), [](const TFoundRow& a, const TFoundRow& b) {
      return a.Code != b.Code ? a.Code < b.Code : a.Name < b.Name;
    });
    sortMode_ = rsmByName;
  } else {
    std::stable_sort(rows_.begin(), rows_.end(), [](const TFoundRow& a, const TFoundRow& b) {
      return a.Name != b.Name ? a.Name < b.Name : a.Code < b.Code;
    });
    sortMode_ = rsmByCode;
  }
}

std::string_view TFindByNameModel::SortCaption() const {
  return sortMode_ == rsmByName ? "sort by description" : "sort by code";
}

}  // namespace kelm
