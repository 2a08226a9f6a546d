#include "foundation/amount_words.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/amount.h"
#include "foundation/application_services.h"

namespace kelm {
namespace {

using namespace amount_literals;

struct WordsCase {
  TAmount amount;
  const char* want;
};

TEST(EnglishTafqit, WritesEachGroupWithHundredsTensAndHundredths) {
  const WordsCase cases[] = {
      {0_amt, "zero"},
      {1'000'000_amt, "one million"},
      {1'000'001_amt, "one million one"},
      {115_amt, "one hundred and fifteen"},
      {999'999'999'999_amt,
       "nine hundred and ninety nine billion nine hundred and ninety nine million "
       "nine hundred and ninety nine thousand nine hundred and ninety nine"},
      {12.349_amt, "twelve and 34/100"},  // hundredths truncated, not rounded
      {123.45_amt, "one hundred and twenty three and 45/100"},
      {1'200_amt, "one thousand two hundred"},
      {0.05_amt, "05/100"},
      {0.0099_amt, ""},  // below a hundredth: nothing to write
      {40'000_amt, "forty thousand"},
      {2'000'000'100_amt, "two billion one hundred"},
      {110'019_amt, "one hundred and ten thousand nineteen"},
      {-5_amt, ""},
      {-0.5_amt, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EnglishTafqit(c.amount), c.want) << c.amount.raw();
}

TEST(AmountWords, TooLargeAmountGivesTheTooLargeTextInEveryLanguage) {
  const TAmount tooLarge = 1'000'000'000'000_amt;
  const std::string want = "amount 1,000,000,000,000.0000 (too large for lettering";
  EXPECT_EQ(EnglishTafqit(tooLarge), want);
  EXPECT_EQ(FrenchTafqit(tooLarge), want);
  EXPECT_EQ(ArabicTafqit(false, tooLarge), want);
  EXPECT_EQ(ArabicTafqit(true, tooLarge), want);
  // A fraction above the largest whole amount is already too large.
  EXPECT_EQ(EnglishTafqit(999'999'999'999.5_amt), "amount 999,999,999,999.5000 (too large for lettering");
}

TEST(FrenchTafqit, HundredsPluralTensAndMille) {
  const WordsCase cases[] = {
      {0_amt, "zero"},
      {100_amt, "cent"},
      {1'100_amt, "mille cents"},         // words precede: plural hundred
      {300'000_amt, "trois cent mille"},  // not the units group, nothing before
      {100'000_amt, "cent mille"},
      {1'200'000_amt, "un million deux cents mille"},
      {1'000'200_amt, "un million deux cents"},
      {200_amt, "deux cents"},
      {250_amt, "deux cent cinquante"},
      {101_amt, "cent un"},
      {20'000'000_amt, "vingt millions"},
      {2'000'000_amt, "deux millions"},
      {1'000'000_amt, "un million"},
      {1'000'000'000_amt, "un billion"},
      {3'000'000'000_amt, "trois billions"},
      {0.5_amt, "50/100"},
      {21_amt, "vingt un"},
      {70_amt, "soixante dix"},
      {71_amt, "soixante onze"},
      {80_amt, "quatre-vingts"},
      {91_amt, "quatre-vingts onze"},
      {99_amt, "quatre-vingts dix-neuf"},
      {1'000_amt, "mille"},
      {1'001_amt, "mille un"},
      {2'000_amt, "deux mille"},
      {21'000_amt, "vingt un mille"},
      {1'300.25_amt, "mille trois cents et 25/100"},
      {12.3_amt, "douze et 30/100"},
      {-12_amt, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FrenchTafqit(c.amount), c.want) << c.amount.raw();
}

TEST(ArabicTafqit, CardinalGroupsKeepTheirOwnJoiningAndBlanks) {
  const WordsCase cases[] = {
      {0_amt, "صفر"},
      {1_amt, "واحد"},
      {2_amt, "اثنين"},
      {2'000_amt, "الفين"},
      {3'000_amt, "ثلا ث  آلاف"},
      {125_amt, "مئة و خمسة و عشرون"},
      {10_amt, "عشرة"},
      {11_amt, "أحد عشر"},
      {12_amt, "إثنا عشر"},
      {13_amt, "ثلا ث  عشر"},
      {15_amt, "خمسة  عشر"},
      {20_amt, "عشرون"},
      {111_amt, "مئة و أحد عشر"},
      {212_amt, "مئتين و إثنا عشر"},
      {300_amt, "ثلا ث  مئة"},
      {400_amt, "أربع  مئة"},
      {1'000_amt, "ألف"},
      {1'001_amt, "ألف  و واحد"},
      {1'100_amt, "ألف  و مئة"},
      {1'200_amt, "ألف  و مئتي"},
      {1'400_amt, "ألف و أربع  مئة"},
      {2'002_amt, "الفين  و اثنين"},
      {3'010_amt, "ثلا ث  آلاف و عشرة"},
      {11'500_amt, "أحد عشر  الفا و خمس  مئة"},  // units above the thousands count
      {11'005_amt, "أحد عشر  الف و خمسة"},
      {250'000_amt, "مئتين و خمسون  الف"},
      {1'000'000_amt, "مليون"},
      {2'000'000_amt, "مليونين"},
      {1'002'000_amt, "مليون  و الفين"},
      {5'000'000_amt, "خمسة  ملايين"},
      {11'000'000_amt, "أحد عشر  مليونا"},
      {1'000'000'000_amt, "مليارد"},
      {2'000'000'001_amt, "مليارين  و واحد"},
      {3'000'000'000_amt, "ثلا ث  مليارات"},
      {20'000'000'000_amt, "عشرون  مليارا"},
      {0.05_amt, "05/100"},
      {1.5_amt, "واحد  و50/100"},
      {-1_amt, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ArabicTafqit(false, c.amount), c.want) << c.amount.raw();
}

TEST(ArabicTafqit, OrdinalDayNumbers) {
  const WordsCase cases[] = {
      {0_amt, "صفر"},
      {1_amt, "الأول"},
      {2_amt, "الثاني"},
      {3_amt, "الثالث"},
      {9_amt, "التاسع"},
      {10_amt, "العاشر"},
      {11_amt, "الحادي عشر"},
      {12_amt, "الثاني عشر"},
      {15_amt, "الخامس  عشر"},
      {19_amt, "التاسع  عشر"},
      {20_amt, "العشرون"},
      {21_amt, "الواحد و عشرون"},
      {22_amt, "الثاني و عشرون"},
      {30_amt, "الثلاثون"},
      {31_amt, "الواحد و ثلاثون"},
      {32_amt, "number of days exceeds 31"},
      {0.5_amt, ""},
      {-3_amt, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ArabicTafqit(true, c.amount), c.want) << c.amount.raw();
}

class FakeServices final : public ApplicationServices {
 public:
  std::optional<CurrencyInfo> FindCurrency(std::string_view code) const override {
    if (code == "USD") return CurrencyInfo{"US dollars", "دولار أميركي", "dollars américains", 2};
    if (code == "LBP") return CurrencyInfo{"Lebanese pounds", "", "", 0};
    return std::nullopt;
  }
  std::string CipherKey() const override { return {}; }
  TInterfaceLanguage InterfaceLanguage() const override { return language; }

  TInterfaceLanguage language = InterfaceLanguageEnglish;
};

class AmountWordsCur : public testing::Test {
 protected:
  void SetUp() override { InstallAppServices(&services_); }
  void TearDown() override { InstallAppServices(nullptr); }
  FakeServices services_;
};

TEST_F(AmountWordsCur, CurrencyNameFallsBackToNameThenCode) {
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {EnglishTafqitCur("USD", "only", 12.5_amt), "US dollars twelve and 50/100 only"},
      {EnglishTafqitCur("XYZ", "only", 1_amt), "XYZ one only"},
      {FrenchTafqitCur("USD", "seulement", 80_amt), "quatre-vingts dollars américains seulement"},
      {FrenchTafqitCur("LBP", "seulement", 1'000_amt), "mille Lebanese pounds seulement"},
      {FrenchTafqitCur("XYZ", "seulement", 1_amt), "un XYZ seulement"},
      {ArabicTafqitCur("USD", true, 125_amt), "فقط مئة و خمسة و عشرون دولار أميركي لا غير"},
      {ArabicTafqitCur("USD", false, 2_amt), "دولار أميركي اثنين"},
      {ArabicTafqitCur("LBP", false, 1_amt), "Lebanese pounds واحد"},
      {ArabicTafqitCur("XYZ", true, 1_amt), "فقط واحد XYZ لا غير"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(AmountWordsCur, LangTafqitCurFollowsTheInterfaceLanguage) {
  services_.language = InterfaceLanguageFrench;
  EXPECT_EQ(LangTafqitCur("USD", 200_amt), "deux cents dollars américains seulement");
  services_.language = InterfaceLanguageArabic;
  EXPECT_EQ(LangTafqitCur("USD", 1'000_amt), "فقط ألف دولار أميركي لا غير");
  services_.language = InterfaceLanguageEnglish;
  EXPECT_EQ(LangTafqitCur("USD", 1_amt), "US dollars one only");
}

TEST_F(AmountWordsCur, AmountRoundCurUsesTheCurrencyDecimals) {
  EXPECT_EQ(AmountRoundCur("USD", 2.345_amt), 2.35_amt);
  EXPECT_EQ(AmountRoundCur("LBP", 1'234.5_amt), 1'235_amt);
  try {
    AmountRoundCur("XYZ", 1_amt);
    FAIL() << "an unknown currency must raise";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_STREQ(e.what(), "Currency.GetCurrencyInfo, currency [XYZ] not found");
  }
}

}  // namespace
}  // namespace kelm
