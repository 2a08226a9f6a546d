#include "reports/text_form_design_import.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "foundation/format.h"
#include "foundation/multi_language.h"

namespace kelm::reports {

namespace {

// Designs are small; a larger text is not a design.
constexpr std::size_t kMaxTextBytes = 16u * 1024u * 1024u;
// Objects inside objects, values inside lists: deeper than this is not a design.
constexpr int kMaxDepth = 32;

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Old texts may hold single-byte characters: a byte that does not start a
// valid UTF-8 sequence is taken as the character of its value.
std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    bool valid = length > 0 && i + length <= text.size();
    std::uint32_t code = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    // The shortest form only, and no surrogate halves or codes past Unicode.
    constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && code >= kLeast[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (valid) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      AppendUtf8(out, c);
      ++i;
    }
  }
  return out;
}

// ---- Reading the text form

struct Value {
  enum Kind { String, Number, Word, Set, List, Binary, Collection } kind = Word;
  std::string text;           // string, word, number as written
  double number = 0;
  std::vector<Value> items;   // set (words), list
};

struct Property {
  std::string path;
  Value value;
};

struct Object {
  std::string name, className;
  std::vector<Property> properties;
  std::vector<Object> children;
};

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  bool ParseRoot(Object& root, std::string& error) {
    if (!ParseObject(root, 0)) {
      error = XFormat("the old design could not be read at line %d", {line_});
      return false;
    }
    SkipBlanks();
    return true;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void SkipBlanks() {
    while (!AtEnd()) {
      const char c = text_[pos_];
      if (c == '\n' || (c == '\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n'))) ++line_;
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
      ++pos_;
    }
  }
  static bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
  // A name, or a property path with its dots.
  bool ReadWord(std::string& word, bool dots) {
    SkipBlanks();
    const std::size_t start = pos_;
    if (AtEnd() || !(std::isalpha(static_cast<unsigned char>(Peek())) || Peek() == '_')) return false;
    while (!AtEnd() && (WordChar(Peek()) || (dots && Peek() == '.'))) ++pos_;
    word = std::string(text_.substr(start, pos_ - start));
    return true;
  }
  bool Expect(char c) {
    SkipBlanks();
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  bool PeekWord(std::string_view word) {
    SkipBlanks();
    const std::size_t keep = pos_;
    std::string read;
    const bool found = ReadWord(read, false) && SameWord(read, word);
    pos_ = keep;
    return found;
  }
  static bool ObjectKeyword(std::string_view word) {
    return SameWord(word, "object") || SameWord(word, "inherited") || SameWord(word, "inline");
  }

  bool ParseObject(Object& object, int depth) {
    if (depth > kMaxDepth) return false;
    std::string keyword;
    if (!ReadWord(keyword, false) || !ObjectKeyword(keyword)) return false;
    if (!ReadWord(object.name, false)) return false;
    if (Expect(':')) {
      if (!ReadWord(object.className, false)) return false;
    }
    if (Expect('[')) {
      Value index;
      if (!ParseNumber(index) || !Expect(']')) return false;
    }
    while (true) {
      SkipBlanks();
      if (AtEnd()) return false;
      std::string word;
      const std::size_t keep = pos_;
      if (!ReadWord(word, true)) return false;
      if (SameWord(word, "end")) return true;
      if (ObjectKeyword(word)) {
        pos_ = keep;
        object.children.emplace_back();
        if (!ParseObject(object.children.back(), depth + 1)) return false;
        continue;
      }
      Property property;
      property.path = std::move(word);
      if (!Expect('=') || !ParseValue(property.value, depth + 1)) return false;
      object.properties.push_back(std::move(property));
    }
  }

  bool ParseValue(Value& value, int depth) {
    if (depth > kMaxDepth) return false;
    SkipBlanks();
    const char c = Peek();
    if (c == '\'' || c == '#') return ParseString(value);
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '$') return ParseNumber(value);
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      value.kind = Value::Word;
      return ReadWord(value.text, true);
    }
    if (c == '[') {
      ++pos_;
      value.kind = Value::Set;
      if (Expect(']')) return true;
      do {
        Value item;
        if (!ParseValue(item, depth + 1)) return false;
        value.items.push_back(std::move(item));
      } while (Expect(','));
      return Expect(']');
    }
    if (c == '(') {
      ++pos_;
      value.kind = Value::List;
      while (!Expect(')')) {
        if (AtEnd()) return false;
        Value item;
        if (!ParseValue(item, depth + 1)) return false;
        value.items.push_back(std::move(item));
      }
      return true;
    }
    if (c == '{') {
      ++pos_;
      value.kind = Value::Binary;
      while (!Expect('}')) {
        if (AtEnd() || !std::isxdigit(static_cast<unsigned char>(Peek()))) return false;
        ++pos_;
      }
      return true;
    }
    if (c == '<') {
      ++pos_;
      value.kind = Value::Collection;
      while (!Expect('>')) {
        std::string item;
        if (!ReadWord(item, false) || !SameWord(item, "item")) return false;
        while (!PeekWord("end")) {
          Property property;
          if (!ReadWord(property.path, true) || !Expect('=') || !ParseValue(property.value, depth + 1)) return false;
        }
        ReadWord(item, false);
      }
      return true;
    }
    return false;
  }

  // Quoted pieces and character codes, joined when they touch or by "+".
  bool ParseString(Value& value) {
    value.kind = Value::String;
    std::string raw;
    while (true) {
      if (Peek() == '\'') {
        ++pos_;
        while (true) {
          if (AtEnd() || Peek() == '\r' || Peek() == '\n') return false;
          if (Peek() == '\'') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
              raw += '\'';
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          raw += text_[pos_++];
        }
      } else if (Peek() == '#') {
        ++pos_;
        std::uint32_t code = 0;
        const bool hex = Peek() == '$';
        if (hex) ++pos_;
        const std::size_t start = pos_;
        while (!AtEnd() && (hex ? std::isxdigit(static_cast<unsigned char>(Peek()))
                                : std::isdigit(static_cast<unsigned char>(Peek())))) {
          code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(Peek()))
                                                                         ? Peek() - '0'
                                                                         : std::tolower(Peek()) - 'a' + 10);
          if (code > 0x10FFFF) return false;
          ++pos_;
        }
        if (pos_ == start) return false;
        // The quoted pieces are kept as bytes until the end; a code is a character.
        std::string encoded;
        AppendUtf8(encoded, code);
        raw += encoded;
      } else {
        break;
      }
      if (Peek() == '\'' || Peek() == '#') continue;
      const std::size_t keep = pos_;
      const int keepLine = line_;
      if (Expect('+')) {
        SkipBlanks();
        if (Peek() != '\'' && Peek() != '#') return false;
        continue;
      }
      pos_ = keep, line_ = keepLine;
      break;
    }
    value.text = ValidUtf8(raw);
    return true;
  }

  bool ParseNumber(Value& value) {
    SkipBlanks();
    value.kind = Value::Number;
    const std::size_t start = pos_;
    if (Peek() == '-' || Peek() == '+') ++pos_;
    if (Peek() == '$') {
      ++pos_;
      const std::size_t digits = pos_;
      while (!AtEnd() && std::isxdigit(static_cast<unsigned char>(Peek()))) ++pos_;
      if (pos_ == digits || pos_ - digits > 8) return false;
      value.text = std::string(text_.substr(start, pos_ - start));
      value.number = static_cast<double>(std::stoul(std::string(text_.substr(digits, pos_ - digits)), nullptr, 16));
      if (text_[start] == '-') value.number = -value.number;
      return true;
    }
    const std::size_t digits = pos_;
    while (!AtEnd() && (std::isdigit(static_cast<unsigned char>(Peek())) || Peek() == '.')) ++pos_;
    if (pos_ == digits) return false;
    if (Peek() == 'e' || Peek() == 'E') {
      ++pos_;
      if (Peek() == '-' || Peek() == '+') ++pos_;
      while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) ++pos_;
    }
    value.text = std::string(text_.substr(start, pos_ - start));
    try {
      value.number = std::stod(value.text);
    } catch (...) {
      return false;
    }
    return std::isfinite(value.number);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// ---- Writing band-template JSON

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string ColourText(std::uint32_t argb) {
  char text[16];
  std::snprintf(text, sizeof text, "\"#%08X\"", static_cast<unsigned>(argb));
  return text;
}

