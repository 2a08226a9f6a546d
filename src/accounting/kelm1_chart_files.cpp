#include "accounting/kelm1_chart_files.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>

#include "accounting/chart_account_table.h"
#include "foundation/amount_parsing.h"
#include "foundation/dbase_file.h"
#include "foundation/errors.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_language.h"

namespace kelm {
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

// The entry of the folder with that name in any case; empty when none.
fs::path FindInFolder(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  const std::string wanted = Lower(name);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
    if (Lower(entry.path().filename().string()) == wanted && entry.is_regular_file(ec)) return entry.path();
  return {};
}

// Copies the file under its name in lower case, the form the dBase reader
// looks for a memo file by.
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

// The fields a file must have, by name; their numbers in the same order.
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

// A code the chart can hold: digits and capital letters, at most as wide as a chart code.
bool IsChartCode(std::string_view code) {
  if (code.empty() || code.size() > static_cast<size_t>(TTblChartAct::kCodeSize)) return false;
  return std::all_of(code.begin(), code.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

// The old program stored its amounts as real numbers written out in decimals:
// a sign, digits and one point. They are read exactly, a fifth decimal and
// beyond rounding half away from zero.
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

// A copy that cannot be read is reported under the old folder's name: the
// private copy means nothing to the operator.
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

class RecordReader {
 public:
  RecordReader(const DbfFile& file, std::string_view fileName, uint32_t recNo)
      : file_(file), fileName_(fileName), recNo_(recNo), record_(file.ReadRecord(recNo)) {}
  bool Deleted() const { return file_.IsDeleted(record_); }
  uint32_t Number() const { return recNo_ + 1; }
  std::string Text(int field) const { return Trimmed(file_.GetString(record_, field)); }
  std::string Code(int field) const {
    const std::string code = Text(field);
    if (!IsChartCode(code))
      throw TpExceptionRuntime(
          XFormat("%s, record %d: [%s] is no valid account code", {fileName_, int64_t(Number()), code}));
    return code;
  }
  TAmount Amount(int field) const {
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

 private:
  const DbfFile& file_;
  std::string_view fileName_;
  uint32_t recNo_;
  std::string record_;
};

}  // namespace

TKelm1ChartFiles::TKelm1ChartFiles(const fs::path& oldFolder, const fs::path& bufferFolder) {
  std::error_code ec;
  if (!fs::is_directory(oldFolder, ec))
    throw TpExceptionRuntime(XFormat("the folder %s is not found", {oldFolder.string()}));
  copyFolder_ = MakeTempFolder(bufferFolder, "KELM1");
  try {
    const fs::path chart = CopyInto(oldFolder, kChartFile, copyFolder_, true);
    CopyInto(oldFolder, kChartMemoFile, copyFolder_, false);
    const fs::path ledger = CopyInto(oldFolder, kLedgerFile, copyFolder_, true);
    chart_ = OpenCopy(chart, oldFolder);
    ledger_ = OpenCopy(ledger, oldFolder);
  } catch (...) {
    chart_.reset();
    ledger_.reset();
    fs::remove_all(copyFolder_, ec);
    throw;
  }
}

TKelm1ChartFiles::~TKelm1ChartFiles() {
  chart_.reset();
  ledger_.reset();
  std::error_code ec;
  fs::remove_all(copyFolder_, ec);
}

int64_t TKelm1ChartFiles::RecordCount() const {
  int64_t count = 0;
  for (const DbfFile* file : {chart_.get(), ledger_.get()})
    for (uint32_t recNo = 0; recNo < file->RecordCount(); ++recNo) count += file->IsDeletedRecord(recNo) ? 0 : 1;
  return count;
}

std::vector<TKelm1ChartRow> TKelm1ChartFiles::ChartRows() const {
  const std::vector<int> f =
      RequiredFields(*chart_, kChartFile, {"ACCTNBR", "NOM", "FATHNBR", "YEAREND", "TYPDIFCHG", "COMMENTS"});
  std::vector<TKelm1ChartRow> rows;
  for (uint32_t recNo = 0; recNo < chart_->RecordCount(); ++recNo) {
    const RecordReader record(*chart_, kChartFile, recNo);
    if (record.Deleted()) continue;
    TKelm1ChartRow row;
    row.RecNo = record.Number();
    row.Code = record.Code(f[0]);
    row.Name = record.Text(f[1]);
    row.Father = record.Text(f[2]);
    // A chart code begins with its father's: any other father would break the tree.
    if (!row.Father.empty() && (row.Father.size() >= row.Code.size() || row.Code.rfind(row.Father, 0) != 0))
      throw TpExceptionRuntime(XFormat("%s, record %d: [%s] cannot be the father of account %s",
                                       {kChartFile, int64_t(row.RecNo), row.Father, row.Code}));
    row.YearEnd = record.Text(f[3]);
    row.TypDifChg = record.Text(f[4]);
    row.Comments = chart_->GetString(chart_->ReadRecord(recNo), f[5]);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<TKelm1LedgerRow> TKelm1ChartFiles::LedgerRows() const {
  const std::vector<int> f = RequiredFields(
      *ledger_, kLedgerFile,
      {"LEDGER", "CURRENCY", "MS_DB_CUR", "MS_CR_CUR", "MS_DB_USD", "MS_CR_USD", "MS_DB_LL", "MS_CR_LL"});
  std::vector<TKelm1LedgerRow> rows;
  for (uint32_t recNo = 0; recNo < ledger_->RecordCount(); ++recNo) {
    const RecordReader record(*ledger_, kLedgerFile, recNo);
    if (record.Deleted()) continue;
    TKelm1LedgerRow row;
    row.RecNo = record.Number();
    row.Code = record.Code(f[0]);
    row.Currency = record.Text(f[1]);
    if (row.Currency == "LL") row.Currency = "LBP";
    row.OpDbCur = record.Amount(f[2]);
    row.OpCrCur = record.Amount(f[3]);
    row.OpDbUsd = record.Amount(f[4]);
    row.OpCrUsd = record.Amount(f[5]);
    row.OpDbLbp = record.Amount(f[6]);
    row.OpCrLbp = record.Amount(f[7]);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kelm
