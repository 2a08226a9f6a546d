#pragma once
// The preview's page viewer: one page drawn at the preview's zoom, on a grey
// margin, with the places a search found marked. It also takes the keyboard
// for the preview (the page keys, the keypad zoom).
#include <QWidget>
#include <vector>

#include "reports/engine/display_list.h"

namespace kelm::reports {

class PreviewPageView : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewPageView(QWidget* parent = nullptr);

  // The page shown (none: an empty viewer) at a zoom in per cent.
  void ShowPage(const ReportPage* page, int zoom, std::vector<ReportRect> marked = {});
  const ReportPage* Page() const { return page_; }
  int Zoom() const { return zoom_; }
  // Pixels from the viewer's edge to the page's.
  static constexpr int kMargin = 8;
  // Pixels per thousandth of a millimetre at the current zoom.
  double PixelsPerMicrometre() const;
  // Where a point of the page shows in the viewer.
  QPoint ViewerPoint(ReportPoint at) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const ReportPage* page_ = nullptr;
  int zoom_ = 100;
  std::vector<ReportRect> marked_;
};

}  // namespace kelm::reports
