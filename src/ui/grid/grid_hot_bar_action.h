#pragma once
// What the copy hot bar asks of its grid; each grid answers in its own way.
namespace kelm {

enum TpGridHotBarAction { ghbaCopyAll, ghbaSelectiveStart, ghbaSelectiveCancel, ghbaSelectiveCopy };

}  // namespace kelm
