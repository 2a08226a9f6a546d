#pragma once
// The grid of cells a report becomes in a spreadsheet or a comma-separated
// file. The exported text items of every page are clustered: column edges
// come from the items' left edges across the whole report, rows from the
// items' tops on each page, pages following each other. Lines, shapes and
// items not exported are left out; an amount keeps its number; a picture
// (an image, a barcode, a rich text drawn as a picture) takes the cell at
// its top left, for the exports that can hold one.
#include <optional>
#include <string>
#include <vector>

#include "reports/engine/display_list.h"

namespace kelm::reports {

struct GridCell {
  int column = 0;
  std::string text;
  std::optional<TextNumber> number;
  bool bold = false;
  TextAlign align = TextAlign::Left;
  std::optional<ImageCommand> picture;  // a picture cell: no text
};

struct GridRow {
  std::vector<GridCell> cells;  // by column, at most one per column
};

class CellGrid {
 public:
  // Items whose edges lie closer than this share a column or a row.
  static constexpr Micrometres kTolerance = 1000;

  void AddPage(const ReportPage& page);
  // Clusters the items collected so far into rows of cells.
  std::vector<GridRow> Rows() const;
  // The same, handing the items' texts over: the grid is empty afterwards.
  std::vector<GridRow> TakeRows();
  // The width of each column in millimetres (the last one: its widest item).
  std::vector<double> ColumnWidthsMm() const;

 private:
  // What the grid keeps of an exported text item.
  struct Item {
    Micrometres left, right, top;
    std::string text;
    std::optional<TextNumber> number;
    bool bold;
    TextAlign align;
    std::optional<ImageCommand> picture;
  };
  std::vector<Micrometres> ColumnEdges() const;
  template <class Pages>
  static std::vector<GridRow> Cluster(Pages& pages, const std::vector<Micrometres>& columns);
  std::vector<std::vector<Item>> pages_;
};

}  // namespace kelm::reports
