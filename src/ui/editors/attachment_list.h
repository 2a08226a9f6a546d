#pragma once
// The attachment list text a record keeps: the full paths of its attached
// files, each followed by a line feed, and one more line feed at the end (a
// list without attachments is a single line feed). The files stay where
// they are. Qt-free.
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

// The paths of a list text: carriage returns removed, empty lines dropped.
std::vector<std::string> ParseAttachmentList(std::string_view text);
std::string AttachmentListText(const std::vector<std::string>& paths);

}  // namespace kelm
