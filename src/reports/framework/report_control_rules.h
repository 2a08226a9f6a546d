#pragma once
// What the program's report controls add to the engine's items, as plain
// rules: the mirroring of a position for right-to-left printing, the side of
// a line and the alignment that follow it, the Arabic enlargement and the
// shrink-to-fit of a one-line text, the tilde filter of internal notes, the
// semaphore right that hides a value, and the refusal of shrink-to-fit on an
// auto-sized control. The controls (report_controls.h) apply them; keeping
// them here lets them be checked without a report or a window.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/semaphore_rights.h"
#include "reports/engine/display_list.h"

namespace kelm::reports::controls {

// The horizontal span a control lies in, band coordinates.
struct RegionSpan {
  Micrometres left = 0, width = 0;
};

// The left of a control mirrored inside its region, or across the printable
// width of the page when it lies in none: it keeps its distance to the
// opposite edge.
Micrometres pRbReportSetLeft(Micrometres left, Micrometres width, std::optional<RegionSpan> region,
                             Micrometres printableWidth);

// The side of a line inside its box.
enum class LineSide { Top, Bottom, Left, Right };
// Right to left, a line drawn on the left of its box moves to the right and
// back; top and bottom stay.
LineSide MirroredLineSide(LineSide side);

// The alignment of a mirrored text: right-justified unless centred, and
// only when `rightJustify` (a label asks whether its caption begins in
// Arabic; the other texts always right-justify).
TextAlign MirroredAlignment(TextAlign align, bool rightJustify);

// The smallest size shrink-to-fit reaches.
inline constexpr int kShrinkToFitSmallestPoints = 7;
// What the Arabic enlargement adds to the design size.
inline constexpr int kArabicEnlargementPoints = 2;

// The text and settings of a one-line text control about to be measured.
struct TextFitRequest {
  std::string_view text;      // the printed text (tildes already filtered)
  int designPoints = 10;      // GetDesignTimeFontSize
  bool adaptToArabic = false;
  bool adaptAlignmentToArabic = false;
  bool shrinkToFit = false;
  bool autoSize = false;
  Micrometres width = 0;      // the control's width
};

struct TextFit {
  int points = 10;
  bool rightJustify = false;  // the Arabic adaptation asks for it
  bool enlarged = false;
};

// The font size a text control prints at: the design size, 2 points more for
// an Arabic text when the control adapts to Arabic, then, with shrink-to-fit
// (and no auto-size), one point less while the text measured at that size is
// wider than the control, down to 7 points. `measure` gives the width of the
// text at a size, in thousandths of a millimetre.
TextFit FitTextSize(const TextFitRequest& request, const std::function<Micrometres(int points)>& measure);

// The Arabic adaptation of a memo (memos never shrink).
TextFit FitMemoSize(std::string_view text, int designPoints, bool adaptToArabic, bool adaptAlignment);

// One step of the tilde filter: the text from the first tilde up to and
// including the next one is removed; a lone tilde cuts the rest.
std::string FilterText(std::string_view text);
// All steps, while a tilde is left.
std::string FilterTildes(std::string_view text);
// Whether the current company asks for the tilde filter: it has invoicing
// and its setting "ACTIVATE-TILDEFILTER" is on.
bool CompanyFiltersTildes();
// The printed text of a control: filtered when its flag is set and the
// current company asks for it, else as typed.
std::string FilterStringFromTildeChar(bool filterTildeChar, std::string_view text);

// A control guarded by a semaphore right prints only for operators who hold
// it; semNone keeps the designed visibility.
bool VisibleForOperator(bool designedVisible, TSemaphoreAccessRights right);

// Shrink-to-fit and auto-size exclude each other: turning shrink-to-fit on
// for an auto-sized control warns the operator and keeps it off. Returns the
// value the control keeps.
bool CheckedShrinkToFit(bool current, bool wanted, bool autoSize);

}  // namespace kelm::reports::controls
