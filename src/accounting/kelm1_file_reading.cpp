#include "accounting/kelm1_file_reading.h"

#include <cctype>
#include <system_error>

#include "foundation/amount_parsing.h"
#include "foundation/dbase_file.h"
#include "foundation/errors.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_language.h"

namespace kelm::kelm1 {
namespace fs = std::filesystem;
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

bool IsDecimalText(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  bool digit = false, point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

fs::path FindInFolder(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  const std::string wanted = Lower(name);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
    if (Lower(entry.path().filename().string()) == wanted && entry.is_regular_file(ec)) return entry.path();
  return {};
}

fs::path CopyInto(const fs::path& oldFolder, std::string_view name, const fs::path& copyFolder, bool required) {
  const fs::path found = FindInFolder(oldFolder, name);
  if (found.empty()) {
    if (!required) return {};
    throw TpExceptionRuntime(XFormat("the file %s is missing from folder %s", {name, oldFolder.string()}));
  }
  const fs::path copy = copyFolder / Lower(name);
  if (!pCopyFileTo(found, copy))
    throw TpExceptionRuntime(
        XFormat("the file %s cannot be copied into folder %s", {found.string(), copyFolder.string()}));
  return copy;
}

std::unique_ptr<DbfFile> OpenCopy(const fs::path& copy, const fs::path& oldFolder) {
  try {
    return std::make_unique<DbfFile>(DbfFile::Open(copy));
  } catch (const TpExceptionRuntime& e) {
    std::string text = e.what();
    const std::string copyFolder = copy.parent_path().string();
    for (size_t at = text.find(copyFolder); at != std::string::npos;
         at = text.find(copyFolder, at + oldFolder.string().size()))
      text.replace(at, copyFolder.size(), oldFolder.string());
    throw TpExceptionRuntime(text);
  }
}

std::vector<int> RequiredFields(const DbfFile& file, std::string_view fileName,
                                std::initializer_list<std::string_view> names) {
  std::vector<int> numbers;
  for (std::string_view name : names) {
    const int number = file.FieldIndex(name);
    if (number < 0) throw TpExceptionRuntime(XFormat("%s: the field %s is missing", {fileName, name}));
    numbers.push_back(number);
  }
  return numbers;
}

RecordReader::RecordReader(const DbfFile& file, std::string_view fileName, uint32_t recNo)
    : file_(file), fileName_(fileName), recNo_(recNo), record_(file.ReadRecord(recNo)) {}

bool RecordReader::Deleted() const { return file_.IsDeleted(record_); }

std::string RecordReader::Text(int field) const { return Trimmed(file_.GetString(record_, field)); }

std::string RecordReader::Raw(int field) const { return file_.GetString(record_, field); }

TAmount RecordReader::Amount(int field) const {
  const std::string text = Text(field);
  const std::string& name = file_.Fields()[size_t(field)].Name;
  if (text.empty()) return TAmount();
  if (!IsDecimalText(text))
    throw TpExceptionRuntime(XFormat("%s, record %d: the amount [%s] of field %s is no number",
                                     {fileName_, int64_t(Number()), text, name}));
  TAmount amount;
  try {
    amount = Str2AmountWithSign(text);
  } catch (const EAmountOverflow&) {
    throw TpExceptionRuntime(XFormat("%s, record %d: the amount [%s] of field %s is too large",
                                     {fileName_, int64_t(Number()), text, name}));
  }
  // A total is never below zero: the posting keeps it so, and so does the import.
  if (amount < TAmount())
    throw TpExceptionRuntime(XFormat("%s, record %d: the amount [%s] of field %s is negative",
                                     {fileName_, int64_t(Number()), text, name}));
  return amount;
}

void RecordReader::Fail(const std::string& what) const {
  throw TpExceptionRuntime(XFormat("%s, record %d: %s", {fileName_, int64_t(Number()), what}));
}

}  // namespace kelm::kelm1
