#pragma once
// The editor of every number and amount: a TAmount typed like on a desk
// calculator (the typing rules are the number model's), kept between a
// minimum and a maximum, shown with 0 to 4 decimals and thousands
// separators, red while out of its limits. The arithmetic keys open the
// calculator drop-down under it. TGetNumber is the free editor, TDBGetNumber
// the one bound to an amount or integer field.
#include <functional>
#include <memory>
#include <string>

#include "ui/editors/custom_get.h"
#include "ui/editors/number_model.h"

namespace kelm {

class TCustomGetNumber;

using TValidateNumberMethod =
    std::function<void(TCustomGetNumber* sender, TAmount& number, TDataStatus& status, std::string& message)>;
using TChangedNumberNotifyEvent =
    std::function<void(TCustomGetNumber* sender, const TChangeContext& context, TAmount before, TAmount after)>;
using TOnSetNumberDecimals = std::function<void(TCustomGetNumber* sender, int& decimals)>;

class TCustomGetNumber : public TCustomGet {
  Q_OBJECT
 public:
  TCustomGetNumber(QWidget* parent, TpDataAwareMode mode);

  TNumberModel& Model() { return model_; }
  const TNumberModel& Model() const { return model_; }

  TAmount AsAmount() const { return model_.Number(); }
  // The programmatic setter: checked against the limits, then set.
  void UserSetAmountNumber(TAmount number);
  int32_t AsInteger() const { return model_.AsInteger(); }
  void UserSetIntegerNumber(int64_t value);
  TAmount PreEditNumber() const { return model_.PreEditNumber(); }

  int Decimals() const { return model_.Decimals(); }
  void SetDecimals(int decimals);
  TDecimalsKind DecimalsKind() const { return model_.DecimalsKind(); }
  void SetDecimalsKind(TDecimalsKind kind);
  void SetDefaultDecimals(int decimals);

  TMinMaxNbrType MinNumberType() const { return model_.MinNumberType(); }
  void SetMinNumberType(TMinMaxNbrType type) { model_.SetMinNumberType(type); }
  TMinMaxNbrType MaxNumberType() const { return model_.MaxNumberType(); }
  void SetMaxNumberType(TMinMaxNbrType type) { model_.SetMaxNumberType(type); }
  TAmount MinNumber() const { return model_.MinNumber(); }
  TAmount MaxNumber() const { return model_.MaxNumber(); }
  void SetMinNumber(TAmount value);
  void SetMaxNumber(TAmount value);
  TAmountRoundMthd RoundMethod() const { return model_.RoundMethod(); }
  void SetRoundMethod(TAmountRoundMthd method) { model_.SetRoundMethod(method); }
  const std::string& ShowZeroAs() const { return model_.ShowZeroAs; }
  void SetShowZeroAs(const std::string& text);

  TValidateNumberMethod OnValidate;
  TChangedNumberNotifyEvent OnChangedData;
  // The owner's choice of decimals each time the value is set or shown.
  void SetOnSetDecimals(TOnSetNumberDecimals handler);

  // For the calculator: set by edit without a check, and the check alone.
  void SetCalculatorNumber(TAmount number);
  TAmount CheckCalculatorValidityOfNumber(TAmount number);
  // One typed character, as the keyboard or the calculator's buttons type it.
  void PressKey(char ch);

  void SetCursorPos(int place) override;
  int GetCursorPos() const override { return model_.CursorPos(); }

 protected:
  void CheckControlData() override;
  void SetCheckedData() override;
  void SavePreEdit() override;
  void RestorePreEdit() override;
  void FDataToText() override;
  TCustomGetDropForm* CreateDropForm() override;
  void BeforeReleaseDropForm(int modalResult) override;
  void GetDataFromField(TpCustomTable& table, int fieldNo, const TChangeContext& context) override;
  void SetDataInField(TpCustomTable& table, int fieldNo) override;
  void GetPropsFromFieldProps(TpCustomTable& table, int fieldNo, const TpFieldProps& props) override;
  bool AcceptsFieldKind(TpDataKind kind) const override;
  void SetHasFocus(bool on) override;
  void PasteFromClipboard() override;
  void CopyToClipboard() override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The spin editor opens no calculator on Space.
  bool isSpin_ = false;

 private:
  void Apply(const TNumberKeyEffect& effect);
  void ShowSelection();
  void SyncStatus();

  TNumberModel model_;
  TpDataKind fieldKind_ = db::pdkTAmount;
  TOnSetNumberDecimals onSetDecimals_;
  TChangeContext pendingContext_ = kChangeByEdit;
  bool contextPending_ = false;
};

class TGetNumber : public TCustomGetNumber {
  Q_OBJECT
 public:
  explicit TGetNumber(QWidget* parent = nullptr) : TCustomGetNumber(parent, damNotDataAware) {}
};

class TDBGetNumber : public TCustomGetNumber {
  Q_OBJECT
 public:
  explicit TDBGetNumber(QWidget* parent = nullptr) : TCustomGetNumber(parent, damDataSourceAndField) {}
};

}  // namespace kelm
