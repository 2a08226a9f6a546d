#include "reports/engine/report_generator.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <unordered_set>

#include "foundation/system_clock.h"
#include "reports/engine/data_pipeline.h"
#include "reports/engine/region.h"
#include "reports/engine/report_device.h"
#include "reports/engine/sub_report.h"
#include "reports/engine/text_items.h"

namespace kelm::reports {

// The rest of a band split over pages: the lines of its stretching texts
// that did not fit, each with the command that draws them.
struct ReportGenerator::Continuation {
  struct TextRest {
    TextCommand command;  // frame at the band's top
    std::vector<LaidOutLine> lines;
  };
  Band* band = nullptr;
  std::vector<TextRest> texts;
  // The part of a band that follows its sub-reports: printed whole once the
  // last of them has printed, `origin` (in the band) at the cursor.
  std::vector<DrawCommand> tail;
  Micrometres tailOrigin = 0, tailHeight = 0;
};

struct ReportGenerator::Job {
  enum class Type : std::uint8_t {
    Title, GroupHeader, ReprintHeader, Traverse, Detail, GroupFooter, Summary, Continue
  };
  Type type = Type::Detail;
  int group = -1;
  int record = -1;      // the row the band prints
  bool begun = false;   // group header: the group's instance has started
  std::shared_ptr<const Continuation> rest;

  static Job Of(Type type, int group = -1, int record = -1) {
    Job job;
    job.type = type;
    job.group = group;
    job.record = record;
    return job;
  }
};

struct ReportGenerator::Frame {
  enum class Phase : std::uint8_t { Start, Rows, Done };
  Report* report = nullptr;
  Phase phase = Phase::Start;
  int record = 0;
  std::vector<std::string> keys;        // break value of each group
  std::vector<bool> headerPrinted;      // each group's header printed in its instance
  std::deque<Job> jobs;
  Micrometres beforeGap = 0, afterGap = 0;  // a sub-report's place in its band
  std::shared_ptr<const Continuation> tail;  // the band's items below its sub-reports
};

struct ReportGenerator::RunState {
  std::vector<Frame> frames;
  int page = 0;
  bool pageOpen = false;
  bool bodyHasContent = false;
  Micrometres cursor = 0;
  int scope = -1;           // the page-numbering group running (-1: the document)
  int scopeStartPage = 1;
  int scopeCount = 0;       // page-numbering groups started
  bool done = false;
};

struct ReportGenerator::Snapshot {
  RunState state;
  std::vector<ReportItem::RunState> items;
};

struct ReportGenerator::LaidOutBand {
  Micrometres height = 0;
  std::vector<DrawCommand> commands;
  struct Splittable {
    std::size_t command;         // index in `commands`
    Micrometres top;             // the text's top in the band
    std::vector<LaidOutLine> lines;
  };
  std::vector<Splittable> splittable;
  bool canSplit = false;
  std::vector<std::pair<SubReport*, Micrometres>> subReports;  // with their tops
  // Items that shift with a sub-report: they print after it (see PushSubReports).
  std::vector<DrawCommand> tail;
  Micrometres tailOrigin = 0, tailEnd = 0;
};

namespace {

void Offset(DrawCommand& command, Micrometres dx, Micrometres dy) {
  std::visit(
      [&](auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, TextCommand>) {
          c.frame.left += dx;
          c.frame.top += dy;
          for (TextRun& run : c.runs) {
            run.origin.x += dx;
            run.origin.y += dy;
          }
        } else if constexpr (std::is_same_v<T, LineCommand>) {
          c.from.x += dx;
          c.from.y += dy;
          c.to.x += dx;
          c.to.y += dy;
        } else {
          c.frame.left += dx;
          c.frame.top += dy;
        }
      },
      command);
}

// A text command drawing only `lines` (band coordinates: already offset by
// the text's top), `height` high.
TextCommand WithLines(TextCommand command, const std::vector<LaidOutLine>& lines,
                      Micrometres textTop, Micrometres height) {
  command.runs.clear();
  std::string text;
  for (const LaidOutLine& line : lines) {
    if (!text.empty()) text += '\n';
    text += line.text;
    for (TextRun run : line.runs) {
      run.origin.x += command.frame.left;
      run.origin.y += textTop;
      command.runs.push_back(std::move(run));
    }
  }
  command.frame.top = textTop;
  command.frame.height = height;
  command.text = std::move(text);
  return command;
}

std::size_t LinesFitting(const std::vector<LaidOutLine>& lines, Micrometres room) {
  std::size_t n = 0;
  while (n < lines.size() && lines[n].top + lines[n].height <= room) ++n;
  return n;
}

void CollectStateItems(Report& report, std::vector<ReportItem*>& items) {
  for (ReportItem* item : report.Items()) {
    if (item->HasRunState()) items.push_back(item);
    if (item->Kind() == ItemKind::SubReport) {
      CollectStateItems(static_cast<SubReport*>(item)->Child(), items);
    }
  }
}

bool PrintsPageCount(Report& report) {
  for (ReportItem* item : report.Items()) {
    if (item->Kind() == ItemKind::SystemVariable &&
        static_cast<SystemVariable*>(item)->NeedsPageCount()) {
      return true;
    }
    if (item->Kind() == ItemKind::SubReport &&
        PrintsPageCount(static_cast<SubReport*>(item)->Child())) {
      return true;
    }
  }
  return false;
}

std::string BreakKey(Group& group, DataPipeline* pipeline) {
  if (group.breakValue) return group.breakValue();
  if (!pipeline || group.breakField.empty()) return {};
  return KeyOf(pipeline->Value(group.breakField));
}

}  // namespace

