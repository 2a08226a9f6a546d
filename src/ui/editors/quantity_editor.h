#pragma once
// The editor of a stock quantity in units, sets and supersets. It shows the
// quantity as text and takes no typed character itself: a plain item
// counted in units is typed into a number editor laid over it (the single
// count panel), every other item is entered in a drop-down form of the
// stock document forms (quantity_drop_forms.h), which Space and the button
// open. The value is not bound to a field: the owner hands the quantity and
// the item's definition through OnReadQuantity and takes the result back
// through OnWriteQuantity. The decisions without a display are
// quantity_editor_model's. TDBGetQuantity reads and writes with the record
// of its data source (grids use it).
#include <functional>
#include <string>

#include "ui/editors/custom_get.h"
#include "ui/editors/quantity_editor_model.h"

namespace kelm {

class TBufStkLineDetails;
class TCustomGetQuantity;
class TSingleCountPanel;

using TReadQuantityMethod =
    std::function<void(TCustomGetQuantity* sender, TQuantityTransacted& quantity, TItemQuantityDef& quantityDef)>;
using TWriteQuantityMethod = std::function<void(TCustomGetQuantity* sender, const TQuantityTransacted& quantity)>;
using TChangedQuantityNotifyEvent =
    std::function<void(TCustomGetQuantity* sender, const TChangeContext& context, const TQuantityTransacted& before,
                       const TQuantityTransacted& after)>;
using TValidateQtyMethod = std::function<void(TCustomGetQuantity* sender, TQuantityTransacted& quantity,
                                              TDataStatus& status, std::string& message)>;

class TCustomGetQuantity : public TCustomGet {
  Q_OBJECT
 public:
  TCustomGetQuantity(QWidget* parent, TpDataAwareMode mode);
  ~TCustomGetQuantity() override;

  // ---- The value
  const TQuantityTransacted& Quantity() const { return model_.Quantity(); }
  const TQuantityTransacted& PreEditQuantity() const { return model_.PreEditQuantity(); }
  const TItemQuantityDef& QuantityDef() const { return model_.QuantityDef(); }
  void SetQuantityDef(const TItemQuantityDef& quantityDef);
  // The one place where the value changes.
  void SetFQuantity(const TQuantityTransacted& quantity, const TChangeContext& context);
  // Hands the value to OnWriteQuantity now.
  void EnforceOnWriteQuantityEvent();
  // The text of a quantity as this editor shows it.
  std::string RefreshText(const TQuantityTransacted& quantity, const TItemQuantityDef& quantityDef) const;
  // The text a grid cell paints: read through OnReadQuantity, or the editor's own.
  std::string SetTextForPaint(bool fromData);

  // ---- Rules
  bool ZeroQuantityAllowed() const { return model_.ZeroQuantityAllowed(); }
  void SetZeroQuantityAllowed(bool on) { model_.SetZeroQuantityAllowed(on); }
  bool AutoDropFormOnZero() const { return model_.AutoDropFormOnZero(); }
  void SetAutoDropFormOnZero(bool on) { model_.SetAutoDropFormOnZero(on); }
  bool GridTabAfterDropForm = true;
  TGetQuantityDirection QuantityDirection = gqdUndefined;
  void AllowInputOnlyDefaultXactUnit(TItemPackaging defaultXactPackaging, bool accessRights);
  TItemPackaging AllowInputOfDifferentXactPackaging() const { return allowedPackaging_; }
  bool HasAccessRights() const { return accessRights_; }
  // The decimals of the overlay's number editor, when it exists.
  void SetQtyDecimals(int decimals);

  // ---- The calling document's context, read by the drop-down forms
  bool DisplayOnHandQty = false;
  bool CalledFromPhysicalInventory = false;
  bool CalledFromStkItemsSelectorOpeningQuantity = false;
  bool AllowZeroQtyInputForSubrefs = false;
  bool CallingXactIsDelvRecv = false;
  TpDate CallingXactInputDate = 0;
  bool AllowInputOfNegativeQty = false;
  TpDate PhysicalInventoryDateOfLaunching = 0;
  bool CallForColAndSizeSpecialInput = false;
  int SubType = 0;
  TBufStkLineDetails* BufStkLineDetails = nullptr;
  // Set by the drop-down forms.
  bool NoManualInputWasDone = false;
  bool PackCoeffChanged = false;

  // ---- Events
  TReadQuantityMethod OnReadQuantity;
  TWriteQuantityMethod OnWriteQuantity;
  TChangedQuantityNotifyEvent OnChangedData;
  TValidateQtyMethod OnValidate;

  // ---- The overlay
  TSingleCountPanel* SingleCountPanel() const { return panel_; }
  // The overlay's number editor left the editor for another control.
  void OverlayLeft(Qt::FocusReason reason);

  // The event the editor posts itself to free its overlay after an exit.
  static constexpr int kKillChildrenEvent = QEvent::User + 30047;

 protected:
  void DoBeforeShowButtonWhen(TButtonWhen& when) override;
  void EditorEntered() override { entering_ = true; }
  void SavePreEdit() override;
  void RestorePreEdit() override;
  void FDataToText() override;
  TCustomGetDropForm* CreateDropForm() override;
  void BeforeReleaseDropForm(int modalResult) override;
  void GetDataFromField(TpCustomTable& table, int fieldNo, const TChangeContext& context) override;
  void SetDataInField(TpCustomTable& table, int fieldNo) override;
  void CheckControlData() override;
  void SetCheckedData() override;
  bool SendLeftRightKeyDownToGrid() const override { return true; }

  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  friend class TSingleCountPanel;
  void EnterItem();
  void ShowOverlay();
  void RequestDropDownWhenDue();
  void Exit(QFocusEvent* event);
  void ReadQuantity(TQuantityTransacted& quantity, TItemQuantityDef& quantityDef);
  void WriteQuantity();
  void DataSourceChanged();

  TQuantityEditorModel model_;
  TChangeContext changeContext_ = kChangeByEdit;
  TItemPackaging allowedPackaging_ = ipUnitsSetsSuperSets;
  bool accessRights_ = true;
  bool entering_ = false;
  TSingleCountPanel* panel_ = nullptr;
};

class TDBGetQuantity : public TCustomGetQuantity {
  Q_OBJECT
 public:
  explicit TDBGetQuantity(QWidget* parent = nullptr) : TCustomGetQuantity(parent, damDataSourceOnly) {}
};

}  // namespace kelm
