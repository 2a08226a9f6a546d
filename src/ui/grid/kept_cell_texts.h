#pragma once
// Cell texts laid out once and kept. A page of a grid shows many texts
// that come back (the same flag, quantity or date, the same name in two
// columns, the rows of the page before); shaping a text costs more than
// drawing its glyphs, so each text keeps its laid-out line for the next
// time. Kept for one font; a bounded number of texts, the least recently
// shown forgotten first.
#include <QFont>
#include <QHash>
#include <QString>
#include <memory>

#include "ui/alignment.h"

class QPainter;
class QRect;
class QTextLayout;

namespace kelm {

class KeptCellTexts {
 public:
  KeptCellTexts();
  ~KeptCellTexts();
  KeptCellTexts(const KeptCellTexts&) = delete;
  KeptCellTexts& operator=(const KeptCellTexts&) = delete;

  // The font of the texts drawn next (the painter's); another font forgets
  // the texts kept.
  void UseFont(const QFont& font);
  // Draws the text as DrawTextRect does on a painter with a solid or no
  // brush and the font given to UseFont, placed `dx`, `dy` inside the cell
  // and clipped to it; the painter must have no clip of its own (it has none
  // afterwards). False, drawing nothing, for a mirrored painter or a text
  // DrawTextRect lays out otherwise (tabs, line breaks, decorated fonts):
  // the caller draws it.
  bool Draw(QPainter& painter, const QRect& rect, int dx, int dy, const QString& text, TAlignment alignment);

  // How many texts are kept now (for tests).
  int Count() const { return static_cast<int>(recent_.size() + older_.size()); }
  // Texts kept in each of the two generations.
  static constexpr int kGeneration = 512;

 private:
  struct Line;
  const Line* Find(const QString& text);

  QFont font_;
  bool plainFont_ = true;
  // Texts shown lately, and those of the generation before; a text found in
  // the older one moves to the recent one, which becomes the older when full.
  QHash<QString, std::shared_ptr<Line>> recent_, older_;
};

}  // namespace kelm
