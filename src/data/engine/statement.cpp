#include "data/engine/statement.h"

#include <type_traits>

namespace kelm::db {

void Statement::Bind(int index, const DbValue& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          BindNull(index);
        else if constexpr (std::is_same_v<T, int64_t>)
          BindInt(index, v);
        else if constexpr (std::is_same_v<T, double>)
          BindDouble(index, v);
        else if constexpr (std::is_same_v<T, std::string>)
          BindText(index, v);
        else
          BindBlob(index, v.bytes);
      },
      value);
}

int64_t Statement::Execute() {
  while (Step()) {
  }
  return Changes();
}

DbValue Statement::Value(int column) const {
  switch (Type(column)) {
    case ColumnType::Null:
      return std::monostate{};
    case ColumnType::Integer:
      return Int(column);
    case ColumnType::Double:
      return Double(column);
    case ColumnType::Text:
      return std::string(Text(column));
    case ColumnType::Blob:
      return Blob{std::string(BlobBytes(column))};
  }
  return std::monostate{};
}

}  // namespace kelm::db