ReportGenerator::ReportGenerator(Report& report)
    : report_(report), state_(std::make_unique<RunState>()) {}

ReportGenerator::~ReportGenerator() {
  if (started_) SetPassOnReports(report_, 0, false);
}

void ReportGenerator::SetPassOnReports(Report& report, int pass, bool twoPasses) {
  report.pass_ = pass;
  report.passCountTwo_ = twoPasses;
  report.pageCount_ = countedPages_;
  for (ReportItem* item : report.Items()) {
    if (item->Kind() == ItemKind::SubReport) {
      SetPassOnReports(static_cast<SubReport*>(item)->Child(), pass, twoPasses);
    }
  }
}

bool ReportGenerator::Start() {
  started_ = true;
  report_.cancelled_ = false;
  stateItems_.clear();
  CollectStateItems(report_, stateItems_);
  calculatedItems_.clear();
  twoPasses_ = report_.twoPass || PrintsPageCount(report_);
  if (report_.printMoment) {
    printDate_ = report_.printMoment->first;
    printTime_ = report_.printMoment->second;
  } else {
    LocalDateTime now{};
    if (ReadLocalClock(now)) {
      char date[16], time[8];
      std::snprintf(date, sizeof date, "%02d/%02d/%04d", now.day, now.month, now.year);
      std::snprintf(time, sizeof time, "%02d:%02d", now.hour, now.minute);
      printDate_ = date;
      printTime_ = time;
    }
  }
  if (report_.beforePrint) report_.beforePrint(report_);
  if (twoPasses_) {
    BeginPass(1);
    while (!state_->done && !report_.Cancelled()) Step();
    if (report_.Cancelled()) return false;
    countedPages_ = state_->page;
    if (report_.onEndFirstPass) report_.onEndFirstPass(report_);
  }
  BeginPass(twoPasses_ ? 2 : 1);
  return !report_.Cancelled();
}

void ReportGenerator::BeginPass(int pass) {
  SetPassOnReports(report_, pass, twoPasses_);
  for (ReportItem* item : stateItems_) item->ResetRunState();
  *state_ = RunState{};
  Frame main;
  main.report = &report_;
  state_->frames.push_back(std::move(main));
  pageStarts_.clear();
  ready_.clear();
  pages_ = PageNumbers{};
  if (report_.beforeGenerate) report_.beforeGenerate(report_);
}

bool ReportGenerator::Finished() const { return state_->done && ready_.empty(); }

std::optional<ReportPage> ReportGenerator::NextPage() {
  while (ready_.empty() && !state_->done && !report_.Cancelled()) Step();
  if (ready_.empty() || report_.Cancelled()) return std::nullopt;
  ReportPage page = std::move(ready_.front());
  ready_.pop_front();
  return page;
}

void ReportGenerator::Finish() {
  if (report_.afterPrint) report_.afterPrint(report_);
  SetPassOnReports(report_, 0, false);
  started_ = false;
}

bool ReportGenerator::Generate(ReportDevice& device, std::string& error) {
  drawsTextRuns_ = device.DrawsTextRuns();
  if (!Start()) {
    Finish();
    return false;
  }
  ReportDocumentInfo info;
  info.title = report_.documentName;
  info.direction = report_.direction;
  info.copies = report_.copies;
  info.collate = report_.collate;
  if (!device.Start(info, error)) {
    Finish();
    return false;
  }
  while (std::optional<ReportPage> page = NextPage()) {
    if (!device.AddPage(*page, error)) {
      device.Abort();
      Finish();
      return false;
    }
  }
  if (report_.Cancelled()) {
    device.Abort();
    Finish();
    return false;
  }
  const bool finished = device.Finish(error);
  Finish();
  return finished;
}

// --- the state of a page's start ------------------------------------------

ReportGenerator::Snapshot ReportGenerator::Save() const {
  Snapshot snapshot{*state_, {}};
  snapshot.items.reserve(stateItems_.size());
  for (ReportItem* item : stateItems_) snapshot.items.push_back(item->SaveRunState());
  return snapshot;
}

