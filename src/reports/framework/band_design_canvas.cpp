#include "reports/framework/band_design_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "foundation/rich_text.h"
#include "foundation/rtf_reader.h"
#include "reports/engine/band.h"
#include "reports/engine/graphic_items.h"
#include "reports/engine/report_fonts.h"
#include "reports/engine/text_items.h"

namespace kelm::reports {

namespace {

constexpr int kHandle = 7;         // the resize handle's side, in pixels
constexpr int kEdgeGrip = 4;       // how near the band's lower edge a drag takes it
constexpr int kSpaceBelow = 60;    // room under the band to drag its edge down
constexpr Micrometres kMinSide = 1000;

struct PaletteItem {
  std::string_view paletteClass;
  std::string_view namePrefix;
  Micrometres width, height;
};

// The controls a band template keeps, with the size they are placed at.
constexpr PaletteItem kKept[] = {
    {"TpRBLabel", "Label", 30000, 5000},      {"TpRBMemo", "Memo", 50000, 15000},
    {"TpRbLine", "Line", 50000, 2000},        {"TpRBRichText", "RichText", 50000, 15000},
    {"TpRbShape", "Shape", 30000, 15000},
};

const PaletteItem* Kept(std::string_view paletteClass) {
  for (const PaletteItem& p : kKept)
    if (p.paletteClass == paletteClass) return &p;
  return nullptr;
}

std::unique_ptr<ReportItem> NewItem(std::string_view paletteClass) {
  if (paletteClass == "TpRBLabel") return std::make_unique<Label>();
  if (paletteClass == "TpRBMemo") return std::make_unique<Memo>();
  if (paletteClass == "TpRbLine") return std::make_unique<Line>();
  if (paletteClass == "TpRBRichText") return std::make_unique<RichText>();
  if (paletteClass == "TpRbShape") {
    auto shape = std::make_unique<Shape>();
    shape->fill = kReportWhite;
    return shape;
  }
  return nullptr;
}

// A name no item of the band has: the prefix and the first free number.
std::string FreeName(const Band& band, std::string_view prefix) {
  for (int n = 1;; ++n) {
    std::string name = std::string(prefix) + std::to_string(n);
    if (!band.FindItem(name)) return name;
  }
}

QColor ToColor(ReportColour argb) { return QColor::fromRgba(argb); }

std::string ShownText(const ReportItem& item) {
  switch (item.Kind()) {
    case ItemKind::Label: return static_cast<const Label&>(item).caption;
    case ItemKind::Memo: return static_cast<const Memo&>(item).text;
    case ItemKind::RichText: return ReadRtf(static_cast<const RichText&>(item).rtf).PlainText();
    default: return {};
  }
}

int QtAlignment(TextAlign align) {
  switch (align) {
    case TextAlign::Right: return Qt::AlignRight;
    case TextAlign::Centre: return Qt::AlignHCenter;
    case TextAlign::Justify: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
  }
}

}  // namespace

bool BandDesignKeeps(std::string_view paletteClass) { return Kept(paletteClass) != nullptr; }

TBandDesignCanvas::TBandDesignCanvas(Band& band, Micrometres bandWidth, QWidget* parent)
    : QWidget(parent), band_(band), bandWidth_(bandWidth) {
  setObjectName("BandCanvas");
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
  // Places on a band run from its left whatever the window's direction.
  setLayoutDirection(Qt::LeftToRight);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  setPalette(colours);
  resize(sizeHint());
}

QSize TBandDesignCanvas::sizeHint() const {
  return {ToPixels(bandWidth_) + 1, ToPixels(band_.height) + kSpaceBelow};
}

void TBandDesignCanvas::SetPlacing(std::string_view paletteClass) {
  placing_ = BandDesignKeeps(paletteClass) ? std::string(paletteClass) : std::string();
  setCursor(placing_.empty() ? Qt::ArrowCursor : Qt::CrossCursor);
}

void TBandDesignCanvas::Select(ReportItem* item) {
  if (item == selected_) return;
  selected_ = item;
  update();
  emit SelectionChanged();
}

void TBandDesignCanvas::DeleteSelected() {
  if (!selected_) return;
  ReportItem* gone = selected_;
  selected_ = nullptr;
  band_.RemoveItem(gone);
  emit SelectionChanged();
  Changed();
}

void TBandDesignCanvas::SetBandHeight(Micrometres height) {
  height = std::max<Micrometres>(0, height);
  if (height == band_.height) return;
  band_.height = height;
  resize(sizeHint());
  updateGeometry();
  Changed();
}

void TBandDesignCanvas::Changed() {
  update();
  emit DesignChanged();
}

QRect TBandDesignCanvas::ItemRect(const ReportItem& item) const {
  return {ToPixels(item.left), ToPixels(item.top), std::max(1, ToPixels(item.width)), std::max(1, ToPixels(item.height))};
}

QRect TBandDesignCanvas::ResizeHandle(const ReportItem& item) const {
  const QRect box = ItemRect(item);
  return {box.right() - kHandle / 2, box.bottom() - kHandle / 2, kHandle, kHandle};
}

ReportItem* TBandDesignCanvas::ItemAt(QPoint point) const {
  // The item drawn last is on top.
  const auto& items = band_.Items();
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (ItemRect(**it).adjusted(-1, -1, 1, 1).contains(point)) return it->get();
  return nullptr;
}

void TBandDesignCanvas::KeepInside(ReportItem& item) const {
  item.width = std::clamp<Micrometres>(item.width, kMinSide, bandWidth_);
  item.height = std::max<Micrometres>(item.height, kMinSide);
  item.left = std::clamp<Micrometres>(item.left, 0, bandWidth_ - item.width);
  item.top = std::max<Micrometres>(item.top, 0);
}

void TBandDesignCanvas::Place(QPoint point) {
  const PaletteItem* kind = Kept(placing_);
  std::unique_ptr<ReportItem> item = NewItem(placing_);
  if (!kind || !item) return;
  item->name = FreeName(band_, kind->namePrefix);
  if (auto* label = dynamic_cast<Label*>(item.get())) label->caption = item->name;
  if (auto* memo = dynamic_cast<Memo*>(item.get())) memo->text = item->name;
  item->left = FromPixels(point.x());
  item->top = FromPixels(point.y());
  item->width = kind->width;
  item->height = kind->height;
  KeepInside(*item);
  ReportItem* placed = band_.Add(std::move(item));
  SetPlacing("");
  selected_ = placed;
  emit Placed();
  emit SelectionChanged();
  Changed();
}

void TBandDesignCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect bandBox(0, 0, ToPixels(bandWidth_), ToPixels(band_.height));
  painter.fillRect(bandBox, Qt::white);
  painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
  painter.drawLine(bandBox.bottomLeft(), bandBox.bottomRight());
  for (const auto& owned : band_.Items()) {
    const ReportItem& item = *owned;
    const QRect box = ItemRect(item);
    switch (item.Kind()) {
      case ItemKind::Line: {
        const auto& line = static_cast<const Line&>(item);
        painter.setPen(QPen(ToColor(line.colour), std::max(1, ToPixels(line.weight))));
        switch (line.position) {
          case LinePosition::Top: painter.drawLine(box.topLeft(), box.topRight()); break;
          case LinePosition::Bottom: painter.drawLine(box.bottomLeft(), box.bottomRight()); break;
          case LinePosition::Left: painter.drawLine(box.topLeft(), box.bottomLeft()); break;
          case LinePosition::Right: painter.drawLine(box.topRight(), box.bottomRight()); break;
        }
        break;
      }
      case ItemKind::Shape: {
        const auto& shape = static_cast<const Shape&>(item);
        painter.setPen(QPen(ToColor(shape.colour), std::max(1, ToPixels(shape.penWidth))));
        painter.setBrush(shape.fill == kReportTransparent ? QBrush(Qt::NoBrush) : QBrush(ToColor(shape.fill)));
        if (shape.shape == ShapeKind::Ellipse) {
          painter.drawEllipse(box);
        } else if (shape.shape == ShapeKind::RoundRect) {
          painter.drawRoundedRect(box, 6, 6);
        } else {
          painter.drawRect(box);
        }
        painter.setBrush(Qt::NoBrush);
        break;
      }
      default: {
        if (!item.transparent) painter.fillRect(box, ToColor(item.background));
        QFont font = ToQFont(item.font);
        // Points to pixels at the canvas's scale (a point is 0.3528 mm).
        font.setPixelSize(std::max(1, static_cast<int>(item.font.pointSize * 0.3528 * kPixelsPerMm + 0.5)));
        painter.setFont(font);
        painter.setPen(ToColor(item.colour));
        int flags = QtAlignment(item.alignment) | Qt::AlignTop;
        if (item.Kind() != ItemKind::Label || item.wordWrap) flags |= Qt::TextWordWrap;
        painter.drawText(box, flags, QString::fromStdString(ShownText(item)));
        painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DotLine));
        painter.drawRect(box);
        break;
      }
    }
  }
  if (selected_) {
    painter.setPen(QPen(QColor(0x00, 0x60, 0xD0), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ItemRect(*selected_));
    painter.fillRect(ResizeHandle(*selected_), QColor(0x00, 0x60, 0xD0));
  }
}

