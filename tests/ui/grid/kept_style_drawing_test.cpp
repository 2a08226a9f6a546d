// The grid's frame, record scroll bar and title row are drawn by the style
// once and then copied: after every change of what they show, the copy must
// be what the style draws now.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <functional>
#include <string>
#include <vector>

#include "ui/grid/db_line_grid.h"
#include "ui/grid/grid_title_row.h"
#include "ui/grid/record_scroll_bar.h"

namespace kelm {
namespace {

// Differing pixels between two pictures of the same size.
int Differences(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
  int n = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) n += x.pixel(col, row) != y.pixel(col, row);
  return n;
}

struct BarChange {
  std::string name;
  std::function<void(QScrollBar&)> apply;
};

TEST(KeptStyleDrawingTest, TheRecordBarShowsWhatTheStyleDrawsAfterEveryChange) {
  QWidget window;
  window.resize(100, 400);
  auto* kept = new TpRecordScrollBar(&window);
  auto* plain = new QScrollBar(Qt::Vertical, &window);
  for (QScrollBar* bar : {static_cast<QScrollBar*>(kept), plain}) {
    bar->setRange(0, 99999);
    bar->setPageStep(30);
  }
  kept->setGeometry(0, 0, 16, 380);
  plain->setGeometry(50, 0, 16, 380);
  window.show();
  const std::vector<BarChange> changes = {
      {"first look", [](QScrollBar&) {}},
      {"a page on", [](QScrollBar& b) { b.setValue(30); }},
      {"far on", [](QScrollBar& b) { b.setValue(50000); }},
      {"the last record", [](QScrollBar& b) { b.setValue(99999); }},
      {"back to the first", [](QScrollBar& b) { b.setValue(0); }},
      {"a short table", [](QScrollBar& b) { b.setRange(0, 40); }},
      {"no records to scroll", [](QScrollBar& b) { b.setRange(0, 0); }},
      {"a long table again, midway", [](QScrollBar& b) { b.setRange(0, 99999); b.setValue(40000); }},
      {"disabled", [](QScrollBar& b) { b.setEnabled(false); }},
      {"enabled", [](QScrollBar& b) { b.setEnabled(true); }},
      {"taller", [](QScrollBar& b) { b.resize(16, 300); }},
      {"mirrored", [](QScrollBar& b) { b.setLayoutDirection(Qt::RightToLeft); }},
      {"another palette", [](QScrollBar& b) {
         QPalette p = b.palette();
         p.setColor(QPalette::Button, Qt::darkGreen);
         p.setColor(QPalette::Window, Qt::yellow);
         b.setPalette(p);
       }},
  };
  for (const BarChange& c : changes) {
    c.apply(*kept);
    c.apply(*plain);
    // Twice: the second picture is the kept one copied.
    (void)kept->grab();
    EXPECT_EQ(Differences(kept->grab().toImage(), plain->grab().toImage()), 0) << c.name;
  }
}

// The style's own frame of a grid, as the frame widget draws it.
class FramedGrid : public TDBLineGrid {
 public:
  QImage StyleFrame() {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(palette().brush(foregroundRole()), 1));
    drawFrame(&painter);
    return image;
  }
};

// The frame's pixels in the picture of the grid, against the style's frame
// (where the style draws it opaque).
int FrameDifferences(FramedGrid& grid) {
  const QImage shown = grid.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage frame = grid.StyleFrame().convertToFormat(QImage::Format_ARGB32);
  if (shown.size() != frame.size()) return -1;
  int n = 0, opaque = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      if (qAlpha(frame.pixel(x, y)) != 255) continue;
      ++opaque;
      n += shown.pixel(x, y) != frame.pixel(x, y);
    }
  return opaque == 0 ? -2 : n;
}

