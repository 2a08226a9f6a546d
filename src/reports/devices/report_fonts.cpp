#include "reports/devices/report_fonts.h"

#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cmath>

namespace kelm::reports {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

QString ReportFontFamily(std::string_view family) {
  if (SameName(family, "Arial") || SameName(family, "Tahoma")) return QStringLiteral("Liberation Sans");
  if (SameName(family, "Courier New")) return QStringLiteral("Liberation Mono");
  return QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
}

QFont ReportQFont(const ReportFont& font) {
  const QString family = ReportFontFamily(font.family);
  QFont q(family);
  q.setFamilies({family, QStringLiteral("DejaVu Sans")});
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize * kMicrometresPerPoint))));
  q.setBold(font.bold);
  q.setItalic(font.italic);
  q.setUnderline(font.underline);
  q.setStrikeOut(font.strikeOut);
  // Drawn at its design metrics, the same on every device and resolution.
  q.setHintingPreference(QFont::PreferNoHinting);
  q.setKerning(true);
  return q;
}

}  // namespace kelm::reports
