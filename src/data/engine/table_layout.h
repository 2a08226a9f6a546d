#pragma once
// The physical shape of one table as its declaration gives it: stored fields
// in declaration order and named indexes. The engine creates, checks and
// restructures tables from this; every table also carries the hidden columns
// below, which no declaration names.
#include <string>
#include <vector>

#include "data/engine/data_kind.h"
#include "data/engine/storage_scope.h"

namespace kelm::db {

// Insertion-order key: the tie-breaker of every order and the identity of a
// row for edits and deletes.
inline constexpr const char* kRowIdColumn = "_rowid";
// Row version, raised by every update: an edit posts only over the version it read.
inline constexpr const char* kRowVersionColumn = "_rowver";

struct PhysicalField {
  std::string name;          // as declared (upper case)
  TpDataKind kind = pdkUnknown;
  int size = 0;              // string width in characters, amount decimals, 0 otherwise
  bool operator==(const PhysicalField&) const = default;
};

struct IndexColumn {
  std::string field;
  bool descending = false;
  bool operator==(const IndexColumn&) const = default;
};

struct PhysicalIndex {
  std::string name;          // "PRIMARY" or the declared name
  std::vector<IndexColumn> columns;
  bool unique = false;
  bool caseInsensitive = false;  // text columns compare folded (see text_fold.h)
  bool operator==(const PhysicalIndex&) const = default;
};

struct PhysicalTable {
  std::string baseName;      // at most 8 characters
  StorageScope scope;
  std::vector<PhysicalField> fields;
  std::vector<PhysicalIndex> indexes;

  const PhysicalField* FindField(std::string_view name) const {
    for (const auto& f : fields)
      if (f.name == name) return &f;
    return nullptr;
  }
  const PhysicalIndex* FindIndex(std::string_view name) const {
    for (const auto& i : indexes)
      if (i.name == name) return &i;
    return nullptr;
  }
};

}  // namespace kelm::db
