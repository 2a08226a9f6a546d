#pragma once
// The preview's rules for zooming and moving between pages, apart from the
// window: the steps of the zoom buttons and of the keypad, what a typed page
// number or zoom means, and the zoom that fits a page into the viewer.
#include <optional>
#include <string_view>

#include "reports/engine/display_list.h"

namespace kelm::reports {

// How the viewer chooses its zoom: a whole page in view, the page's width in
// view, or a percentage.
enum class PreviewZoomSetting { WholePage, PageWidth, Percentage };

// The zoom buttons step by tens: from a multiple of ten by twenty, otherwise
// to the next multiple of ten. Zoom in stops at 250 (a larger typed zoom is
// kept); zoom out stops at 0.
int ZoomInStep(int zoom);
int ZoomOutStep(int zoom);
// The numeric keypad's plus and minus: 25 more, 25 less but never below 25.
int KeypadZoomIn(int zoom);
int KeypadZoomOut(int zoom);

// The viewer's zoom lies in this range: a zoom of 0 shows the page at 1 %,
// and a typed zoom beyond the upper bound shows it at that bound.
inline constexpr int kPreviewMinimumZoom = 1;
inline constexpr int kPreviewMaximumZoom = 1000;
int BoundedPreviewZoom(int zoom);

// The page a typed page number leads to: a negative number goes to the first
// page, a positive one to that page (the last page when beyond it), anything
// else stays on `currentPage`. Pages count from 1.
int PageFromTypedText(std::string_view text, int currentPage, int pageCount);

// The zoom a typed percentage asks for ("150", "150%"): every "%" is ignored;
// nothing when the rest is not a positive whole number.
std::optional<int> ZoomFromTypedText(std::string_view text);

// The zoom notice warns whenever the page is not shown at 100 %.
inline bool ZoomNoticeShown(int computedZoom) { return computedZoom != 100; }

// Pixels a page of that size takes at 100 % on a screen of `dotsPerInch`.
double PagePixelsAt100(Micrometres length, double dotsPerInch);
// The computed zoom of a setting for a page in a viewer of the given size in
// pixels (its free space, without the margin around the page).
int ComputedZoom(PreviewZoomSetting setting, int percentage, Micrometres pageWidth, Micrometres pageHeight,
                 int viewerWidth, int viewerHeight, double dotsPerInch);

}  // namespace kelm::reports
