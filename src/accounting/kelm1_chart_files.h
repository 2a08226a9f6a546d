#pragma once
// The chart of a company of the previous generation of the program, as the
// company import reads it: "Chart.Dbf" (the accounts, with their comments in
// "Chart.Fpt") and "Ledger.Dbf" (the currency ledgers with their totals).
//
// The files are found in the old company folder whatever the case of their
// names (they come from another system), copied into a private folder of the
// buffer folder and read there, so the old company is never opened for
// writing; the copies go with this object. Every row is read and checked
// before anything is written into the company: a missing file or field, an
// unusable account code or an amount that is no number raises a
// TpExceptionRuntime naming the file and the record.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/amount.h"

namespace kelm {

class DbfFile;

// One account of "Chart.Dbf", its texts as they stand in the file.
struct TKelm1ChartRow {
  uint32_t RecNo = 0;     // from 1, as the old program showed it
  std::string Code;       // ACCTNBR
  std::string Name;       // NOM
  std::string Father;     // FATHNBR
  std::string YearEnd;    // YEAREND: the closing step without its leading "0", or "X"
  std::string TypDifChg;  // TYPDIFCHG: one of "NYXB", else no mode
  std::string Comments;   // COMMENTS
};

// One currency ledger of "Ledger.Dbf"; the old real-number totals in
// ten-thousandths.
struct TKelm1LedgerRow {
  uint32_t RecNo = 0;
  std::string Code;      // LEDGER: the account
  std::string Currency;  // CURRENCY, "LL" already turned into "LBP"
  TAmount OpDbCur, OpCrCur, OpDbUsd, OpCrUsd, OpDbLbp, OpCrLbp;
};

class TKelm1ChartFiles {
 public:
  static constexpr const char* kChartFile = "Chart.Dbf";
  static constexpr const char* kChartMemoFile = "Chart.Fpt";
  static constexpr const char* kLedgerFile = "Ledger.Dbf";

  // Copies and opens both files; `bufferFolder` receives the private copy.
  TKelm1ChartFiles(const std::filesystem::path& oldFolder, const std::filesystem::path& bufferFolder);
  ~TKelm1ChartFiles();
  TKelm1ChartFiles(const TKelm1ChartFiles&) = delete;
  TKelm1ChartFiles& operator=(const TKelm1ChartFiles&) = delete;

  // The records of both files, deleted ones left out.
  int64_t RecordCount() const;
  // The rows in file order, every one checked.
  std::vector<TKelm1ChartRow> ChartRows() const;
  std::vector<TKelm1LedgerRow> LedgerRows() const;

 private:
  std::filesystem::path copyFolder_;
  std::unique_ptr<DbfFile> chart_;
  std::unique_ptr<DbfFile> ledger_;
};

}  // namespace kelm