void ReportGenerator::Restore(const Snapshot& snapshot) {
  *state_ = snapshot.state;
  for (std::size_t i = 0; i < stateItems_.size(); ++i) {
    stateItems_[i]->RestoreRunState(snapshot.items[i]);
  }
  report_.page_ = state_->page;
}

std::optional<ReportPage> ReportGenerator::PageAgain(int number) {
  if (number < 1 || number > static_cast<int>(pageStarts_.size())) return std::nullopt;
  const Snapshot live = Save();
  const ReportPage livePage = page_;
  const PageNumbers livePages = pages_;
  Restore(pageStarts_[static_cast<std::size_t>(number - 1)]);
  regenerating_ = number;
  regenerated_.reset();
  while (!regenerated_ && !state_->done) Step();
  regenerating_ = 0;
  Restore(live);
  page_ = livePage;
  pages_ = livePages;
  return std::move(regenerated_);
}

// --- the walk over the rows -----------------------------------------------

bool ReportGenerator::DrawsPages() const { return !measuring_ && report_.FinalPass(); }

DataPipeline* ReportGenerator::Pipeline() {
  if (inPageBand_ || state_->frames.empty()) return report_.pipeline;
  return state_->frames.back().report->pipeline;
}

void ReportGenerator::Step() {
  RunState& s = *state_;
  if (s.frames.empty()) {
    if (!measuring_) {
      if (s.page == 0) StartPage();
      if (s.pageOpen) EndPage(true);
    }
    s.done = true;
    return;
  }
  Frame& frame = s.frames.back();
  if (frame.jobs.empty()) {
    Advance(frame);
    return;
  }
  Job& next = frame.jobs.front();
  if (next.type == Job::Type::GroupHeader && !next.begun) {
    BeginGroup(frame, next);
    return;
  }
  if (!s.pageOpen && !measuring_) {
    StartPage();
    return;
  }
  Job job = std::move(frame.jobs.front());
  frame.jobs.pop_front();
  RunJob(std::move(job));
}

void ReportGenerator::Advance(Frame& frame) {
  Report& report = *frame.report;
  DataPipeline* pipeline = report.pipeline;
  const int groups = static_cast<int>(report.Groups().size());
  auto headersFrom = [&](int first) {
    for (int g = first; g < groups; ++g) frame.jobs.push_back(Job::Of(Job::Type::GroupHeader, g, frame.record));
    frame.jobs.push_back(Job::Of(Job::Type::Traverse, -1, frame.record));
    frame.jobs.push_back(Job::Of(Job::Type::Detail, -1, frame.record));
  };
  auto footersDownTo = [&](int last, int record) {
    for (int g = groups - 1; g >= last; --g) frame.jobs.push_back(Job::Of(Job::Type::GroupFooter, g, record));
  };
  auto keys = [&] {
    std::vector<std::string> k;
    for (const auto& group : report.Groups()) k.push_back(BreakKey(*group, pipeline));
    return k;
  };

  switch (frame.phase) {
    case Frame::Phase::Start: {
      if (measuring_) {
        measured_ += frame.beforeGap;
      } else if (frame.beforeGap > 0) {
        state_->cursor = std::min(state_->cursor + frame.beforeGap, BodyBottom());
      }
      frame.phase = Frame::Phase::Rows;
      frame.record = 0;
      frame.headerPrinted.assign(static_cast<std::size_t>(groups), false);
      if (report.Title()) frame.jobs.push_back(Job::Of(Job::Type::Title));
      if (pipeline) pipeline->First();
      if (!pipeline || !pipeline->Eof()) {
        frame.keys = keys();
        headersFrom(0);
      } else {
        frame.jobs.push_back(Job::Of(Job::Type::Summary));
        frame.phase = Frame::Phase::Done;
      }
      return;
    }
    case Frame::Phase::Rows: {
      const int previous = frame.record;
      bool eof = true;
      if (pipeline) {
        pipeline->MoveTo(previous);
        pipeline->Next();
        eof = pipeline->Eof();
      }
      if (eof) {
        footersDownTo(0, previous);
        frame.jobs.push_back(Job::Of(Job::Type::Summary));
        frame.phase = Frame::Phase::Done;
        return;
      }
      frame.record = previous + 1;
      std::vector<std::string> now = keys();
      int broken = groups;
      for (int g = 0; g < groups; ++g) {
        if (now[static_cast<std::size_t>(g)] != frame.keys[static_cast<std::size_t>(g)]) {
          broken = g;
          break;
        }
      }
      frame.keys = std::move(now);
      footersDownTo(broken, previous);
      headersFrom(broken);
      return;
    }
    case Frame::Phase::Done: {
      const Micrometres after = frame.afterGap;
      std::shared_ptr<const Continuation> tail = frame.tail;
      state_->frames.pop_back();
      if (tail && !state_->frames.empty()) {
        Job job = Job::Of(Job::Type::Continue);
        job.rest = std::move(tail);
        state_->frames.back().jobs.push_front(std::move(job));
      }
      if (!measuring_ && state_->pageOpen) {
        state_->cursor = std::min(state_->cursor + after, BodyBottom());
      } else if (measuring_) {
        measured_ += after;
      }
      return;
    }
  }
}

