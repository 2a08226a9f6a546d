#include "reports/engine/report_fonts.h"

#include <QStringList>

namespace kelm::reports {

QString InstalledFamily(const std::string& family) {
  const QString name = QString::fromStdString(family).trimmed();
  const QString lower = name.toLower();
  if (lower == "arial" || lower == "tahoma" || lower == "ms sans serif" || lower == "helvetica" ||
      lower.isEmpty()) {
    return QStringLiteral("Liberation Sans");
  }
  if (lower == "courier new" || lower == "courier") return QStringLiteral("Liberation Mono");
  if (lower == "times new roman") return QStringLiteral("Liberation Serif");
  return name;
}

QFont ToQFont(const ReportFont& font) {
  QFont qfont(InstalledFamily(font.family));
  // Arabic letters come from DejaVu Sans when the face lacks them.
  qfont.setFamilies({InstalledFamily(font.family), QStringLiteral("DejaVu Sans")});
  qfont.setPointSizeF(font.pointSize > 0 ? font.pointSize : 1.0);
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  qfont.setUnderline(font.underline);
  qfont.setStrikeOut(font.strikeOut);
  qfont.setKerning(true);
  qfont.setHintingPreference(QFont::PreferNoHinting);
  return qfont;
}

}  // namespace kelm::reports
