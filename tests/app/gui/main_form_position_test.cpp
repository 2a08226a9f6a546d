// Where the main window opens: the stored position kept on the screen, the
// default without one, and the value written at a confirmed close.
#include <gtest/gtest.h>

#include "app/core/settings_file.h"
#include "app/gui/kelm_main_form.h"
#include "app/gui/main_form_position.h"
#include "main_form_fixture.h"
#include "support/temp_dir.h"

namespace kelm::test {
namespace {

TEST(MainFormPosition, StoredPositionsAreKeptOnAScreenOf1024By768) {
  struct Case {
    std::optional<std::string> stored;
    TFormBounds expected;
    bool maximized;
  };
  const Case cases[] = {
      {"-50,20,5000,100", {10, 20, 1004, 200}, false},
      {"900,700,400,300", {614, 458, 400, 300}, false},
      {"100,50,600,400", {100, 50, 600, 400}, false},
      {"0,0,100,50", {0, 0, 350, 200}, false},
      {"5,-3,1024,768", {-10, 10, 1024, 768}, false},
      {std::nullopt, {10, 10, 1004, 748}, false},
      {"", {10, 10, 1004, 748}, false},
      {"10,20,30", {10, 10, 1004, 748}, false},
      {"10,20,30,40,50", {10, 10, 1004, 748}, false},
      {"a,b,c,d", {10, 10, 1004, 748}, false},
      {"Max", {0, 0, 1034, 778}, true},
  };
  for (const Case& c : cases) {
    const MainFormPlacement placement = DecodeMainFormPosition(c.stored, 1024, 768);
    EXPECT_EQ(placement.bounds, c.expected) << c.stored.value_or("(none)");
    EXPECT_EQ(placement.maximized, c.maximized) << c.stored.value_or("(none)");
  }
  EXPECT_EQ(EncodeMainFormPosition({{12, 34, 560, 780}, false}), "12,34,560,780");
  EXPECT_EQ(EncodeMainFormPosition({{0, 0, 1, 1}, true}), "Max");
}

class MainFormPositionTest : public MainFormTest {};

TEST_P(MainFormPositionTest, TheWindowOpensWhereItWasLeftAndAConfirmedCloseStoresIt) {
  WriteStandardInstallation();
  // Under the program's key without the user code.
  const std::string key = std::string(kProgramKeyBase);
  env->settings->CreateKey(key);
  env->settings->WriteText(key, "MainForm", "100,50,600,400");
  ASSERT_TRUE(StartMainForm());
  EXPECT_EQ(form->geometry(), QRect(100, 50, 600, 400));

  form->setGeometry(120, 60, 640, 420);
  driver->Answer("Yes");
  form->close();
  ASSERT_TRUE(FormClosed());
  const QRect left = form->geometry();
  EXPECT_EQ(env->settings->ReadText(key, "MainForm"),
            std::to_string(left.left()) + "," + std::to_string(left.top()) + "," + std::to_string(left.width()) +
                "," + std::to_string(left.height()));
  EXPECT_EQ(KELMsystem(), nullptr);
}

KELM_INSTANTIATE_ENGINE_TESTS(MainFormPositionTest);

}  // namespace
}  // namespace kelm::test
