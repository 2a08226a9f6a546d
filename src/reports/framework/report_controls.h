#pragma once
// What every program report control shares: it takes part in right-to-left
// mirroring and translation unless `Localized` is off, it is localized once
// for a position (moving it through SetLeft/SetWidth asks for it again), and
// it keeps the left it was loaded with. The report component localizes the
// controls of a band when the band is about to print (LocalizeBandControls);
// the controls never do it themselves. Also the designer's palette of them.
#include <string>
#include <string_view>
#include <vector>

#include "reports/engine/display_list.h"

namespace kelm::reports {

class Band;
class ReportItem;

class TpRbLocalizable {
 public:
  virtual ~TpRbLocalizable() = default;
  // Mirrors, aligns and translates for the current language (see each class).
  virtual void Localize() = 0;
  bool Localized() const { return FLocalized; }
  void SetLocalized(bool on) { FLocalized = on; }
  bool HasBeenLocalized() const { return FHasBeenlocalized; }
  Micrometres EnglishLeft() const { return FEnglishLeft; }

 protected:
  bool FLocalized = true;
  bool FHasBeenlocalized = false;
  Micrometres FEnglishLeft = 0;
};

// Whether the program prints right to left (it runs right to left).
bool ReportPrintsRightToLeft();
// Whether the interface language is Arabic.
bool ReportInArabicMode();
// A report text in the interface language, `item` naming where it shows.
std::string TranslateReportText(const ReportItem& item, std::string_view text);
// Moves the item to its mirrored left: inside its region, or across the
// printable width of its report's page.
void MirrorReportItem(ReportItem& item);

// Localizes every program control of the band (the event of a band about to
// print, on the only or the last pass).
void LocalizeBandControls(Band& band);

// The designer's palette: page "Standard Components", in this order.
struct ReportControlPaletteEntry {
  int position;
  std::string_view className, caption;
};
const std::vector<ReportControlPaletteEntry>& ReportControlPalette();

}  // namespace kelm::reports