// One JSON object written key by key, in order.
class JsonObject {
 public:
  void Set(std::string_view key, std::string raw) {
    for (auto& [k, v] : members_)
      if (k == key) {
        v = std::move(raw);
        return;
      }
    members_.emplace_back(std::string(key), std::move(raw));
  }
  bool Empty() const { return members_.empty(); }
  std::string Text() const {
    std::string out = "{";
    for (std::size_t i = 0; i < members_.size(); ++i)
      out += (i ? "," : "") + JsonString(members_[i].first) + ":" + members_[i].second;
    return out + "}";
  }

 private:
  std::vector<std::pair<std::string, std::string>> members_;
};

// ---- The list of what is taken

enum class ItemType { Label, Memo, RichText, Line, Shape };

struct ItemClass {
  const char* className;
  ItemType type;
  const char* jsonType;
};

constexpr ItemClass kItemClasses[] = {
    {"TppLabel", ItemType::Label, "label"},          {"TpRBLabel", ItemType::Label, "label"},
    {"TppMemo", ItemType::Memo, "memo"},             {"TpRBMemo", ItemType::Memo, "memo"},
    {"TppRichText", ItemType::RichText, "richText"}, {"TpRBRichText", ItemType::RichText, "richText"},
    {"TppLine", ItemType::Line, "line"},             {"TpRbLine", ItemType::Line, "line"},
    {"TppShape", ItemType::Shape, "shape"},          {"TpRbShape", ItemType::Shape, "shape"},
};

