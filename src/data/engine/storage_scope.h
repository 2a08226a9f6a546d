#pragma once
// Where a table lives: with the global tables of the data root, with one
// company's tables, or among the session's own buffer (work) tables.
#include <string>

namespace kelm::db {

struct StorageScope {
  enum class Kind { Global, Company, Buffer };

  Kind kind = Kind::Global;
  std::string companyCode;  // upper case, only for Company

  static StorageScope Global() { return {}; }
  static StorageScope Company(std::string code) { return {Kind::Company, std::move(code)}; }
  static StorageScope Buffer() { return {Kind::Buffer, {}}; }

  bool operator==(const StorageScope&) const = default;
};

}  // namespace kelm::db
