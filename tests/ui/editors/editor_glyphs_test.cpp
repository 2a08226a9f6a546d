// The pictures of the date and time editors: the drop buttons show the drawn
// calendar and clock at 1x and 2x, sharp on whole pixels, the same in Arabic
// as in English; the clock's drop-down shows the sun and the moon.
#include "ui/editors/editor_glyphs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "../ui_test_support.h"
#include "support/test_app_services.h"
#include "ui/editors/custom_get.h"
#include "ui/editors/date_editor.h"
#include "ui/editors/time_clock_form.h"
#include "ui/editors/time_editor.h"

namespace kelm {
namespace {

struct GlyphWindow : ::testing::Test {
  test::TestAppServices app;
  test::TestSystem system;
};

struct EditorCase {
  const char* what;
  TEditorGlyph glyph;
  std::function<TCustomGet*(QWidget*)> make;
};

const EditorCase kEditors[] = {
    {"date", TEditorGlyph::Calendar, [](QWidget* parent) -> TCustomGet* { return new TGetDate(parent); }},
    {"time", TEditorGlyph::Clock, [](QWidget* parent) -> TCustomGet* { return new TGetTime(parent); }},
};

TEST_F(GlyphWindow, DropButtonsShowTheDrawnPictureAtBothRatiosUnmirroredInArabic) {
  for (const EditorCase& c : kEditors) {
    SCOPED_TRACE(c.what);
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    TCustomGet* english = c.make(&form);
    TCustomGet* arabic = c.make(&form);
    arabic->setLayoutDirection(Qt::RightToLeft);
    for (TCustomGet* editor : {english, arabic}) {
      editor->SetButtonWhen(bwButtonAlways);
      layout->addWidget(editor);
    }
    form.resize(200, 80);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const QIcon icon = english->GetButton()->icon();
    const QSize size = EditorGlyphSize(c.glyph);
    for (int ratio : {1, 2})
      EXPECT_EQ(icon.pixmap(size, ratio).toImage(), EditorGlyphPixmap(c.glyph, ratio).toImage()) << ratio << "x";
    // A calendar and a clock have no direction: the Arabic button looks the same.
    ASSERT_EQ(english->GetButton()->size(), arabic->GetButton()->size());
    EXPECT_EQ(english->GetButton()->grab().toImage(), arabic->GetButton()->grab().toImage());
  }
}

// The outlines stand on whole pixels: at 1x and at 2x the calendar's left
// edge is fully inked and the paper beside it fully white.
TEST(EditorGlyphs, OutlinesAreSharpAtBothRatios) {
  for (int ratio : {1, 2}) {
    SCOPED_TRACE(ratio);
    const QImage image = EditorGlyphPixmap(TEditorGlyph::Calendar, ratio).toImage();
    ASSERT_EQ(image.size(), QSize(10, 10) * ratio);
    const int y = 8 * ratio;
    for (int x = 0; x < ratio; ++x) EXPECT_EQ(qAlpha(image.pixel(x, y)), 255) << "edge at " << x;
    EXPECT_EQ(QColor(image.pixel(ratio + ratio / 2, y)), QColor(Qt::white));
  }
}

TEST_F(GlyphWindow, TheClockShowsTheSunBesideAmAndTheMoonBesidePm) {
  QWidget form;
  auto* time = new TGetTime(&form);
  TGetTimeForm clock(time);
  const struct {
    QLabel* label;
    TEditorGlyph glyph;
  } pictures[] = {{clock.ImageDay, TEditorGlyph::Day}, {clock.ImageNight, TEditorGlyph::Night}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.label->objectName().toStdString());
    EXPECT_EQ(p.label->pixmap().toImage(), EditorGlyphPixmap(p.glyph, 1).toImage());
    EXPECT_NE(p.label->pixmap().toImage(), EditorGlyphPixmap(TEditorGlyph::Calendar, 1).toImage());
  }
}

}  // namespace
}  // namespace kelm
