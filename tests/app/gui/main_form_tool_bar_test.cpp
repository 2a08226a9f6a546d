// The main window's tool bar: its buttons run their menu items and are
// greyed out exactly when those are; the language bar shows the language in
// force and stays readable under the pointer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QPixmap>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <map>

#include "app/core/installation_settings.h"
#include "app/core/kelm_system.h"
#include "app/gui/launch_registry.h"
#include "app/gui/main_menu_binding.h"
#include "foundation/multi_language.h"
#include "ui/editors/calculator_form.h"
#include "main_form_fixture.h"
#include "window_script.h"

namespace kelm::test {
namespace {

class MainFormToolBarTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    if (IsSkipped()) return;
    env->installation.record.OptionsGlobal = (1u << HasGlblLanguageFrench) | (1u << HasGlblLanguageArabic);
    WriteStandardInstallation();
  }
  void TearDown() override {
    if (TpMultiLanguage* language = MultiLanguage()) language->SetInterfaceLanguage(InterfaceLanguageEnglish);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    MainFormTest::TearDown();
  }
  QToolButton* Button(const char* name) { return form->findChild<QToolButton*>(name); }
};

TEST_P(MainFormToolBarTest, ButtonsRunTheirMenuItemsAndAreGreyedOutWithThem) {
  int calculators = 0;
  ScopedLaunchTarget calculator("TCalculatorForm", [&](const LaunchRequest&) { ++calculators; });
  ASSERT_TRUE(StartMainForm());
  // Built: the button runs the item.
  ASSERT_TRUE(Button("CalculatorToolButton")->isEnabled());
  QTest::mouseClick(Button("CalculatorToolButton"), Qt::LeftButton);
  EXPECT_EQ(calculators, 1);
  // Not built yet (and context help has no window yet): greyed out, like their items.
  for (const char* name : {"BtnContacts", "AgendaToolButton", "HelpToolButton"}) {
    EXPECT_FALSE(Button(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(form->Menu()->Usable("Contacts"));
  EXPECT_FALSE(form->Menu()->Usable("YourAgenda1"));
  AbandonMainForm();
}

TEST_P(MainFormToolBarTest, TheCalculatorButtonOpensTheCalculator) {
  ASSERT_TRUE(StartMainForm());
  QTest::mouseClick(Button("CalculatorToolButton"), Qt::LeftButton);
  auto* calculator = form->MdiArea()->findChild<TCalculatorForm*>();
  ASSERT_NE(calculator, nullptr);
  EXPECT_TRUE(calculator->isVisible());
  QTest::keyClicks(calculator, "12+3=");
  EXPECT_EQ(calculator->Model().Display(), "15.0000");
  AbandonMainForm();
}

// The share of the picture that stands out from its most common colour (the
// background) by more than a third of the brightness range: text a user can
// read. White on the platform's raised look under the pointer gives none.
double ContrastingShare(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  QRgb background = 0;
  int most = 0;
  for (const auto& [colour, count] : counts)
    if (count > most) most = count, background = colour;
  int contrasting = 0;
  for (const auto& [colour, count] : counts)
    if (std::abs(qGray(colour) - qGray(background)) >= 96) contrasting += count;
  return static_cast<double>(contrasting) / (image.width() * image.height());
}

TEST_P(MainFormToolBarTest, TheLanguageBarShowsTheLanguageInForceAndStaysReadableUnderThePointer) {
  ASSERT_TRUE(StartMainForm());
  const auto pressed = [this] {
    std::string shown;
    for (const char* name : {"LangEN", "LangFR", "LangAR"})
      if (Button(name)->isChecked()) shown += name;
    return shown;
  };
  EXPECT_EQ(pressed(), "LangEN");
  QTest::mouseClick(Button("LangFR"), Qt::LeftButton);
  EXPECT_EQ(pressed(), "LangFR");
  QTest::mouseClick(Button("LangFR"), Qt::LeftButton);
  EXPECT_EQ(pressed(), "LangFR") << "a click on the language in force keeps it pressed";

  // Each button, pressed or not, with the pointer over it and away.
  for (const char* name : {"LangEN", "LangFR"}) {
    QToolButton* button = Button(name);
    for (const bool over : {false, true}) {
      SCOPED_TRACE(std::string(name) + (over ? " under the pointer" : ""));
      if (over)
        QTest::mouseMove(button);
      else
        QTest::mouseMove(form->MdiArea()->viewport());
      QApplication::processEvents();
      ASSERT_EQ(button->underMouse(), over);
      // The button as it shows on the bar.
      const QPixmap picture = form->LanguageBar()->grab(button->geometry());
      EXPECT_GT(ContrastingShare(picture.toImage()), 0.04) << "the text stands out from the button";
      const QString folder = QCoreApplication::applicationDirPath() + "/artefacts/";
      QDir().mkpath(folder);
      const QString file = QString("language_button_%1%2.png").arg(name, over ? "_hover" : "");
      EXPECT_TRUE(picture.scaled(picture.size() * 4).save(folder + file));
    }
  }
  AbandonMainForm();
}

KELM_INSTANTIATE_ENGINE_TESTS(MainFormToolBarTest);

}  // namespace
}  // namespace kelm::test
