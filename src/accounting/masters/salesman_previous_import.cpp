// The salesmen of the previous product generation: one dBase file of the old
// data folder, read through a working copy, stored in one transaction.
#include <optional>
#include <system_error>

#include "accounting/masters/salesman_table.h"
#include "data/engine/connection.h"
#include "data/query.h"
#include "foundation/amount_parsing.h"
#include "foundation/dbase_file.h"
#include "foundation/errors.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

constexpr std::string_view kOldFileName = "salman.dbf";

// The old file of the folder, whatever the case of its name; only the
// folder's own entries are considered.
std::optional<std::filesystem::path> OldFile(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == kOldFileName && entry.is_regular_file(error)) return entry.path();
  }
  return std::nullopt;
}

// A copy of the old file (and of its memo file) in a private folder, removed
// with the object, so that the old data stay untouched.
class WorkingCopy {
 public:
  explicit WorkingCopy(const std::filesystem::path& file)
      : folder_(MakeTempFolder(std::filesystem::temp_directory_path(), "~KELMsal")) {
    path_ = folder_ / file.filename();
    std::filesystem::copy_file(file, path_);
    std::filesystem::path memo = file;
    for (const char* extension : {".fpt", ".FPT", ".Fpt"}) {
      memo.replace_extension(extension);
      std::error_code error;
      if (std::filesystem::exists(memo, error)) std::filesystem::copy_file(memo, folder_ / memo.filename());
    }
  }
  ~WorkingCopy() {
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  WorkingCopy(const WorkingCopy&) = delete;
  WorkingCopy& operator=(const WorkingCopy&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path folder_, path_;
};

TCommCashingMethod CashingOf(std::string_view old) {
  if (old == "I") return caUponInvoicing;
  if (old == "P") return caProportionalToCashing;
  if (old == "C") return caUponTotalCashingofInvoice;
  return caManually;
}

}  // namespace

int64_t TTblSalesman::PrepareForKELM1Import(const std::filesystem::path& aOldFolder) {
  const std::optional<std::filesystem::path> file = OldFile(aOldFolder);
  if (!file) return 0;
  WorkingCopy copy(*file);
  return DbfFile::Open(copy.Path()).RecordCount();
}

bool TTblSalesman::ImportFromKelm1(const std::filesystem::path& aOldFolder, const TExportProgress& aUserOdometerAbort,
                                   THowToHandleImportedData aImportMode, std::vector<std::string>& errors) {
  const std::optional<std::filesystem::path> file = OldFile(aOldFolder);
  if (!file) {
    errors.push_back(XFormat("file [%s] not found in folder [%s]", {"SalMan.Dbf", aOldFolder.string()}));
    return false;
  }
  auto table = CreateSameCompany<TTblSalesman>(*this);
  try {
    WorkingCopy copy(*file);
    const DbfFile old = DbfFile::Open(copy.Path());
    auto field = [&](const char* name) {
      const int index = old.FieldIndex(name);
      if (index < 0) throw TpExceptionRuntime(XFormat("field [%s] missing in file [%s]", {name, "SalMan.Dbf"}));
      return index;
    };
    const int code = field("CODE"), rate = field("COMRATE"), type = field("COMTYPE"), cashing = field("CASHOPT");
    const int commAct = field("COMMACT"), dueAct = field("OPENACT"), penaltyAct = field("PENALACT");
    int delays[kPenaltySteps], penalties[kPenaltySteps];
    for (int step = 0; step < kPenaltySteps; ++step) {
      delays[step] = field(("DELAY" + std::to_string(step + 1)).c_str());
      penalties[step] = field(("PENALTY" + std::to_string(step + 1)).c_str());
    }
    // A percentage of the old file, refused outside 0 to 100.
    auto percent = [&](const std::string& record, int index, const std::string& salesman) {
      const std::string text = old.GetString(record, index);
      const TAmount value = text.find_first_not_of("0123456789.-") == std::string::npos
                                ? Str2AmountWithSign(text)
                                : TAmount::FromUnits(-1);
      if (value < TAmount{} || value > TAmount::FromUnits(100))
        throw TpExceptionRuntime(XFormat("invalid value [%s] of field %s for salesman [%s]",
                                         {text, old.Fields()[static_cast<std::size_t>(index)].Name, salesman}));
      return value;
    };

    db::Transaction transaction(System().Connection());
    if (aImportMode == hdDeleteKELM2Data) {
      TpQuery empty(System());
      empty.Add("delete from " + table->SQLTableName());
      empty.ExecSQL();
      table->Refresh();
    }
    table->SetOrderPrimary();
    int64_t count = 0;
    for (uint32_t recNo = 0; recNo < old.RecordCount(); ++recNo) {
      const std::string record = old.ReadRecord(recNo);
      if (!record.empty() && record[0] == '*') continue;  // deleted in the old file
      const std::string salesman = old.GetString(record, code);
      if (salesman.empty() || static_cast<int>(salesman.size()) > kCodeSize)
        throw TpExceptionRuntime(XFormat("salesman code [%s] is longer than %d characters", {salesman, kCodeSize}));
      if (table->SeekExact({TpKey(salesman)})) {
        if (aImportMode != hdAddandOnDupliKeepKelm1) {
          if (aUserOdometerAbort && aUserOdometerAbort(++count)) return false;
          continue;  // the present salesman stays
        }
        table->Edit();
      } else {
        table->Append();
        table->FldWrString(CODE, salesman);
        table->FldWrString(TREEFATHER, table->FatherOfCode(salesman));
      }
      table->FldWrBoolean(ISCOMMAUXIL, true);
      table->FldWrBoolean(ISDUEAUXIL, true);
      table->FldWrBoolean(ISPENALITYAUXIL, true);
      table->FldWrString(NAME, salesman);
      table->FldWrAmount(COMMPCT, percent(record, rate, salesman));
      table->SetCommMethod(old.GetString(record, type) == "I" ? cmPerItemOrDept : cmInvoiceTotal);
      table->SetCommCashingMethod(CashingOf(old.GetString(record, cashing)));
      table->FldWrInteger(GRADE, 10);
      table->FldWrString(COMMACT, old.GetString(record, commAct));
      table->FldWrString(DUEACT, old.GetString(record, dueAct));
      table->FldWrString(PENALITYACT, old.GetString(record, penaltyAct));
      for (int step = 0; step < kPenaltySteps; ++step) {
        const int64_t delay = old.GetInteger(record, delays[step]);
        if (delay < 0 || delay > 999)
          throw TpExceptionRuntime(XFormat("invalid value [%s] of field %s for salesman [%s]",
                                           {old.GetString(record, delays[step]),
                                            old.Fields()[static_cast<std::size_t>(delays[step])].Name, salesman}));
        table->FldWrInteger(PENALITYDELAY1 + 2 * step, delay);
        table->FldWrAmount(PENALITYCOMM1 + 2 * step, percent(record, penalties[step], salesman));
      }
      table->Post();
      if (aUserOdometerAbort && aUserOdometerAbort(++count)) return false;
    }
    transaction.Commit();
    Refresh();
    return true;
  } catch (const std::exception& e) {
    if (table->State() != TableState::Browse) table->Cancel();
    errors.emplace_back(e.what());
    return false;
  }
}

}  // namespace kelm
