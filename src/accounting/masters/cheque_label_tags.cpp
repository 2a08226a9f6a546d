#include "accounting/masters/cheque_label_tags.h"

namespace kelm {

std::string ReplaceOldTagMainNameWithPayerName(std::string_view label) {
  std::string result(label);
  for (std::string_view old : {std::string_view("<MAINNAME>"), std::string_view("<PAYORNAME>")}) {
    for (std::size_t at = result.find(old); at != std::string::npos; at = result.find(old, at))
      result.replace(at, old.size(), "<PAYERNAME>");
  }
  return result;
}

}  // namespace kelm
