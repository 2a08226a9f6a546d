#include "data/option_tags.h"

#include <gtest/gtest.h>

#include "data/document_code_sets.h"
#include "foundation/errors.h"

namespace kelm {
namespace {

TEST(OptionTags, TypedConversionsBothWays) {
  EXPECT_EQ(OptionTagChar(ormPerDocTypeMonthly), 'M');
  EXPECT_EQ(OptionTagText(ormPerDocTypeMonthly), "sequential per document type, restarting monthly");
  EXPECT_EQ(OptionTagFromChar<TOurRefMethod>('Y'), ormPerDocTypeYearly);
  EXPECT_EQ(OptionTagFromIndex<TOurRefMethod>(3), ormPerDocTypeDaily);
  for (int i = 0; i < OptionTagSetOf<TXactionPrintingOption>().Count(); ++i) {
    const auto value = static_cast<TXactionPrintingOption>(i);
    EXPECT_EQ(OptionTagFromChar<TXactionPrintingOption>(OptionTagChar(value)), value);
  }
}

// A stored character that is not one of the set's characters is out of range.
TEST(OptionTags, UnknownStoredCharacterIsOutOfRange) {
  const char unknown[] = {'X', 'g', ' ', '\0', '1'};  // ' ' is what an empty value reads as
  for (const char c : unknown) {
    EXPECT_EQ(OptionTagSetOf<TOurRefMethod>().IndexOf(c), -1) << int(c);
    EXPECT_FALSE(OptionTagFromChar<TOurRefMethod>(c).has_value()) << int(c);
  }
}

TEST(OptionTags, IndexOutOfRangeIsAProgrammingFault) {
  const TOptionTagSet& set = OptionTagSetOf<TOurRefMethod>();
  for (const int index : {-1, 4, 255}) {
    EXPECT_THROW(set.CharAt(index), TpExceptionProgram) << index;
    EXPECT_THROW(set.TextAt(index), TpExceptionProgram) << index;
    EXPECT_THROW(OptionTagFromIndex<TOurRefMethod>(index), TpExceptionProgram) << index;
  }
  EXPECT_THROW(OptionTagChar(static_cast<TOurRefMethod>(4)), TpExceptionProgram);
  EXPECT_THROW(OptionTagText(static_cast<TOurRefMethod>(4)), TpExceptionProgram);
}

TEST(OptionTags, TextsShorterThanCharactersAreNeverReadPast) {
  static constexpr std::string_view texts[] = {"first"};
  const TOptionTagSet set{"AB", texts};
  EXPECT_EQ(set.TextAt(0), "first");
  EXPECT_EQ(set.CharAt(1), 'B');
  EXPECT_THROW(set.TextAt(1), TpExceptionProgram);
}

TEST(OptionTags, BlankEnableArray) {
  TOptionTagEnableArray enable{otHidden, otDisabled, otHidden, otHidden, otDisabled};
  BlankOptionTagEnable(3, enable);
  EXPECT_EQ(enable, (TOptionTagEnableArray{otEnabled, otEnabled, otEnabled}));
  BlankOptionTagEnable(0, enable);
  EXPECT_TRUE(enable.empty());
  EXPECT_THROW(BlankOptionTagEnable(-1, enable), TpExceptionProgram);
}

TEST(OptionTags, CheckEnableArrayNeedsOneEnabledOption) {
  struct Case {
    TOptionTagEnableArray enable;
    bool accepted;
  } cases[] = {
      {{otEnabled}, true},
      {{otDisabled, otHidden, otEnabled}, true},
      {{otDisabled, otHidden}, false},
      {{otDisabled, otDisabled}, false},
      {{otHidden}, false},
      {{}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enable.size());
    if (c.accepted) {
      EXPECT_NO_THROW(CheckOptionTagEnable(c.enable));
      continue;
    }
    try {
      CheckOptionTagEnable(c.enable);
      ADD_FAILURE() << "accepted";
    } catch (const TpExceptionRuntime& e) {
      EXPECT_STREQ(e.what(), "OptionTag left with no enabled options");
    }
  }
}

}  // namespace
}  // namespace kelm