void ReportGenerator::ResetItems(Report& report, const Group* group, bool pageStart) {
  auto reset = [&](ReportItem* item) {
    if (item->Kind() == ItemKind::Variable) {
      auto* variable = static_cast<Variable*>(item);
      if ((pageStart && variable->resetMoment == ResetMoment::PageStart) ||
          (!pageStart && group && variable->resetMoment == ResetMoment::GroupStart &&
           variable->resetGroup == group)) {
        variable->ResetRunState();
      }
    } else if (item->Kind() == ItemKind::DataCalc && !pageStart && group) {
      auto* calc = static_cast<DataCalc*>(item);
      if (calc->resetGroup == group) calc->ResetRunState();
    }
  };
  if (pageStart) {
    for (ReportItem* item : stateItems_) reset(item);
  } else {
    for (ReportItem* item : CalculatedItems(report)) reset(item);
  }
}

const std::vector<ReportItem*>& ReportGenerator::CalculatedItems(const Report& report) {
  auto [it, added] = calculatedItems_.try_emplace(&report);
  if (added) {
    for (ReportItem* item : report.Items()) {
      if (item->Kind() == ItemKind::Variable || item->Kind() == ItemKind::DataCalc) it->second.push_back(item);
    }
  }
  return it->second;
}

void ReportGenerator::BeginGroup(Frame& frame, Job& job) {
  RunState& s = *state_;
  Group& group = *frame.report->Groups()[static_cast<std::size_t>(job.group)];
  job.begun = true;
  frame.headerPrinted[static_cast<std::size_t>(job.group)] = false;
  ResetItems(*frame.report, &group, false);
  if (measuring_) return;
  if (group.newPage && s.pageOpen && s.bodyHasContent) EndPage(false);
  if (group.resetPageNumber && frame.report == &report_) {
    s.scope = s.scopeCount++;
    s.scopeStartPage = s.pageOpen ? s.page : s.page + 1;
    UpdatePageNumbers();
  }
}

void ReportGenerator::RunJob(Job job) {
  // The frame is looked up again after every call that may copy the state.
  const std::size_t depth = state_->frames.size();
  auto frame = [&]() -> Frame& { return state_->frames[depth - 1]; };
  Report& report = *frame().report;
  if (report.pipeline && job.record >= 0) report.pipeline->MoveTo(job.record);
  Band* band = nullptr;
  switch (job.type) {
    case Job::Type::Title: band = report.Title(); break;
    case Job::Type::Summary: band = report.Summary(); break;
    case Job::Type::Detail: band = report.Detail(); break;
    case Job::Type::GroupHeader:
    case Job::Type::ReprintHeader:
      band = &report.Groups()[static_cast<std::size_t>(job.group)]->Header();
      break;
    case Job::Type::GroupFooter:
      band = &report.Groups()[static_cast<std::size_t>(job.group)]->Footer();
      break;
    case Job::Type::Traverse:
      for (ReportItem* item : CalculatedItems(report)) {
        if (item->Kind() == ItemKind::DataCalc) static_cast<DataCalc*>(item)->Traverse(*this);
        if (item->Kind() == ItemKind::Variable) {
          auto* variable = static_cast<Variable*>(item);
          if (variable->calcMoment == CalcMoment::EachRow) variable->Calculate();
        }
      }
      return;
    case Job::Type::Continue:
      if (PlaceRest(frame(), job) == Placement::NoRoom) {
        EndPage(false);
        frame().jobs.push_front(std::move(job));
      }
      return;
  }
  if (!band) return;

  if (job.type == Job::Type::GroupHeader && !measuring_ && state_->bodyHasContent) {
    Group& group = *report.Groups()[static_cast<std::size_t>(job.group)];
    if (group.keepTogether) {
      const Micrometres needed = MeasureGroup(job);
      const Micrometres room = BodyBottom() - state_->cursor;
      const Micrometres fullBody = BodyBottom() - report_.marginTop -
                                   (report_.Header() && report_.Header()->visible ? report_.Header()->height : 0);
      if (needed > room && needed <= fullBody) {
        EndPage(false);
        frame().jobs.push_front(std::move(job));
        return;
      }
    }
  }

  if (PlaceBand(*band, &frame(), &job) == Placement::NoRoom) {
    EndPage(false);
    frame().jobs.push_front(std::move(job));
    return;
  }
  Frame& same = frame();
  if (job.type == Job::Type::GroupHeader) same.headerPrinted[static_cast<std::size_t>(job.group)] = true;
  if (job.type == Job::Type::GroupFooter) same.headerPrinted[static_cast<std::size_t>(job.group)] = false;
}

