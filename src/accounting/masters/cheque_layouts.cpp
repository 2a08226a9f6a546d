#include "accounting/masters/cheque_layouts.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/kelm_system.h"

namespace kelm {
namespace {

// Places are thousandths of a millimetre, as the band templates keep them.
struct Box {
  int64_t left, top, width, height;
};

struct Text {
  const char* name;
  const char* kind;  // label, programLabel, dataText, programDataText
  const char* caption;
  Box box;
  double size;
  bool bold;
  const char* alignment;
  bool wordWrap;
  const char* handler;  // "" when the printing supplies none
};

struct Region {
  const char* name;
  Box box;
};

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Place(const Box& b) {
  return "\"left\": " + std::to_string(b.left) + ", \"top\": " + std::to_string(b.top) +
         ", \"width\": " + std::to_string(b.width) + ", \"height\": " + std::to_string(b.height);
}

std::string LabelItem(const Text& t) {
  return "{\"type\": \"label\", \"name\": " + Quoted(t.name) + ", " + Place(t.box) +
         ", \"colour\": \"#FF000000\", \"transparent\": true, \"font\": {\"family\": \"Arial\", \"size\": " +
         std::to_string(static_cast<int>(t.size)) + ", \"bold\": " + (t.bold ? "true" : "false") +
         "}, \"alignment\": " + Quoted(t.alignment) + ", \"wordWrap\": " + (t.wordWrap ? "true" : "false") +
         ", \"caption\": " + Quoted(t.caption) + "}";
}

// A region: a silver area without a frame under its value.
std::string RegionItem(const Region& r) {
  return "{\"type\": \"shape\", \"name\": " + Quoted(r.name) + ", " + Place(r.box) +
         ", \"shape\": \"rectangle\", \"penStyle\": \"none\", \"penWidth\": 0, \"fill\": \"#FFC0C0C0\"}";
}

struct Paper {
  const char* report;
  int64_t width, height;
  const char* units;
  int64_t bandHeight;
  const char* bandHandler;
};

std::string Document(const Paper& paper, const std::vector<Region>& regions, const std::vector<Text>& texts,
                     const char* pipeline) {
  std::string items;
  std::string elements;
  const auto add = [&](const std::string& item) { items += (items.empty() ? "\n      " : ",\n      ") + item; };
  const auto element = [&](const char* name, const char* kind, const char* handler) {
    elements += (elements.empty() ? "\n    " : ",\n    ") + Quoted(name) + ": {\"kind\": " + Quoted(kind) +
                ", \"handler\": " + Quoted(handler) + "}";
  };
  for (const Region& r : regions) {
    add(RegionItem(r));
    element(r.name, "region", "");
  }
  for (const Text& t : texts) {
    add(LabelItem(t));
    element(t.name, t.kind, t.handler);
  }
  return std::string("{\n  \"report\": ") + Quoted(paper.report) +
         ",\n  \"paper\": {\"name\": \"Envelope Monarch\", \"size\": 37, \"width\": " + std::to_string(paper.width) +
         ", \"height\": " + std::to_string(paper.height) +
         ", \"orientation\": \"landscape\", \"marginLeft\": 6350, \"marginTop\": 6350, \"marginRight\": 6350, "
         "\"marginBottom\": 6350, \"units\": " +
         Quoted(paper.units) + "},\n  \"dataPipeline\": " + Quoted(pipeline) +
         ",\n  \"detail\": {\"dynamicHeight\": true, \"beforeGenerate\": " + Quoted(paper.bandHandler) +
         ",\n    \"band\": {\"height\": " + std::to_string(paper.bandHeight) + ", \"items\": [" + items +
         "\n    ]}},\n  \"elements\": {" + elements + "\n  }\n}";
}

// Moves a region with the text inside it.
void Shift(std::vector<Region>& regions, std::vector<Text>& texts, const char* region, const char* text,
           int64_t dx, int64_t dy) {
  for (Region& r : regions)
    if (std::string_view(r.name) == region) r.box.left += dx, r.box.top += dy;
  for (Text& t : texts)
    if (std::string_view(t.name) == text) t.box.left += dx, t.box.top += dy;
}

// Puts a region's left edge at `left`, the text inside keeping its margin.
void LeftAt(std::vector<Region>& regions, std::vector<Text>& texts, const char* region, const char* text,
            int64_t left) {
  for (const Region& r : regions)
    if (std::string_view(r.name) == region) return Shift(regions, texts, region, text, left - r.box.left, 0);
}

}  // namespace

std::string_view PrePrintedVariantOption(TPrePrintedVariant variant) {
  switch (variant) {
    case TPrePrintedVariant::KXQL: return "KXQLZZZZ";
    case TPrePrintedVariant::KXVF: return "KXVFZZZZ";
    case TPrePrintedVariant::KXQE: return "KXQEZZZZ";
    case TPrePrintedVariant::KXVE: return "KXVE";
    case TPrePrintedVariant::KXVO: return "KXVOZZZ";
    default: return {};
  }
}

TPrePrintedVariant InstalledPrePrintedVariant() {
  const TKELMsystem* system = KELMsystem();
  if (!system) return TPrePrintedVariant::Standard;
  for (TPrePrintedVariant v : {TPrePrintedVariant::KXQL, TPrePrintedVariant::KXVF, TPrePrintedVariant::KXQE,
                               TPrePrintedVariant::KXVE, TPrePrintedVariant::KXVO})
    if (system->Installation().HasOption(PrePrintedVariantOption(v))) return v;
  return TPrePrintedVariant::Standard;
}

std::string DefaultChequeBookLayout() {
  const std::vector<Text> texts = {
      {"Curr5", "label", "Curr", {110596, 2646, 6858, 4022}, 10, false, "left", false, "Curr5GetText"},
      {"Amount5", "label", "Amount", {124354, 2646, 12150, 4022}, 10, false, "left", false, "Amount5GetText"},
      {"Benef5", "programLabel", "Benef", {32279, 19315, 9186, 4022}, 10, false, "left", false, "Benef5GetText"},
      {"TheAmountOfLabel3", "programLabel", "TheLabelOfAmount", {24077, 26723, 30692, 3969}, 10, false, "left", true,
       "TheAmountOfLabel3GetText"},
      {"Location3", "programLabel", "Location", {36248, 33073, 13250, 4022}, 10, false, "left", false,
       "Location3GetText"},
      {"Date5", "programLabel", "Date", {84931, 33073, 7408, 3969}, 10, false, "left", false, "Date5GetText"},
  };
  return Document({"CustomReport", 190000, 98000, "mm", 56092, "ppDetailBand1BeforeGenerate"}, {}, texts, "");
}

std::string DefaultPrePrintedLayout(TPrePrintedVariant variant) {
  std::vector<Region> regions = {
      {"rpRgChqAmount1", {125677, 8996, 33602, 3969}},     {"rpRgChqCurr1", {105569, 8996, 8731, 3969}},
      {"rpRgChqPayableAt1", {19315, 26988, 142082, 4763}}, {"rpRgChqBeing1", {10054, 33867, 146579, 8202}},
      {"rpRgChqBranch1", {27517, 42598, 35190, 4763}},     {"rpRgChqDate1", {78846, 42333, 29898, 4763}},
      {"rpRgChqBank1", {1323, 48948, 57415, 3969}},        {"rpRgChqNumber1", {1323, 52388, 88636, 4233}},
  };
  std::vector<Text> texts = {
      {"rpDbChqAmount1", "dataText", "", {125941, 9261, 32544, 3440}, 9, true, "centre", false,
       "rpDbChqAmountGetText"},
      {"rpDbChqCurrency1", "dataText", "", {105569, 9261, 8202, 3440}, 9, true, "centre", false, ""},
      {"rpDbChqBeneficiary1", "programDataText", "", {19579, 27252, 140759, 4250}, 9, false, "left", false, ""},
      {"rpLbChqBeing1", "programLabel", "Tafqit", {10319, 34131, 145521, 7673}, 9, false, "left", true,
       "rpLbBeingDescGetText"},
      {"rpLbChqLocation1", "programLabel", "Location", {27781, 42863, 34131, 4233}, 9, false, "centre", false,
       "rpLbChqLocationGetText"},
      {"rpDbChqDate1", "dataText", "", {79111, 42862, 28840, 3969}, 9, false, "centre", false, "rpDbChqDateGetText"},
      {"rpDbChqPayableAt1", "dataText", "", {1852, 49213, 56356, 3440}, 9, false, "left", false,
       "rpDbChqBankInfoGetText"},
      {"rpDbChqAccountNo1", "dataText", "", {1852, 52917, 87048, 3440}, 10, false, "left", false,
       "rpDbChqBankInfoGetText"},
      {"rpDbChqNumber1", "dataText", "", {6879, 15081, 39952, 3704}, 9, false, "left", false, "rpDbChqNumberGetText"},
  };
  const std::vector<std::pair<const char*, const char*>> pairs = {
      {"rpRgChqAmount1", "rpDbChqAmount1"},    {"rpRgChqCurr1", "rpDbChqCurrency1"},
      {"rpRgChqPayableAt1", "rpDbChqBeneficiary1"}, {"rpRgChqBeing1", "rpLbChqBeing1"},
      {"rpRgChqBranch1", "rpLbChqLocation1"},  {"rpRgChqDate1", "rpDbChqDate1"},
      {"rpRgChqBank1", "rpDbChqPayableAt1"},   {"rpRgChqNumber1", "rpDbChqAccountNo1"},
  };
  const auto shiftAll = [&](int64_t dy) {
    for (const auto& [region, text] : pairs) Shift(regions, texts, region, text, 0, dy);
    Shift(regions, texts, "", "rpDbChqNumber1", 0, dy);
  };
  switch (variant) {
    case TPrePrintedVariant::KXQL:
    case TPrePrintedVariant::KXVF:
      // The whole form lower on the sheet: the amount at 23.831 or 38.831 mm.
      shiftAll((variant == TPrePrintedVariant::KXQL ? 23831 : 38831) - 8996);
      LeftAt(regions, texts, "rpRgChqBranch1", "rpLbChqLocation1", 20000);
      LeftAt(regions, texts, "rpRgChqDate1", "rpDbChqDate1", 90000);
      break;
    case TPrePrintedVariant::KXQE:
      Shift(regions, texts, "rpRgChqAmount1", "rpDbChqAmount1", 5000, -2000);
      Shift(regions, texts, "rpRgChqPayableAt1", "rpDbChqBeneficiary1", 0, -2000);
      Shift(regions, texts, "rpRgChqBeing1", "rpLbChqBeing1", 0, -2000);
      Shift(regions, texts, "rpRgChqBranch1", "rpLbChqLocation1", 5000, 0);
      Shift(regions, texts, "rpRgChqDate1", "rpDbChqDate1", 5000, 0);
      Shift(regions, texts, "", "rpDbChqNumber1", 0, -2000);
      break;
    case TPrePrintedVariant::KXVE:
      Shift(regions, texts, "rpRgChqCurr1", "rpDbChqCurrency1", 5000, 0);
      Shift(regions, texts, "rpRgChqPayableAt1", "rpDbChqBeneficiary1", 0, -2000);
      Shift(regions, texts, "rpRgChqBeing1", "rpLbChqBeing1", 0, -2000);
      Shift(regions, texts, "rpRgChqBranch1", "rpLbChqLocation1", -5000, 0);
      Shift(regions, texts, "rpRgChqDate1", "rpDbChqDate1", 5000, 0);
      Shift(regions, texts, "", "rpDbChqNumber1", 0, -2000);
      break;
    case TPrePrintedVariant::KXVO:
      LeftAt(regions, texts, "rpRgChqPayableAt1", "rpDbChqBeneficiary1", 110000);
      LeftAt(regions, texts, "rpRgChqBranch1", "rpLbChqLocation1", 45000);
      LeftAt(regions, texts, "rpRgChqDate1", "rpDbChqDate1", 80000);
      break;
    default: break;
  }
  return Document({"PrePrintedRpt", 190500, 98400, "thousandths of a millimetre", 57679, ""}, regions, texts,
                  "DatabasePipelineSettings");
}

}  // namespace kelm
