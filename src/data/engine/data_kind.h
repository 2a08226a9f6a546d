#pragma once
// The kinds of stored field a table can declare, and how each is stored.

namespace kelm::db {

enum TpDataKind : int {
  pdkUnknown,
  pdkString,     // text of a declared width (characters)
  pdkTAmount,    // TAmount: 64-bit integer of ten-thousandths
  pdkInt16,
  pdkInt32,
  pdkAutoInc,    // read-only integer given by the database
  pdkBoolean,    // 0 or 1
  pdkOptionTag,  // one character
  pdkSerialID,   // eight characters
  pdkDate,       // whole days since 30 December 1899; 0 is the empty date
  pdkTime,       // the foundation's time integer
  pdkTimeStamp,  // milliseconds since 30 December 1899
  pdkDateTime,   // milliseconds since 30 December 1899
  pdkMemo,       // text without declared width
  pdkGraphic,    // blob
};

// The kind's class of storage, which decides the column type in each engine.
enum class StorageClass { Text, Integer, Blob };

constexpr StorageClass StorageClassOf(TpDataKind kind) {
  switch (kind) {
    case pdkString:
    case pdkOptionTag:
    case pdkSerialID:
    case pdkMemo:
      return StorageClass::Text;
    case pdkGraphic:
      return StorageClass::Blob;
    default:
      return StorageClass::Integer;
  }
}

}  // namespace kelm::db