constexpr const char* kReportClasses[] = {"TppReport", "TpRBreport"};
constexpr const char* kBandClasses[] = {"TppHeaderBand", "TppFooterBand"};

// Properties that carry nothing for a band design: skipped without a word.
constexpr const char* kSilentBandProperties[] = {"mmBottomOffset", "mmPrintPosition"};
constexpr const char* kSilentItemProperties[] = {"BandType", "Font.Charset"};

struct Named {
  const char* name;
  const char* json;
};

constexpr Named kAlignments[] = {
    {"taLeftJustified", "left"}, {"taRightJustified", "right"}, {"taCentered", "centre"}, {"taFullJustified", "justify"}};
constexpr Named kLinePositions[] = {{"lpTop", "top"}, {"lpBottom", "bottom"}, {"lpLeft", "left"}, {"lpRight", "right"}};
constexpr Named kShapes[] = {{"stRectangle", "rectangle"}, {"stSquare", "rectangle"}, {"stRoundRect", "roundRect"},
                             {"stRoundSquare", "roundRect"}, {"stEllipse", "ellipse"}, {"stCircle", "ellipse"}};
constexpr Named kPenStyles[] = {{"psSolid", "solid"}, {"psDash", "dash"},       {"psDot", "dot"},
                                {"psDashDot", "dashDot"}, {"psDashDotDot", "dashDot"}, {"psClear", "none"}};

// The named colours, as red-green-blue.
struct NamedColour {
  const char* name;
  std::uint32_t rgb;
};
constexpr NamedColour kColours[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x800000}, {"clGreen", 0x008000}, {"clOlive", 0x808000},
    {"clNavy", 0x000080},  {"clPurple", 0x800080}, {"clTeal", 0x008080},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},   {"clLime", 0x00FF00},  {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},  {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF}, {"clWhite", 0xFFFFFF},
};

