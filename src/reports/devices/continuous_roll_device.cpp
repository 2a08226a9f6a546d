#include "reports/devices/continuous_roll_device.h"

#include <algorithm>
#include <climits>

namespace kelm::reports {

namespace {

std::pair<Micrometres, Micrometres> SpanOf(const DrawCommand& command) {
  return std::visit(
      [](const auto& c) -> std::pair<Micrometres, Micrometres> {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, LineCommand>) {
          const Micrometres half = c.penWidth / 2;
          return {std::min(c.from.y, c.to.y) - half, std::max(c.from.y, c.to.y) + half};
        } else {
          return {c.frame.top, c.frame.Bottom()};
        }
      },
      command);
}

}  // namespace

std::pair<Micrometres, Micrometres> ContentSpan(const ReportPage& page) {
  Micrometres top = INT_MAX, bottom = INT_MIN;
  for (const DrawCommand& command : page.commands) {
    const auto [t, b] = SpanOf(command);
    top = std::min(top, t);
    bottom = std::max(bottom, b);
  }
  if (top > bottom) return {0, 0};
  return {top, bottom};
}

void MoveDown(DrawCommand& command, Micrometres dy) {
  std::visit(
      [dy](auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, LineCommand>) {
          c.from.y += dy;
          c.to.y += dy;
        } else {
          c.frame.top += dy;
          if constexpr (std::is_same_v<T, TextCommand>)
            for (TextRun& run : c.runs) run.origin.y += dy;
        }
      },
      command);
}

ContinuousRollDevice::ContinuousRollDevice(ReportDevice& target, Micrometres rollWidth)
    : target_(target), rollWidth_(rollWidth) {}

bool ContinuousRollDevice::Start(const ReportDocumentInfo& info, std::string& error) {
  roll_ = ReportPage{};
  roll_.width = rollWidth_;
  pages_ = 0;
  margin_ = cursor_ = 0;
  started_ = target_.Start(info, error);
  return started_;
}

bool ContinuousRollDevice::AddPage(const ReportPage& page, std::string& /*error*/) {
  if (!started_) return false;
  const auto [top, bottom] = ContentSpan(page);
  if (pages_++ == 0) {
    margin_ = top;
    cursor_ = top;
  }
  if (page.commands.empty()) return true;
  const Micrometres dy = cursor_ - top;
  for (DrawCommand command : page.commands) {
    MoveDown(command, dy);
    roll_.commands.push_back(std::move(command));
  }
  cursor_ += bottom - top;
  return true;
}

bool ContinuousRollDevice::Finish(std::string& error) {
  if (!started_) return false;
  started_ = false;
  roll_.number = 1;
  roll_.height = std::max<Micrometres>(cursor_ + margin_, 1000);
  if (!target_.AddPage(roll_, error)) {
    target_.Abort();
    return false;
  }
  roll_ = ReportPage{};
  return target_.Finish(error);
}

void ContinuousRollDevice::Abort() {
  if (started_) target_.Abort();
  started_ = false;
  roll_ = ReportPage{};
}

}  // namespace kelm::reports
