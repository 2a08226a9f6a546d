#pragma once
// One stored field's value, whatever its kind, so that a record's fields can
// be carried over to another record (duplication, a father's properties
// handed to a new child) by field number.
#include <cstdint>
#include <string>
#include <variant>

#include "foundation/amount.h"

namespace kelm {

class TpCustomTable;

using TStoredFieldValue = std::variant<std::string, bool, TAmount, int64_t>;

TStoredFieldValue ReadStoredField(TpCustomTable& table, int fieldNo);
// Writes a value read from a field of the same kind.
void WriteStoredField(TpCustomTable& table, int fieldNo, const TStoredFieldValue& value);

}  // namespace kelm
