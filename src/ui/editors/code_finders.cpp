#include "ui/editors/code_finders.h"

#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {
CodeFinders neutral;
CodeFinders* installed = nullptr;
}  // namespace

void InstallCodeFinders(CodeFinders* finders) { installed = finders; }

CodeFinders& InstalledCodeFinders() {
  if (installed != nullptr) return *installed;
  ReportUninstalledDefault("CodeFinders");
  return neutral;
}

}  // namespace kelm
