#pragma once
// A report: a sheet of paper with margins, the bands that print on it, the
// groups that divide its rows, and the pipeline that gives the rows. All
// measures are in thousandths of a millimetre. Report code hooks the events
// of the run; band listeners (the report component) hear every band's
// events. `Generate` sends the pages to a device one by one; `Cancel` stops
// the run between two pages.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reports/engine/band.h"
#include "reports/engine/display_list.h"
#include "reports/engine/report_group.h"

namespace kelm::reports {

class DataPipeline;
class ReportDevice;
class SubReport;

enum class Orientation : std::uint8_t { Portrait, Landscape };

class Report {
 public:
  Report();
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // The sheet as it prints: landscape turns the paper.
  Micrometres PageWidth() const;
  Micrometres PageHeight() const;
  Micrometres PrintableWidth() const { return PageWidth() - marginLeft - marginRight; }
  Micrometres PrintableHeight() const { return PageHeight() - marginTop - marginBottom; }

  Micrometres paperWidth = 210000, paperHeight = 297000;
  Orientation orientation = Orientation::Portrait;
  Micrometres marginLeft = 10000, marginTop = 10000, marginRight = 10000, marginBottom = 10000;
  bool twoPass = false;  // also set by page counts the report prints
  DataPipeline* pipeline = nullptr;
  std::string documentName;
  int copies = 1;
  bool collate = true;
  TextDirection direction = TextDirection::LeftToRight;
  // The moment printed by date and time variables; empty: the clock's.
  std::optional<std::pair<std::string, std::string>> printMoment;

  // Bands other than group bands: at most one of each kind.
  Band& AddBand(BandKind kind);
  Band* FindBand(BandKind kind) const;
  void RemoveBand(BandKind kind);
  Band* Title() const { return FindBand(BandKind::Title); }
  Band* Header() const { return FindBand(BandKind::Header); }
  Band* Detail() const { return FindBand(BandKind::Detail); }
  Band* Summary() const { return FindBand(BandKind::Summary); }
  Band* Footer() const { return FindBand(BandKind::Footer); }
  Band* PageStyle() const { return FindBand(BandKind::PageStyle); }

  // Groups from the outermost; a new group is the innermost.
  Group& AddGroup();
  void RemoveGroup(Group* group);
  const std::vector<std::unique_ptr<Group>>& Groups() const { return groups_; }

  // Every band, in the order they print: page style, header, title, group
  // headers, detail, group footers from the innermost, summary, footer.
  std::vector<Band*> Bands() const;
  // Every item of the report's bands (not those of its sub-reports).
  std::vector<ReportItem*> Items() const;
  ReportItem* FindItem(const std::string& name) const;
  // The sub-report that prints this report, when it is one.
  SubReport* Owner() const { return owner_; }
  Report& MainReport();

  // Events of the run.
  std::function<void(Report&)> beforePrint, afterPrint;  // once per run
  std::function<void(Report&)> beforeGenerate;           // at the start of each pass
  std::function<void(Report&)> onStartPage, onEndPage, onEndFirstPass;
  using BandListener = std::function<void(Band&, BandEvent)>;
  int SubscribeBandEvents(BandListener listener);
  void UnsubscribeBandEvents(int id);
  void NotifyBandListeners(Band& band, BandEvent event);

  // Sends the pages to the device; false with `error` when the device
  // failed, false without one when the run was cancelled.
  bool Generate(ReportDevice& device, std::string& error);
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }

  // The state of a run, for report code in its events.
  bool Generating() const { return pass_ > 0; }
  int Pass() const { return pass_; }  // 1 or 2, 0 outside a run
  bool SecondPass() const { return pass_ == 2; }
  // The last pass: the pages it makes are the ones printed.
  bool FinalPass() const { return pass_ == 2 || (pass_ == 1 && !passCountTwo_); }
  int PageNumber() const { return page_; }
  int PageCount() const { return pageCount_; }  // known in a second pass

 private:
  friend class ReportGenerator;
  friend class SubReport;
  std::map<BandKind, std::unique_ptr<Band>> bands_;
  std::vector<std::unique_ptr<Group>> groups_;
  std::map<int, BandListener> listeners_;
  int nextListener_ = 1;
  SubReport* owner_ = nullptr;
  bool cancelled_ = false;
  int pass_ = 0;
  bool passCountTwo_ = false;
  int page_ = 0;
  int pageCount_ = 0;
};

}  // namespace kelm::reports
