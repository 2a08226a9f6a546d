#include "ui/editors/quantity_drop_forms.h"

#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {
QuantityDropForms neutral;
QuantityDropForms* installed = nullptr;
}  // namespace

void InstallQuantityDropForms(QuantityDropForms* forms) { installed = forms; }

QuantityDropForms& InstalledQuantityDropForms() {
  if (installed) return *installed;
  ReportUninstalledDefault("QuantityDropForms");
  return neutral;
}

}  // namespace kelm
