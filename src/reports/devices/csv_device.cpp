#include "reports/devices/csv_device.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>

#include "reports/devices/replacing_file.h"

namespace kelm::reports {

std::string CsvField(const GridCell& cell) {
  if (cell.number) {
    // Not printf: the program runs in the operator's locale, the file wants a point.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, cell.number->value, std::chars_format::fixed,
                                   cell.number->decimals);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
  }
  if (cell.text.find_first_of(",\"\r\n") == std::string::npos) return cell.text;
  std::string quoted = "\"";
  for (char c : cell.text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

bool CsvDevice::WriteGrid(CellGrid& grid, const std::filesystem::path& file, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "\xEF\xBB\xBF";
  for (const GridRow& row : grid.TakeRows()) {
    int column = 0;
    std::string line;
    for (const GridCell& cell : row.cells) {
      if (cell.picture) continue;  // a text file holds no picture
      for (; column < cell.column; ++column) line += ',';
      line += CsvField(cell);
    }
    out << line << "\r\n";
  }
  out.flush();
  if (!out) {
    error = CannotWriteFileMessage(Target(), std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace kelm::reports
