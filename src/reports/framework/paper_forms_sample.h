#pragma once
// The drawn sample page of a paper layout: the top and bottom margins, the
// company header band, the data area and the footer band, each coloured as
// the layout prints it. Margin bands are m div 2 + 3 pixels for m
// millimetres (none for 0), shrunk together while the page is too short for
// the data area's designed height.
#include <QColor>
#include <QWidget>

namespace kelm {

// The pixel height of a margin band for a margin in whole millimetres.
int SampleMarginBandHeight(int millimetres);

class TPaperFormSample : public QWidget {
  Q_OBJECT
 public:
  explicit TPaperFormSample(QWidget* parent = nullptr);

  struct Bands {
    int topMargin = 0;
    int bottomMargin = 0;
    bool headerVisible = true;
    QColor headerColor;
    bool footerVisible = false;
    QColor footerColor;
    // The data area keeps its designed height at the top instead of filling the page.
    bool shrinkVertically = false;
  };
  void SetBands(const Bands& bands);
  const Bands& CurrentBands() const { return bands_; }
  // The margin bands as drawn (after shrinking to fit the data area).
  int DrawnTopMargin() const { return drawnTop_; }
  int DrawnBottomMargin() const { return drawnBottom_; }
  QSize sizeHint() const override { return {150, 212}; }

  // The colours of the company-name header and of a designed band.
  static QColor CompanyNameColor() { return QColor(0x00, 0x80, 0xC0); }
  static QColor DesignedColor() { return QColor(Qt::yellow); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Fit();
  static constexpr int kHeaderHeight = 18;
  static constexpr int kFooterHeight = 12;
  // The designed height of the data area, taken once at construction.
  int designedDataHeight_ = 120;
  Bands bands_;
  int drawnTop_ = 0;
  int drawnBottom_ = 0;
};

}  // namespace kelm
