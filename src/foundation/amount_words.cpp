#include "foundation/amount_words.h"

#include <cstdint>

#include "foundation/amount_rounding.h"
#include "foundation/amount_text.h"
#include "foundation/application_services.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"  // MaxLetteredAmount
#include "foundation/utf8.h"

namespace kelm {
namespace {

// The word tables. Every word ends with one blank: the joining rules rely on
// it. Index 0 is unused (empty) where the tables start at one.
constexpr std::string_view EnglishUnits[20] = {"",         "one ",     "two ",       "three ",    "four ",
                                               "five ",    "six ",     "seven ",     "eight ",    "nine ",
                                               "ten ",     "eleven ",  "twelve ",    "thirteen ", "fourteen ",
                                               "fifteen ", "sixteen ", "seventeen ", "eighteen ", "nineteen "};
constexpr std::string_view EnglishTens[10] = {"",       "",       "twenty ",  "thirty ", "forty ",
                                              "fifty ", "sixty ", "seventy ", "eighty ", "ninety "};
constexpr std::string_view FrenchUnits[20] = {
    "",     "un ",   "deux ",  "trois ",  "quatre ",   "cinq ",   "six ",   "sept ",     "huit ",     "neuf ",
    "dix ", "onze ", "douze ", "treize ", "quatorze ", "quinze ", "seize ", "dix-sept ", "dix-huit ", "dix-neuf "};
constexpr std::string_view FrenchTens[10] = {
    "",           "",          "vingt ",    "trente ",        "quarante ",
    "cinquante ", "soixante ", "soixante ", "quatre-vingts ", "quatre-vingts "};
constexpr std::string_view ArabicOrdinalUnits[10] = {"",        "الواحد ", "الثاني ", "الثالث ", "الرابع ",
                                                     "الخامس ", "السادس ", "السابع ", "الثامن ", "التاسع "};
constexpr std::string_view ArabicUnits[10] = {"",        "و واحد ", "و اثنان ", "و ثلا ث ",  "و أربعة ",
                                              "و خمسة ", "و ستة ",  "و سبعة ",  "و ثمانية ", "و تسعة "};
constexpr std::string_view ArabicHundredUnits[10] = {"",       "و واحد ", "و اثنان ", "و ثلا ث ", "و أربع ",
                                                     "و خمس ", "و ست ",   "و سبع ",   "و ثماني ", "و تسع "};
constexpr std::string_view ArabicTens[10] = {"",         "و عشرة ", "و عشرون ", "و ثلاثون ", "و أربعون ",
                                             "و خمسون ", "و ستون ", "و سبعون ", "و ثمانون ", "و تسعون "};

enum Group { kBillions = 0, kMillions = 1, kThousands = 2, kUnits = 3 };

// The whole part in groups of three digits (billions first) and the first
// two decimals, truncated. Only called for amounts from zero to the maximum.
struct Split {
  int group[4];
  int hundredths;
};

Split SplitAmount(TAmount amount) {
  int64_t whole = amount.units();
  Split s{};
  s.group[kBillions] = static_cast<int>(whole / 1'000'000'000);
  whole %= 1'000'000'000;
  s.group[kMillions] = static_cast<int>(whole / 1'000'000);
  whole %= 1'000'000;
  s.group[kThousands] = static_cast<int>(whole / 1'000);
  s.group[kUnits] = static_cast<int>(whole % 1'000);
  s.hundredths = static_cast<int>(amount.fraction() / 100);
  return s;
}

// What the three routines share: the too-large text, the zero word and the
// empty text of a negative amount. True when `out` is already the answer.
bool LetteringDone(TAmount amount, std::string_view zeroWord, std::string& out) {
  if (amount > MaxLetteredAmount) {
    out = "amount ";
    out += StrAmount(4, amount);
    out += " (too large for lettering";
    return true;
  }
  if (amount.isZero()) {
    out = zeroWord;
    return true;
  }
  // A negative amount has no group and no hundredths above zero: no words.
  if (amount < TAmount()) return true;
  out.reserve(192);
  return false;
}

void TrimEnd(std::string& s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  s.resize(n);
}

void Trim(std::string& s) {
  TrimEnd(s);
  std::size_t lead = 0;
  while (lead < s.size() && s[lead] == ' ') ++lead;
  s.erase(0, lead);
}

// English and French joining: one blank between the text and the word.
void AppendWord(std::string& s, std::string_view word) {
  TrimEnd(s);
  s += ' ';
  s += word;
}

// "NN/100".
void AppendHundredths(std::string& s, int hundredths) {
  s += static_cast<char>('0' + hundredths / 10);
  s += static_cast<char>('0' + hundredths % 10);
  s += "/100";
}

// An Arabic table word without its leading "و " (and).
std::string_view WithoutAnd(std::string_view word) { return word.substr(utf8::ByteOffset(word, 2)); }

// Arabic joining is plain concatenation: a word opening the text drops its and.
void AppendArabic(std::string& s, std::string_view word) { s += s.empty() ? WithoutAnd(word) : word; }

// The Arabic words for the count of one group.
void ArabicGroup(std::string& s, Group g, int c, int unitsGroup) {
  const bool empty = s.empty();
  if (c == 1) {
    static constexpr std::string_view kOne[4][2] = {
        {" مليارد ", " مليارد "}, {" مليون ", " و مليون "}, {" ألف ", " و ألف "}, {" واحد ", " و واحد "}};
    s += kOne[g][empty ? 0 : 1];
    return;
  }
  if (c == 2) {
    static constexpr std::string_view kTwo[4][2] = {
        {"مليارين ", "مليارين "}, {" مليونين ", " و مليونين "}, {" الفين ", " و الفين "}, {" اثنين ", " و اثنين "}};
    s += kTwo[g][empty ? 0 : 1];
    return;
  }
  int v = c;
  if (v >= 100) {
    const int k = v / 100;
    if (k == 1) {
      s += s.empty() ? " مئة " : " و مئة ";
    } else if (k == 2) {
      s += s.empty() ? " مئتين " : " و مئتي ";
    } else {
      AppendArabic(s, ArabicHundredUnits[k]);
      s += " مئة ";
    }
    v %= 100;
  }
  if (v == 11) {
    s += s.empty() ? " أحد عشر " : "و أحد عشر ";
  } else if (v == 12) {
    s += s.empty() ? " إثنا عشر " : "و إثنا عشر ";
  } else if (v != 0) {
    // Units before tens ("five and twenty"); ten alone has no units word.
    AppendArabic(s, ArabicUnits[v % 10]);
    if (v >= 13 && v <= 19)
      s += " عشر";
    else
      AppendArabic(s, ArabicTens[v / 10]);
  }
  const bool few = c >= 3 && c <= 10;
  switch (g) {
    case kBillions: s += few ? " مليارات " : " مليارا "; break;
    case kMillions: s += few ? " ملايين " : " مليونا "; break;
    case kThousands: s += few ? " آلاف " : (unitsGroup > c ? " الفا " : " الف "); break;
    case kUnits: break;
  }
}

std::string ArabicOrdinal(TAmount amount) {
  if (amount > TAmount::FromUnits(31)) return "number of days exceeds 31";
  const int n = static_cast<int>(amount.units());
  // Below one there is no day to name (only reachable by misuse).
  if (n < 1) return {};
  std::string s;
  switch (n) {
    case 1: s = " الأول "; break;
    case 2: s = " الثاني "; break;
    case 10: s = " العاشر "; break;
    case 11: s = " الحادي عشر "; break;
    case 12: s = " الثاني عشر "; break;
    default:
      s = ArabicOrdinalUnits[n % 10];
      if (n >= 13 && n <= 19) {
        s += " عشر ";
      } else if (s.empty()) {
        s += "ال";
        s += WithoutAnd(ArabicTens[n / 10]);
      } else {
        s += ArabicTens[n / 10];
      }
  }
  Trim(s);
  return s;
}

// The first of the names that is not empty, else the code.
std::string_view NameOr(std::string_view name, std::string_view otherwise) { return name.empty() ? otherwise : name; }

}  // namespace

std::string EnglishTafqit(TAmount amount) {
  std::string s;
  if (LetteringDone(amount, "zero", s)) return s;
  static constexpr std::string_view kScale[4] = {"billion ", "million ", "thousand ", ""};
  const Split split = SplitAmount(amount);
  for (int g = kBillions; g <= kUnits; ++g) {
    int v = split.group[g];
    if (v <= 0) continue;
    if (v >= 100) {
      AppendWord(s, EnglishUnits[v / 100]);
      s += "hundred ";
      v %= 100;
      if (v != 0) {
        TrimEnd(s);
        s += " and ";
      }
    }
    if (v >= 20) {
      AppendWord(s, EnglishTens[v / 10]);
      v %= 10;
    }
    if (v != 0) AppendWord(s, EnglishUnits[v]);
    s += kScale[g];
  }
  if (split.hundredths != 0) {
    if (!s.empty()) s += "and ";
    AppendHundredths(s, split.hundredths);
  }
  Trim(s);
  return s;
}

std::string FrenchTafqit(TAmount amount) {
  std::string s;
  if (LetteringDone(amount, "zero", s)) return s;
  const Split split = SplitAmount(amount);
  for (int g = kBillions; g <= kUnits; ++g) {
    const int c = split.group[g];
    int v = c;
    if (v <= 0) continue;
    if (v >= 100) {
      const int k = v / 100;
      const int m = v % 100;
      std::string_view hundred = "cent ";
      if (m == 0 && (!s.empty() || (g == kUnits && v != 100))) hundred = "cents ";
      if (k >= 2) AppendWord(s, FrenchUnits[k]);
      AppendWord(s, hundred);
      v = m;
    }
    if (v >= 20) {
      const int t = v / 10;
      AppendWord(s, FrenchTens[t]);
      v %= 10;
      if (t == 7 || t == 9) {
        AppendWord(s, FrenchUnits[v + 10]);
        v = 0;
      }
    }
    if (v != 0) {
      if (g == kThousands && v == 1 && c == 1)
        AppendWord(s, "");  // one thousand is "mille", without "un"
      else
        AppendWord(s, FrenchUnits[v]);
    }
    switch (g) {
      case kBillions: s += c > 1 ? "billions " : "billion "; break;
      case kMillions: s += c > 1 ? "millions " : "million "; break;
      case kThousands: s += "mille "; break;
      default: break;
    }
  }
  if (split.hundredths != 0) {
    if (!s.empty()) s += "et ";
    AppendHundredths(s, split.hundredths);
  }
  Trim(s);
  return s;
}

std::string ArabicTafqit(bool ordinal, TAmount amount) {
  std::string s;
  if (LetteringDone(amount, "صفر", s)) return s;
  if (ordinal) return ArabicOrdinal(amount);
  const Split split = SplitAmount(amount);
  for (int g = kBillions; g <= kUnits; ++g)
    if (split.group[g] > 0) ArabicGroup(s, static_cast<Group>(g), split.group[g], split.group[kUnits]);
  if (split.hundredths != 0) {
    if (!s.empty()) s += " و";
    AppendHundredths(s, split.hundredths);
  }
  Trim(s);
  return s;
}

std::string EnglishTafqitCur(std::string_view currency, std::string_view closingWord, TAmount amount) {
  const auto info = AppServices().FindCurrency(currency);
  const std::string_view name = info ? NameOr(info->name, currency) : currency;
  std::string s(name);
  s += ' ';
  s += EnglishTafqit(amount);
  s += ' ';
  s += closingWord;
  return s;
}

std::string FrenchTafqitCur(std::string_view currency, std::string_view closingWord, TAmount amount) {
  const auto info = AppServices().FindCurrency(currency);
  const std::string_view name = info ? NameOr(info->frenchName, NameOr(info->name, currency)) : currency;
  std::string s = FrenchTafqit(amount);
  s += ' ';
  s += name;
  s += ' ';
  s += closingWord;
  return s;
}

std::string ArabicTafqitCur(std::string_view currency, bool framed, TAmount amount) {
  const auto info = AppServices().FindCurrency(currency);
  const std::string_view name = info ? NameOr(info->arabicName, NameOr(info->name, currency)) : currency;
  const std::string words = ArabicTafqit(false, amount);
  std::string s;
  if (framed) {
    s = "فقط ";
    s += words;
    s += ' ';
    s += name;
    s += " لا غير";
  } else {
    s = name;
    s += ' ';
    s += words;
  }
  return s;
}

std::string LangTafqitCur(std::string_view currency, TAmount amount) {
  switch (AppServices().InterfaceLanguage()) {
    case InterfaceLanguageFrench: return FrenchTafqitCur(currency, "seulement", amount);
    case InterfaceLanguageArabic: return ArabicTafqitCur(currency, true, amount);
    default: return EnglishTafqitCur(currency, "only", amount);
  }
}

TAmount AmountRoundCur(std::string_view currency, TAmount amount) {
  const auto info = AppServices().FindCurrency(currency);
  if (!info) {
    std::string message = "Currency.GetCurrencyInfo, currency [";
    message += currency;
    message += "] not found";
    throw TpExceptionRuntime(message);
  }
  return AmountRound(info->decimals, amount);
}

}  // namespace kelm
