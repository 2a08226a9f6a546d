#include "ui/editors/attachment_list.h"

namespace kelm {

std::vector<std::string> ParseAttachmentList(std::string_view text) {
  std::vector<std::string> paths;
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      if (!line.empty()) paths.push_back(std::move(line));
      line.clear();
      continue;
    }
    line += c;
  }
  if (!line.empty()) paths.push_back(std::move(line));
  return paths;
}

std::string AttachmentListText(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths) text += path + "\n";
  return text + "\n";
}

}  // namespace kelm
