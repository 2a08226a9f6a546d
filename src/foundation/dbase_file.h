#pragma once
// Reader and writer of the single-byte dBase tables that live beside the
// program (language, translation and help tables, attendance imports): a .dbf
// file of fixed-width records, with its memo texts in a FoxPro-style .fpt file.
//
// Field types: C character, N numeric, L logical, D date, M memo. Texts are
// stored in code page 1256 and handed out as UTF-8; widths of character
// fields count bytes of the file, so a UTF-8 text that does not fit raises.
//
// Records are numbered from 0 in file order. The whole table is read into
// memory on open (these tables are small) and every change is written
// through to the file at once.
//
// Indexes: the compound index file that may accompany a table is neither read
// nor written. Index tags are rebuilt in memory from the fields they name
// (AddIndex) and kept up to date by every write and append of this object.
//
// The file is outside input: a missing file or a malformed header, field list,
// record area or memo reference raises TpExceptionRuntime naming the file;
// nothing is read outside the file. A header that counts fewer records than
// the file holds (an append stopped before it updated the count) is read with
// the records the file holds, so that no append overwrites one.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/date_value.h"

namespace kelm {

struct DbfFieldDef {
  std::string Name;      // up to 10 ASCII characters, stored in upper case
  char Type = 'C';       // 'C', 'N', 'L', 'D' or 'M'
  uint8_t Length = 0;    // bytes in the record (L 1, D 8, M 10 when 0)
  uint8_t Decimals = 0;  // N only
};

class DbfFile {
 public:
  // Opens an existing table (and its memo file when it has memo fields).
  static DbfFile Open(const std::filesystem::path& path);
  // Creates a new, empty table; an existing file is replaced.
  static DbfFile Create(const std::filesystem::path& path, const std::vector<DbfFieldDef>& fields);

  DbfFile(DbfFile&&) noexcept;
  DbfFile& operator=(DbfFile&&) noexcept;
  ~DbfFile();

  const std::filesystem::path& Path() const { return path_; }
  const std::vector<DbfFieldDef>& Fields() const { return fields_; }
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  // -1 when there is no field of that name (compared without case).
  int FieldIndex(std::string_view name) const;
  uint32_t RecordCount() const { return record_count_; }

  // A record's raw bytes (deleted flag first) and their typed reading; the
  // table base keeps such a buffer as its edit buffer.
  std::string ReadRecord(uint32_t recNo) const;
  void WriteRecord(uint32_t recNo, const std::string& record);
  // Appends the record and answers its number.
  uint32_t AppendRecord(const std::string& record);
  // A blank, not deleted record.
  std::string BlankRecord() const;

  bool IsDeleted(const std::string& record) const { return !record.empty() && record[0] == '*'; }
  void SetDeleted(std::string& record, bool deleted) const { record[0] = deleted ? '*' : ' '; }
  bool IsDeletedRecord(uint32_t recNo) const;
  // Removes the deleted records for good; the others are renumbered in file
  // order. The new file is written beside the table and then replaces it, so
  // a failure leaves the table as it was. Memo texts stay where they are.
  void Pack();

  // Typed access to a record buffer. A blank field is "missing": IsBlank.
  bool IsBlank(const std::string& record, int field) const;
  // C: text without trailing blanks; M: the memo text; N, L, D: the field's
  // characters without surrounding blanks.
  std::string GetString(const std::string& record, int field) const;
  // C or M. A C text longer than the field raises.
  void SetString(std::string& record, int field, std::string_view text);
  // N: 0 when blank; a fraction is cut. A value that is not a number raises.
  int64_t GetInteger(const std::string& record, int field) const;
  void SetInteger(std::string& record, int field, int64_t value) const;
  // L: nothing when blank or "?".
  std::optional<bool> GetLogical(const std::string& record, int field) const;
  void SetLogical(std::string& record, int field, bool value) const;
  // D: 0 (no date) when blank; the time of day is not stored.
  TpDate GetDate(const std::string& record, int field) const;
  void SetDate(std::string& record, int field, TpDate date) const;

  // Index tags on one field each; the key of a record is its field text as
  // GetString answers it, compared exactly (case and blanks matter).
  void AddIndex(std::string_view tag, std::string_view fieldName);
  bool HasIndex(std::string_view tag) const;
  // The first record (in record order) not deleted whose key equals the key.
  std::optional<uint32_t> Seek(std::string_view tag, std::string_view key) const;
  // The records not deleted, in key order (record order among equal keys).
  std::vector<uint32_t> IndexOrder(std::string_view tag) const;

 private:
  DbfFile() = default;
  struct Index {
    int Field = 0;
    std::multimap<std::string, uint32_t> Keys;
  };

  void Fail(const std::string& what) const;
  void CheckField(int field, char type1, char type2 = 0) const;
  std::string_view Raw(const std::string& record, int field) const;
  void PutRaw(std::string& record, int field, std::string_view bytes) const;
  std::string ReadMemo(std::string_view ref) const;
  uint32_t WriteMemo(std::string_view bytes);
  void OpenMemo(bool create);
  void WriteHeaderCount();
  void IndexRemove(uint32_t recNo);
  void IndexInsert(uint32_t recNo);
  const Index& FindIndex(std::string_view tag) const;

  std::filesystem::path path_;
  std::filesystem::path memo_path_;
  std::vector<DbfFieldDef> fields_;
  std::vector<uint32_t> offsets_;
  uint32_t header_length_ = 0;
  uint32_t record_length_ = 0;
  uint32_t record_count_ = 0;
  std::string records_;  // every record, back to back
  mutable std::fstream file_;
  mutable std::fstream memo_;
  uint64_t memo_size_ = 0;
  uint32_t memo_block_size_ = 64;
  uint32_t memo_next_block_ = 0;
  std::map<std::string, Index, std::less<>> indexes_;
};

}  // namespace kelm
