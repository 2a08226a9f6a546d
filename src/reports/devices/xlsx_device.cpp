#include "reports/devices/xlsx_device.h"

#include <xlsxwriter.h>

#include <QImage>

#include <algorithm>
#include <deque>
#include <map>
#include <tuple>

#include "reports/devices/export_helpers.h"
#include "reports/devices/replacing_file.h"

namespace kelm::reports {

namespace {

// A sheet name: at most 31 characters, none of []:*?/\ (spreadsheets refuse them).
std::string SheetName(const std::string& title) {
  std::string name;
  for (char c : title) {
    if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) continue;
    name += c;
  }
  // Cut on a character boundary of the UTF-8 text.
  if (name.size() > 31) {
    std::size_t cut = 31;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name.empty() ? std::string("Report") : name;
}

class Formats {
 public:
  explicit Formats(lxw_workbook* book) : book_(book) {}
  lxw_format* Of(const GridCell& cell) {
    const int decimals = cell.number ? std::clamp(cell.number->decimals, 0, 10) : -1;
    const auto key = std::make_tuple(decimals, cell.bold, cell.align);
    if (decimals < 0 && !cell.bold && cell.align == TextAlign::Left) return nullptr;
    auto it = formats_.find(key);
    if (it != formats_.end()) return it->second;
    lxw_format* f = workbook_add_format(book_);
    if (decimals >= 0) {
      const std::string mask = decimals == 0 ? "#,##0" : "#,##0." + std::string(static_cast<std::size_t>(decimals), '0');
      format_set_num_format(f, mask.c_str());
    }
    if (cell.bold) format_set_bold(f);
    if (cell.align == TextAlign::Right) format_set_align(f, LXW_ALIGN_RIGHT);
    if (cell.align == TextAlign::Centre) format_set_align(f, LXW_ALIGN_CENTER);
    formats_.emplace(key, f);
    return f;
  }

 private:
  lxw_workbook* book_;
  std::map<std::tuple<int, bool, TextAlign>, lxw_format*> formats_;
};

}  // namespace

std::filesystem::path SpreadsheetFileName(std::filesystem::path name) {
  std::string extension = name.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  if (extension == ".xls") name.replace_extension(name.extension().string() + (name.extension() == ".XLS" ? "X" : "x"));
  return name;
}

bool XlsxDevice::WriteGrid(CellGrid& grid, const std::filesystem::path& file, std::string& error) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;  // rows are written in order; strings go inline
  lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
  if (!book) {
    error = CannotWriteFileMessage(Target(), "libxlsxwriter");
    return false;
  }
  lxw_worksheet* sheet = workbook_add_worksheet(book, SheetName(Info().title).c_str());
  Formats formats(book);
  const std::vector<double> widths = grid.ColumnWidthsMm();
  for (std::size_t c = 0; c < widths.size(); ++c) {
    // A character of the default font is about 1.9 mm wide.
    const auto col = static_cast<lxw_col_t>(c);
    worksheet_set_column(sheet, col, col, std::max(1.0, widths[c] / 1.9), nullptr);
  }
  lxw_row_t r = 0;
  std::deque<std::string> pictures;  // kept, in place, until the book is closed
  const std::vector<GridRow> rows = grid.TakeRows();
  for (const GridRow& row : rows) {
    for (const GridCell& cell : row.cells) {
      const auto col = static_cast<lxw_col_t>(cell.column);
      if (cell.picture) {
        const QImage& image = *cell.picture->image;
        if (image.isNull()) continue;
        pictures.push_back(PngBytes(*cell.picture));
        // Sized as on the page, at the sheet's 96 pixels to the inch.
        lxw_image_options placing{};
        placing.x_scale = cell.picture->frame.width / 25400.0 * 96 / image.width();
        placing.y_scale = cell.picture->frame.height / 25400.0 * 96 / image.height();
        worksheet_insert_image_buffer_opt(sheet, r, col, reinterpret_cast<const unsigned char*>(pictures.back().data()),
                                          pictures.back().size(), &placing);
      } else if (cell.number)
        worksheet_write_number(sheet, r, col, cell.number->value, formats.Of(cell));
      else
        worksheet_write_string(sheet, r, col, cell.text.c_str(), formats.Of(cell));
    }
    ++r;
  }
  const lxw_error result = workbook_close(book);
  if (result != LXW_NO_ERROR) {
    error = CannotWriteFileMessage(Target(), lxw_strerror(result));
    return false;
  }
  return true;
}

}  // namespace kelm::reports
