#include "reports/engine/band_template.h"

#include <gtest/gtest.h>

#include <QImage>

#include "reports/engine/graphic_items.h"
#include "reports/engine/report.h"
#include "reports/engine/text_items.h"

namespace kelm::reports {
namespace {

void Box(ReportItem& item, Micrometres left, Micrometres top, Micrometres width, Micrometres height) {
  item.left = left;
  item.top = top;
  item.width = width;
  item.height = height;
}

TEST(BandTemplate, BandItemsSurviveTheRoundTrip) {
  Report report;
  Band& footer = report.AddBand(BandKind::Footer);
  footer.height = 25400;
  auto* label = footer.Create<Label>();
  Box(*label, 1000, 2000, 50000, 5000);
  label->name = "Thanks";
  label->caption = "Thank you — شكرا <YOURREF>";
  label->font = ReportFont{"Tahoma", 12.5, true, false, true, false};
  label->alignment = TextAlign::Right;
  label->colour = 0xFF102030u;
  auto* memo = footer.Create<Memo>();
  Box(*memo, 0, 8000, 190000, 10000);
  memo->text = "first line\nsecond line";
  memo->stretch = true;
  memo->transparent = false;
  memo->background = 0xFFEEEEEEu;
  auto* line = footer.Create<Line>();
  Box(*line, 0, 0, 190000, 1000);
  line->position = LinePosition::Bottom;
  line->weight = 500;
  line->style = PenStyle::Dash;
  auto* shape = footer.Create<Shape>();
  Box(*shape, 150000, 1000, 30000, 20000);
  shape->shape = ShapeKind::Ellipse;
  shape->fill = 0x80FF0000u;
  auto* rich = footer.Create<RichText>();
  Box(*rich, 60000, 2000, 80000, 5000);
  rich->rtf = "{\\rtf1 {\\b bold} plain}";
  auto* image = footer.Create<Image>();
  Box(*image, 0, 20000, 10000, 5000);
  auto picture = std::make_shared<QImage>(3, 2, QImage::Format_ARGB32);
  picture->fill(0xFF00FF00u);
  image->picture = picture;
  footer.Create<SystemVariable>();  // not a designed item: not kept

  const std::string json = SaveBandTemplate(footer);
  Report other;
  Band& loaded = other.AddBand(BandKind::Header);
  std::string error;
  ASSERT_TRUE(LoadBandTemplate(json, loaded, error)) << error;
  EXPECT_EQ(loaded.height, 25400);
  ASSERT_EQ(loaded.Items().size(), 6u);
  EXPECT_EQ(SaveBandTemplate(loaded), json);

  const auto* l = dynamic_cast<const Label*>(loaded.Items()[0].get());
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->caption, label->caption);
  EXPECT_EQ(l->font, label->font);
  EXPECT_EQ(l->alignment, TextAlign::Right);
  EXPECT_EQ(l->colour, 0xFF102030u);
  EXPECT_EQ(l->Bounds(), label->Bounds());
  EXPECT_EQ(l->name, "Thanks");
  const auto* m = dynamic_cast<const Memo*>(loaded.Items()[1].get());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->text, memo->text);
  EXPECT_TRUE(m->stretch);
  EXPECT_FALSE(m->transparent);
  const auto* ln = dynamic_cast<const Line*>(loaded.Items()[2].get());
  ASSERT_NE(ln, nullptr);
  EXPECT_EQ(ln->position, LinePosition::Bottom);
  EXPECT_EQ(ln->weight, 500);
  EXPECT_EQ(ln->style, PenStyle::Dash);
  const auto* sh = dynamic_cast<const Shape*>(loaded.Items()[3].get());
  ASSERT_NE(sh, nullptr);
  EXPECT_EQ(sh->shape, ShapeKind::Ellipse);
  EXPECT_EQ(sh->fill, 0x80FF0000u);
  const auto* rt = dynamic_cast<const RichText*>(loaded.Items()[4].get());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->rtf, rich->rtf);
  const auto* im = dynamic_cast<const Image*>(loaded.Items()[5].get());
  ASSERT_NE(im, nullptr);
  ASSERT_TRUE(im->picture);
  EXPECT_EQ(im->picture->size(), picture->size());
  EXPECT_EQ(im->picture->pixel(1, 1), 0xFF00FF00u);
}

TEST(BandTemplate, WhatIsNotABandTemplateIsRefusedAndAddsNothing) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"height": 100, "items": [], "script": "x"})", "unknown key \"script\" in a band template"},
      {R"({"items": [{"type": "label", "caption": "a", "onPrint": "run"}]})",
       "unknown key \"onPrint\" in a band template"},
      {R"({"items": [{"type": "label", "font": {"family": "Arial", "colour": 1}}]})",
       "unknown key \"colour\" in a band template"},
      {R"({"items": [{"type": "label"}, {"type": "subReport"}]})",
       "unknown item type \"subReport\" in a band template"},
      {R"({"items": [{"type": "label", "left": "ten"}]})",
       "the value of \"left\" in a band template is not valid"},
      {R"({"items": [{"type": "line", "position": "middle"}]})",
       "the value of \"position\" in a band template is not valid"},
      {R"({"items": [{"type": "shape", "fill": "red"}]})",
       "the value of \"fill\" in a band template is not valid"},
      {R"({"items": [{"type": "image", "png": "bm90IGEgcGljdHVyZQ=="}]})",
       "the value of \"png\" in a band template is not valid"},
      {R"({"items": {"type": "label"}})", "the value of \"items\" in a band template is not valid"},
      {R"([1, 2])", "the band template is not valid JSON: { }"},
  };
  for (const Case& c : cases) {
    Report report;
    Band& band = report.AddBand(BandKind::Header);
    band.height = 7;
    std::string error;
    EXPECT_FALSE(LoadBandTemplate(c.json, band, error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
    EXPECT_TRUE(band.Items().empty()) << c.json;
    EXPECT_EQ(band.height, 7);
  }
  Report report;
  Band& band = report.AddBand(BandKind::Header);
  std::string error;
  EXPECT_FALSE(LoadBandTemplate("{\"height\": ", band, error));
  EXPECT_TRUE(error.starts_with("the band template is not valid JSON: ")) << error;
  EXPECT_FALSE(LoadBandTemplate(std::string(17u * 1024u * 1024u, ' '), band, error));
  EXPECT_EQ(error, "the band template is too large");
}

}  // namespace
}  // namespace kelm::reports
