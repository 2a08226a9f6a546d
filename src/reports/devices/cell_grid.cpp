#include "reports/devices/cell_grid.h"

#include <algorithm>
#include <type_traits>

namespace kelm::reports {

namespace {

// The starts of the groups of sorted values lying within the tolerance of
// the group's first value.
std::vector<Micrometres> Clustered(std::vector<Micrometres> values) {
  std::sort(values.begin(), values.end());
  std::vector<Micrometres> starts;
  for (Micrometres v : values)
    if (starts.empty() || v - starts.back() >= CellGrid::kTolerance) starts.push_back(v);
  return starts;
}

// The cluster of a value among the starts made from the same values: the
// last start at or before it.
int IndexOf(const std::vector<Micrometres>& edges, Micrometres value) {
  auto it = std::upper_bound(edges.begin(), edges.end(), value);
  return it == edges.begin() ? 0 : static_cast<int>(it - edges.begin()) - 1;
}

}  // namespace

void CellGrid::AddPage(const ReportPage& page) {
  std::vector<Item>& items = pages_.emplace_back();
  for (const DrawCommand& command : page.commands) {
    if (const auto* i = std::get_if<ImageCommand>(&command); i && i->exported && i->image) {
      items.push_back(Item{i->frame.left, i->frame.Right(), i->frame.top, {}, std::nullopt, false, TextAlign::Left, *i});
      continue;
    }
    const auto* t = std::get_if<TextCommand>(&command);
    if (!t || !t->exported || t->copyMark || t->text.empty()) continue;
    items.push_back(Item{t->frame.left, t->frame.Right(), t->frame.top, t->text, t->number, t->font.bold, t->align, std::nullopt});
  }
}

std::vector<Micrometres> CellGrid::ColumnEdges() const {
  std::vector<Micrometres> lefts;
  for (const std::vector<Item>& page : pages_)
    for (const Item& item : page) lefts.push_back(item.left);
  return Clustered(std::move(lefts));
}

template <class Pages>
std::vector<GridRow> CellGrid::Cluster(Pages& pages, const std::vector<Micrometres>& columns) {
  // A const grid copies its texts into the cells, a grid handing them over moves them.
  constexpr bool kMove = !std::is_const_v<Pages>;
  std::vector<GridRow> rows;
  for (auto& page : pages) {
    std::vector<Micrometres> tops;
    tops.reserve(page.size());
    for (const Item& item : page) tops.push_back(item.top);
    const std::vector<Micrometres> rowTops = Clustered(std::move(tops));
    const std::size_t first = rows.size();
    rows.resize(first + rowTops.size());
    for (auto& item : page) {
      GridRow& row = rows[first + static_cast<std::size_t>(IndexOf(rowTops, item.top))];
      const int column = IndexOf(columns, item.left);
      auto at = std::lower_bound(row.cells.begin(), row.cells.end(), column,
                                 [](const GridCell& c, int col) { return c.column < col; });
      if (at != row.cells.end() && at->column == column) {
        if (item.picture || at->picture) continue;  // a cell holds one picture, or texts
        // Two items in one cell: their texts side by side, no longer a number.
        at->text += " " + item.text;
        at->number.reset();
        continue;
      }
      GridCell cell{column, {}, item.number, item.bold, item.align, item.picture};
      if constexpr (kMove)
        cell.text = std::move(item.text);
      else
        cell.text = item.text;
      row.cells.insert(at, std::move(cell));
    }
  }
  return rows;
}

std::vector<GridRow> CellGrid::Rows() const { return Cluster(pages_, ColumnEdges()); }

std::vector<GridRow> CellGrid::TakeRows() {
  std::vector<GridRow> rows = Cluster(pages_, ColumnEdges());
  pages_.clear();
  return rows;
}

std::vector<double> CellGrid::ColumnWidthsMm() const {
  const std::vector<Micrometres> columns = ColumnEdges();
  std::vector<double> widths(columns.size(), 0);
  for (std::size_t i = 0; i + 1 < columns.size(); ++i) widths[i] = (columns[i + 1] - columns[i]) / 1000.0;
  if (!columns.empty()) {
    Micrometres right = columns.back();
    for (const std::vector<Item>& page : pages_)
      for (const Item& item : page)
        if (item.left >= columns.back()) right = std::max(right, item.right);
    widths.back() = (right - columns.back()) / 1000.0;
  }
  return widths;
}

}  // namespace kelm::reports