template <std::size_t N>
std::optional<std::string> Choice(const Value& value, const Named (&names)[N]) {
  if (value.kind != Value::Word) return std::nullopt;
  for (const Named& n : names)
    if (SameWord(value.text, n.name)) return JsonString(n.json);
  return std::nullopt;
}

template <std::size_t N>
bool Listed(std::string_view word, const char* const (&list)[N]) {
  for (const char* entry : list)
    if (SameWord(word, entry)) return true;
  return false;
}

std::optional<bool> Boolean(const Value& value) {
  if (value.kind != Value::Word) return std::nullopt;
  if (SameWord(value.text, "True")) return true;
  if (SameWord(value.text, "False")) return false;
  return std::nullopt;
}

// A colour as a name or a number (blue, green, red from the high byte down).
std::optional<std::uint32_t> Colour(const Value& value) {
  if (value.kind == Value::Word) {
    for (const NamedColour& c : kColours)
      if (SameWord(value.text, c.name)) return 0xFF000000u | c.rgb;
    return std::nullopt;
  }
  if (value.kind != Value::Number || value.number < 0 || value.number > 0xFFFFFF) return std::nullopt;
  const auto bgr = static_cast<std::uint32_t>(value.number);
  return 0xFF000000u | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

std::optional<long long> Whole(const Value& value, double lowest, double highest) {
  if (value.kind != Value::Number || value.number != std::floor(value.number) || value.number < lowest ||
      value.number > highest)
    return std::nullopt;
  return static_cast<long long>(value.number);
}

// Places are thousandths of a millimetre, up to a metre.
constexpr double kMaxPlace = 1000000;

class ItemReader {
 public:
  ItemReader(const ItemClass& kind, const Object& object) : kind_(kind) {
    item_.Set("type", JsonString(kind.jsonType));
    item_.Set("name", JsonString(object.name));
  }

  // Takes the property; false when it is not one the item keeps.
  bool Take(const Property& p) {
    const std::string& path = p.path;
    const Value& v = p.value;
    const bool text = kind_.type == ItemType::Label || kind_.type == ItemType::Memo || kind_.type == ItemType::RichText;
    if (SameWord(path, "UserName")) return v.kind == Value::String && Put(item_, "name", JsonString(v.text));
    for (const char* place : {"Left", "Top", "Width", "Height"}) {
      if (SameWord(path, std::string("mm") + place)) {
        const auto n = Whole(v, place[0] == 'L' || place[0] == 'T' ? -kMaxPlace : 0, kMaxPlace);
        std::string key(place);
        key[0] = static_cast<char>(std::tolower(key[0]));
        return n && Put(item_, key, std::to_string(*n));
      }
    }
    if (SameWord(path, "Visible")) return PutBool(item_, "visible", v);
    if (SameWord(path, "Transparent")) return PutBool(item_, "transparent", v);
    if (SameWord(path, "Color") && kind_.type != ItemType::Line) return PutColour(item_, "background", v);
    if (text) {
      if (SameWord(path, "Font.Name")) return v.kind == Value::String && !v.text.empty() && Put(font_, "family", JsonString(v.text));
      if (SameWord(path, "Font.Size")) {
        const auto n = Whole(v, 1, 400);
        return n && Put(font_, "size", std::to_string(*n));
      }
      if (SameWord(path, "Font.Color")) return PutColour(item_, "colour", v);
      if (SameWord(path, "Font.Style")) return FontStyle(v);
      if (SameWord(path, "TextAlignment")) return PutChoice(item_, "alignment", v, kAlignments);
      if (SameWord(path, "WordWrap")) return PutBool(item_, "wordWrap", v);
      if (SameWord(path, "AutoSize")) return PutBool(item_, "autoSize", v);
    }
    switch (kind_.type) {
      case ItemType::Label:
        if (SameWord(path, "Caption")) return v.kind == Value::String && Put(item_, "caption", JsonString(v.text));
        break;
      case ItemType::Memo:
        if (SameWord(path, "Stretch")) return PutBool(item_, "stretch", v);
        if (SameWord(path, "Lines.Strings")) {
          if (v.kind != Value::List) return false;
          std::string joined;
          for (std::size_t i = 0; i < v.items.size(); ++i) {
            if (v.items[i].kind != Value::String) return false;
            joined += (i ? "\n" : "") + v.items[i].text;
          }
          return Put(item_, "text", JsonString(joined));
        }
        break;
      case ItemType::RichText:
        if (SameWord(path, "Stretch")) return PutBool(item_, "stretch", v);
        if (SameWord(path, "RichText")) return v.kind == Value::String && Put(item_, "rtf", JsonString(v.text));
        break;
      case ItemType::Line:
        if (SameWord(path, "Position")) return PutChoice(item_, "position", v, kLinePositions);
        if (SameWord(path, "Weight")) {
          // Points, to thousandths of a millimetre.
          if (v.kind != Value::Number || v.number < 0 || v.number > 100) return false;
          return Put(item_, "weight", std::to_string(std::lround(v.number * 25400.0 / 72.0)));
        }
        if (SameWord(path, "Pen.Style")) return PutChoice(item_, "style", v, kPenStyles);
        if (SameWord(path, "Pen.Color")) return PutColour(item_, "colour", v);
        break;
      case ItemType::Shape:
        if (SameWord(path, "Shape")) return PutChoice(item_, "shape", v, kShapes);
        if (SameWord(path, "Pen.Style")) return PutChoice(item_, "penStyle", v, kPenStyles);
        if (SameWord(path, "Pen.Color")) return PutColour(item_, "colour", v);
        if (SameWord(path, "Pen.Width")) {
          // Screen pixels, to thousandths of a millimetre.
          const auto n = Whole(v, 0, 100);
          return n && Put(item_, "penWidth", std::to_string(std::lround(static_cast<double>(*n) * 25400.0 / 96.0)));
        }
        if (SameWord(path, "Brush.Color")) {
          const auto c = Colour(v);
          if (!c) return false;
          brushColour_ = *c;
          return true;
        }
        if (SameWord(path, "Brush.Style")) {
          if (v.kind != Value::Word || !(SameWord(v.text, "bsClear") || SameWord(v.text, "bsSolid"))) return false;
          brushClear_ = SameWord(v.text, "bsClear");
          return true;
        }
        break;
    }
    return false;
  }

  std::string Json() {
    if (!font_.Empty()) item_.Set("font", font_.Text());
    if (kind_.type == ItemType::Shape) {
      // A shape is filled white unless its brush says otherwise.
      item_.Set("fill", ColourText(brushClear_ ? 0u : brushColour_.value_or(0xFFFFFFFFu)));
    }
    return item_.Text();
  }

 private:
  static bool Put(JsonObject& o, std::string_view key, std::string raw) {
    o.Set(key, std::move(raw));
    return true;
  }
  static bool PutBool(JsonObject& o, std::string_view key, const Value& v) {
    const auto b = Boolean(v);
    return b && Put(o, key, *b ? "true" : "false");
  }
  static bool PutColour(JsonObject& o, std::string_view key, const Value& v) {
    const auto c = Colour(v);
    return c && Put(o, key, ColourText(*c));
  }
  template <std::size_t N>
  static bool PutChoice(JsonObject& o, std::string_view key, const Value& v, const Named (&names)[N]) {
    const auto c = Choice(v, names);
    return c && Put(o, key, *c);
  }
  bool FontStyle(const Value& v) {
    if (v.kind != Value::Set) return false;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    for (const Value& s : v.items) {
      if (s.kind != Value::Word) return false;
      if (SameWord(s.text, "fsBold")) bold = true;
      else if (SameWord(s.text, "fsItalic")) italic = true;
      else if (SameWord(s.text, "fsUnderline")) underline = true;
      else if (SameWord(s.text, "fsStrikeOut")) strikeOut = true;
      else return false;
    }
    font_.Set("bold", bold ? "true" : "false");
    font_.Set("italic", italic ? "true" : "false");
    font_.Set("underline", underline ? "true" : "false");
    font_.Set("strikeOut", strikeOut ? "true" : "false");
    return true;
  }

  const ItemClass& kind_;
  JsonObject item_, font_;
  std::optional<std::uint32_t> brushColour_;
  bool brushClear_ = false;
};

const ItemClass* FindItemClass(std::string_view className) {
  for (const ItemClass& c : kItemClasses)
    if (SameWord(className, c.className)) return &c;
  return nullptr;
}

std::string Described(const Object& object) { return object.name + ": " + object.className; }

// The band's height and items; everything else is listed.
std::string BandJson(const Object& band, TextFormImport& out) {
  std::string height;
  for (const Property& p : band.properties) {
    if (SameWord(p.path, "mmHeight")) {
      if (const auto n = Whole(p.value, 0, kMaxPlace)) {
        height = std::to_string(*n);
        continue;
      }
    } else if (Listed(p.path, kSilentBandProperties)) {
      continue;
    }
    out.ignored.push_back(band.name + "." + p.path);
  }
  std::string items;
  for (const Object& child : band.children) {
    const ItemClass* kind = FindItemClass(child.className);
    if (!kind) {
      out.dropped.push_back(Described(child));
      continue;
    }
    ItemReader reader(*kind, child);
    for (const Property& p : child.properties) {
      if (reader.Take(p) || Listed(p.path, kSilentItemProperties)) continue;
      out.ignored.push_back(child.name + "." + p.path);
    }
    // Whatever an item holds inside it is not part of a label or a line.
    for (const Object& inner : child.children) out.dropped.push_back(Described(inner));
    items += (items.empty() ? "" : ",") + reader.Json();
  }
  return "{" + (height.empty() ? std::string() : "\"height\":" + height + ",") + "\"items\":[" + items + "]}";
}

constexpr const char* kEmptyBand = R"({"items":[]})";

}  // namespace

