#pragma once
// The buttons of a grid's copy hot bar, in the order the bar shows them.
namespace kelm {

enum TpGridHotBarBtnType {
  hbCopyAll, hbSelectiveStart, hbSelectiveCancel, hbSelectiveCopy, hbDefaultLayout, hbEditOptions, hbColFieldsOptions
};
inline constexpr int kHotBarButtons = 7;

}  // namespace kelm
