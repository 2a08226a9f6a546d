#include "foundation/rtf_reader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/codepage.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

// The characters of code page 1252 at 0x80..0x9F (the rest is Latin-1).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

std::string DecodeBytes(std::string_view bytes, int codePage) {
  if (codePage == 1256) return Cp1256ToUtf8(bytes);
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    utf8::Append(out, b >= 0x80 && b < 0xA0 ? char32_t{kCp1252High[b - 0x80]} : char32_t{b});
  }
  return out;
}

constexpr int kArabicCharset = 178;
constexpr int kDefaultHalfPoints = 24;  // RTF's own default size, 12 points

enum class Destination { Text, Skip, FontTable };

// What a group changes and its closing brace restores.
struct GroupState {
  Destination destination = Destination::Text;
  bool bold = false, italic = false, underline = false;
  int font = -1;
  int halfPoints = kDefaultHalfPoints;
  TParagraphAlignment alignment = TParagraphAlignment::Left;
  bool rightToLeft = false;
  int unicodeSkip = 1;
};

struct FontEntry {
  std::string name;
  int charset = 0;
};

class Reader {
 public:
  explicit Reader(std::string_view rtf) : in_(rtf) {}

  TRichTextDocument Read() {
    stack_.push_back(GroupState{});
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        OpenGroup();
      } else if (c == '}') {
        if (!CloseGroup()) break;  // the outermost group ended: the rest is not the text
      } else if (c == '\\') {
        ControlWord();
      } else if (c == '\r' || c == '\n') {
        // line ends in the RTF source are not text
      } else if (static_cast<unsigned char>(c) >= 0x80 && RawUtf8Char()) {
        // a character typed straight into the RTF by a program that writes UTF-8
      } else {
        Byte(static_cast<unsigned char>(c));
      }
    }
    EndParagraph(false);
    return std::move(document_);
  }

 private:
  GroupState& State() { return stack_.back(); }

  void OpenGroup() {
    Flush();
    skip_ = 0;
    stack_.push_back(State());
    starred_ = false;
    groupStart_ = true;
  }

  bool CloseGroup() {
    Flush();
    skip_ = 0;
    if (State().destination == Destination::FontTable) EndFontName();
    if (stack_.size() <= 2) return false;  // the document's own group
    stack_.pop_back();
    return true;
  }

  // A control word or symbol after its backslash.
  void ControlWord() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    std::string word;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])) && word.size() < 32)
      word += in_[pos_++];
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;  // overlong word
    std::optional<int> param;
    bool negative = false;
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
        std::isdigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
      negative = true;
      ++pos_;
    }
    if (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
      long long value = 0;
      while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
        if (value < 100000000) value = value * 10 + (in_[pos_] - '0');  // larger numbers mean nothing here
        ++pos_;
      }
      param = static_cast<int>(negative ? -value : value);
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    const bool first = groupStart_;
    groupStart_ = false;
    Word(word, param, first);
  }

  void ControlSymbol(char c) {
    if (c == '*') {
      starred_ = true;  // still the start of its group: the destination word follows
      return;
    }
    groupStart_ = false;
    if (c != '\'' && skip_ > 0) {
      --skip_;  // a symbol counts as one character of a \u replacement
      return;
    }
    switch (c) {
      case '\'': {
        int value = 0, digits = 0;
        while (digits < 2 && pos_ < in_.size() && std::isxdigit(static_cast<unsigned char>(in_[pos_]))) {
          const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(in_[pos_++])));
          value = value * 16 + (h <= '9' ? h - '0' : h - 'a' + 10);
          ++digits;
        }
        if (digits > 0) Byte(static_cast<unsigned char>(value));
        return;
      }
      case '~':
        Char(0x00A0);
        return;
      case '_':
        Char(0x2011);
        return;
      case '-':
        return;  // an optional hyphen shows only where a line is broken
      case '\r':
      case '\n':
        Paragraph();  // a backslash before a line end is \par
        return;
      default:
        Byte(static_cast<unsigned char>(c));  // \\ \{ \} and anything else: the character itself
    }
  }

  void Word(const std::string& w, std::optional<int> param, bool firstInGroup) {
    Flush();  // the bytes read so far take the format in force before this word
    GroupState& s = State();
    // A destination the reader does not know, marked \*, is skipped whole.
    if (starred_ && firstInGroup) {
      starred_ = false;
      if (w != "ud" && w != "upr") {
        s.destination = Destination::Skip;
        return;
      }
    }
    starred_ = false;
    static const char* const kSkipped[] = {
        "colortbl", "stylesheet", "info",    "pict",      "header",     "headerl",    "headerr", "headerf",
        "footer",   "footerl",    "footerr", "footerf",   "footnote",   "fldinst",    "object",  "listtable",
        "listoverridetable",      "revtbl",  "rsidtbl",   "generator",  "themedata",  "xmlnstbl",
        "colorschememapping",     "latentstyles",         "datastore",  "mmathPr",    "pgdsctbl",
        "bkmkstart", "bkmkend",   "nonshppict",           "shppict",    "shp",        "filetbl", "private"};
    for (const char* skipped : kSkipped)
      if (w == skipped) {
        s.destination = Destination::Skip;
        return;
      }
    if (s.destination == Destination::Skip) return;
    if (w == "fonttbl") {
      s.destination = Destination::FontTable;
      return;
    }
    if (s.destination == Destination::FontTable) {
      if (w == "f" && param) {
        EndFontName();
        fontDef_ = *param;
        fonts_[fontDef_];
      } else if (w == "fcharset" && param && fontDef_ >= 0) {
        fonts_[fontDef_].charset = *param;
      }
      return;
    }
    if (w == "u" && param) {
      UnicodeChar(*param);
      return;
    }
    if (skip_ > 0) {
      --skip_;  // a control word counts as one character of a \u replacement
      return;
    }
    const bool on = !param || *param != 0;
    if (w == "par" || w == "page" || w == "sect" || w == "row") Paragraph();
    else if (w == "line") Text("\n");
    else if (w == "tab" || w == "cell") Text("\t");
    else if (w == "pard") {
      s.alignment = TParagraphAlignment::Left;
      s.rightToLeft = false;
    } else if (w == "plain") {
      s.bold = s.italic = s.underline = false;
      s.font = defaultFont_;
      s.halfPoints = kDefaultHalfPoints;
    } else if (w == "b") s.bold = on;
    else if (w == "i") s.italic = on;
    else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth") s.underline = on;
    else if (w == "ulnone") s.underline = false;
    else if (w == "f" && param) s.font = *param;
    else if (w == "fs" && param) {
      if (*param > 0) s.halfPoints = std::min(*param, 3276);
    } else if (w == "ql") s.alignment = TParagraphAlignment::Left;
    else if (w == "qc") s.alignment = TParagraphAlignment::Center;
    else if (w == "qr") s.alignment = TParagraphAlignment::Right;
    else if (w == "qj" || w == "qd") s.alignment = TParagraphAlignment::Justify;
    else if (w == "rtlpar") s.rightToLeft = true;
    else if (w == "ltrpar") s.rightToLeft = false;
    else if (w == "uc" && param) s.unicodeSkip = std::max(0, std::min(*param, 10));
    else if (w == "ansicpg" && param) codePage_ = *param;
    else if (w == "deff" && param) {
      defaultFont_ = *param;
      for (GroupState& g : stack_)
        if (g.font < 0) g.font = *param;
    } else if (w == "lquote") Char(0x2018);
    else if (w == "rquote") Char(0x2019);
    else if (w == "ldblquote") Char(0x201C);
    else if (w == "rdblquote") Char(0x201D);
    else if (w == "bullet") Char(0x2022);
    else if (w == "endash") Char(0x2013);
    else if (w == "emdash") Char(0x2014);
    else if (w == "emspace" || w == "enspace" || w == "qmspace") Char(0x0020);
  }

  void UnicodeChar(int value) {
    Flush();
    skip_ = State().unicodeSkip;
    if (value < -32768 || value > 65535) return;  // no character
    // RTF writes characters above 32767 as negative numbers.
    char32_t cp = static_cast<char32_t>(value < 0 ? value + 65536 : value);
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      highSurrogate_ = cp;
    } else {
      if (cp >= 0xDC00 && cp <= 0xDFFF) {
        cp = highSurrogate_ != 0 ? 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (cp - 0xDC00) : 0xFFFD;
      }
      highSurrogate_ = 0;
      // Control characters other than tab and line break have no place in a text.
      if ((cp >= 0x20 || cp == '\t' || cp == '\n') && State().destination == Destination::Text) Char(cp);
    }
  }

  // Raw bytes that form one UTF-8 character of several bytes are that
  // character (a single-byte code page rarely gives such a sequence).
  bool RawUtf8Char() {
    if (State().destination != Destination::Text) return false;
    std::size_t next = pos_ - 1;
    const char32_t cp = utf8::Next(in_, next);
    // Overlong forms and surrogates are not characters: such bytes are read in the code page.
    if (next - (pos_ - 1) < 2 || cp == 0xFFFD || cp < 0x80 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
      return false;
    pos_ = next;
    groupStart_ = false;
    if (skip_ > 0) {
      --skip_;
      return true;
    }
    Char(cp);
    return true;
  }

  // A byte of text in the text's code page.
  void Byte(unsigned char b) {
    groupStart_ = false;
    if (skip_ > 0) {
      --skip_;
      return;
    }
    GroupState& s = State();
    if (s.destination == Destination::Skip) return;
    if (s.destination == Destination::FontTable) {
      if (b == ';') EndFontName();
      else if (fontDef_ >= 0) fontName_ += static_cast<char>(b);
      return;
    }
    if (b == '\t') {
      Text("\t");
      return;
    }
    if (b < 0x20) return;
    const int page = CodePageOfFont(s.font);
    if (!pendingBytes_.empty() && pendingPage_ != page) Flush();
    pendingPage_ = page;
    pendingBytes_ += static_cast<char>(b);
  }

  int CodePageOfFont(int font) const {
    const auto it = fonts_.find(font);
    if (it != fonts_.end() && it->second.charset == kArabicCharset) return 1256;
    return codePage_;
  }

  void Char(char32_t cp) {
    std::string text;
    utf8::Append(text, cp);
    Text(text);
  }

  void Text(std::string_view text) {
    Flush();
    if (State().destination != Destination::Text) return;
    Append(text);
  }

  void Append(std::string_view text) {
    const GroupState& s = State();
    TRichTextFormat format;
    format.bold = s.bold;
    format.italic = s.italic;
    format.underline = s.underline;
    const auto it = fonts_.find(s.font);
    if (it != fonts_.end()) format.font = it->second.name;
    format.halfPoints = s.halfPoints;
    auto& runs = paragraph_.runs;
    if (!runs.empty() && runs.back().format == format) runs.back().text += text;
    else runs.push_back({std::string(text), format});
    open_ = true;
  }

  void Flush() {
    if (pendingBytes_.empty()) return;
    const std::string text = DecodeBytes(pendingBytes_, pendingPage_);
    pendingBytes_.clear();
    if (State().destination == Destination::Text) Append(text);
  }

  void Paragraph() {
    Flush();
    if (State().destination != Destination::Text) return;
    EndParagraph(true);
  }

  // Ends the paragraph with the paragraph properties in force; the last
  // one, without \par, only when it holds text.
  void EndParagraph(bool byPar) {
    Flush();
    if (!byPar && !open_) return;
    paragraph_.alignment = State().alignment;
    paragraph_.rightToLeft = State().rightToLeft;
    document_.paragraphs.push_back(std::move(paragraph_));
    paragraph_ = {};
    open_ = false;
  }

  void EndFontName() {
    if (fontDef_ < 0) return;
    std::string name = DecodeBytes(fontName_, codePage_);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    if (!name.empty() || fonts_[fontDef_].name.empty()) fonts_[fontDef_].name = name;
    fontName_.clear();
    fontDef_ = -1;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::vector<GroupState> stack_;
  bool starred_ = false;
  bool groupStart_ = false;
  int skip_ = 0;
  char32_t highSurrogate_ = 0;
  int codePage_ = 1252;
  int defaultFont_ = -1;
  std::map<int, FontEntry> fonts_;
  int fontDef_ = -1;
  std::string fontName_;
  std::string pendingBytes_;
  int pendingPage_ = 1252;
  TRichTextParagraph paragraph_;
  bool open_ = false;
  TRichTextDocument document_;
};

}  // namespace

TRichTextDocument ReadRtf(std::string_view rtf) {
  if (!IsRichText(rtf)) {
    TRichTextDocument document;
    if (rtf.empty()) return document;
    std::size_t start = 0;
    while (start <= rtf.size()) {
      std::size_t end = rtf.find('\n', start);
      if (end == std::string_view::npos) end = rtf.size();
      std::string_view line = rtf.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      TRichTextParagraph& paragraph = document.paragraphs.emplace_back();
      if (!line.empty()) paragraph.runs.push_back({std::string(line), TRichTextFormat{}});
      start = end + 1;
    }
    return document;
  }
  return Reader(rtf).Read();
}

}  // namespace kelm
