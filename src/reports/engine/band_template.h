#pragma once
// A band's design kept as JSON text: its height and its labels, memos,
// lines, shapes, rich texts and pictures, with their places and fonts. The
// paper layouts keep their designed headers and footers this way. Reading
// refuses anything it does not know (a key, an item type, a value of the
// wrong kind) with a clear message, and then adds nothing.
#include <string>
#include <string_view>

namespace kelm::reports {

class Band;

// The band's height and items as JSON (items of other kinds are not kept).
std::string SaveBandTemplate(const Band& band);

// Adds the items of `json` to `band` and takes its height; false with
// `error` when the text is not a band template.
bool LoadBandTemplate(std::string_view json, Band& band, std::string& error);

}  // namespace kelm::reports
