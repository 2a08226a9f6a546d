#include "foundation/debugger_attached.h"

#include <fstream>
#include <sstream>
#include <string>

namespace kelm {

bool StatusShowsTracer(std::string_view statusText) {
  constexpr std::string_view kKey = "TracerPid:";
  std::size_t at = 0;
  while (at < statusText.size()) {
    std::size_t end = statusText.find('\n', at);
    if (end == std::string_view::npos) end = statusText.size();
    std::string_view line = statusText.substr(at, end - at);
    if (line.substr(0, kKey.size()) == kKey) {
      for (char c : line.substr(kKey.size()))
        if (c >= '1' && c <= '9') return true;
      return false;
    }
    at = end + 1;
  }
  return false;
}

bool IsRunningFromIDE() {
  std::ifstream status("/proc/self/status");
  if (!status) return false;
  std::ostringstream text;
  text << status.rdbuf();
  return StatusShowsTracer(text.str());
}

}  // namespace kelm
