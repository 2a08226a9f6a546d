// Old text-form header and footer designs read into band templates: the
// layouts' first designs, the objects and properties kept, those dropped or
// ignored and listed, strings with quotes, character codes and joins, and
// texts that cannot be read.
#include "reports/text_form_design_import.h"

#include <gtest/gtest.h>

#include <sstream>

#include "reports/engine/band.h"
#include "reports/engine/band_template.h"
#include "reports/engine/graphic_items.h"
#include "reports/engine/report.h"
#include "reports/engine/text_items.h"

namespace kelm::reports {
namespace {

// The text form a new layout used to start with, lines separated by a
// carriage return alone.
std::string FirstLayoutTemplate(const std::string& bandClass) {
  const char* lines[] = {"object TemplateReport: TppReport", "PrinterSetup.BinName = 'Default'",
                         "PrinterSetup.DocumentName = 'Report'", "PrinterSetup.PaperName = 'Letter'",
                         "PrinterSetup.PrinterName = 'Default'", "PrinterSetup.mmMarginBottom = 6350",
                         "PrinterSetup.mmMarginLeft = 6350", "PrinterSetup.mmMarginRight = 6350",
                         "PrinterSetup.mmMarginTop = 6350", "PrinterSetup.mmPaperHeight = 279401",
                         "PrinterSetup.mmPaperWidth = 215900", "PrinterSetup.PaperSize = 1",
                         "DeviceType = 'Screen'", "Left = 368", "Top = 224", "Version = '6.03'",
                         "mmColumnWidth = 0"};
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r";
  text += "object ppFooterBand1: " + bandClass + "\rmmBottomOffset = 0\rmmHeight = 15610\rmmPrintPosition = 0\rend\rend";
  return text;
}

// A report text form around one band's inner lines.
std::string InFooter(const std::string& inner) {
  return "object TemplateReport: TppReport\r\n  Version = '6.03'\r\n"
         "  object ppFooterBand1: TppFooterBand\r\n    mmHeight = 20000\r\n" +
         inner + "  end\r\nend\r\n";
}

// The band's items, one line each: kind, name, box, text, font, alignment
// and what else the kind has.
std::string ItemsOf(const std::string& json, Micrometres* height = nullptr) {
  Report report;
  Band& band = report.AddBand(BandKind::Footer);
  std::string error;
  if (!LoadBandTemplate(json, band, error)) return "not a band template: " + error;
  if (height) *height = band.height;
  std::ostringstream out;
  for (const auto& owned : band.Items()) {
    const ReportItem& item = *owned;
    out << item.name << " " << item.left << "," << item.top << "," << item.width << "," << item.height;
    if (!item.visible) out << " hidden";
    if (const auto* label = dynamic_cast<const Label*>(&item)) out << " label '" << label->caption << "'";
    if (const auto* memo = dynamic_cast<const Memo*>(&item)) out << " memo '" << memo->text << "'";
    if (const auto* text = dynamic_cast<const TextItem*>(&item)) {
      out << " " << item.font.family << " " << item.font.pointSize << (item.font.bold ? " bold" : "")
          << (item.font.italic ? " italic" : "") << " align " << static_cast<int>(item.alignment);
      if (text->stretch) out << " stretch";
      out << std::hex << " colour " << item.colour << std::dec;
    }
    if (const auto* line = dynamic_cast<const Line*>(&item))
      out << " line side " << static_cast<int>(line->position) << " weight " << line->weight;
    if (const auto* shape = dynamic_cast<const Shape*>(&item))
      out << " shape " << static_cast<int>(shape->shape) << std::hex << " fill " << shape->fill << std::dec;
    out << "\n";
  }
  return out.str();
}

TEST(TextFormDesignImport, OnlyTheListedObjectsAndPropertiesBecomeTheBand) {
  const struct Case {
    const char* what;
    std::string text;
    std::string bandClass;
    Micrometres height;
    std::string items;
    std::vector<std::string> dropped, ignored;
  } cases[] = {
      {"the first footer a layout had", FirstLayoutTemplate("TppFooterBand"), "TppFooterBand", 15610, "", {}, {}},
      {"the first header: a header band under the footer's name", FirstLayoutTemplate("TppHeaderBand"),
       "TppHeaderBand", 15610, "", {}, {}},
      {"labels, memos, lines and shapes with their properties",
       InFooter("    object ppLabel1: TppLabel\r\n      UserName = 'Thanks'\r\n      Caption = 'Thank you'\r\n"
                "      Font.Charset = DEFAULT_CHARSET\r\n      Font.Color = clNavy\r\n      Font.Name = 'Tahoma'\r\n"
                "      Font.Size = 12\r\n      Font.Style = [fsBold, fsItalic]\r\n"
                "      TextAlignment = taRightJustified\r\n      Transparent = True\r\n      mmHeight = 5027\r\n"
                "      mmLeft = 2000\r\n      mmTop = 1500\r\n      mmWidth = 60000\r\n      BandType = 8\r\n    end\r\n"
                "    object ppMemo1: TpRBMemo\r\n      Lines.Strings = (\r\n        'first line'\r\n"
                "        'second line')\r\n      Stretch = True\r\n      Visible = False\r\n"
                "      mmLeft = 0\r\n      mmTop = 7000\r\n      mmWidth = 90000\r\n      mmHeight = 9000\r\n    end\r\n"
                "    object ppLine1: TppLine\r\n      Position = lpBottom\r\n      Weight = 1.5\r\n"
                "      mmLeft = 0\r\n      mmTop = 17000\r\n      mmWidth = 196850\r\n      mmHeight = 2000\r\n    end\r\n"
                "    object ppShape1: TpRbShape\r\n      Shape = stRoundRect\r\n      Brush.Color = $00FFFF\r\n"
                "      mmLeft = 100000\r\n      mmTop = 0\r\n      mmWidth = 30000\r\n      mmHeight = 10000\r\n    end\r\n"
                "    object ppShape2: TppShape\r\n      Brush.Style = bsClear\r\n"
                "      mmLeft = 140000\r\n      mmTop = 0\r\n      mmWidth = 30000\r\n      mmHeight = 10000\r\n    end\r\n"),
       "TppFooterBand", 20000,
       "Thanks 2000,1500,60000,5027 label 'Thank you' Tahoma 12 bold italic align 1 colour ff000080\n"
       "ppMemo1 0,7000,90000,9000 hidden memo 'first line\nsecond line' Arial 10 align 0 stretch colour ff000000\n"
       "ppLine1 0,17000,196850,2000 line side 1 weight 529\n"
       "ppShape1 100000,0,30000,10000 shape 1 fill ffffff00\n"
       "ppShape2 140000,0,30000,10000 shape 0 fill 0\n",
       {}, {}},
      {"objects of other classes are dropped with what they hold",
       InFooter("    object ppImage1: TppImage\r\n      Picture.Data = {\r\n        0A54504E474F626A656374}\r\n"
                "      mmLeft = 0\r\n    end\r\n"
                "    object ppDBText1: TppDBText\r\n      DataField = 'NAME'\r\n    end\r\n"
                "    object ppRegion1: TppRegion\r\n      object ppLabel9: TppLabel\r\n        Caption = 'inside'\r\n"
                "      end\r\n    end\r\n"
                "    object ppLabel1: TppLabel\r\n      Caption = 'kept'\r\n      mmWidth = 20000\r\n"
                "      mmHeight = 5000\r\n    end\r\n"),
       "TppFooterBand", 20000, "ppLabel1 0,0,20000,5000 label 'kept' Arial 10 align 0 colour ff000000\n",
       {"ppImage1: TppImage", "ppDBText1: TppDBText", "ppRegion1: TppRegion"}, {}},
      {"properties off the list are ignored, values that do not fit too",
       InFooter("    object ppLabel1: TppLabel\r\n      Caption = 'kept'\r\n      OnPrint = ppLabel1Print\r\n"
                "      Font.Height = -13\r\n      Color = clBtnFace\r\n      Font.Style = [fsBold, fsShadow]\r\n"
                "      Font.Size = 9\r\n      mmWidth = 20000\r\n      mmHeight = 5000\r\n"
                "      Items = <\r\n        item\r\n          Name = 'x'\r\n        end>\r\n    end\r\n"
                "    BeforePrint = ppFooterBand1BeforePrint\r\n"),
       "TppFooterBand", 20000, "ppLabel1 0,0,20000,5000 label 'kept' Arial 9 align 0 colour ff000000\n", {},
       {"ppFooterBand1.BeforePrint", "ppLabel1.OnPrint", "ppLabel1.Font.Height", "ppLabel1.Color",
        "ppLabel1.Font.Style", "ppLabel1.Items"}},
      {"quotes doubled, character codes and joined pieces",
       InFooter("    object ppLabel1: TppLabel\r\n      Caption = 'It''s '#1588#1603#1585#1575#13#10 +\r\n"
                "        'the end'\r\n    end\r\n"),
       "TppFooterBand", 20000,
       "ppLabel1 0,0,0,0 label 'It's \xD8\xB4\xD9\x83\xD8\xB1\xD8\xA7\r\nthe end' Arial 10 align 0 colour ff000000\n",
       {}, {}},
      {"bytes that are not UTF-8 are single-byte characters (a surrogate half is not UTF-8)",
       InFooter("    object ppLabel1: TppLabel\r\n      Caption = 'caf\xE9 \xED\xA0\x80 \xD8\xB4'\r\n    end\r\n"),
       "TppFooterBand", 20000,
       "ppLabel1 0,0,0,0 label 'caf\xC3\xA9 \xC3\xAD\xC2\xA0\xC2\x80 \xD8\xB4' Arial 10 align 0 colour ff000000\n", {},
       {}},
      {"only the first header or footer band of a report is taken",
       "object R: TppReport\n object ppTitleBand1: TppTitleBand\n mmHeight = 100\n end\n"
       " object ppHeaderBand1: TppHeaderBand\n mmHeight = 30000\n end\n"
       " object ppFooterBand1: TppFooterBand\n mmHeight = 9000\n end\nend",
       "TppHeaderBand", 30000, "", {"ppTitleBand1: TppTitleBand", "ppFooterBand1: TppFooterBand"}, {}},
      {"a text form of something else keeps nothing", "object Form1: TForm1\n Caption = 'x'\nend", "", -1, "",
       {"Form1: TForm1"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(IsTextFormDesign(c.text));
    const TextFormImport imported = ImportTextFormDesign(c.text);
    EXPECT_TRUE(imported.ok) << imported.error;
    EXPECT_EQ(imported.bandClass, c.bandClass);
    Micrometres height = -1;
    EXPECT_EQ(ItemsOf(imported.json, &height), c.items) << imported.json;
    if (c.height >= 0) {
      EXPECT_EQ(height, c.height);
    }
    EXPECT_EQ(imported.dropped, c.dropped);
    EXPECT_EQ(imported.ignored, c.ignored);
    EXPECT_EQ(DesignAsJson(c.text), imported.json);
  }
}

TEST(TextFormDesignImport, ATextThatCannotBeReadImportsNothingAndSaysWhere) {
  const struct Case {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"an object not ended", "object R: TppReport\r  object B: TppFooterBand\r  mmHeight = 1\r  end\r",
       "the old design could not be read at line 5"},
      {"a string not closed", "object R: TppReport\n Caption = 'open\nend", "the old design could not be read at line 2"},
      {"a value of no kind", "object R: TppReport\n Left = ;\nend", "the old design could not be read at line 2"},
      {"objects nested beyond any design", std::string(200, ' ') + [] {
         std::string deep;
         for (int i = 0; i < 100; ++i) deep += "object O: TppRegion\n";
         return deep;
       }(),
       "the old design could not be read at line 34"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextFormImport imported = ImportTextFormDesign(c.text);
    EXPECT_FALSE(imported.ok);
    EXPECT_EQ(imported.error, c.error);
    EXPECT_EQ(ItemsOf(imported.json), "");
  }
}

TEST(TextFormDesignImport, JsonAndEmptyDesignsAreReadAsTheyAre) {
  const struct Case {
    std::string stored;
    bool textForm;
  } cases[] = {
      {R"({"items":[]})", false},
      {"", false},
      {"  \r\nobject R: TppReport\rend", true},
      {"objection", false},
      {"INHERITED R: TppReport\nend", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsTextFormDesign(c.stored), c.textForm) << c.stored;
    if (!c.textForm) {
      EXPECT_EQ(DesignAsJson(c.stored), c.stored);
    }
  }
}

}  // namespace
}  // namespace kelm::reports
