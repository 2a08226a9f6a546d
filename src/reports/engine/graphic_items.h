#pragma once
// The items that draw without text: a line along one side of its box, a
// shape, a picture and a check box.
#include <memory>
#include <string>

#include "reports/engine/report_item.h"

class QImage;

namespace kelm::reports {

enum class LinePosition : std::uint8_t { Top, Bottom, Left, Right };

class Line : public ReportItem {
 public:
  ItemKind Kind() const override { return ItemKind::Line; }
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  LinePosition position = LinePosition::Top;
  Micrometres weight = 265;  // the pen's width (0.75 pt)
  PenStyle style = PenStyle::Solid;
};

class Shape : public ReportItem {
 public:
  ItemKind Kind() const override { return ItemKind::Shape; }
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  ShapeKind shape = ShapeKind::Rectangle;
  Micrometres penWidth = 265;
  PenStyle penStyle = PenStyle::Solid;
  ReportColour fill = kReportTransparent;
};

class Image : public ReportItem {
 public:
  ItemKind Kind() const override { return ItemKind::Image; }
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  std::shared_ptr<const QImage> picture;
  bool exported = true;
};

// A box, ticked when `checked` (or, with a data field, when the row's value is true).
class CheckBox : public ReportItem {
 public:
  ItemKind Kind() const override { return ItemKind::CheckBox; }
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  bool IsChecked(GenerationContext& context) const;
  bool checked = false;
  std::string dataField;
  Micrometres penWidth = 265;
};

}  // namespace kelm::reports
