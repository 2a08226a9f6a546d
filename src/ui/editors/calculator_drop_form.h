#pragma once
// The small four-function calculator that drops down under a number editor.
// It has no display: the editor shows the number being typed and every
// result; the calculator model does the arithmetic.
#include <memory>
#include <vector>

#include "ui/editors/calculator_drop_model.h"
#include "ui/editors/custom_get_drop_form.h"

class QToolButton;

namespace kelm {

class TCustomGetNumber;

class TGetNumberForm : public TCustomGetDropForm {
  Q_OBJECT
 public:
  explicit TGetNumberForm(TCustomGetNumber* editor);
  ~TGetNumberForm() override;

  void BeforeUsage() override;
  void AfterUsage() override;
  TCalculatorDropModel& Calculator() { return *calculator_; }
  // The button of a tag (0 to 22).
  QToolButton* ButtonOfTag(int tag) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ButtonClick(int tag);
  void Closing(TCalculatorClose close);

  TCustomGetNumber* editor_;
  std::unique_ptr<TCalculatorDropModel> calculator_;
  std::vector<QToolButton*> buttons_;
};

}  // namespace kelm
