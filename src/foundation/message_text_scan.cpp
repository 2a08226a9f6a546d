#include "foundation/message_text_scan.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "foundation/errors.h"
#include "foundation/utf8.h"

namespace kelm {

namespace {

// A routine whose literal arguments reach the translation.
struct TranslatingRoutine {
  std::string_view name;
  // Every literal argument is translated (message and title), not only the first.
  bool everyArgument = false;
};

// The routines and why their arguments are translated.
constexpr TranslatingRoutine kRoutines[] = {
    {"XFormat"},                            // translates its format, then fills it
    {"AskAreYouSureYouWantTo"},             // translates the action it asks about
    {"AskAreYouSure"},                      // the exit question's action (its title is the operator's name)
    {"AskExitConfirmation", true},          // the exit window: text and title
    {"LaunchFormConfirmForHigherControl"},  // the confirmation's question
    {"X"},                                  // the about box's short form of XFormat
    {"Tr"},                                 // the backup plan dialog's short form of XFormat
};

enum class TokenKind { Name, Text, Punct };

struct Token {
  TokenKind kind;
  std::string value;  // the name, the decoded text or the punctuation character
  int line;
};

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits C++ source into names, string literals and punctuation; comments,
// character literals and numbers are dropped, being neither.
class Lexer {
 public:
  explicit Lexer(std::string_view source) : s_(source) {}

  std::vector<Token> Tokens() {
    std::vector<Token> tokens;
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (s_.substr(pos_, 2) == "//") {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else if (s_.substr(pos_, 2) == "/*") {
        const std::size_t end = s_.find("*/", pos_ + 2);
        const std::size_t stop = end == std::string_view::npos ? s_.size() : end + 2;
        line_ += static_cast<int>(std::count(s_.begin() + pos_, s_.begin() + stop, '\n'));
        pos_ = stop;
      } else if (c == '"') {
        Add(tokens, {TokenKind::Text, Quoted('"'), line_});
      } else if (c == '\'') {
        Quoted('\'');
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        // Digit separators (1'000) are part of the number, not a character literal.
        while (pos_ < s_.size() && (IsNameChar(s_[pos_]) || s_[pos_] == '.' || s_[pos_] == '\'')) ++pos_;
      } else if (IsNameChar(c)) {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && IsNameChar(s_[pos_])) ++pos_;
        const std::string_view name = s_.substr(start, pos_ - start);
        const bool prefix = name == "u8" || name == "u" || name == "U" || name == "L";
        const bool rawPrefix = name == "R" || name == "u8R" || name == "uR" || name == "UR" || name == "LR";
        const int line = line_;
        if (pos_ < s_.size() && s_[pos_] == '"' && rawPrefix)
          Add(tokens, {TokenKind::Text, Raw(), line});
        else if (pos_ < s_.size() && s_[pos_] == '"' && prefix)
          Add(tokens, {TokenKind::Text, Quoted('"'), line});
        else if (pos_ < s_.size() && s_[pos_] == '\'' && prefix)
          Quoted('\'');
        else
          tokens.push_back({TokenKind::Name, std::string(name), line});
      } else {
        tokens.push_back({TokenKind::Punct, std::string(1, c), line_});
        ++pos_;
      }
    }
    return tokens;
  }

 private:
  // Adjacent literals are one text, as the compiler joins them.
  static void Add(std::vector<Token>& tokens, Token token) {
    if (token.kind == TokenKind::Text && !tokens.empty() && tokens.back().kind == TokenKind::Text)
      tokens.back().value += token.value;
    else
      tokens.push_back(std::move(token));
  }

  // A quoted literal from its opening quote, escapes decoded.
  std::string Quoted(char quote) {
    std::string out;
    ++pos_;
    while (pos_ < s_.size() && s_[pos_] != quote && s_[pos_] != '\n') {
      if (s_[pos_] != '\\' || pos_ + 1 >= s_.size()) {
        out += s_[pos_++];
        continue;
      }
      const char e = s_[pos_ + 1];
      pos_ += 2;
      switch (e) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'a':
          out += '\a';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'v':
          out += '\v';
          break;
        case 'x':  // as many hex digits as follow
          out += static_cast<char>(Number(16, 8) & 0xFF);
          break;
        case 'u':
          utf8::Append(out, static_cast<char32_t>(Number(16, 4)));
          break;
        case 'U':
          utf8::Append(out, static_cast<char32_t>(Number(16, 8)));
          break;
        case '\n':
          ++line_;
          break;  // a line continuation
        default:
          if (e >= '0' && e <= '7') {
            --pos_;
            out += static_cast<char>(Number(8, 3));
          } else {
            out += e;  // \\ \" \' \?
          }
      }
    }
    ++pos_;  // the closing quote
    return out;
  }

