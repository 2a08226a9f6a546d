#pragma once
// The spin editor: a number editor for small counts with a pair of up and
// down arrows inside its box. The arrows and the "+" and "-" keys move the
// value by a step (the stepping rules are spin_model's); "*" and "/" do
// nothing and Space opens nothing: a spin editor has no calculator.
// TGetSpin is the free editor, which can keep its last value between two
// runs of the program; TDBGetSpin the one bound to a number field.
#include "ui/control_support.h"
#include "ui/editors/number_editor.h"
#include "ui/editors/spin_model.h"

namespace kelm {

class TSpinButton;

class TCustomGetSpin : public TCustomGetNumber {
  Q_OBJECT
 public:
  TCustomGetSpin(QWidget* parent, TpDataAwareMode mode);

  TAmount Increment() const { return increment_; }
  void SetIncrement(TAmount increment) { increment_ = increment; }
  // The step in force: the increment, or one unit of the last decimal when larger.
  TAmount EvaluateIncrement() const { return kelm::EvaluateIncrement(increment_, Decimals()); }
  // The side of the arrows (the drop button is never shown).
  void SetButtonSide(TButtonSide side);
  TSpinButton* SpinButton() const { return spinBtn_; }

  void SpinBtnClickUp() { Step(TSpinDirection::Up); }
  void SpinBtnClickDown() { Step(TSpinDirection::Down); }

 protected:
  TCustomGetDropForm* CreateDropForm() override { return nullptr; }
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Step(TSpinDirection direction);
  void RepositionSpinButton();

  TSpinButton* spinBtn_;
  TAmount increment_;
};

class TGetSpin : public TCustomGetSpin, public KeptStateControl {
  Q_OBJECT
 public:
  explicit TGetSpin(QWidget* parent = nullptr) : TCustomGetSpin(parent, damNotDataAware) {}
  // Keep the value per user from one run of the program to the next.
  bool SaveValue = false;
  void SaveContents() override;
  void RestoreContents() override;
};

class TDBGetSpin : public TCustomGetSpin {
  Q_OBJECT
 public:
  explicit TDBGetSpin(QWidget* parent = nullptr) : TCustomGetSpin(parent, damDataSourceAndField) {}
};

}  // namespace kelm
