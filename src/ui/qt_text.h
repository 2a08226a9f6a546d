#pragma once
// Texts cross into Qt only at the widget boundary: UTF-8 std::string below,
// QString above.
#include <QString>
#include <string>
#include <string_view>

namespace kelm {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQString(const QString& text) { return text.toStdString(); }

}  // namespace kelm
