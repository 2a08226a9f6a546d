#pragma once
// Reading the dBase files of a company of the previous generation of the
// program, as every import from it does: a file is found in the old company
// folder whatever the case of its name (they come from another system),
// copied into a private folder and read there, so that the old company is
// never opened for writing. Its fields are looked up by name and its texts
// and amounts read with checks that name the file and the record, raising
// TpExceptionRuntime.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/amount.h"

namespace kelm {

class DbfFile;

namespace kelm1 {

// The entry of the folder with that name in any case; empty when none.
std::filesystem::path FindInFolder(const std::filesystem::path& folder, std::string_view name);

// Copies the file of the old folder into `copyFolder` under its name in
// lower case, the form the dBase reader looks for a memo file by. A missing
// file raises when `required`, else answers an empty path.
std::filesystem::path CopyInto(const std::filesystem::path& oldFolder, std::string_view name,
                               const std::filesystem::path& copyFolder, bool required);

// Opens a copy; a copy that cannot be read is reported under the old
// folder's name, the private copy meaning nothing to the operator.
std::unique_ptr<DbfFile> OpenCopy(const std::filesystem::path& copy, const std::filesystem::path& oldFolder);

// The numbers of the fields a file must have, in the order of the names.
std::vector<int> RequiredFields(const DbfFile& file, std::string_view fileName,
                                std::initializer_list<std::string_view> names);

// One record of an old file and the checked reading of its fields.
class RecordReader {
 public:
  RecordReader(const DbfFile& file, std::string_view fileName, uint32_t recNo);
  bool Deleted() const;
  // From 1, as the old program showed it.
  uint32_t Number() const { return recNo_ + 1; }
  // The text without surrounding blanks.
  std::string Text(int field) const;
  // The text as it stands (memo texts keep their blanks and line breaks).
  std::string Raw(int field) const;
  // The old program stored its amounts as real numbers written out in
  // decimals: a sign, digits and one point. They are read exactly, a fifth
  // decimal and beyond rounding half away from zero; blank is 0. A text that
  // is no number, too large or below zero (a total never is) raises.
  TAmount Amount(int field) const;
  // "<file>, record <n>: <what>" as a TpExceptionRuntime.
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  const DbfFile& file_;
  std::string_view fileName_;
  uint32_t recNo_;
  std::string record_;
};

}  // namespace kelm1
}  // namespace kelm
