#include "foundation/date_words.h"

#include <gtest/gtest.h>

namespace kelm {
namespace {

TEST(DateWords, EnglishAndArabicDatesInWords) {
  struct Case {
    TpDateTime date;
    const char* english;
    const char* arabic;
  } cases[] = {
      {42009, "Monday, five January two thousand fifteen", "الإثنين, الخامس من كانون الثاني الفين و خمسة  عشر"},
      {42009.75, "Monday, five January two thousand fifteen", "الإثنين, الخامس من كانون الثاني الفين و خمسة  عشر"},
      {42008, "Sunday, four January two thousand fifteen", "الأحد, الرابع من كانون الثاني الفين و خمسة  عشر"},
      {36750, "Saturday, twelve August two thousand", "السبت, الثاني عشر من آب الفين"},
      {9133, "Thursday, one January one thousand nine hundred and twenty five",
       "الخميس, الأول من كانون الثاني ألف و تسع  مئة و خمسة و عشرون"},
      {73050, "Thursday, thirty one December two thousand ninety nine",
       "الخميس, الواحد و ثلاثون من كانون الأول الفين و تسعة و تسعون"},
      {0, "", ""},  // no date, no words
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Date2Tafqit(c.date), c.english) << c.date;
    EXPECT_EQ(Date2ArabicTafqit(c.date), c.arabic) << c.date;
  }
}

}  // namespace
}  // namespace kelm
