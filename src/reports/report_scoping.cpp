#include "reports/report_scoping.h"

#include "foundation/date_text.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"

namespace kelm {

TReportScoping::TReportScoping() {
  for (int v = 0; v < kReportScopingTableCount; ++v) {
    const TScopeLookupInfo& info = ScopeLookupInfo(static_cast<TReportScopingTable>(v));
    choices_[v].EnableNoSpecific = info.NoSpecific;
    choices_[v].EnableClosedCCenters = info.ClosedCCenters;
    choices_[v].EnableDiscontinued = info.Discontinued;
  }
}

std::string TReportScoping::GetScopeTableCaption(TReportScopingTable value) const {
  if (!choices_[value].Enabled) return {};
  if (const int level = StockGroupLevel(value); level > 0 && !StockGroupNickNames[level - 1].empty())
    return StockGroupNickNames[level - 1];
  if (value == stbAuxilAct) return XFormat(IdentifyAuxiliariesCaption(IdentifyAuxiliariesAs));
  return XFormat(ScopeLookupInfo(value).Caption);
}

bool TReportScoping::RangeDisordered(TReportScopingTable value) const {
  const TScopingChoices& c = choices_[value];
  return c.InUse() && c.Selecting() && c.ValueFrom != c.ValueTo && !(c.ValueTo > c.ValueFrom);
}

bool TReportScoping::FOrderDisrupted() const {
  for (int v = 0; v < kReportScopingTableCount; ++v)
    if (RangeDisordered(static_cast<TReportScopingTable>(v))) return true;
  return false;
}

TScopePanelHeader TReportScoping::PanelHeader(TReportScopingTable value) const {
  const TScopingChoices& c = choices_[value];
  const std::string caption = GetScopeTableCaption(value);
  TScopePanelHeader h;
  switch (c.Choice) {
    case TScopeChoice::All:
      h.Text = Format("      %s", {caption});
      break;
    case TScopeChoice::Select:
      h.Bold = true;
      if (c.ValueFrom == c.ValueTo) {
        h.Text = XFormat("     %s (restricted to %s)", {caption, c.ValueFrom});
      } else if (c.ValueTo > c.ValueFrom) {
        h.Text = XFormat("     %s (from %s to %s)", {caption, c.ValueFrom, c.ValueTo});
      } else {
        h.Red = true;
        h.Text = XFormat("     %s (from %s to %s) -- disordered scoping --", {caption, c.ValueFrom, c.ValueTo});
      }
      break;
    case TScopeChoice::None:
      h.Bold = true;
      h.Text = XFormat("     %s (none selected)", {caption});
      break;
  }
  if (!c.ChosenValues.empty()) h.Bold = true;  // property values restrict
  const TScopeLookupInfo& info = ScopeLookupInfo(value);
  if (c.EnableNoSpecific && !c.IncludeNoSpecific) {
    h.Bold = true;
    h.Text = XFormat("%s (restricted to %s with specific %s only)",
                     {h.Text, XFormat(info.RelatedObject), caption});
  }
  if (c.EnableClosedCCenters && !c.IncludeClosedCCenters)
    h.Text = XFormat("%s (restricted to open %s only)", {h.Text, caption});
  if (c.EnableDiscontinued && c.IncludeDiscontinued)
    h.Text = XFormat("%s (discontinued %s on or before %s included)",
                     {h.Text, caption, Date2Pack(c.DiscontinuedBeforeDate)});
  return h;
}

void TReportScoping::GetScopeHeaderInfo(std::vector<std::string>& lines) const {
  for (int v = 0; v < kReportScopingTableCount; ++v) {
    const auto value = static_cast<TReportScopingTable>(v);
    const TScopingChoices& c = choices_[v];
    if (!c.InUse() || (value == stbAuxilAct && SkipAuxiliariesInHeaderInfo)) continue;
    const std::string caption = GetScopeTableCaption(value);
    std::string line;
    if (c.Choice == TScopeChoice::Select) {
      line = c.ValueFrom != c.ValueTo ? XFormat("%s from %s to %s ", {caption, c.ValueFrom, c.ValueTo})
                                      : XFormat("%s restricted to %s, %s ", {caption, c.ValueFrom, c.NameOfFrom});
    } else if (c.Choice == TScopeChoice::None) {
      line = XFormat("no %s selected ", {caption});
    }
    if (c.EnableNoSpecific && !c.IncludeNoSpecific)
      line = XFormat("%s(restricted to %s with specific %s only)",
                     {line, XFormat(ScopeLookupInfo(value).RelatedObject), caption});
    if (c.EnableClosedCCenters && !c.IncludeClosedCCenters)
      line = XFormat("%s(restricted to open %s only)", {line, caption});
    if (!c.ChosenValues.empty()) {
      line = XFormat("%srestricted to %s", {line, caption});
      for (std::size_t i = 0; i < c.ChosenValues.size(); ++i) {
        const auto& [code, detail] = c.ChosenValues[i];
        if (i == 0 || code != c.ChosenValues[i - 1].first) {
          if (i > 0) line = Format("%s] and", {line});
          line = XFormat("%s %s of details [%s", {line, code, detail});
        } else {
          line = Format("%s, %s", {line, detail});
        }
      }
      line = Format("%s]", {line});
    }
    if (!line.empty()) lines.push_back(line);
  }
}

}  // namespace kelm
