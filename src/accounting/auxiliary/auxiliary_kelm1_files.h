#pragma once
// The third parties of a company of the previous generation of the program,
// as the company import reads them: "Third.Dbf" (one record per third
// party, its comments in "Third.Fpt") and "Subthrd.Dbf" (their sub-accounts
// with the movements of each in its currency, in base and in local
// currency). The files are copied into a private folder of the buffer
// folder and read there; the copies go with this object. Every row is read
// and checked before anything is written into the company: a missing file
// or field, or an amount that is no number, raises a TpExceptionRuntime
// naming the file and the record.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/amount.h"

namespace kelm {

class DbfFile;

// One third party of "Third.Dbf", its texts as they stand in the file.
struct TKelm1ThirdRow {
  uint32_t RecNo = 0;    // from 1, as the old program showed it
  std::string Code;      // THIRD
  std::string Name;      // NOM
  std::string Address;   // ADRESSE
  std::string Address2;  // ADRESSE2
  std::string Comments;  // COMMENTS
};

// One sub-account of "Subthrd.Dbf"; the old real-number movements in
// ten-thousandths.
struct TKelm1SubThirdRow {
  uint32_t RecNo = 0;
  std::string Third;     // THIRD: the third party's code as the file writes it
  std::string SubThird;  // SUBTHRD
  std::string Name;      // NOM
  std::string Ledger;    // LEDGER: the grouping chart account
  std::string Zone;      // ZONE
  std::string Category;  // CATEGORY
  std::string Currency;  // CURRENCY, "LL" already turned into "LBP"
  TAmount DbCur, CrCur, DbUsd, CrUsd, DbLbp, CrLbp;  // MS_DB_CUR ... MS_CR_LL
};

class TKelm1ThirdFiles {
 public:
  static constexpr const char* kThirdFile = "Third.Dbf";
  static constexpr const char* kThirdMemoFile = "Third.Fpt";
  static constexpr const char* kSubThirdFile = "Subthrd.Dbf";

  // Copies and opens the files; `bufferFolder` receives the private copy.
  TKelm1ThirdFiles(const std::filesystem::path& oldFolder, const std::filesystem::path& bufferFolder);
  ~TKelm1ThirdFiles();
  TKelm1ThirdFiles(const TKelm1ThirdFiles&) = delete;
  TKelm1ThirdFiles& operator=(const TKelm1ThirdFiles&) = delete;

  // The third parties of "Third.Dbf", deleted ones left out.
  int64_t ThirdCount() const;
  // The third parties in file order, every one checked.
  std::vector<TKelm1ThirdRow> ThirdRows() const;
  // The sub-accounts by the third party's code as the file writes it, each
  // party's in the order of that code's index (file order among them).
  std::map<std::string, std::vector<TKelm1SubThirdRow>> SubThirdRows() const;

 private:
  std::filesystem::path copyFolder_;
  std::unique_ptr<DbfFile> third_;
  std::unique_ptr<DbfFile> subThird_;
};

}  // namespace kelm
