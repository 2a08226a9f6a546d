#pragma once
// A progress window for one long operation: while it exists every other
// window of the application is disabled; it shows a gauge and, when the
// operation allows it, a Cancel button the operation's loop polls.
#include <QPointer>
#include <memory>
#include <vector>

#include "ui/custom_form.h"

class QLabel;

namespace kelm {

class TpButton;
class TpGauge;

class TpFormProgress : public TpCustomForm {
  Q_OBJECT

 public:
  explicit TpFormProgress(QWidget* owner = nullptr);
  ~TpFormProgress() override;

  // Creates the form, disables the other windows and shows it (not modal).
  // When showing fails the windows are enabled again and the error passes on.
  template <class F = TpFormProgress>
  static std::unique_ptr<F> CreateShow(QWidget* owner = nullptr) {
    std::unique_ptr<F> form(new F(owner));
    form->ShowDisablingOthers();
    return form;
  }
  // Enables the other windows, closes the form and lets pending events run.
  static void ReleaseAndWaitTillGone(std::unique_ptr<TpFormProgress> form);

  bool AbandonClicked() const { return abandonClicked_; }
  // Moves the gauge and lets pending events run (repaints, the Cancel click).
  void SetProgress(int value);

  QWidget* BotomPanel;
  TpButton* AbandonButton;
  TpGauge* ProgressGauge;

 protected:
  void DefaultPositionLayout() override;
  virtual void AbandonButtonClick();
  void SetAbandonClicked() { abandonClicked_ = true; }
  void ShowDisablingOthers();
  void EnableOthers();

 private:
  QPointer<QWidget> owner_;
  std::vector<QPointer<QWidget>> windowList_;
  bool abandonClicked_ = false;
};

// A progress window that says "Wait", with a second line for the step
// being computed; its Cancel asks before abandoning.
class TFormWaitMessage : public TpFormProgress {
  Q_OBJECT

 public:
  explicit TFormWaitMessage(QWidget* owner = nullptr);

  QLabel* ExplanationLabel;
  QLabel* SqlLabel;

 protected:
  void AbandonButtonClick() override;
};

}  // namespace kelm
