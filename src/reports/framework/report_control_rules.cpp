#include "reports/framework/report_control_rules.h"

#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/kelm_system.h"
#include "app/core/kelm_user_options.h"
#include "foundation/multi_language.h"
#include "foundation/text_language.h"
#include "foundation/warning_sink.h"

namespace kelm::reports::controls {

Micrometres pRbReportSetLeft(Micrometres left, Micrometres width, std::optional<RegionSpan> region,
                             Micrometres printableWidth) {
  const Micrometres span = region ? 2 * region->left + region->width : printableWidth;
  return span - width - left;
}

LineSide MirroredLineSide(LineSide side) {
  switch (side) {
    case LineSide::Left: return LineSide::Right;
    case LineSide::Right: return LineSide::Left;
    default: return side;
  }
}

TextAlign MirroredAlignment(TextAlign align, bool rightJustify) {
  if (align == TextAlign::Centre || !rightJustify) return align;
  return TextAlign::Right;
}

TextFit FitTextSize(const TextFitRequest& request, const std::function<Micrometres(int points)>& measure) {
  TextFit fit{request.designPoints, false, false};
  if (request.adaptToArabic && IsArabicString(request.text)) {
    fit.points = request.designPoints + kArabicEnlargementPoints;
    fit.rightJustify = request.adaptAlignmentToArabic;
    fit.enlarged = true;
  }
  if (request.shrinkToFit && !request.autoSize && measure) {
    while (fit.points > kShrinkToFitSmallestPoints && measure(fit.points) > request.width) --fit.points;
  }
  return fit;
}

TextFit FitMemoSize(std::string_view text, int designPoints, bool adaptToArabic, bool adaptAlignment) {
  TextFit fit{designPoints, false, false};
  if (!text.empty() && adaptToArabic && IsArabicString(text)) {
    fit.points = designPoints + kArabicEnlargementPoints;
    fit.rightJustify = adaptAlignment;
    fit.enlarged = true;
  }
  return fit;
}

std::string FilterText(std::string_view text) {
  const auto first = text.find('~');
  if (first == std::string_view::npos) return std::string(text);
  std::string result(text.substr(0, first));
  const auto second = text.find('~', first + 1);
  if (second != std::string_view::npos) result += text.substr(second + 1);
  return result;
}

std::string FilterTildes(std::string_view text) {
  std::string result(text);
  while (result.find('~') != std::string::npos) result = FilterText(result);
  return result;
}

bool CompanyFiltersTildes() {
  if (!KELMsystemActive()) return false;
  const TpCompany* company = KELMsystem()->CurrentCompany();
  return company != nullptr && company->HasOption(HasInvoicing) && company->Settings().GetActivateTildeFiltering();
}

std::string FilterStringFromTildeChar(bool filterTildeChar, std::string_view text) {
  if (!filterTildeChar || text.find('~') == std::string_view::npos || !CompanyFiltersTildes())
    return std::string(text);
  return FilterTildes(text);
}

bool VisibleForOperator(bool designedVisible, TSemaphoreAccessRights right) {
  if (right == semNone) return designedVisible;
  std::string message;
  return designedVisible && OperatorHasAccessOnThisSemphRight(right, message);
}

bool CheckedShrinkToFit(bool current, bool wanted, bool autoSize) {
  if (wanted && autoSize) {
    WarnOperator(XFormat("AUTOSIZE property must not be activated"));
    return current;
  }
  return wanted;
}

}  // namespace kelm::reports::controls
