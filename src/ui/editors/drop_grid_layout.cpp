#include "ui/editors/drop_grid_layout.h"

#include <algorithm>

namespace kelm {

int DropGridColumnWidth(db::TpDataKind kind, int size, int letterWidth) {
  if (kind == db::pdkString) return std::min(size + 3, 40) * letterWidth;
  if (kind == db::pdkDate) return 10 * letterWidth;
  return 8 * letterWidth;
}

TDropGridPlace PlaceDropGrid(const TDropGridPlaceInput& in) {
  TDropGridPlace place;
  const int titleOffset = (in.options & loTitles) ? 1 : 0;
  const int line = (in.options & loRowLines) ? 1 : 0;
  // A table with fewer records than wanted rows opens as high as its records
  // (one row when empty).
  if (in.recordCount < in.wantedRows) {
    place.rows = std::max<int>(static_cast<int>(in.recordCount), 1);
    place.height = (in.rowHeight + line) * (titleOffset + place.rows) + 4;
  } else {
    place.rows = std::max(in.wantedRows, 1);
    place.height = (in.rowHeight + line) * (titleOffset + place.rows) + 2 + titleOffset;
  }
  place.y = in.selectorY + in.selectorHeight - 1;
  if (place.y + place.height > in.screenHeight) {
    place.y = in.selectorY - place.height + 1;
    place.above = true;
  }
  place.y = std::max(place.y, 0);

  place.width = in.listWidth;
  bool right = in.rightAligned || in.selectorX + place.width > in.screenWidth;
  place.x = in.selectorX;
  if (right) {
    place.x = in.selectorX + in.selectorWidth - place.width;
    if (place.x < 0) place.x = std::max(in.screenWidth - place.width, 0);
  }
  return place;
}

std::vector<int> DropGridColumnWidths(const std::vector<int>& computed, int clientWidth, bool colLines) {
  std::vector<int> widths = computed;
  if (widths.empty()) return widths;
  int sum = 0;
  for (std::size_t i = 0; i + 1 < widths.size(); ++i) sum += std::max(widths[i], 0) + (colLines ? 1 : 0);
  if (widths.size() == 1 || sum < clientWidth - 15) widths.back() = std::max(clientWidth - sum, 0);
  return widths;
}

}  // namespace kelm
