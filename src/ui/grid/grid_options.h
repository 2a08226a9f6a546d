#pragma once
// The options of the data-aware line grid. No Qt.
#include <cstdint>
#include <initializer_list>

namespace kelm {

enum TpGridOption : uint8_t {
  pgoResetDefaults, pgoEditing, pgoAlwaysShowEditor, pgoAllowCtrlDel, pgoAutoAppend, pgoConfirmDelete,
  pgoCancelOnExit, pgoTitles, pgoIndicator, pgoColResizeMove, pgoRowResize, pgoNoHorizScrollBar, pgoSaveLayout,
  pgoColLines, pgoRowLines, pgoExtendCols, pgoMusicLine, pgoTabs, pgoRowSelect, pgoAlwaysShowSelection,
  pgoIgnoreInactiveRowColors, pgoMultiSelect, pgoTitleClick
};

class TpGridOptions {
 public:
  TpGridOptions() = default;
  TpGridOptions(std::initializer_list<TpGridOption> options) {
    for (TpGridOption o : options) Add(o);
  }
  bool Has(TpGridOption o) const { return (bits_ >> o & 1u) != 0; }
  TpGridOptions& Add(TpGridOption o) {
    bits_ |= 1u << o;
    return *this;
  }
  TpGridOptions& Remove(TpGridOption o) {
    bits_ &= ~(1u << o);
    return *this;
  }
  bool operator==(const TpGridOptions&) const = default;

  // The set of a new grid, and of a reset.
  static TpGridOptions Defaults() {
    return {pgoTitles, pgoColResizeMove, pgoNoHorizScrollBar, pgoSaveLayout, pgoColLines, pgoRowLines,
            pgoTabs, pgoRowSelect, pgoAlwaysShowSelection, pgoTitleClick};
  }

 private:
  uint32_t bits_ = 0;
};

}  // namespace kelm
