#include "ui/grid/cell_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "data/custom_table.h"
#include "foundation/amount_text.h"
#include "foundation/strings.h"
#include "foundation/utf8.h"
#include "ui/drawing_helpers.h"
#include "ui/grid/db_column.h"
#include "ui/grid/db_line_grid.h"
#include "ui/grid/highlight_marks.h"
#include "ui/qt_text.h"

namespace kelm {

TDBLineGridDelegate::TDBLineGridDelegate(TDBLineGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void TDBLineGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  TDBColumn* column = grid_->DBColumn(index.column());
  if (column == nullptr) return;
  const TGridCellLook look = LookOf(option.palette, index.row(), index.column());
  bool inhibit = false;
  const TCellDispInfo info = InfoOf(*column, index.row(), index.column(), inhibit);
  painter->save();
  PaintCell(*painter, option.rect, *column, index.row(), index.column(), look, info, inhibit);
  painter->restore();
}

TGridCellLook TDBLineGridDelegate::LookOf(const QPalette& palette, int row, int column) const {
  TGridCellLook look;
  const bool current = row == grid_->CurrentPageRow();
  const bool rowSelect = grid_->Options().Has(pgoRowSelect);
  look.highlighted = current && (rowSelect || column == grid_->SelectedIndex());
  const bool focused = grid_->hasFocus() || (grid_->ShownEditor() != nullptr && grid_->ShownEditor()->hasFocus());
  look.multiSelected = grid_->Options().Has(pgoMultiSelect) && grid_->RowSelected(row);
  look.back = palette.color(QPalette::Base);
  look.text = palette.color(QPalette::Text);
  if (look.highlighted || look.multiSelected) {
    if (!focused && !grid_->Options().Has(pgoIgnoreInactiveRowColors) && !look.multiSelected) {
      // An unfocused grid shows its row in quiet colours.
      look.back = grid_->InactiveRowBackColor;
      look.text = grid_->InactiveRowForeColor;
    } else {
      look.back = palette.color(QPalette::Highlight);
      look.text = palette.color(QPalette::HighlightedText);
      look.selected = true;
    }
  } else if (const std::optional<QColor> own = grid_->RowBackColorAt(row)) {
    look.back = *own;
  } else if (grid_->Options().Has(pgoMusicLine) && (grid_->PageFirstRecordNumber() + row) % 2 == 1) {
    look.back = grid_->MusicLineBackColor;
  }
  if (!grid_->isEnabled()) look.text = palette.color(QPalette::Disabled, QPalette::Text);
  look.focusFrame = look.highlighted && focused && !rowSelect;
  return look;
}

TCellDispInfo TDBLineGridDelegate::InfoOf(TDBColumn& column, int row, int columnIndex, bool& inhibit) const {
  TCellDispInfo info = grid_->DispInfoAt(row, columnIndex);
  inhibit = false;
  if (grid_->BeforeDrawColumnCell) grid_->BeforeDrawColumnCell(&column, info, inhibit);
  if (column.BeforeDrawColumnCell) column.BeforeDrawColumnCell(&column, info, inhibit);
  return info;
}

void TDBLineGridDelegate::PaintCell(QPainter& painter, const QRect& rect, TDBColumn& column, int row, int columnIndex,
                                    const TGridCellLook& look, const TCellDispInfo& info, bool inhibit) const {
  painter.fillRect(rect, look.back);
  painter.setPen(look.text);
  if (!inhibit) DrawCell(painter, rect, column, info, look.selected, look.text, grid_->ButtonDownAt(row, columnIndex));
  HighlightStringValues(painter, rect, column, info.AsString, look.selected);
  if (look.focusFrame) {
    painter.setPen(QPen(look.text, 1, Qt::DotLine));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}

bool TDBLineGridDelegate::DrawsPlainText(const TGridCellLook& look, const TCellDispInfo& info, int row,
                                         int columnIndex) const {
  if (look.highlighted || look.multiSelected || info.DrawButton || info.AmountDimmed) return false;
  if (info.DisplayMethod != dmAsString && info.DisplayMethod != dmAsDefault && info.DisplayMethod != dmAsInteger)
    return false;
  const THighlightOptions& marks = grid_->HighlightOptions();
  if (marks.Enabled && !marks.Values.empty() && !info.AsString.empty()) return false;
  return !grid_->ButtonDownAt(row, columnIndex);
}

QString TDBLineGridDelegate::PlainText(TDBColumn& column, const TCellDispInfo& info) {
  if (info.DisplayMethod != dmAsInteger) return ToQString(info.AsString);
  const bool blank = info.AsInteger == 0 && column.ShowAmount().WhenZero() == amtDontShow;
  return blank ? QString() : QString::number(info.AsInteger);
}

void TDBLineGridDelegate::DrawCell(QPainter& painter, const QRect& rect, TDBColumn& column, const TCellDispInfo& info,
                                   bool selected, const QColor& textColor, bool buttonDown) const {
  const bool rtl = grid_->layoutDirection() == Qt::RightToLeft;
  auto dim = [&] {
    if (!info.AmountDimmed) return;
    painter.setPen(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    QFont font = painter.font();
    font.setStrikeOut(true);
    painter.setFont(font);
  };
  if (info.DrawButton) {
    DrawButtonRect(painter, rect, buttonDown, column.ShowAsButtonGlyph.isNull() ? nullptr : &column.ShowAsButtonGlyph,
                   ToQString(info.AsString));
    return;
  }
  switch (info.DisplayMethod) {
    case dmAsString:
      dim();
      DrawTextRect(painter, rect, 2, 2, ToQString(info.AsString), info.Alignment, rtl);
      break;
    case dmAsInteger: {
      dim();
      const bool blank = info.AsInteger == 0 && column.ShowAmount().WhenZero() == amtDontShow;
      DrawTextRect(painter, rect, 2, 2, blank ? QString() : QString::number(info.AsInteger), info.Alignment, rtl);
      break;
    }
    case dmAsAmountDBCR: {
      // The amount, then a small DB/CR mark at the right edge in its colour.
      DrawTextRect(painter, rect.adjusted(0, 0, -15, 0), 2, 2, ToQString(info.AsString), taRightJustify, false);
      const QColor mark = selected ? textColor : (info.AsAmount.raw() >= 0 ? QColor(Qt::red) : QColor(Qt::blue));
      QFont small = painter.font();
      small.setPointSize(6);
      painter.setFont(small);
      painter.setPen(mark);
      painter.drawText(rect.adjusted(0, 4, -3, 0), Qt::AlignRight | Qt::AlignTop,
                       ToQString(DBCRofAmount(info.AsAmount)));
      break;
    }
    case dmAsTreeLeaderCode: {
      const std::string shown =
          info.TreeType == TreeTypeDirectory ? StrLastSection(info.AsString, U'.') : info.AsString;
      const int count = static_cast<int>(utf8::Length(info.TreeLeader));
      DrawTextRect(painter, rect, LeaderTextOffset(count), 2, ToQString(shown), info.Alignment, rtl);
      painter.setPen(selected ? textColor : QColor(Qt::darkBlue));
      for (int i = 1; i <= count; ++i) {
        const char c = info.TreeLeader[static_cast<size_t>(i - 1)];
        const int x = rect.left() + 10 * i;
        if (c == '>' || c == 'I') painter.drawLine(x, rect.top(), x, rect.bottom() + 1);
        if (c == '>') painter.drawLine(x, rect.top() + 9, x + 5, rect.top() + 9);
        if (c == 'L') {
          painter.drawLine(x, rect.top(), x, rect.top() + 9);
          painter.drawLine(x, rect.top() + 9, x + 5, rect.top() + 9);
        }
      }
      break;
    }
    case dmAsGlyph: {
      const QPixmap& glyph = info.AsGlyph == cgBooleanTrue ? column.ShowBooleanGlyphTrue : column.ShowBooleanGlyphFalse;
      if (!glyph.isNull()) DrawGlyphRect(painter, rect, glyph, info.Alignment);
      break;
    }
    case dmAsCheckBox: {
      QStyleOptionButton box;
      box.state = QStyle::State_Enabled | (info.AsBoolean ? QStyle::State_On : QStyle::State_Off);
      const QSize size(13, 13);
      const int x = info.Alignment == taCenter  ? rect.center().x() - 6
                    : info.Alignment == taRightJustify ? rect.right() - 15
                                                       : rect.left() + 2;
      box.rect = QRect(QPoint(x, rect.center().y() - 6), size);
      grid_->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, grid_);
      break;
    }
    case dmAsGraphic: {
      TpCustomTable* t = grid_->DataSet();
      const int fieldNo = column.FieldNo();
      if (t == nullptr || fieldNo < 0) break;
      QPixmap picture;
      const std::string bytes = t->FldRdGraphic(fieldNo);
      if (!picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()))) break;
      if (column.Display().graphicFormat == fGraphicStretch) {
        painter.drawPixmap(rect, picture);
        break;
      }
      const double rx = picture.width() > 0 ? double(rect.width()) / picture.width() : 0;
      const double ry = picture.height() > 0 ? double(rect.height()) / picture.height() : 0;
      const double ratio = std::min(rx, ry);
      const QSize size(qRound(picture.width() * ratio), qRound(picture.height() * ratio));
      painter.drawPixmap(QRect(rect.left() + (rect.width() - size.width()) / 2,
                               rect.top() + (rect.height() - size.height()) / 2, size.width(), size.height()),
                         picture);
      break;
    }
    case dmAsMemo:
      painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                       ToQString(info.AsString));
      break;
    case dmAsDefault:
      DrawTextRect(painter, rect, 2, 2, ToQString(info.AsString), info.Alignment, rtl);
      break;
  }
}

