// The analog clock, the image display and the small drawn buttons and
// indicators: geometry by tables, behaviour by clicking as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>
#include <climits>
#include <functional>

#include "data/core/table_test_support.h"
#include "data/engine/sql_dialect.h"
#include "foundation/errors.h"
#include "modal_helper.h"
#include "ui/analog_clock.h"
#include "ui/clock_face.h"
#include "ui/graphic_buttons.h"
#include "ui/image_display.h"
#include "ui/picture_placement.h"
#include "ui/picture_viewer.h"
#include "ui_test_support.h"

namespace kelm {
namespace {

constexpr TpTime Hms(int h, int m, int s = 0) { return static_cast<TpTime>(h * 3600 + m * 60 + s); }

TEST(ClockFace, PositionsHandsAndClicks) {
  const TFacePoint c{15, 15};
  EXPECT_EQ(PosAtFrac(0, 12, 30, c), (TFacePoint{15, 0}));   // 12 o'clock at the top
  EXPECT_EQ(PosAtFrac(3, 12, 30, c), (TFacePoint{30, 15}));  // 3 o'clock to the right
  EXPECT_EQ(PosAtFrac(6, 12, 30, c), (TFacePoint{15, 30}));
  EXPECT_EQ(PosAtFrac(9, 12, 30, c), (TFacePoint{0, 15}));
  EXPECT_EQ(HourHandPosition(Hms(3, 30)), 210);  // halfway between the 3 and 4 marks
  EXPECT_EQ(HourHandPosition(Hms(15, 0)), HourHandPosition(Hms(3, 0)));
  EXPECT_EQ(HandPolygon(c, 0, 60, 300, 30)[0], (TFacePoint{15, 0}));

  struct Case {
    const char* where;
    int x, y;
    TpTime time;
    int minute;
    bool onHourHand;
  } cases[] = {
      {"right of the centre", 90, 50, Hms(3, 0), 15, false},
      {"below the centre", 50, 90, Hms(6, 0), 30, false},
      {"above the centre", 50, 5, Hms(0, 0), 0, false},
      {"left of the centre", 10, 50, Hms(9, 0), 45, false},
      {"near the centre, up right", 60, 40, Hms(1, 30), 7, true},
      {"down left", 20, 80, Hms(7, 30), 37, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.where);
    EXPECT_EQ(TimeFromPoint(k.x, k.y, 100, 100), k.time);
    EXPECT_EQ(MinuteSegFromPoint(k.x, k.y, 100, 100), k.minute);
    EXPECT_EQ(WithinHourHandFromPoint(k.x, k.y, 100, 100, 95), k.onHourHand);
  }
}

TEST(AnalogClock, DrawsASquareFaceAndRemembersClicks) {
  test::TestSystem system;
  TpClock clock;
  clock.resize(30, 60);
  clock.Style().SetBackgroundColor(0x00FF00);
  clock.SetTime(Hms(15, 0));
  const QImage drawn = clock.RenderTime().toImage();
  // A 30 × 30 face centred, with 15-pixel bands above and below in the background colour.
  EXPECT_EQ(clock.InnerWidth(), 25);
  for (int y : {0, 14, 45, 59}) EXPECT_EQ(drawn.pixelColor(2, y), QColor(Qt::green)) << y;
  EXPECT_EQ(drawn.pixelColor(15, 30 - 15 + 1), QColor(Qt::white));  // the 12 o'clock mark
  clock.SetTime(Hms(3, 0));
  EXPECT_EQ(clock.RenderTime().toImage(), drawn);

  clock.resize(100, 100);
  clock.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
  int clicks = 0;
  clock.OnClick = [&] { ++clicks; };
  QTest::mouseClick(&clock, Qt::LeftButton, {}, QPoint(90, 50));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clock.LastXY(), QPoint(90, 50));
  EXPECT_EQ(clock.LastMinuteSeg(), 15);
  EXPECT_EQ(clock.LastTime(), Hms(3, 0));
  EXPECT_FALSE(clock.LastWithinHourHand());
  QTest::mouseClick(&clock, Qt::LeftButton, {}, QPoint(55, 52));
  EXPECT_TRUE(clock.LastWithinHourHand());
}

TEST(PicturePlacement, ProportionalStretchAndCentre) {
  struct Case {
    const char* what;
    int w, h;
    TPicturePlacement placement;
    TPictureRect expected;
  } cases[] = {
      {"400 x 200 proportional, centred", 400, 200, {true, true, true}, {0, 25, 100, 50}},
      {"400 x 200 proportional, not centred", 400, 200, {true, true, false}, {0, 0, 100, 50}},
      {"200 x 400 proportional", 200, 400, {true, true, true}, {25, 0, 50, 100}},
      {"50 x 50 proportional is never enlarged", 50, 50, {true, true, true}, {25, 25, 50, 50}},
      {"50 x 50 stretched", 50, 50, {true, false, true}, {0, 0, 100, 100}},
      {"400 x 200 at its own size", 400, 200, {false, false, false}, {0, 0, 400, 200}},
      {"400 x 200 at its own size, centred", 400, 200, {false, false, true}, {-150, -50, 400, 200}},
      {"a picture without a size", 0, 300, {true, true, false}, {0, 0, 100, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.placement.Destination(c.w, c.h, 100, 100), c.expected);
  }
}

QImage Picture(int w, int h, Qt::GlobalColor color) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

TEST(ImageDisplay, DrawsCopiesAndOpensTheViewer) {
  test::TestSystem system;
  QWidget window;
  auto* image = new TDBDispImage(&window);
  image->setObjectName("Front");
  image->resize(100, 100);
  image->SetBorderStyle(TDBDispImage::bsNone);
  EXPECT_FALSE(image->Stretch());
  image->SetProportional(true);
  EXPECT_TRUE(image->Stretch());
  image->SetProportional(false);
  EXPECT_TRUE(image->Stretch());
  image->SetProportional(true);
  image->SetPicture(Picture(400, 200, Qt::blue));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(image->PictureRect(), QRect(0, 25, 100, 50));
  const QImage drawn = image->grab().toImage();
  EXPECT_EQ(drawn.pixelColor(50, 10), image->palette().color(QPalette::Base));
  EXPECT_EQ(drawn.pixelColor(50, 50), QColor(Qt::blue));

  image->setFocus();
  QTest::keyClick(image, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(400, 200));
  QApplication::clipboard()->setImage(Picture(30, 20, Qt::red));
  QTest::keyClick(image, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(image->Picture().size(), QSize(30, 20));
  QTest::keyClick(image, Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(image->Picture().isNull());
  image->SetReadOnly(true);
  QTest::keyClick(image, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(image->Picture().isNull());  // nothing changes in a read-only display
  image->SetReadOnly(false);
  // A text on the clipboard is no picture: the user is told and the picture stays.
  QApplication::clipboard()->setText("not a picture");
  QString warned;
  test::WhenModalShows([&](QWidget* modal) {
    for (auto* label : modal->findChildren<QLabel*>()) warned += label->text();
    QTest::keyClick(test::KeyTarget(modal), Qt::Key_Return);
  });
  QTest::keyClick(image, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(warned.contains("invalid picture format")) << warned.toStdString();
  EXPECT_TRUE(image->Picture().isNull());
  QApplication::clipboard()->setImage(Picture(30, 20, Qt::red));
  QTest::keyClick(image, Qt::Key_V, Qt::ControlModifier);

  // A double click opens the viewer on the picture, unless the window handles it.
  QString shown;
  QSize viewed;
  test::WhenModalShows([&](QWidget* modal) {
    auto* viewer = qobject_cast<TPictureViewerForm*>(modal);
    ASSERT_NE(viewer, nullptr);
    shown = viewer->FileNameShown();
    viewed = viewer->Picture().size();
    viewer->close();
  });
  QTest::mouseDClick(image, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_EQ(shown, QString("Full view"));
  EXPECT_EQ(viewed, QSize(30, 20));
  int handled = 0;
  image->OnDblClick = [&] { ++handled; };
  QTest::mouseDClick(image, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

class ImageDisplayDataTest : public test::TableFrameworkTest {
 protected:
  static void Plant(TpCustomTable& table, std::string_view code, const std::string& bytes) {
    ASSERT_TRUE(table.SeekExact({TpKey(code)}));
    table.FldWrGraphic(test::TTstCodes::PICTURE, bytes);
    table.Post();
  }
  static QSize SizeOf(const QImage& picture) { return picture.isNull() ? QSize() : picture.size(); }
  static std::string Png(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png.toStdString();
  }
  // The picture stored in a record, read on an instance of its own.
  static QImage Stored(TableSystem& system, std::string_view code) {
    auto table = TpCustomTable::Create<test::TTstCodes>(system);
    if (!table->SeekExact({TpKey(code)})) return {};
    const std::string bytes = table->FldRdGraphic(test::TTstCodes::PICTURE);
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return image;
  }
};

TEST_P(ImageDisplayDataTest, FollowsThePictureOfTheRecord) {
  test::TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  for (const char* code : {"A1", "B2", "C3"}) {
    table->Insert();
    table->FldWrString(test::TTstCodes::CODE, code);
    table->Post();
  }
  Plant(*table, "A1", Png(Picture(40, 30, Qt::darkGreen)));
  Plant(*table, "B2", "not a picture");
  ASSERT_TRUE(table->SeekExact({"C3"}));  // no picture: the display is bound without an error

  TpDataSource source(table.get());
  QWidget window;
  auto* image = new TDBDispImage(&window);
  image->SetDataSource(&source);
  image->SetDataField("PICTURE");
  int loadErrors = 0;
  image->OnLoadError = [&](TDBDispImage*, bool& handled) {
    ++loadErrors;
    handled = true;
  };
  ASSERT_TRUE(table->SeekExact({"A1"}));
  source.NotifyRecordChange();
  EXPECT_TRUE(image->PictureLoaded());
  EXPECT_EQ(image->Picture().size(), QSize(40, 30));
  // A read-only display changes nothing.
  image->SetReadOnly(true);
  image->ClearPicture();
  EXPECT_EQ(image->Picture().size(), QSize(40, 30));
  EXPECT_FALSE(image->DataLink().HasDataBeenModified());
  EXPECT_EQ(table->State(), TableState::Browse);
  image->SetReadOnly(false);

  ASSERT_TRUE(table->SeekExact({"B2"}));
  source.NotifyRecordChange();
  EXPECT_EQ(loadErrors, 1);
  EXPECT_TRUE(image->Picture().isNull());

  // Without a handler that takes it, the unreadable picture is an error.
  image->OnLoadError = nullptr;
  image->SetAutoDisplay(false);
  source.NotifyRecordChange();
  EXPECT_FALSE(image->PictureLoaded());
  EXPECT_THROW(image->LoadPicture(), TpExceptionRuntime);

  ASSERT_TRUE(table->SeekExact({"C3"}));
  source.NotifyRecordChange();
  image->LoadPicture();
  EXPECT_TRUE(image->Picture().isNull());
}

// The user pastes, cuts and clears pictures; the field takes each when the
// display is left, and the window posts the record.
TEST_P(ImageDisplayDataTest, WritesWhatTheUserPastesCutsAndClears) {
  test::TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  table->Insert();
  table->FldWrString(test::TTstCodes::CODE, "P1");
  table->Post();
  Plant(*table, "P1", Png(Picture(40, 30, Qt::darkGreen)));

  TpDataSource source(table.get());
  QWidget window;
  auto* image = new TDBDispImage(&window);
  image->SetDataSource(&source);
  image->SetDataField("PICTURE");
  auto* other = new QLabel("other", &window);
  other->setFocusPolicy(Qt::StrongFocus);
  other->move(0, 120);
  source.NotifyRecordChange();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  struct Step {
    const char* what;
    std::function<void()> act;
    QSize stored;  // empty: no picture
  } steps[] = {
      {"paste",
       [&] {
         QApplication::clipboard()->setImage(Picture(30, 20, Qt::red));
         QTest::keyClick(image, Qt::Key_V, Qt::ControlModifier);
       },
       QSize(30, 20)},
      {"cut", [&] { QTest::keyClick(image, Qt::Key_X, Qt::ControlModifier); }, QSize()},
      {"paste again",
       [&] {
         QApplication::clipboard()->setImage(Picture(12, 8, Qt::blue));
         QTest::keyClick(image, Qt::Key_Insert, Qt::ShiftModifier);
       },
       QSize(12, 8)},
      {"clear", [&] { image->ClearPicture(); }, QSize()},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    image->setFocus();
    s.act();
    EXPECT_EQ(table->State(), TableState::Edit);
    other->setFocus();
    table->Post();
    const QImage stored = Stored(session->system(), "P1");
    EXPECT_EQ(SizeOf(stored), s.stored);
    if (!stored.isNull()) {
      EXPECT_EQ(stored.pixelColor(1, 1), image->Picture().pixelColor(1, 1));
    }
    source.NotifyRecordChange();
    EXPECT_EQ(SizeOf(image->Picture()), s.stored);
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(ImageDisplayDataTest);

TEST(SlantSpinButton, HalvesAndRepeating) {
  struct Case {
    const char* where;
    int x, y;
    TSpinButtonState half;
  } cases[] = {{"middle of the top edge", 17, 0, sbTopDown},
               {"middle of the right edge", 33, 11, sbBottomDown},
               {"top-left corner", 0, 0, sbTopDown},
               {"bottom-right corner", 33, 22, sbBottomDown},
               {"middle of the left edge", 0, 11, sbTopDown},
               {"middle of the bottom edge", 17, 22, sbBottomDown}};
  for (const auto& c : cases) EXPECT_EQ(SlantHalfAt(c.x, c.y, 34, 23), c.half) << c.where;

  test::TestSystem system;
  TpSlantSpinButton button;
  button.resize(34, 23);
  int up = 0, down = 0;
  button.OnTopClick = [&] { ++up; };
  button.OnBottomClick = [&] { ++down; };
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(30, 20));
  EXPECT_EQ(down, 1);  // at once
  EXPECT_EQ(button.Down(), sbBottomDown);
  EXPECT_EQ(button.RepeatTimer().interval(), 400);
  QSignalSpy ticks(&button.RepeatTimer(), &QTimer::timeout);
  ASSERT_TRUE(ticks.wait(1000));
  EXPECT_EQ(down, 2);
  EXPECT_EQ(button.RepeatTimer().interval(), 100);
  ASSERT_TRUE(ticks.wait(1000));
  EXPECT_EQ(down, 3);
  // Dragged onto the other half it shows unpressed and repeats nothing.
  QTest::mouseMove(&button, QPoint(3, 3));
  EXPECT_EQ(button.Down(), sbNotDown);
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_FALSE(button.RepeatTimer().isActive());
  EXPECT_EQ(up, 0);
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(up, 1);
}

TEST(ImageButton, OnlyAnUpImageShowsInEveryLook) {
  test::TestSystem system;
  QWidget window;
  auto* button = new TpImageButton(&window);
  button->SetTransparent(false);
  QPixmap upImage(25, 25);
  upImage.fill(Qt::darkCyan);
  button->SetUpImage(upImage);
  int clicks = 0;
  button->OnClick = [&] { ++clicks; };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto centre = [&] { return button->grab().toImage().pixelColor(12, 12); };
  EXPECT_EQ(centre(), QColor(Qt::darkCyan));
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(12, 12));
  EXPECT_EQ(centre(), QColor(Qt::darkCyan));
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(12, 12));
  EXPECT_EQ(clicks, 1);
  // Typing the caption's access key shows the press, then clicks.
  button->resize(80, 25);
  button->SetCaption("&Login");
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(clicks, 2);
  button->SetButtonEnabled(false);
  EXPECT_EQ(button->grab().toImage().pixelColor(2, 2), QColor(Qt::darkCyan));
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(12, 12));
  QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(clicks, 2);

  // A glyph strip three times as wide as high holds three glyphs; a group keeps one button down.
  QPixmap strip(48, 16);
  strip.fill(Qt::black);
  button->SetGlyph(strip);
  EXPECT_EQ(button->NumGlyphs(), 3);
  auto* second = new TpImageButton(&window);
  button->SetGroupIndex(1);
  second->SetGroupIndex(1);
  button->SetDown(true);
  second->SetDown(true);
  EXPECT_FALSE(button->Down());
  EXPECT_TRUE(second->Down());
  second->SetGroupIndex(0);
  EXPECT_FALSE(second->Down());
}

TEST(Indicator, PointerStandsAndBlinksOutsideTheBand) {
  test::TestSystem system;
  struct Case {
    long double position;
    int pixel;
    bool blinking;
    QColor pointer;
  } cases[] = {{65, 61, true, Qt::red}, {50, 36, false, Qt::black}, {40, 20, false, Qt::black},
               {1e30L, 69, true, Qt::red}, {-1e30L, 69, true, Qt::red}};
  TpIndicator indicator;
  int changes = 0;
  indicator.OnChange = [&] { ++changes; };
  indicator.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&indicator));
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.position));
    indicator.SetPosition(c.position);
    const QImage drawn = indicator.grab().toImage();
    EXPECT_EQ(indicator.PointerPixel(), c.pixel);
    EXPECT_EQ(drawn.pixelColor(c.pixel, 10), c.pointer);
    EXPECT_EQ(indicator.Blinking(), c.blinking);
  }
  EXPECT_EQ(changes, 5);
  // A position too far out to count stands at the largest pixel, held inside; the band's edges push each other.
  EXPECT_EQ(TIndicatorScale{}.PointerPixel(1e30L), INT_MAX);
  indicator.SetHighEdge(30);
  EXPECT_EQ(indicator.EdgeLow(), 29);
  indicator.SetLowEdge(35);
  EXPECT_EQ(indicator.EdgeHigh(), 36);
}

TEST(Arrow, LinesAndHeads) {
  const TArrowShape plain = ArrowShape(drLeftRight, 65, 4, 1, false, false, 3);
  EXPECT_EQ(plain.from, (TArrowPoint{0, 1}));
  EXPECT_EQ(plain.to, (TArrowPoint{65, 1}));
  EXPECT_FALSE(plain.hasHead1 || plain.hasHead2);
  const TArrowShape both = ArrowShape(drLeftRight, 65, 10, 2, true, true, 3);
  EXPECT_EQ(both.from, (TArrowPoint{3, 4}));
  EXPECT_EQ(both.to, (TArrowPoint{62, 4}));
  EXPECT_EQ(both.head1, (std::array<TArrowPoint, 3>{{{0, 4}, {3, 1}, {3, 7}}}));
  EXPECT_EQ(both.head2, (std::array<TArrowPoint, 3>{{{64, 4}, {61, 1}, {61, 7}}}));
  const TArrowShape upDown = ArrowShape(drUpDown, 10, 50, 1, false, true, 4);
  EXPECT_EQ(upDown.to, (TArrowPoint{4, 46}));
  EXPECT_EQ(upDown.head2[0], (TArrowPoint{4, 49}));
  const TArrowShape diagonal = ArrowShape(drTopLeftBottomRight, 40, 40, 1, true, false, 3);
  EXPECT_EQ(diagonal.head1[0], (TArrowPoint{0, 0}));
  for (const TArrowPoint& p : diagonal.head1) EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x < 40 && p.y < 40);
  EXPECT_FALSE(ArrowShape(drTopRightBottomLeft, 0, 40, 1, true, true, 3).hasHead1);
}

}  // namespace
}  // namespace kelm