// --- pages ------------------------------------------------------------------

Micrometres ReportGenerator::BodyBottom() const {
  Micrometres bottom = report_.PageHeight() - report_.marginBottom;
  if (Band* footer = report_.Footer(); footer && footer->visible) bottom -= footer->height;
  return bottom;
}

void ReportGenerator::UpdatePageNumbers() {
  const RunState& s = *state_;
  pages_.page = s.page;
  pages_.pageCount = countedPages_;
  if (s.scope >= 0) {
    pages_.groupPage = s.page - s.scopeStartPage + 1;
    const auto it = scopePageCounts_.find(s.scope);
    pages_.groupPageCount = it == scopePageCounts_.end() ? 0 : it->second;
  } else {
    pages_.groupPage = s.page;
    pages_.groupPageCount = countedPages_;
  }
}

void ReportGenerator::StartPage() {
  RunState& s = *state_;
  if (report_.FinalPass() && regenerating_ == 0 &&
      static_cast<int>(pageStarts_.size()) == s.page) {
    pageStarts_.push_back(Save());
  }
  ++s.page;
  report_.page_ = s.page;
  s.pageOpen = true;
  s.bodyHasContent = false;
  UpdatePageNumbers();
  page_ = ReportPage{};
  page_.number = s.page;
  page_.width = report_.PageWidth();
  page_.height = report_.PageHeight();
  ResetItems(report_, nullptr, true);
  if (report_.onStartPage) report_.onStartPage(report_);

  s.cursor = report_.marginTop;
  if (Band* style = report_.PageStyle()) PlaceFixed(*style, report_.marginTop);
  if (Band* header = report_.Header(); header && (s.page > 1 || header->printOnFirstPage)) {
    PlaceFixed(*header, s.cursor);
  }
  // The groups running on: their headers print again at the top.
  if (s.frames.empty()) return;
  Frame& frame = s.frames.back();
  const auto& groups = frame.report->Groups();
  for (int g = static_cast<int>(groups.size()) - 1; g >= 0; --g) {
    if (groups[static_cast<std::size_t>(g)]->reprintOnSubsequentPage &&
        frame.headerPrinted[static_cast<std::size_t>(g)]) {
      frame.jobs.push_front(Job::Of(Job::Type::ReprintHeader, g, frame.record));
    }
  }
}

void ReportGenerator::EndPage(bool last) {
  RunState& s = *state_;
  UpdatePageNumbers();
  if (Band* footer = report_.Footer(); footer && (!last || footer->printOnLastPage)) {
    PlaceFixed(*footer, report_.PageHeight() - report_.marginBottom - footer->height);
  }
  if (report_.onEndPage) report_.onEndPage(report_);
  s.pageOpen = false;
  if (s.scope >= 0 && !report_.FinalPass()) {
    int& count = scopePageCounts_[s.scope];
    count = std::max(count, s.page - s.scopeStartPage + 1);
  }
  if (!report_.FinalPass()) return;
  if (regenerating_ != 0) {
    if (s.page == regenerating_) regenerated_ = std::move(page_);
    return;
  }
  ready_.push_back(std::move(page_));
}

void ReportGenerator::Emit(std::vector<DrawCommand>&& commands, Micrometres top) {
  if (!report_.FinalPass()) return;
  for (DrawCommand& command : commands) {
    Offset(command, report_.marginLeft, top);
    page_.commands.push_back(std::move(command));
  }
}

void ReportGenerator::PlaceFixed(Band& band, Micrometres top) {
  // Page bands print the main report's row.
  inPageBand_ = true;
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{inPageBand_};
  band.Fire(BandEvent::BeforePrint);
  if (!band.visible) return;
  band.Fire(BandEvent::BeforeGenerate);
  for (const auto& item : band.Items()) {
    if (item->Kind() == ItemKind::Variable) {
      auto* variable = static_cast<Variable*>(item.get());
      if (variable->calcMoment == CalcMoment::EachPrint) variable->Calculate();
    }
  }
  LaidOutBand laid = LayOutBand(band);
  Emit(std::move(laid.commands), top);
  if (band.Kind() == BandKind::Header) state_->cursor = top + laid.height;
  band.Fire(BandEvent::AfterGenerate);
  band.Fire(BandEvent::AfterPrint);
}

// --- bands ------------------------------------------------------------------

