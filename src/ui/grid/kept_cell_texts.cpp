#include "ui/grid/kept_cell_texts.h"

#include <QPainter>
#include <QTextLayout>

#include "ui/drawing_helpers.h"

namespace kelm {

struct KeptCellTexts::Line {
  Line(const QString& text, const QFont& font) : layout(text, font) {}
  QTextLayout layout;
  int width = 0;  // the advance, rounded as DrawTextRect places the text
  QSizeF ink;     // the natural width and the height of the line
};

KeptCellTexts::KeptCellTexts() = default;
KeptCellTexts::~KeptCellTexts() = default;

const KeptCellTexts::Line* KeptCellTexts::Find(const QString& text) {
  if (auto it = recent_.constFind(text); it != recent_.constEnd()) return it->get();
  std::shared_ptr<Line> line;
  if (auto it = older_.find(text); it != older_.end()) {
    line = std::move(*it);
    older_.erase(it);
  } else {
    for (const QChar c : text)
      if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'&' || c.unicode() == 0x9c) return nullptr;
    // Laid out as a single left-aligned line of unlimited width, as
    // DrawTextRect lays out the text it measures and draws at once.
    line = std::make_shared<Line>(text, font_);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    line->layout.setTextOption(option);
    line->layout.setCacheEnabled(true);
    line->layout.beginLayout();
    QTextLine first = line->layout.createLine();
    first.setLineWidth(0x01000000);
    first.setPosition(QPointF(0, 0));
    line->layout.endLayout();
    if (line->layout.lineCount() != 1) return nullptr;
    line->width = qRound(first.horizontalAdvance());
    line->ink = QSizeF(first.naturalTextWidth(), first.height());
  }
  if (recent_.size() >= kGeneration) {
    older_ = std::move(recent_);
    recent_.clear();
  }
  return recent_.insert(text, std::move(line))->get();
}

void KeptCellTexts::UseFont(const QFont& font) {
  if (font == font_) return;
  recent_.clear();
  older_.clear();
  font_ = font;
  // Decorations are drawn by the measured drawing, not by a kept line.
  plainFont_ = !font.underline() && !font.strikeOut() && !font.overline();
}

bool KeptCellTexts::Draw(QPainter& painter, const QRect& rect, int dx, int dy, const QString& text,
                         TAlignment alignment) {
  if (!plainFont_ || painter.layoutDirection() == Qt::RightToLeft || text.isEmpty()) return false;
  const Line* line = Find(text);
  if (line == nullptr) return false;
  const int x = TextStartX(rect, dx, line->width, alignment, font_.italic());
  const QRect box(x, rect.top() + dy, line->width + 1, rect.height() - dy);
  painter.setClipRect(rect);
  if (!QRectF(box).contains(QRectF(QPointF(box.x(), box.y()), line->ink)))
    painter.setClipRect(QRectF(box), Qt::IntersectClip);
  line->layout.lineAt(0).draw(&painter, QPointF(box.x(), box.y()));
  painter.setClipping(false);
  return true;
}

}  // namespace kelm