void TDBLineGridDelegate::HighlightStringValues(QPainter& painter, const QRect& rect, TDBColumn& column,
                                                const std::string& text, bool selected) const {
  const THighlightOptions& options = grid_->HighlightOptions();
  if (!options.Enabled || options.Values.empty() || text.empty()) return;
  if (!grid::ColumnIsMarked(column.ColumnID(), options.Fields)) return;
  const std::vector<grid::HighlightMark> marks = grid::FindHighlightMarks(text, options.Values);
  if (marks.empty()) return;
  const QString whole = ToQString(text);
  const QFontMetrics metrics(painter.font());
  const QColor normal = selected ? grid_->InactiveRowForeColor : QApplication::palette().color(QPalette::WindowText);
  int x = rect.left() + 2;
  const int y = rect.top() + 2;
  int at = 1;  // the next character to draw, from 1
  auto draw = [&](int from, int length, const QColor& color) {
    const QString part = whole.mid(from - 1, length);
    painter.setPen(color);
    painter.drawText(QRect(x, y, rect.right() - x, rect.height() - 2), Qt::AlignLeft | Qt::AlignTop, part);
    x += metrics.horizontalAdvance(part);
  };
  for (const grid::HighlightMark& mark : marks) {
    if (mark.position < at || mark.position > whole.size()) continue;  // inside the previous match
    if (mark.position > at) draw(at, mark.position - at, normal);
    draw(mark.position, mark.length, options.Color);
    at = mark.position + mark.length;
  }
  if (at <= whole.size()) draw(at, static_cast<int>(whole.size()) - at + 1, normal);
}

}  // namespace kelm