ReportGenerator::LaidOutBand ReportGenerator::LayOutBand(Band& band) {
  LaidOutBand result;
  struct Placed {
    bool topDone = false, done = false, busy = false, shown = true;
    Micrometres top = 0;
    ItemOutput out;
  };
  // The band's items in address order, found by binary search: a band holds
  // few items and is laid out for every row printed.
  const auto& items = band.Items();
  std::vector<std::pair<ReportItem*, Placed>> placed;
  placed.reserve(items.size());
  for (const auto& item : items) placed.emplace_back(item.get(), Placed{});
  std::sort(placed.begin(), placed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  auto find = [&](ReportItem* item) -> Placed* {
    const auto it = std::lower_bound(placed.begin(), placed.end(), item,
                                     [](const auto& entry, ReportItem* key) { return entry.first < key; });
    return it != placed.end() && it->first == item ? &it->second : nullptr;
  };
  std::map<ReportItem*, Placed> strays;  // a region's child that is not the band's own
  auto at = [&](ReportItem* item) -> Placed& {
    if (Placed* p = find(item)) return *p;
    return strays[item];
  };
  for (const auto& item : items) {
    if (item->onPrint) item->onPrint(*item);
    at(item.get()).shown = item->visible && (!item->GetRegion() || item->GetRegion()->visible);
  }

  std::function<Micrometres(ReportItem*)> topOf, bottomOf;
  auto inBand = [&](ReportItem* item) { return item && find(item) != nullptr; };
  topOf = [&](ReportItem* item) -> Micrometres {
    Placed& p = at(item);
    if (p.topDone) return p.top;
    if (p.busy) return item->top;
    p.busy = true;
    Micrometres top = item->top;
    if (Region* region = item->GetRegion(); inBand(region)) top += topOf(region) - region->top;
    // Below a sub-report an item waits for it to print (the band's tail).
    if (ReportItem* relative = item->shiftRelativeTo;
        inBand(relative) && relative != item && relative->Kind() != ItemKind::SubReport) {
      const Micrometres designedBottom =
          relative->top + relative->height +
          (relative->GetRegion() && inBand(relative->GetRegion())
               ? topOf(relative->GetRegion()) - relative->GetRegion()->top
               : 0);
      top += bottomOf(relative) - designedBottom;
    }
    p.busy = false;
    p.topDone = true;
    p.top = top;
    return top;
  };
  std::function<void(ReportItem*)> generate = [&](ReportItem* item) {
    Placed& p = at(item);
    if (p.done) return;
    const Micrometres top = topOf(item);
    p.done = true;
    p.out.top = top;
    if (!p.shown) {
      p.out.height = 0;
      return;
    }
    if (item->Kind() == ItemKind::Region) {
      auto* region = static_cast<Region*>(item);
      Micrometres bottom = top + region->height;
      for (ReportItem* child : region->Items()) {
        generate(child);
        const Placed& c = at(child);
        if (c.shown) {
          const Micrometres growth = c.out.top + c.out.height - (child->top + child->height) -
                                     (top - region->top);
          bottom = std::max(bottom, top + region->height + growth);
        }
      }
      region->printHeight = bottom - top;
    }
    item->Generate(*this, top, p.out);
  };
  bottomOf = [&](ReportItem* item) -> Micrometres {
    generate(item);
    const Placed& p = at(item);
    return p.out.top + p.out.height;
  };

  Micrometres growth = 0;
  for (const auto& item : items) {
    generate(item.get());
    const Placed& p = at(item.get());
    if (p.shown) growth = std::max(growth, p.out.top + p.out.height - (item->top + item->height));
  }
  result.height = band.height + std::max<Micrometres>(growth, 0);

  // The sub-report an item (or its region) follows, when it follows one.
  auto followedSubReport = [&](ReportItem* item) -> ReportItem* {
    for (ReportItem* follower = item; follower; follower = follower->GetRegion()) {
      ReportItem* relative = follower->shiftRelativeTo;
      if (inBand(relative) && relative->Kind() == ItemKind::SubReport && at(relative).shown) return relative;
    }
    return nullptr;
  };

  // Regions first: their frames lie under their items.
  bool keptTogether = band.keepTogether;
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& item : items) {
      const bool isRegion = item->Kind() == ItemKind::Region;
      if ((pass == 0) != isRegion) continue;
      Placed& p = at(item.get());
      if (!p.shown) continue;
      if (item->Kind() == ItemKind::SubReport) {
        result.subReports.emplace_back(static_cast<SubReport*>(item.get()), p.out.top);
        continue;
      }
      if (ReportItem* sub = followedSubReport(item.get())) {
        const Micrometres origin = at(sub).out.top + sub->height;
        if (result.tail.empty() || origin > result.tailOrigin) result.tailOrigin = origin;
        result.tailEnd = std::max(result.tailEnd, p.out.top + p.out.height);
        for (DrawCommand& command : p.out.commands) result.tail.push_back(std::move(command));
        continue;
      }
      if (isRegion && static_cast<Region*>(item.get())->keepTogether &&
          static_cast<Region*>(item.get())->Stretches()) {
        keptTogether = true;
      }
      const std::size_t base = result.commands.size();
      for (DrawCommand& command : p.out.commands) result.commands.push_back(std::move(command));
      if (p.out.splittable && !p.out.lines.empty()) {
        const bool inKeptRegion = item->GetRegion() && item->GetRegion()->keepTogether;
        if (!inKeptRegion) {
          result.splittable.push_back({base + p.out.textCommand, p.out.top, std::move(p.out.lines)});
        }
      }
    }
  }
  result.canSplit = !keptTogether && !result.splittable.empty();
  std::sort(result.subReports.begin(), result.subReports.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
  return result;
}

