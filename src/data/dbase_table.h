#pragma once
// The base of the few dBase tables that live beside the program (language,
// translation and help tables, an attendance file being imported). They have
// no declared fields, certification or company: a descendant names its file
// and reads and writes fields by their position with the same habits as the
// database tables: the table opens on demand, a field is written only when
// its value changes, and a missing integer or logical is repaired on reading.
//
// Texts are UTF-8 here; the file layer converts code page 1256 at the file.
// Index tags are rebuilt in memory when the table opens (IndexTags); the
// compound index file beside the table is not read or written.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/date_value.h"
#include "foundation/dbase_file.h"

namespace kelm {

enum class TpDbfState { Inactive, Browse, Edit, Insert };

class TpDbfTable {
 public:
  virtual ~TpDbfTable();
  TpDbfTable(const TpDbfTable&) = delete;
  TpDbfTable& operator=(const TpDbfTable&) = delete;

  // Creates a table object of class T; its file is the import file name when
  // one is set, else T's DBFTableName. The file is opened on first use.
  template <class T, class... Args>
  static std::unique_ptr<T> Create(Args&&... args) {
    std::unique_ptr<T> table(new T(std::forward<Args>(args)...));
    table->GetDBFImportTableName(ImportFileName().empty() ? table->DBFTableName() : ImportFileName());
    return table;
  }

  // The file name of the table, supplied by each descendant.
  virtual std::string DBFTableName() const = 0;
  // The folder of the program's system files; descendants may override.
  virtual std::filesystem::path DbfTablePath() const;
  // The index tags (tag, field name) rebuilt when the table opens.
  virtual std::vector<std::pair<std::string, std::string>> IndexTags() const { return {}; }

  // The folder of the system files, set once by the application core.
  static void SetSystemFilesFolder(const std::filesystem::path& folder);
  static std::filesystem::path SystemFilesFolder();
  // While not empty, every newly created table object opens this file
  // (a dBase file being imported) instead of its own.
  static void SetImportFileName(const std::string& fileName);
  static std::string ImportFileName();

  void GetDBFImportTableName(const std::string& aTableName);
  const std::string& TableName() const { return table_name_; }
  // The table name as a path: relative names are taken in DbfTablePath.
  std::filesystem::path FilePath() const;

  void Open();
  void Close();
  bool Active() const { return file_.has_value(); }
  TpDbfState State() const { return state_; }
  DbfFile& File();

  // Navigation in the current index (record order without one); deleted
  // records are skipped. A pending edit or insert is posted first.
  void SetIndex(const std::string& tag);  // "" for record order
  const std::string& IndexName() const { return index_; }
  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty();
  std::optional<uint32_t> RecNo() const { return recno_; }
  // Exact key of the current index; on failure the position is unchanged.
  bool FindKey(std::string_view key);

  void Edit();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  // Removes the deleted records from the file; the first record becomes current.
  void Pack();

  std::string FldRdString(int field);
  void FldWrString(int field, std::string_view value);
  int64_t FldRdInteger(int field);
  void FldWrInteger(int field, int64_t value);
  std::string FldRdMemo(int field);
  void FldWrMemo(int field, std::string_view value);
  bool FldRdBoolean(int field);
  void FldWrBoolean(int field, bool value);
  TpDateTime FldRdTimeStamp(int field);
  void FldWrTimeStamp(int field, TpDateTime value);

 protected:
  TpDbfTable() = default;
  // Called by Post before the record is written.
  virtual void DoBeforePost() {}
  // Called from DoBeforePost: the post stops quietly, nothing is written and
  // the record stays in edit or insert.
  void AbandonPost() { abandonPost_ = true; }

 private:
  bool ReadReady();
  void WriteReady();
  void CheckBrowseMode();
  void MoveTo(std::optional<uint32_t> recNo);
  void StartEdit();
  std::vector<uint32_t> Order() const;

  std::string table_name_;
  std::optional<DbfFile> file_;
  TpDbfState state_ = TpDbfState::Inactive;
  std::string index_;
  std::optional<uint32_t> recno_;
  std::string buffer_;
  bool eof_ = true;
  bool bof_ = true;
  bool abandonPost_ = false;
};

}  // namespace kelm
