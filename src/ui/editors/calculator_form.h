#pragma once
// The desk calculator window: a display with four decimals, a keypad with
// memory keys, per-cent, square root and reciprocal, and a paper roll above
// the keypad on which every step is written. The roll can be hidden; its
// state is kept per operator. The arithmetic lives in TCalculatorModel.
#include <memory>

#include "ui/editors/desktop_calculator_model.h"
#include "ui/form_child.h"

class QLabel;
class QMenu;

namespace kelm {

class TLineGrid;
class TDispAmount;
class TpPanel;
class TpSpeedButton;
class TpRegistryKeyBoolean;

class TCalculatorForm : public TpFormChild {
  Q_OBJECT

 public:
  explicit TCalculatorForm(QWidget* parent = nullptr);
  ~TCalculatorForm() override;

  const TCalculatorModel& Model() const { return model_; }
  // Copies the display (without commas) and says so in a balloon.
  void CopyDisplay();
  // Pastes the clipboard's text into the display.
  void PasteClipboard();

  TLineGrid* PaperGrid = nullptr;
  TpPanel* MainPanel = nullptr;
  TpPanel* DisplayPanel = nullptr;
  TDispAmount* DisplayLabel = nullptr;
  QLabel* lblStat = nullptr;
  QLabel* lblMemory = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool SaveLayoutContents() override;

 private:
  TpSpeedButton* AddKey(const char* name, const char* caption, int row, int col, std::function<void()> press);
  void Press(const std::function<void()>& action);
  void Refresh();
  void ShowPaper(bool visible);
  void PasteRow(int row);

  TCalculatorModel model_;
  std::unique_ptr<TpRegistryKeyBoolean> regKeyCalcPaper_;
  TpSpeedButton* paperButton_ = nullptr;
  bool paperShown_ = true;
};

}  // namespace kelm
