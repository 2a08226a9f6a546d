#include "foundation/translation_source.h"

#include <algorithm>
#include <fstream>

#include "foundation/errors.h"

namespace kelm {

namespace {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3, cp = c & 0x07;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> columns;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    columns.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return columns;
    start = tab + 1;
  }
}

// A text column with its escapes decoded: messages broken over lines are
// written "\n" (line break), "\r" (carriage return), "\t" (tab) and "\\" (a
// backslash), since a line of the source holds one record. The reason a
// backslash starts no known escape, or nothing.
std::string DecodeEscapes(std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (next) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        return std::string("a backslash starts no known escape (\\n, \\r, \\t or \\\\ for a backslash) in \"") + text +
               "\"";
    }
    ++i;
  }
  text = std::move(out);
  return {};
}

}  // namespace

std::vector<TranslationRecord> ReadTranslationFile(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TpExceptionRuntime("translation source " + file.string() + ": the file cannot be read");
  auto fail = [&](int line, const std::string& what) {
    throw TpExceptionRuntime("translation source " + name + ", line " + std::to_string(line) + ": " + what);
  };
  std::vector<TranslationRecord> records;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) {
      if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
      if (line != kTranslationSourceHeader)
        fail(number, "the first line must be the header \"english<TAB>french<TAB>arabic<TAB>where\"");
      continue;
    }
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (!IsUtf8(line)) fail(number, "the line is not UTF-8 text");
    std::vector<std::string> columns = SplitTabs(line);
    if (columns.size() != 4)
      fail(number, "expected 4 tab-separated columns (english, french, arabic, where), found " +
                       std::to_string(columns.size()));
    if (columns[0].empty()) fail(number, "the English text is empty");
    for (int c = 0; c < 3; ++c)
      if (const std::string problem = DecodeEscapes(columns[c]); !problem.empty()) fail(number, problem);
    records.push_back({std::move(columns[0]), std::move(columns[1]), std::move(columns[2]), std::move(columns[3]),
                       name, number});
  }
  if (number == 0) fail(1, "the file is empty: it needs at least the header line");
  return records;
}

std::vector<TranslationRecord> ReadTranslationSource(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error))
    throw TpExceptionRuntime("translation source: the folder " + folder.string() + " does not exist");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".tsv" && entry.path().filename() != "glossary.tsv")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<TranslationRecord> records;
  for (const auto& file : files) {
    std::vector<TranslationRecord> some = ReadTranslationFile(file);
    records.insert(records.end(), std::make_move_iterator(some.begin()), std::make_move_iterator(some.end()));
  }
  return records;
}

}  // namespace kelm
