#pragma once
// Generates a report into pages of drawing commands, one page at a time: the
// first page is ready early, a run can stop between pages, and a page given
// before can be generated again from the state it started with (the preview
// going back), giving the same commands and leaving every total as it was.
// A report that prints page counts, or asks for it, runs a first pass that
// only counts pages (in the whole document and in each group that restarts
// page numbering); the second pass makes the pages.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "reports/engine/report.h"
#include "reports/engine/report_item.h"

namespace kelm::reports {

class ReportGenerator : private GenerationContext {
 public:
  explicit ReportGenerator(Report& report);
  ~ReportGenerator() override;

  // Prepares the run (and runs the first pass when one is needed); false
  // when it was cancelled.
  bool Start();
  // The next page; none at the end or once the run is cancelled.
  std::optional<ReportPage> NextPage();
  // Page `number` (from 1) of those already given, generated again.
  std::optional<ReportPage> PageAgain(int number);
  // Whether the last page has been given.
  bool Finished() const;
  // Ends the run (the report's after-print event).
  void Finish();
  // Whether the pages will be drawn (the default) or only exported: texts
  // whose size does not follow their lines are then not laid out.
  void SetDrawsTextRuns(bool draws) { drawsTextRuns_ = draws; }
  // The whole run to a device (Start, every page, Finish).
  bool Generate(ReportDevice& device, std::string& error);

  // The pages the first pass counted (0 without a first pass).
  int CountedPages() const { return countedPages_; }

 private:
  struct Continuation;
  struct Job;
  struct Frame;
  struct RunState;
  struct LaidOutBand;
  struct Snapshot;
  enum class Placement { Placed, NoRoom };

  // GenerationContext
  DataPipeline* Pipeline() override;
  const PageNumbers& Pages() const override { return pages_; }
  bool DrawsPages() const override;
  bool DrawsTextRuns() const override { return drawsTextRuns_; }
  const std::string& PrintDate() const override { return printDate_; }
  const std::string& PrintTime() const override { return printTime_; }
  const LaidOutText& Layout(const std::string& text, const ReportFont& font, ReportColour colour,
                            const TextFrame& frame, bool repeats) override;

  void BeginPass(int pass);
  void Step();
  void Advance(Frame& frame);
  void RunJob(Job job);
  void BeginGroup(Frame& frame, Job& job);
  void StartPage();
  void EndPage(bool last);
  Placement PlaceBand(Band& band, Frame* frame, const Job* job);
  Placement PlaceRest(Frame& frame, const Job& job);
  LaidOutBand LayOutBand(Band& band);
  void PlaceFixed(Band& band, Micrometres top);
  void Emit(std::vector<DrawCommand>&& commands, Micrometres top);
  Micrometres MeasureGroup(const Job& header);
  void PushSubReports(const LaidOutBand& laid, Micrometres bandTop);
  void SetPassOnReports(Report& report, int pass, bool twoPasses);
  void UpdatePageNumbers();
  Micrometres BodyBottom() const;
  Snapshot Save() const;
  void Restore(const Snapshot& snapshot);
  void ResetItems(Report& report, const Group* group, bool pageStart);

  Report& report_;
  std::vector<ReportItem*> stateItems_;  // items with run state, sub-reports' too
  // Per report (sub-reports too), its totals and variables: every row and
  // group start walks them.
  std::unordered_map<const Report*, std::vector<ReportItem*>> calculatedItems_;
  const std::vector<ReportItem*>& CalculatedItems(const Report& report);
  std::unique_ptr<RunState> state_;
  std::vector<Snapshot> pageStarts_;     // the state before each page of the last pass
  std::deque<ReportPage> ready_;
  ReportPage page_;
  PageNumbers pages_;
  std::string printDate_, printTime_;
  bool twoPasses_ = false;
  int countedPages_ = 0;
  std::unordered_map<int, int> scopePageCounts_;  // pages of each page-numbering group
  bool measuring_ = false;
  bool inPageBand_ = false;
  bool drawsTextRuns_ = true;
  Micrometres measured_ = 0;
  int regenerating_ = 0;  // the page generated again, 0 otherwise
  std::optional<ReportPage> regenerated_;
  bool started_ = false;
  std::unordered_map<std::string, LaidOutText> layouts_;
  LaidOutText scratch_;
};

}  // namespace kelm::reports