void TBandDesignCanvas::mousePressEvent(QMouseEvent* event) {
  setFocus();
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  if (!placing_.empty()) {
    Place(point);
    return;
  }
  dragStart_ = point;
  if (selected_ && ResizeHandle(*selected_).contains(point)) {
    drag_ = Drag::Resize;
    startBox_ = selected_->Bounds();
    return;
  }
  if (ReportItem* item = ItemAt(point)) {
    Select(item);
    drag_ = Drag::Move;
    startBox_ = item->Bounds();
    return;
  }
  Select(nullptr);
  if (std::abs(point.y() - ToPixels(band_.height)) <= kEdgeGrip) {
    drag_ = Drag::BandEdge;
    startBandHeight_ = band_.height;
  }
}

void TBandDesignCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (drag_ == Drag::None) return;
  const QPoint delta = event->position().toPoint() - dragStart_;
  if (drag_ == Drag::BandEdge) {
    SetBandHeight(startBandHeight_ + FromPixels(delta.y()));
    return;
  }
  if (!selected_) return;
  if (drag_ == Drag::Move) {
    selected_->left = startBox_.left + FromPixels(delta.x());
    selected_->top = startBox_.top + FromPixels(delta.y());
  } else {
    selected_->width = startBox_.width + FromPixels(delta.x());
    selected_->height = startBox_.height + FromPixels(delta.y());
  }
  KeepInside(*selected_);
  Changed();
}

void TBandDesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
  mouseMoveEvent(event);
  drag_ = Drag::None;
}

void TBandDesignCanvas::keyPressEvent(QKeyEvent* event) {
  if (!selected_) {
    QWidget::keyPressEvent(event);
    return;
  }
  const bool resize = event->modifiers() & Qt::ShiftModifier;
  Micrometres dx = 0, dy = 0;
  switch (event->key()) {
    case Qt::Key_Left: dx = -kKeyStep; break;
    case Qt::Key_Right: dx = kKeyStep; break;
    case Qt::Key_Up: dy = -kKeyStep; break;
    case Qt::Key_Down: dy = kKeyStep; break;
    case Qt::Key_Delete: DeleteSelected(); return;
    default: QWidget::keyPressEvent(event); return;
  }
  if (resize) {
    selected_->width += dx;
    selected_->height += dy;
  } else {
    selected_->left += dx;
    selected_->top += dy;
  }
  KeepInside(*selected_);
  Changed();
}

}  // namespace kelm::reports
