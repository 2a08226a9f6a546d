#pragma once
// The designer of a paper layout's header or footer: one band, the palette
// of report controls, the band drawn on a canvas where controls are placed
// by a click and moved and resized with the mouse or the keys, and the text,
// font and alignment of the selected control. The design is read from the
// layout's current record (an old text-form design is imported, and what
// could not be kept is listed) and written back into it as JSON: "Save"
// writes, "Exit and save" writes and closes, "Exit without saving" closes;
// closing otherwise asks "save changes". A header higher than the layout
// allows is refused with the layout's warning and leaves the old design.
// The layout record is left in edit for its window to post.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "reports/engine/display_list.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

namespace kelm {
class TTblPaperForms;
}

namespace kelm::reports {

class Band;
class Report;
class ReportItem;
class TBandDesignCanvas;

class TBandDesigner : public QDialog {
  Q_OBJECT
 public:
  enum class Part { Header, Footer };
  // The band is as wide as a letter sheet with 6.35 mm margins.
  static constexpr Micrometres kBandWidth = 215900 - 2 * 6350;
  // A new design's band: a footer as the layout's first one, a header taller.
  static constexpr Micrometres kNewFooterHeight = 15610;
  static constexpr Micrometres kNewHeaderHeight = 90170;

  // `settled` is the layout window's flag: set once the operator saved and
  // left or left without saving, so that closing asks nothing more.
  TBandDesigner(TTblPaperForms& layouts, Part part, bool& settled, QWidget* parent = nullptr);
  ~TBandDesigner() override;

  Band& DesignedBand() { return *band_; }
  TBandDesignCanvas& Canvas() { return *canvas_; }
  // What an old design held that the band could not keep.
  const std::vector<std::string>& NotImported() const { return notImported_; }

  // Writes the design into the layout; false when the header was refused.
  bool Save();
  void ExitAndSave();
  void ExitWithoutSaving();

 public slots:
  // Closing by other means: asks "save changes" unless already settled.
  void reject() override;

 private:
  void BuildPalette(QBoxLayout* into);
  void BuildProperties(QBoxLayout* into);
  void LoadDesign();
  // The selected item's properties into the editors, and back.
  void ShowSelection();
  void WriteSelection();

  TTblPaperForms& layouts_;
  Part part_;
  bool& settled_;
  std::unique_ptr<Report> scratch_;
  Band* band_ = nullptr;
  TBandDesignCanvas* canvas_ = nullptr;
  std::vector<std::string> notImported_;
  bool showing_ = false;

  std::vector<QToolButton*> paletteButtons_;
  QLabel* importNotice_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QComboBox* fontName_ = nullptr;
  QSpinBox* fontSize_ = nullptr;
  QCheckBox* bold_ = nullptr;
  QCheckBox* italic_ = nullptr;
  QComboBox* alignment_ = nullptr;
  QDoubleSpinBox* bandHeight_ = nullptr;
};

}  // namespace kelm::reports