  // The value of up to `digits` digits in the base.
  unsigned long Number(int base, int digits) {
    unsigned long value = 0;
    for (int i = 0; i < digits && pos_ < s_.size(); ++i, ++pos_) {
      const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(s_[pos_])));
      const int v = d >= '0' && d <= '9' ? d - '0' : d >= 'a' && d <= 'f' ? d - 'a' + 10 : base;
      if (v >= base) break;
      value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(v);
    }
    return value;
  }

  // R"delim( ... )delim" from its opening quote.
  std::string Raw() {
    const std::size_t open = s_.find('(', pos_);
    if (open == std::string_view::npos) {  // not C++: the rest is not read
      pos_ = s_.size();
      return {};
    }
    const std::string close = ")" + std::string(s_.substr(pos_ + 1, open - pos_ - 1)) + "\"";
    const std::size_t end = s_.find(close, open);
    const std::size_t stop = end == std::string_view::npos ? s_.size() : end;
    std::string out(s_.substr(open + 1, stop - open - 1));
    line_ += static_cast<int>(std::count(out.begin(), out.end(), '\n'));
    pos_ = std::min(s_.size(), stop + close.size());
    return out;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

bool IsPunct(const Token& t, char c) { return t.kind == TokenKind::Punct && t.value[0] == c; }

// The arguments of the call whose "(" is at `open`, each as its tokens.
std::vector<std::vector<const Token*>> Arguments(const std::vector<Token>& tokens, std::size_t open) {
  std::vector<std::vector<const Token*>> args(1);
  int depth = 0;
  for (std::size_t i = open + 1; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (IsPunct(t, '(') || IsPunct(t, '[') || IsPunct(t, '{')) ++depth;
    if (IsPunct(t, ')') || IsPunct(t, ']') || IsPunct(t, '}')) {
      if (depth == 0) break;
      --depth;
    }
    if (depth == 0 && IsPunct(t, ','))
      args.emplace_back();
    else
      args.back().push_back(&t);
  }
  return args;
}

const TranslatingRoutine* RoutineNamed(std::string_view name) {
  for (const TranslatingRoutine& r : kRoutines)
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace

std::vector<TextConstant> TextConstantsIn(std::string_view source) {
  const std::vector<Token> tokens = Lexer(source).Tokens();
  std::vector<TextConstant> constants;
  for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
    const Token& name = tokens[i];
    if (name.kind != TokenKind::Name || name.value.size() < 2 || name.value[0] != 'k' ||
        !std::isupper(static_cast<unsigned char>(name.value[1])))
      continue;
    std::size_t next = i + 1;
    if (IsPunct(tokens[next], '[') && next + 1 < tokens.size() && IsPunct(tokens[next + 1], ']')) next += 2;
    if (next + 1 < tokens.size() && IsPunct(tokens[next], '=') && tokens[next + 1].kind == TokenKind::Text)
      constants.push_back({name.value, tokens[next + 1].value});
  }
  return constants;
}

std::vector<SourceText> TranslatedTextsIn(std::string_view file, std::string_view source,
                                          std::span<const TextConstant> constants) {
  const std::vector<Token> tokens = Lexer(source).Tokens();
  std::vector<SourceText> found;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Name || !IsPunct(tokens[i + 1], '(')) continue;
    // A member or qualified call counts too; a declaration's parameters are no literals.
    const TranslatingRoutine* routine = RoutineNamed(tokens[i].value);
    if (!routine) continue;
    const auto args = Arguments(tokens, i + 1);
    const std::size_t count = routine->everyArgument ? args.size() : 1;
    for (std::size_t a = 0; a < count && a < args.size(); ++a) {
      if (args[a].size() != 1) continue;  // built at run time
      const Token& arg = *args[a][0];
      const std::string place = std::string(file) + ":" + std::to_string(arg.line);
      if (arg.kind == TokenKind::Text) {
        found.push_back({place, arg.value});
      } else if (arg.kind == TokenKind::Name) {
        const auto c = std::find_if(constants.begin(), constants.end(),
                                    [&](const TextConstant& k) { return k.name == arg.value; });
        if (c != constants.end()) found.push_back({place, c->text});
      }
    }
  }
  return found;
}

std::vector<SourceText> TranslatedTextsUnder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(folder)) throw TpExceptionRuntime("the source folder " + folder.string() + " does not exist");
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> sources;
  std::vector<TextConstant> everyConstant;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    sources.push_back(text.str());
    for (TextConstant& c : TextConstantsIn(sources.back())) everyConstant.push_back(std::move(c));
  }
  std::vector<SourceText> found;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // A file's own constants first: the name it means when two files share one.
    std::vector<TextConstant> constants = TextConstantsIn(sources[i]);
    constants.insert(constants.end(), everyConstant.begin(), everyConstant.end());
    const std::string place = fs::relative(files[i], folder).generic_string();
    for (SourceText& t : TranslatedTextsIn(place, sources[i], constants)) found.push_back(std::move(t));
  }
  return found;
}

}  // namespace kelm