bool IsTextFormDesign(std::string_view stored) {
  std::size_t i = 0;
  while (i < stored.size() && std::isspace(static_cast<unsigned char>(stored[i]))) ++i;
  std::size_t end = i;
  while (end < stored.size() && std::isalpha(static_cast<unsigned char>(stored[end]))) ++end;
  const std::string_view word = stored.substr(i, end - i);
  return end < stored.size() && std::isspace(static_cast<unsigned char>(stored[end])) &&
         (SameWord(word, "object") || SameWord(word, "inherited") || SameWord(word, "inline"));
}

TextFormImport ImportTextFormDesign(std::string_view text) {
  TextFormImport out;
  out.json = kEmptyBand;
  if (text.size() > kMaxTextBytes) {
    out.error = XFormat("the old design is too large");
    return out;
  }
  Object root;
  if (!Parser(text).ParseRoot(root, out.error)) return out;
  out.ok = true;
  const Object* band = nullptr;
  if (Listed(root.className, kBandClasses)) {
    band = &root;
  } else if (Listed(root.className, kReportClasses)) {
    // The sheet's own settings come from the paper layout and the printer.
    for (const Object& child : root.children) {
      if (!band && Listed(child.className, kBandClasses)) {
        band = &child;
      } else {
        out.dropped.push_back(Described(child));
      }
    }
  } else {
    out.dropped.push_back(Described(root));
  }
  if (band) {
    out.bandClass = band->className;
    out.json = BandJson(*band, out);
  }
  return out;
}

std::string DesignAsJson(std::string_view stored) {
  if (!IsTextFormDesign(stored)) return std::string(stored);
  return ImportTextFormDesign(stored).json;
}

}  // namespace kelm::reports
