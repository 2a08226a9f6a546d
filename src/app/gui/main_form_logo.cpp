#include "app/gui/main_form_logo.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "ui/qt_text.h"

namespace kelm {
namespace {

// Below this size a name is unreadable anyway: neither line gets smaller.
constexpr int kSmallestLogoPoints = 4;

QFont SetFont(int points) {
  QFont font("Arial");
  font.setPointSize(points);
  return font;
}

}  // namespace

QString TryFindImageFile(const std::string& dataRoot, const std::string& userCode) {
  if (userCode.empty()) return {};
  const QString path = ToQString(dataRoot + userCode + ".bmp");
  return QFileInfo(path).isFile() ? path : QString();
}

QImage BuildLogoFromName(const std::string& firstLine, const std::string& secondLine, int screenWidth) {
  const QString line1 = ToQString(firstLine), line2 = ToQString(secondLine);
  int size1 = 32, size2 = 22;
  int width = screenWidth, height = 0;
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  const int limit = static_cast<int>(std::lround(screenWidth * 0.8));
  while (width >= limit && size1 - 2 >= kSmallestLogoPoints) {
    size1 -= 2;
    const QFontMetrics m1(SetFont(size1));
    w1 = m1.horizontalAdvance(line1), h1 = m1.height();
    size2 = std::max(size2 - 2, kSmallestLogoPoints);
    const QFontMetrics m2(SetFont(size2));
    w2 = m2.horizontalAdvance(line2), h2 = m2.height();
    height = h1 + h2;
    width = std::max(w1, w2);
  }
  // Halves go to the even neighbour.
  const int offset = static_cast<int>(std::nearbyint(std::abs(w1 - w2) / 2.0));
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image.fill(QColor(Qt::darkBlue));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(SetFont(size1));
  painter.setPen(Qt::white);
  painter.drawText(w1 >= w2 ? 0 : offset, QFontMetrics(painter.font()).ascent(), line1);
  if (line1 != line2) {
    painter.setFont(SetFont(size2));
    painter.setPen(QColor(202, 255, 255));
    painter.drawText(w1 > w2 ? offset : 0, h1 + QFontMetrics(painter.font()).ascent(), line2);
  }
  return image;
}

QImage MainFormLogo(const std::string& dataRoot, const std::string& userCode, const std::string& ownerName,
                    const std::string& companyName, int screenWidth) {
  const QString file = TryFindImageFile(dataRoot, userCode);
  if (!file.isEmpty()) {
    QImage image(file);
    if (!image.isNull()) return image;
  }
  return BuildLogoFromName(ownerName, companyName, screenWidth);
}

}  // namespace kelm
