#include "ui/editors/time_clock_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

#include "foundation/multi_language.h"
#include "ui/analog_clock.h"
#include "ui/qt_text.h"
#include "ui/editors/clock_pick.h"
#include "ui/editors/editor_glyphs.h"
#include "ui/editors/number_editor.h"
#include "ui/editors/time_editor.h"

namespace kelm {

namespace {

constexpr TpTime kHour = 3600;
constexpr TpTime kMinute = 60;

TGetNumber* MakeBox(QWidget* parent, const char* name, int left, int maximum) {
  auto* box = new TGetNumber(parent);
  box->setObjectName(name);
  box->setGeometry(left, 9, 37, 19);
  box->SetDecimalsKind(dk0);
  box->SetButtonWhen(bwButtonNever);
  box->SetMinNumberType(nmZero);
  box->SetMaxNumber(TAmount::FromUnits(maximum));
  return box;
}

}  // namespace

TGetTimeForm::TGetTimeForm(TCustomGetTime* editor) : TCustomGetDropForm(editor), callerGetTime_(editor) {
  setObjectName("GetTimeForm");
  SetFormKind(dfkFlat);
  setFixedSize(132, 99);
  EditHours = MakeBox(this, "EditHours", 8, 23);
  EditMinutes = MakeBox(this, "EditMinutes", 56, 59);
  RadioButtonAM = new QRadioButton(ToQString(XFormat("AM")), this);
  RadioButtonAM->setObjectName("RadioButtonAM");
  RadioButtonAM->setGeometry(94, 52, 37, 17);
  RadioButtonPM = new QRadioButton(ToQString(XFormat("PM")), this);
  RadioButtonPM->setObjectName("RadioButtonPM");
  RadioButtonPM->setGeometry(94, 72, 37, 17);
  ImageDay = new QLabel(this);
  ImageDay->setObjectName("ImageDay");
  ImageDay->setGeometry(73, 51, 17, 16);
  ShowGlyphOnLabel(*ImageDay, TEditorGlyph::Day);
  ImageNight = new QLabel(this);
  ImageNight->setObjectName("ImageNight");
  ImageNight->setGeometry(74, 73, 17, 16);
  ShowGlyphOnLabel(*ImageNight, TEditorGlyph::Night);
  setTabOrder(EditHours, EditMinutes);
  setTabOrder(EditMinutes, RadioButtonAM);
  setTabOrder(RadioButtonAM, RadioButtonPM);

  clockDisplay_ = new TpClock(this);
  clockDisplay_->setObjectName("ClockDisplay");
  clockDisplay_->setGeometry(9, 39, 57, 57);
  clockDisplay_->Style().SetMajorColor(0x00FFFF);
  clockDisplay_->Style().SetShowMinor(true);
  clockDisplay_->OnClick = [this] { ClockClick(); };

  for (TGetNumber* box : {EditHours, EditMinutes}) {
    box->OnChangedData = [this](TCustomGetNumber*, const TChangeContext& context, TAmount, TAmount) {
      // Only what the operator types or steps in a box counts.
      if (context.Action == ChangeByEdit) BoxChanged();
    };
    box->installEventFilter(this);
  }
  for (QRadioButton* choice : {RadioButtonAM, RadioButtonPM}) {
    connect(choice, &QRadioButton::clicked, this, [this] { AmPmClick(); });
    choice->installEventFilter(this);
  }
  currentTime_ = editor->TimeAsTime();
  UpdateControls();
}

void TGetTimeForm::UpdateControls() {
  updating_ = true;
  const TpTimeRec rec = Time2TimeRec(currentTime_);
  (currentTime_ < 12 * kHour ? RadioButtonAM : RadioButtonPM)->setChecked(true);
  clockDisplay_->SetTime(currentTime_);
  EditHours->UserSetIntegerNumber(rec.Hours);
  EditMinutes->UserSetIntegerNumber(rec.Minutes);
  if (callerGetTime_->TimeAsTime() != currentTime_) callerGetTime_->SetFTime(currentTime_, ChangeByEdit);
  updating_ = false;
}

void TGetTimeForm::ClockClick() {
  currentTime_ = ClockClickTime(clockDisplay_->Time(), clockDisplay_->LastMinuteSeg(),
                                clockDisplay_->LastWithinHourHand(), RadioButtonPM->isChecked());
  UpdateControls();
}

void TGetTimeForm::AmPmClick() {
  if (updating_) return;
  currentTime_ = AmPmTime(currentTime_, RadioButtonPM->isChecked());
  UpdateControls();
}

void TGetTimeForm::BoxChanged() {
  if (updating_) return;
  const TpTimeRec rec = Time2TimeRec(currentTime_);
  currentTime_ = static_cast<TpTime>(EditHours->AsInteger()) * kHour +
                 static_cast<TpTime>(EditMinutes->AsInteger()) * kMinute + rec.Seconds;
  UpdateControls();
}

void TGetTimeForm::SavePreDrop() {
  preEditTime_ = clockDisplay_->Time();
  TCustomGetDropForm::SavePreDrop();
}

void TGetTimeForm::RestorePreDrop() {
  // The editor too gets back the time it had when the clock opened.
  currentTime_ = preEditTime_;
  UpdateControls();
  TCustomGetDropForm::RestorePreDrop();
}

void TGetTimeForm::AfterUsage() {
  if (result() != QDialog::Accepted && currentTime_ != preEditTime_) {
    currentTime_ = preEditTime_;
    UpdateControls();
  }
  TCustomGetDropForm::AfterUsage();
}

bool TGetTimeForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // Return and Escape close the clock from any of its controls.
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        accept();
        return true;
      case Qt::Key_Escape:
        RestorePreDrop();
        reject();
        return true;
      default:
        break;
    }
  }
  return TCustomGetDropForm::eventFilter(watched, event);
}

}  // namespace kelm
