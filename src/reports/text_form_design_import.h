#pragma once
// Designed headers and footers saved before designs were kept as JSON are
// text forms of a whole report: nested "object Name: Class ... end" blocks
// of "Property = value" lines, one of them the designed band. Such a text is
// read here, never run: only the object classes and properties of a short
// list become band-template JSON (labels, memos, rich texts, lines and
// shapes with their places, fonts, colours and alignments); every other
// object is dropped and every other property ignored, and both are listed
// for the operator. Event handler names and such are text like any other.
#include <string>
#include <string_view>
#include <vector>

namespace kelm::reports {

// Whether a stored design is in the old text form (begins with an object
// block) rather than JSON.
bool IsTextFormDesign(std::string_view stored);

struct TextFormImport {
  bool ok = false;
  std::string error;                 // why the text could not be read (then nothing is imported)
  std::string bandClass;             // the class of the band taken ("" when the text has none)
  std::string json;                  // the band template (an empty band when nothing was read)
  std::vector<std::string> dropped;  // objects left out, as "Name: Class"
  std::vector<std::string> ignored;  // properties left out, as "Name.Property"
};

TextFormImport ImportTextFormDesign(std::string_view text);

// The design as band-template JSON: JSON and empty texts as they are, the
// old text form imported (an empty band when it cannot be read).
std::string DesignAsJson(std::string_view stored);

}  // namespace kelm::reports