ReportGenerator::Placement ReportGenerator::PlaceBand(Band& band, Frame* frame, const Job* job) {
  RunState& s = *state_;
  band.Fire(BandEvent::BeforePrint);
  if (!band.visible) return Placement::Placed;
  band.Fire(BandEvent::BeforeGenerate);
  std::vector<ReportItem::RunState> saved;
  std::vector<Variable*> calculated;
  for (const auto& item : band.Items()) {
    if (item->Kind() == ItemKind::Variable) {
      auto* variable = static_cast<Variable*>(item.get());
      if (variable->calcMoment == CalcMoment::EachPrint) {
        saved.push_back(variable->SaveRunState());
        calculated.push_back(variable);
        variable->Calculate();
      }
    }
  }
  LaidOutBand laid = LayOutBand(band);

  if (measuring_) {
    measured_ += laid.height;
    band.Fire(BandEvent::AfterGenerate);
    band.Fire(BandEvent::AfterPrint);
    PushSubReports(laid, 0);
    return Placement::Placed;
  }

  const Micrometres room = BodyBottom() - s.cursor;
  const bool reprint = job && job->type == Job::Type::ReprintHeader;
  if (laid.height > room) {
    auto undo = [&] {
      for (std::size_t i = 0; i < calculated.size(); ++i) calculated[i]->RestoreRunState(saved[i]);
    };
    if (!laid.canSplit) {
      if (s.bodyHasContent) {
        undo();
        return Placement::NoRoom;
      }
      // Taller than a whole page: it prints cut rather than never.
    } else {
      // The stretching texts print what fits; the rest goes on.
      bool anyLine = false;
      auto rest = std::make_shared<Continuation>();
      rest->band = &band;
      std::vector<DrawCommand> now = laid.commands;
      for (const auto& text : laid.splittable) {
        const std::size_t fit = LinesFitting(text.lines, room - text.top);
        if (fit > 0) anyLine = true;
        const auto& command = std::get<TextCommand>(laid.commands[text.command]);
        std::vector<LaidOutLine> first(text.lines.begin(),
                                       text.lines.begin() + static_cast<std::ptrdiff_t>(fit));
        now[text.command] = WithLines(command, first, text.top, std::max<Micrometres>(room - text.top, 0));
        if (fit < text.lines.size()) rest->texts.push_back({command, LinesFrom(text.lines, fit)});
      }
      if (!anyLine && s.bodyHasContent) {
        undo();
        return Placement::NoRoom;
      }
      Emit(std::move(now), s.cursor);
      s.cursor = BodyBottom();
      s.bodyHasContent = true;
      band.Fire(BandEvent::AfterGenerate);
      band.Fire(BandEvent::AfterPrint);
      if (!rest->texts.empty() && frame) {
        Job next;
        next.type = Job::Type::Continue;
        next.record = job ? job->record : -1;
        next.rest = std::move(rest);
        frame->jobs.push_front(std::move(next));
      }
      return Placement::Placed;
    }
  }
  const Micrometres top = s.cursor;
  Emit(std::move(laid.commands), top);
  s.cursor = top + laid.height;
  if (!reprint) s.bodyHasContent = true;
  band.Fire(BandEvent::AfterGenerate);
  band.Fire(BandEvent::AfterPrint);
  PushSubReports(laid, top);
  return Placement::Placed;
}

void ReportGenerator::PushSubReports(const LaidOutBand& laid, Micrometres bandTop) {
  if (laid.subReports.empty()) return;
  RunState& s = *state_;
  // The sub-reports print from their tops, one after the other; the band's
  // height below the last one follows them.
  std::vector<Frame> frames;
  Micrometres previousBottom = laid.subReports.front().second;
  for (const auto& [sub, top] : laid.subReports) {
    Frame frame;
    frame.report = &sub->Child();
    frame.beforeGap = std::max<Micrometres>(top - previousBottom, 0);
    previousBottom = top + sub->height;
    frames.push_back(std::move(frame));
  }
  frames.back().afterGap = std::max<Micrometres>(laid.height - previousBottom, 0);
  if (!laid.tail.empty()) {
    // What follows the sub-reports prints after the last one, with the rest
    // of the band's height below it.
    auto tail = std::make_shared<Continuation>();
    tail->tail = laid.tail;
    tail->tailOrigin = std::min(laid.tailOrigin, previousBottom);
    tail->tailHeight = std::max(laid.tailEnd, laid.height) - tail->tailOrigin;
    frames.back().tail = std::move(tail);
    frames.back().afterGap = 0;
  }
  const Micrometres firstTop = laid.subReports.front().second;
  if (measuring_) {
    measured_ += firstTop - laid.height;
  } else {
    s.cursor = bandTop + firstTop;
  }
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) s.frames.push_back(std::move(*it));
}