TEST(KeptStyleDrawingTest, TheGridFrameShowsWhatTheStyleDrawsAfterEveryChange) {
  QWidget window;
  window.resize(400, 300);
  auto* grid = new FramedGrid;
  grid->setParent(&window);
  grid->setGeometry(10, 10, 300, 200);
  window.show();
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"first look", [] {}},
      {"larger", [&] { grid->resize(360, 260); }},
      {"smaller", [&] { grid->resize(200, 120); }},
      {"disabled", [&] { grid->setEnabled(false); }},
      {"enabled", [&] { grid->setEnabled(true); }},
      {"raised", [&] { grid->setFrameShadow(QFrame::Raised); }},
      {"a box", [&] { grid->setFrameShape(QFrame::Box); }},
      {"another palette", [&] {
         QPalette p = grid->palette();
         p.setColor(QPalette::WindowText, Qt::darkRed);
         p.setColor(QPalette::Dark, Qt::darkBlue);
         p.setColor(QPalette::Light, Qt::cyan);
         grid->setPalette(p);
       }},
  };
  for (const auto& [name, apply] : changes) {
    apply();
    (void)grid->grab();
    EXPECT_EQ(FrameDifferences(*grid), 0) << name;
  }
}

TEST(KeptStyleDrawingTest, TheTitleRowShowsWhatTheStyleDrawsAfterEveryChange) {
  QWidget window;
  window.resize(500, 100);
  QStandardItemModel model(0, 4);
  model.setHorizontalHeaderLabels({"Code", "Name", "Amount", "\u0627\u0644\u0643\u0645\u064A\u0629"});
  auto* kept = new TpGridTitleRow(&window);
  auto* plain = new QHeaderView(Qt::Horizontal, &window);
  int top = 0;
  for (QHeaderView* titles : {static_cast<QHeaderView*>(kept), plain}) {
    // As the line grid has them.
    titles->setSectionsClickable(false);
    titles->setHighlightSections(false);
    titles->setModel(&model);
    titles->setSectionsMovable(true);
    titles->setGeometry(0, top, 420, 22);
    top += 40;
  }
  window.show();
  const std::vector<std::pair<std::string, std::function<void(QHeaderView&)>>> changes = {
      {"first look", [](QHeaderView&) {}},
      {"a column wider", [](QHeaderView& t) { t.resizeSection(1, 160); }},
      {"a column moved", [](QHeaderView& t) { t.moveSection(0, 2); }},
      {"a column hidden", [](QHeaderView& t) { t.hideSection(2); }},
      {"scrolled", [](QHeaderView& t) { t.setOffset(30); }},
      {"back", [](QHeaderView& t) { t.setOffset(0); t.showSection(2); }},
      {"titles to the right", [](QHeaderView& t) { t.setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
      {"disabled", [](QHeaderView& t) { t.setEnabled(false); }},
      {"enabled", [](QHeaderView& t) { t.setEnabled(true); }},
      {"bold", [](QHeaderView& t) {
         QFont f = t.font();
         f.setBold(true);
         t.setFont(f);
       }},
      {"another palette", [](QHeaderView& t) {
         QPalette p = t.palette();
         p.setColor(QPalette::Button, Qt::darkGreen);
         p.setColor(QPalette::ButtonText, Qt::yellow);
         t.setPalette(p);
       }},
  };
  for (const auto& [name, apply] : changes) {
    apply(*kept);
    apply(*plain);
    (void)kept->grab();
    EXPECT_EQ(Differences(kept->grab().toImage(), plain->grab().toImage()), 0) << name;
  }
  // A title changed in the model.
  model.setHeaderData(1, Qt::Horizontal, "Description");
  (void)kept->grab();
  EXPECT_EQ(Differences(kept->grab().toImage(), plain->grab().toImage()), 0) << "a title changed";
  for (QHeaderView* titles : {static_cast<QHeaderView*>(kept), plain}) titles->setLayoutDirection(Qt::RightToLeft);
  (void)kept->grab();
  EXPECT_EQ(Differences(kept->grab().toImage(), plain->grab().toImage()), 0) << "mirrored";
}

}  // namespace
}  // namespace kelm
