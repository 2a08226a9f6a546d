#pragma once
// Where and how big the code selector's list opens, without a window: the
// widths of its columns from the display fields' kinds and sizes, its
// height from the rows it shows, and its place below the selector (above it
// near the screen's bottom, right-aligned near the screen's right edge).
#include <cstdint>
#include <vector>

#include "data/engine/data_kind.h"

namespace kelm {

enum TDropGridOption { loColLines = 1, loRowLines = 2, loTitles = 4 };
using TDropGridOptions = int;

// The list holds at most this many display fields.
inline constexpr int kMaxDropGridFields = 10;
// Below this many grid rows the table is counted for the list (so a large table is counted once).
inline constexpr int kDropGridCountBelowRows = 50;

// A column's width: a text field by its size (at most 40 letters), a date
// by 10 letters, anything else by 8, in widths of the letter "E".
int DropGridColumnWidth(db::TpDataKind kind, int size, int letterWidth);

struct TDropGridPlaceInput {
  int selectorX = 0, selectorY = 0;  // the selector's top left on the screen
  int selectorWidth = 0, selectorHeight = 0;
  int listWidth = 0;
  int wantedRows = 8;
  int64_t recordCount = 0;
  int rowHeight = 0;
  TDropGridOptions options = loColLines;
  bool rightAligned = false;
  int screenWidth = 0, screenHeight = 0;
};

struct TDropGridPlace {
  int x = 0, y = 0, width = 0, height = 0;
  int rows = 0;
  bool above = false;
};

TDropGridPlace PlaceDropGrid(const TDropGridPlaceInput& in);

// The widths of the columns as the list sets them: each column but the last
// its computed width (when computed, i.e. not -1); the last takes the rest of
// the client width when it is the only column or the others leave more than
// 15 pixels.
std::vector<int> DropGridColumnWidths(const std::vector<int>& computed, int clientWidth, bool colLines);

}  // namespace kelm
