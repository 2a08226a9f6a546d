#include "accounting/auxiliary/auxiliary_kelm1_files.h"

#include <system_error>

#include "accounting/kelm1_file_reading.h"
#include "foundation/dbase_file.h"
#include "foundation/errors.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace fs = std::filesystem;

TKelm1ThirdFiles::TKelm1ThirdFiles(const fs::path& oldFolder, const fs::path& bufferFolder) {
  std::error_code ec;
  if (!fs::is_directory(oldFolder, ec))
    throw TpExceptionRuntime(XFormat("the folder %s is not found", {oldFolder.string()}));
  copyFolder_ = MakeTempFolder(bufferFolder, "KELM1");
  try {
    const fs::path third = kelm1::CopyInto(oldFolder, kThirdFile, copyFolder_, true);
    kelm1::CopyInto(oldFolder, kThirdMemoFile, copyFolder_, false);
    const fs::path subThird = kelm1::CopyInto(oldFolder, kSubThirdFile, copyFolder_, true);
    third_ = kelm1::OpenCopy(third, oldFolder);
    subThird_ = kelm1::OpenCopy(subThird, oldFolder);
  } catch (...) {
    third_.reset();
    subThird_.reset();
    fs::remove_all(copyFolder_, ec);
    throw;
  }
}

TKelm1ThirdFiles::~TKelm1ThirdFiles() {
  third_.reset();
  subThird_.reset();
  std::error_code ec;
  fs::remove_all(copyFolder_, ec);
}

int64_t TKelm1ThirdFiles::ThirdCount() const {
  int64_t count = 0;
  for (uint32_t recNo = 0; recNo < third_->RecordCount(); ++recNo) count += third_->IsDeletedRecord(recNo) ? 0 : 1;
  return count;
}

std::vector<TKelm1ThirdRow> TKelm1ThirdFiles::ThirdRows() const {
  const std::vector<int> f =
      kelm1::RequiredFields(*third_, kThirdFile, {"THIRD", "NOM", "ADRESSE", "ADRESSE2", "COMMENTS"});
  std::vector<TKelm1ThirdRow> rows;
  for (uint32_t recNo = 0; recNo < third_->RecordCount(); ++recNo) {
    const kelm1::RecordReader record(*third_, kThirdFile, recNo);
    if (record.Deleted()) continue;
    TKelm1ThirdRow row;
    row.RecNo = record.Number();
    row.Code = record.Text(f[0]);
    row.Name = record.Text(f[1]);
    row.Address = record.Text(f[2]);
    row.Address2 = record.Text(f[3]);
    row.Comments = record.Raw(f[4]);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::map<std::string, std::vector<TKelm1SubThirdRow>> TKelm1ThirdFiles::SubThirdRows() const {
  const std::vector<int> f = kelm1::RequiredFields(
      *subThird_, kSubThirdFile,
      {"THIRD", "SUBTHRD", "NOM", "LEDGER", "ZONE", "CATEGORY", "CURRENCY", "MS_DB_CUR", "MS_CR_CUR", "MS_DB_USD",
       "MS_CR_USD", "MS_DB_LL", "MS_CR_LL"});
  std::map<std::string, std::vector<TKelm1SubThirdRow>> rows;
  // File order within each party: the order of an index on THIRD alone.
  for (uint32_t recNo = 0; recNo < subThird_->RecordCount(); ++recNo) {
    const kelm1::RecordReader record(*subThird_, kSubThirdFile, recNo);
    if (record.Deleted()) continue;
    TKelm1SubThirdRow row;
    row.RecNo = record.Number();
    row.Third = record.Text(f[0]);
    row.SubThird = record.Text(f[1]);
    row.Name = record.Text(f[2]);
    row.Ledger = record.Text(f[3]);
    row.Zone = record.Text(f[4]);
    row.Category = record.Text(f[5]);
    row.Currency = record.Text(f[6]);
    if (row.Currency == "LL") row.Currency = "LBP";
    row.DbCur = record.Amount(f[7]);
    row.CrCur = record.Amount(f[8]);
    row.DbUsd = record.Amount(f[9]);
    row.CrUsd = record.Amount(f[10]);
    row.DbLbp = record.Amount(f[11]);
    row.CrLbp = record.Amount(f[12]);
    rows[row.Third].push_back(std::move(row));
  }
  return rows;
}

}  // namespace kelm