ReportGenerator::Placement ReportGenerator::PlaceRest(Frame& frame, const Job& job) {
  RunState& s = *state_;
  const Continuation& rest = *job.rest;
  if (!rest.tail.empty()) {
    // Kept whole: on the next page when it does not fit.
    if (measuring_) {
      measured_ += rest.tailHeight;
      return Placement::Placed;
    }
    if (rest.tailHeight > BodyBottom() - s.cursor && s.bodyHasContent) return Placement::NoRoom;
    Emit(std::vector<DrawCommand>(rest.tail), s.cursor - rest.tailOrigin);
    s.cursor += rest.tailHeight;
    s.bodyHasContent = true;
    return Placement::Placed;
  }
  Micrometres height = 0;
  for (const auto& text : rest.texts) height = std::max(height, text.lines.back().top + text.lines.back().height);
  if (measuring_) {
    measured_ += height;
    return Placement::Placed;
  }
  const Micrometres room = BodyBottom() - s.cursor;
  std::vector<DrawCommand> now;
  auto more = std::make_shared<Continuation>();
  more->band = rest.band;
  bool anyLine = false;
  for (const auto& text : rest.texts) {
    std::size_t fit = height <= room ? text.lines.size() : LinesFitting(text.lines, room);
    if (fit == 0 && !s.bodyHasContent) fit = 1;  // a line taller than a page prints cut
    if (fit > 0) anyLine = true;
    std::vector<LaidOutLine> first(text.lines.begin(), text.lines.begin() + static_cast<std::ptrdiff_t>(fit));
    const Micrometres used = fit > 0 ? first.back().top + first.back().height : 0;
    now.emplace_back(WithLines(text.command, first, 0, used));
    if (fit < text.lines.size()) more->texts.push_back({text.command, LinesFrom(text.lines, fit)});
  }
  if (!anyLine) return Placement::NoRoom;
  Emit(std::move(now), s.cursor);
  s.bodyHasContent = true;
  if (more->texts.empty()) {
    s.cursor += height;
    return Placement::Placed;
  }
  s.cursor = BodyBottom();
  Job next;
  next.type = Job::Type::Continue;
  next.record = job.record;
  next.rest = std::move(more);
  frame.jobs.push_front(std::move(next));
  return Placement::Placed;
}

Micrometres ReportGenerator::MeasureGroup(const Job& header) {
  // A dry run from the header to the group's footer, then back.
  const Snapshot live = Save();
  const std::size_t depth = state_->frames.size();
  const int group = header.group;
  measuring_ = true;
  measured_ = 0;
  state_->frames.back().jobs.push_front(header);
  while (!state_->done && !report_.Cancelled()) {
    if (state_->frames.size() < depth) break;
    Frame& top = state_->frames.back();
    if (state_->frames.size() == depth && !top.jobs.empty() &&
        top.jobs.front().type == Job::Type::GroupFooter && top.jobs.front().group == group) {
      Job footer = top.jobs.front();
      top.jobs.pop_front();
      RunJob(footer);
      break;
    }
    Step();
  }
  const Micrometres height = measured_;
  measuring_ = false;
  Restore(live);
  return height;
}

const LaidOutText& ReportGenerator::Layout(const std::string& text, const ReportFont& font,
                                           ReportColour colour, const TextFrame& frame,
                                           bool repeats) {
  if (!repeats) {
    scratch_ = LayoutText(text, font, colour, frame);
    return scratch_;
  }
  std::string key;
  key.reserve(text.size() + font.family.size() + 64);
  key.append(text).push_back('\0');
  key.append(font.family).push_back('\0');
  char numbers[128];
  std::snprintf(numbers, sizeof numbers, "%g|%d%d%d%d|%u|%d|%d|%d|%d|%d", font.pointSize, font.bold,
                font.italic, font.underline, font.strikeOut, colour, frame.width, frame.height,
                static_cast<int>(frame.align), static_cast<int>(frame.direction), frame.wordWrap);
  key.append(numbers);
  auto it = layouts_.find(key);
  if (it != layouts_.end()) return it->second;
  if (layouts_.size() > 5000) layouts_.clear();
  return layouts_.emplace(std::move(key), LayoutText(text, font, colour, frame)).first->second;
}

}  // namespace kelm::reports
