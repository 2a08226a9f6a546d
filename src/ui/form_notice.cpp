#include "ui/form_notice.h"

#include <QApplication>

#include "ui/yes_no.h"

namespace kelm {
namespace {

// The operator answers with the arrow, whatever the caller's busy cursor.
class ArrowCursor {
 public:
  ArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
  ~ArrowCursor() { QApplication::restoreOverrideCursor(); }
  ArrowCursor(const ArrowCursor&) = delete;
  ArrowCursor& operator=(const ArrowCursor&) = delete;
};

}  // namespace

void FormWarning(const std::string& text, const std::string& title) {
  ArrowCursor arrow;
  if (title.empty()) {
    WarningMsg(text);
  } else {
    WarningMsg(text, OptTitle(title));
  }
}

bool FormAskYesNo(const std::string& text) {
  ArrowCursor arrow;
  return AskYesNo(text);
}

}  // namespace kelm
