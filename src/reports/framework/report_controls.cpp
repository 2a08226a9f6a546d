#include "reports/framework/report_controls.h"

#include <QGuiApplication>

#include "foundation/multi_language.h"
#include "reports/engine/band.h"
#include "reports/engine/region.h"
#include "reports/engine/report.h"
#include "reports/framework/report_control_rules.h"

namespace kelm::reports {

bool ReportPrintsRightToLeft() { return QGuiApplication::layoutDirection() == Qt::RightToLeft; }

bool ReportInArabicMode() { return MultiLanguage() != nullptr && MultiLanguage()->IsInArabicMode(); }

std::string TranslateReportText(const ReportItem& item, std::string_view text) {
  if (MultiLanguage() == nullptr || text.empty()) return std::string(text);
  const TTextOrigin origin{item.name, true};
  return MultiLanguage()->LocalizeTranslate(&origin, text, {});
}

void MirrorReportItem(ReportItem& item) {
  std::optional<controls::RegionSpan> span;
  if (const Region* region = item.GetRegion()) span = controls::RegionSpan{region->left, region->width};
  const Report* report = item.GetReport();
  const Micrometres printable = report != nullptr ? report->PrintableWidth() : 0;
  item.left = controls::pRbReportSetLeft(item.left, item.width, span, printable);
}

void LocalizeBandControls(Band& band) {
  for (const auto& item : band.Items())
    if (auto* control = dynamic_cast<TpRbLocalizable*>(item.get())) control->Localize();
}

const std::vector<ReportControlPaletteEntry>& ReportControlPalette() {
  static const std::vector<ReportControlPaletteEntry> palette = {
      {11, "TRotatedLabel", "RotatedLabel"},       {12, "TSimpleGrid", "SimpleGrid"},
      {13, "TpRBLabel", "pRBLabel"},               {14, "TpRBDBText", "pRBDBText"},
      {15, "TpRBVariable", "pRBVariable"},         {16, "TpRBMemo", "pRBMemo"},
      {17, "TpRbLine", "pRBLine"},                 {18, "TpRBRichText", "pRBRichText"},
      {19, "TpRbShape", "pRBShape"},               {20, "TpRbRegion", "pRBRegion"},
      {21, "TpRbSystemVariable", "pRbSystemVariable"}, {22, "TpRbSubReport", "pRbSubReport"},
      {23, "TpRbMyCheckBox", "pRbMyCheckBox"},     {24, "TpRbBarcode", "pRbBarcode"},
      {25, "TpRBDbMemo", "pRbDbMemo"},             {26, "TpRBDBCalc", "pRbDbCalc"},
      {27, "TpMyDBCheckBox", "pMyDBCheckBox"},
  };
  return palette;
}

}  // namespace kelm::reports
