#pragma once
// The clock that drops down under a time editor: an analogue dial on which
// a click near the centre picks the hour and farther out the minute, two
// boxes for the hours and the minutes, and the AM/PM choice. Every change
// is set in the editor at once; OK keeps it, Escape puts back the editor's
// time from before the clock opened.
#include "foundation/times.h"
#include "ui/editors/custom_get_drop_form.h"

class QLabel;
class QRadioButton;

namespace kelm {

class TCustomGetTime;
class TGetNumber;
class TpClock;

class TGetTimeForm : public TCustomGetDropForm {
  Q_OBJECT
 public:
  explicit TGetTimeForm(TCustomGetTime* editor);

  TGetNumber* EditHours = nullptr;
  TGetNumber* EditMinutes = nullptr;
  QRadioButton* RadioButtonAM = nullptr;
  QRadioButton* RadioButtonPM = nullptr;
  // The sun beside AM and the moon beside PM.
  QLabel* ImageDay = nullptr;
  QLabel* ImageNight = nullptr;
  TpClock* ClockDisplay() const { return clockDisplay_; }
  TpTime CurrentTime() const { return currentTime_; }

  void SavePreDrop() override;
  void RestorePreDrop() override;
  void AfterUsage() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateControls();
  void ClockClick();
  void AmPmClick();
  void BoxChanged();

  TCustomGetTime* callerGetTime_;
  TpClock* clockDisplay_ = nullptr;
  TpTime preEditTime_ = 0;
  TpTime currentTime_ = 0;
  // The controls are being filled: their own change handlers stay quiet.
  bool updating_ = false;
};

}  // namespace kelm
