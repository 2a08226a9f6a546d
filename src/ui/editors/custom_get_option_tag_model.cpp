#include "ui/editors/custom_get_option_tag_model.h"

#include <algorithm>

#include "foundation/format.h"

namespace kelm {

void TOptionTagChoice::SetTexts(std::vector<std::string> texts) {
  texts_ = std::move(texts);
  BlankEnable();
}

void TOptionTagChoice::SetEnable(TOptionTagEnableArray enable) {
  enable.resize(texts_.size(), otEnabled);
  CheckOptionTagEnable(enable);
  enable_ = std::move(enable);
}

TOptionTag TOptionTagChoice::Roll(TOptionTag from, int delta) const {
  const int count = NbrOfOptions();
  if (count == 0 || delta == 0) return from;
  int at = InRange(from) ? static_cast<int>(from) : 0;
  for (int step = 0; step < count; ++step) {
    at = ((at + delta) % count + count) % count;
    if (enable_.at(at) == otEnabled) return static_cast<TOptionTag>(at);
  }
  return from;
}

std::vector<TOptionTagLine> TOptionTagChoice::Lines(TOptionTag current, int& currentLine) const {
  std::vector<TOptionTagLine> lines;
  currentLine = -1;
  for (int i = 0; i < NbrOfOptions(); ++i) {
    const TOptionTagEnable state = enable_.at(i);
    if (state == otHidden) continue;
    TOptionTagLine line;
    line.option = static_cast<TOptionTag>(i);
    line.enabled = state == otEnabled;
    line.text = line.enabled ? texts_[i] : Format("( %s )", {texts_[i]});
    if (line.option == current) currentLine = static_cast<int>(lines.size());
    lines.push_back(std::move(line));
  }
  return lines;
}

TDropListSize OptionListSize(int editorWidth, int widestLine, int scrollBarWidth, int itemHeight, int nbrOfOptions) {
  TDropListSize size;
  size.width = std::max(editorWidth, widestLine + 6);
  if (nbrOfOptions > 8) size.width += scrollBarWidth;
  size.height = itemHeight * std::min(nbrOfOptions, 8) + 10;
  return size;
}

}  // namespace kelm
