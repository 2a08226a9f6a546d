#pragma once
// A printable item of a band: its box (in thousandths of a millimetre, from
// the band's top left), its look and its name. Every kind of item says what
// it draws for one printing of its band; the generator places that output on
// the page. Items belong to a band; an item inside a region keeps band
// coordinates and moves with the region. Report code may create and free
// items between runs (the report component adds its own, tagged, for one run).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reports/engine/display_list.h"
#include "reports/engine/report_value.h"
#include "reports/engine/text_layout.h"

namespace kelm::reports {

class Band;
class DataPipeline;
class Region;
class Report;
class ReportItem;

enum class ItemKind : std::uint8_t {
  Label, Memo, DataText, DataCalc, DataMemo, Variable, SystemVariable, RichText,
  Line, Shape, Image, CheckBox, Region, SubReport, Custom
};

// Page numbers as the item being generated sees them. The page count is
// known once a first pass counted the pages (0 before).
struct PageNumbers {
  int page = 1;        // in the whole document
  int pageCount = 0;
  int groupPage = 1;   // in the group that restarts page numbering, else as `page`
  int groupPageCount = 0;
};

// What the generator offers an item while it generates its band.
class GenerationContext {
 public:
  virtual ~GenerationContext() = default;
  // The pipeline of the report (or sub-report) the item prints in; may be null.
  virtual DataPipeline* Pipeline() = 0;
  virtual const PageNumbers& Pages() const = 0;
  // False while pages are only counted or measured: what does not change
  // the height need not be laid out.
  virtual bool DrawsPages() const = 0;
  // False when the device writes each text whole and never draws its lines.
  virtual bool DrawsTextRuns() const = 0;
  // The moment of the run, as "yyyy-mm-dd" and "hh:mm".
  virtual const std::string& PrintDate() const = 0;
  virtual const std::string& PrintTime() const = 0;
  // The text laid out. A text that `repeats` (a caption, a page text) is kept
  // for the run and not laid out again; others are valid until the next call.
  virtual const LaidOutText& Layout(const std::string& text, const ReportFont& font,
                                    ReportColour colour, const TextFrame& frame, bool repeats) = 0;
};

// One printing of one item.
struct ItemOutput {
  Micrometres top = 0;     // where it printed in its band (after shifting)
  Micrometres height = 0;  // the height it took
  std::vector<DrawCommand> commands;  // relative to the band's top left
  // A stretching text that may continue on the next page: its lines, and
  // which command draws them.
  bool splittable = false;
  std::vector<LaidOutLine> lines;
  std::size_t textCommand = 0;
};

class ReportItem {
 public:
  virtual ~ReportItem();
  ReportItem(const ReportItem&) = delete;
  ReportItem& operator=(const ReportItem&) = delete;

  virtual ItemKind Kind() const = 0;
  // What the item draws at `top` (its top after shifting) for this printing.
  virtual void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) = 0;
  // Whether the item's height follows its content.
  virtual bool Stretches() const { return false; }

  std::string name;
  int tag = 0;
  Micrometres left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  ReportFont font;
  ReportColour colour = kReportBlack;          // text or pen colour
  ReportColour background = kReportWhite;      // drawn unless transparent
  bool transparent = true;
  TextAlign alignment = TextAlign::Left;
  bool autoSize = false;
  bool wordWrap = false;
  // Moves down (or up) by as much as that item grew (or shrank) above it.
  ReportItem* shiftRelativeTo = nullptr;
  // Fired before the item prints; the handler may hide it or change it.
  std::function<void(ReportItem&)> onPrint;

  Band* GetBand() const { return band_; }
  Region* GetRegion() const { return region_; }
  void SetRegion(Region* region);
  Report* GetReport() const;
  ReportRect Bounds() const { return {left, top, width, height}; }

  // Run state kept with each page, so that a page generated again starts
  // from the same totals (variables and calculations override these).
  struct RunState {
    ReportValue value;
    double sum = 0, min = 0, max = 0;
    std::int64_t count = 0;
  };
  virtual bool HasRunState() const { return false; }
  virtual RunState SaveRunState() const { return {}; }
  virtual void RestoreRunState(const RunState&) {}
  // Back to the state of a run's start.
  virtual void ResetRunState() {}

 protected:
  ReportItem() = default;

 private:
  friend class Band;
  Band* band_ = nullptr;
  Region* region_ = nullptr;
};

}  // namespace kelm::reports
