#pragma once
// What the quantity editor decides without its widget: the value with its
// pre-edit and checked copies, the zero rules, the text it shows, whether it
// has a drop button, what entering it does (the unit-count overlay or the
// drop-down) and which drop-down form a quantity definition takes. The
// drop-down forms themselves belong to the stock document forms. No Qt.
#include <functional>
#include <string>

#include "data/data_status.h"
#include "ui/editors/quantity_types.h"

namespace kelm {

enum TGetQuantityDirection { gqdUndefined, gqdQuantityInput, gqdQuantityOutput };

// The drop-down forms of the stock document entry forms, by what they collect.
enum class TQuantityDropForm {
  None,
  UnitSet,       // units, sets and supersets
  SizeColor,     // sizes and colours
  ExpiryDate,    // expiry dates
  Batch,         // batches
  Rolls,         // rolls
  SerialNumber,  // serial numbers
};

// The facts of the calling document the choice of a drop-down reads.
struct TQuantityDropContext {
  bool callForColAndSizeSpecialInput = false;
  bool callingXactIsDelvRecv = false;
  TGetQuantityDirection direction = gqdUndefined;
  // Whether a sub-reference has detail lines (for the current company).
  std::function<bool(const std::string& subRefCode)> subRefHasDetails;
};

// The chosen form, or why there is none: a warning naming a sub-reference
// without details, or a program error (an unsupported item or an undefined
// direction), each in the system's words.
struct TQuantityDropChoice {
  TQuantityDropForm form = TQuantityDropForm::None;
  std::string warningSubRef;  // "no details are defined for sub-reference %s"
  std::string programError;
};

TQuantityDropChoice ChooseQuantityDropForm(const TItemQuantityDef& def, const TQuantityDropContext& context);

// What entering the editor does for an item.
enum class TQuantityEntry { Nothing, Overlay, RequestDropDown };
// Single-count items only: units-only ones without sub-references type into
// the overlay; the others ask for the drop-down (when it is due: see
// TQuantityEditorModel::DropDownDue).
TQuantityEntry QuantityEntryAction(const TItemQuantityDef& def, bool callForColAndSizeSpecialInput,
                                   bool callingXactIsDelvRecv);

// The drop button shows unless the item is a plain single count.
bool QuantityShowsDropButton(const TItemQuantityDef& def);

// The template of the shown text by packaging (every level shows, zeros
// included).
std::string GetDisplayFormat(TItemPackaging packaging);

class TQuantityEditorModel {
 public:
  using TChangedQuantity =
      std::function<void(TDataChangeBy action, const TQuantityTransacted& before, const TQuantityTransacted& after)>;

  const TQuantityTransacted& Quantity() const { return quantity_; }
  const TQuantityTransacted& PreEditQuantity() const { return preEdit_; }
  const TQuantityTransacted& CheckedQuantity() const { return checked_; }
  const TItemQuantityDef& QuantityDef() const { return def_; }
  void SetQuantityDef(const TItemQuantityDef& def) { def_ = def; }

  // At least one holds: switching one off switches the other on.
  bool ZeroQuantityAllowed() const { return zeroAllowed_; }
  bool AutoDropFormOnZero() const { return autoDropOnZero_; }
  void SetZeroQuantityAllowed(bool on);
  void SetAutoDropFormOnZero(bool on);

  // The one place the value changes: nothing happens for an equal quantity
  // (the factors take no part) unless a programmatic change asks to be
  // forced; while the change event runs, ChangeCascadeInhibit holds.
  bool SetQuantity(const TQuantityTransacted& quantity, TDataChangeBy action, bool disableOptimize = false);
  // The overlay's number: the unit count, the other levels kept.
  bool SetUnitCount(TAmount units, TDataChangeBy action);
  void SavePreEdit() { preEdit_ = quantity_; }
  bool RestorePreEdit() { return SetQuantity(preEdit_, ChangeByEdit); }
  void SetCheckedQuantity(const TQuantityTransacted& quantity) { checked_ = quantity; }
  bool ChangeCascadeInhibit() const { return inhibit_; }

  // The drop-down opens by itself on entry for a zero quantity.
  bool DropDownDue() const;
  std::string Text() const;

  TChangedQuantity OnChangedData;

 private:
  TQuantityTransacted quantity_, preEdit_, checked_;
  TItemQuantityDef def_;
  bool zeroAllowed_ = true;
  bool autoDropOnZero_ = true;
  bool inhibit_ = false;
};

}  // namespace kelm
