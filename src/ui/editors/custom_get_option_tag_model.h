#pragma once
// The choosing rules of the option-tag editor and of the combo editor,
// without a widget: the options and their names, which of them may be
// chosen for the record at hand (enabled, disabled, hidden), rolling to the
// next choosable option with the arrow keys, and the lines of the drop-down
// list with the size it takes. Nothing is typed: options are only chosen.
#include <cstdint>
#include <string>
#include <vector>

#include "data/option_tags.h"

namespace kelm {

// The index of an option (0 for the first character of the field's options).
using TOptionTag = uint32_t;
// No option at all: the value of an editor before it is loaded.
inline constexpr TOptionTag kNoOptionTag = UINT32_MAX;

// One line of the drop-down list.
struct TOptionTagLine {
  std::string text;  // the name, or "( name )" for a disabled option
  TOptionTag option = 0;
  bool enabled = true;
};

class TOptionTagChoice {
 public:
  int NbrOfOptions() const { return static_cast<int>(texts_.size()); }
  const std::vector<std::string>& Texts() const { return texts_; }
  void SetTexts(std::vector<std::string> texts);
  const TOptionTagEnableArray& Enable() const { return enable_; }
  // Every option enabled (on entry, before the record's rule is asked).
  void BlankEnable() { BlankOptionTagEnable(NbrOfOptions(), enable_); }
  // The record's states; none enabled is a fault ("OptionTag left with no enabled options").
  void SetEnable(TOptionTagEnableArray enable);

  bool InRange(TOptionTag tag) const { return tag < static_cast<TOptionTag>(NbrOfOptions()); }
  bool Choosable(TOptionTag tag) const { return InRange(tag) && enable_.at(tag) == otEnabled; }
  // From the option, steps of `delta` around the options until an enabled
  // one; the option itself when nothing else is enabled or there are none.
  TOptionTag Roll(TOptionTag from, int delta) const;

  // The list's lines (hidden options left out) and the line of `current` (-1: none).
  std::vector<TOptionTagLine> Lines(TOptionTag current, int& currentLine) const;

 private:
  std::vector<std::string> texts_;
  TOptionTagEnableArray enable_;
};

// The drop-down list's size: at least the editor's width, widened to the
// widest line plus 6 and a scroll bar beyond 8 options; 8 lines at most,
// counting every option (hidden ones too), plus 10.
struct TDropListSize {
  int width = 0;
  int height = 0;
};
TDropListSize OptionListSize(int editorWidth, int widestLine, int scrollBarWidth, int itemHeight, int nbrOfOptions);

}  // namespace kelm
