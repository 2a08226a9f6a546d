#include "reports/framework/preview_fonts.h"

#include <QString>
#include <algorithm>

#include "ui/qt_text.h"

namespace kelm::reports {

QString PreviewFontFamily(std::string_view family, bool arabicText) {
  if (arabicText) return QStringLiteral("DejaVu Sans");
  const QString name = ToQString(family).trimmed();
  if (name.compare("Courier New", Qt::CaseInsensitive) == 0 || name.compare("Courier", Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Mono");
  if (name.compare("Times New Roman", Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Serif");
  if (name.isEmpty() || name.compare("Arial", Qt::CaseInsensitive) == 0 ||
      name.compare("Tahoma", Qt::CaseInsensitive) == 0 || name.compare("MS Sans Serif", Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Sans");
  return name;
}

bool HasArabicLetters(std::string_view utf8) {
  for (const QChar c : ToQString(utf8))
    if (c.script() == QChar::Script_Arabic) return true;
  return false;
}

QFont PreviewFont(const ReportFont& font, bool arabicText, double pixelSize, double dotsPerInch) {
  QFont f(PreviewFontFamily(font.family, arabicText));
  // Point sizes carry fractions where pixel sizes do not.
  f.setPointSizeF(std::max(pixelSize, 0.5) * 72.0 / dotsPerInch);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setStrikeOut(font.strikeOut);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

}  // namespace kelm::reports
