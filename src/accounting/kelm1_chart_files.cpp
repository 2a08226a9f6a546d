#include "accounting/kelm1_chart_files.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "accounting/chart_account_table.h"
#include "accounting/kelm1_file_reading.h"
#include "foundation/dbase_file.h"
#include "foundation/errors.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace fs = std::filesystem;
using kelm1::CopyInto;
using kelm1::OpenCopy;
using kelm1::RecordReader;
using kelm1::RequiredFields;
namespace {

// A code the chart can hold: digits and capital letters, at most as wide as a chart code.
bool IsChartCode(std::string_view code) {
  if (code.empty() || code.size() > static_cast<size_t>(TTblChartAct::kCodeSize)) return false;
  return std::all_of(code.begin(), code.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

std::string ChartCode(const RecordReader& record, std::string_view fileName, int field) {
  const std::string code = record.Text(field);
  if (!IsChartCode(code))
    throw TpExceptionRuntime(
        XFormat("%s, record %d: [%s] is no valid account code", {fileName, int64_t(record.Number()), code}));
  return code;
}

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
    row.Code = ChartCode(record, kChartFile, f[0]);
    row.Name = record.Text(f[1]);
    row.Father = record.Text(f[2]);
    // A chart code begins with its father's: any other father would break the tree.
    if (!row.Father.empty() && (row.Father.size() >= row.Code.size() || row.Code.rfind(row.Father, 0) != 0))
      throw TpExceptionRuntime(XFormat("%s, record %d: [%s] cannot be the father of account %s",
                                       {kChartFile, int64_t(row.RecNo), row.Father, row.Code}));
    row.YearEnd = record.Text(f[3]);
    row.TypDifChg = record.Text(f[4]);
    row.Comments = record.Raw(f[5]);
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
    row.Code = ChartCode(record, kLedgerFile, f[0]);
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
