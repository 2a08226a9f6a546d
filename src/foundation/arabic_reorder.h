#pragma once
// Arabic report labels: a translated label printed right to left must carry
// its punctuation on the other side, and the Latin words or numbers mixed
// into it must be moved so that they read in the right order once the report
// lays the text out right to left. Pure text functions; the translation
// lookup decides when they apply (Arabic text read for a report target).
// Positions are 1-based code-point positions.
#include <string>
#include <string_view>

namespace kelm {

// The translated core with the punctuation cut from the English text put
// back for a right-to-left label: the trailing run goes in front and the
// leading run at the end. A trailing ":" after a label that begins with
// "%s" follows every "%s" instead; colonMoved then tells so.
std::string ArabicReportReassemble(std::string_view translated, std::string_view leading,
                                   std::string_view trailing, bool& colonMoved);

// The Latin run of a right-to-left label moved to the side where it reads
// correctly. `a` is the Arabic part and `b` the Latin part; `a` is empty
// when the label is left as it is.
struct TRightToLeftArrangement {
  std::string text;
  std::string a;
  std::string b;
};
TRightToLeftArrangement ArrangeRightToLeft(std::string_view text, std::string_view leading, bool colonMoved);

// After formatting: the formatted label without the Arabic part begins with
// a digit or "%", so the number would come first; the label must then be
// rebuilt as leading + a + " " + b (and formatted again).
bool NumbersComeFirst(std::string_view formatted, std::string_view a);

}  // namespace kelm
