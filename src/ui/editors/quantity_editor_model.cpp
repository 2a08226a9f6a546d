#include "ui/editors/quantity_editor_model.h"

#include "ui/editors/quantities.h"

namespace kelm {

namespace {

constexpr const char* kUnsupported = "quantity input for this item type not supported";

bool HasDetails(const TQuantityDropContext& context, const std::string& code) {
  return context.subRefHasDetails && context.subRefHasDetails(code);
}

}  // namespace

TQuantityDropChoice ChooseQuantityDropForm(const TItemQuantityDef& def, const TQuantityDropContext& context) {
  TQuantityDropChoice choice;
  if (def.QuantityType == itQuantityMeasure) return choice;
  if (def.QuantityType == itQuantityDualCount) {
    choice.programError = kUnsupported;
    return choice;
  }
  const TSubRefInfo& refs = def.SubRefInfo;
  if (refs.Count == 0) {
    if (def.Packaging != ipUnitsOnly) choice.form = TQuantityDropForm::UnitSet;
    return choice;
  }
  if (refs.Count == 2) {
    if (refs.SR1.SRtype != srtColorAndSize || refs.SR2.SRtype != srtColorAndSize) return choice;
    for (const TSubRefProps* ref : {&refs.SR1, &refs.SR2})
      if (!HasDetails(context, ref->SRcode)) {
        choice.warningSubRef = ref->SRcode;
        return choice;
      }
    choice.form = TQuantityDropForm::SizeColor;
    return choice;
  }
  // One sub-reference.
  const TSubRefProps& ref = refs.SR1;
  if (ref.SRtype == srtColorAndSize) {
    if (context.callForColAndSizeSpecialInput)
      choice.form = TQuantityDropForm::UnitSet;
    else if (HasDetails(context, ref.SRcode))
      choice.form = TQuantityDropForm::SizeColor;
    else
      choice.warningSubRef = ref.SRcode;
    return choice;
  }
  TQuantityDropForm detailed = TQuantityDropForm::None;
  switch (ref.SRtype) {
    case srtExpiryDMY: detailed = TQuantityDropForm::ExpiryDate; break;
    case srtBatches: detailed = TQuantityDropForm::Batch; break;
    case srtRolls: detailed = TQuantityDropForm::Rolls; break;
    case srtSerialNbrSingle: detailed = TQuantityDropForm::SerialNumber; break;
    default: choice.programError = kUnsupported; return choice;
  }
  if (!context.callingXactIsDelvRecv) {
    choice.form = TQuantityDropForm::UnitSet;
    return choice;
  }
  if (context.direction == gqdUndefined) {
    choice.programError = "QuantityDirection undefined yet";
    return choice;
  }
  choice.form = detailed;
  return choice;
}

TQuantityEntry QuantityEntryAction(const TItemQuantityDef& def, bool callForColAndSizeSpecialInput,
                                   bool callingXactIsDelvRecv) {
  if (def.QuantityType != itQuantitySingleCount) return TQuantityEntry::Nothing;
  if (def.Packaging != ipUnitsOnly) return TQuantityEntry::RequestDropDown;
  const TSubRefInfo& refs = def.SubRefInfo;
  if (refs.Count == 0) return TQuantityEntry::Overlay;
  const bool colourAndSize =
      refs.SR1.SRtype == srtColorAndSize &&
      (refs.Count < 2 || refs.SR2.SRtype == srtUndefined || refs.SR2.SRtype == srtColorAndSize);
  if (colourAndSize) return callForColAndSizeSpecialInput ? TQuantityEntry::Overlay : TQuantityEntry::RequestDropDown;
  return callingXactIsDelvRecv ? TQuantityEntry::RequestDropDown : TQuantityEntry::Overlay;
}

bool QuantityShowsDropButton(const TItemQuantityDef& def) {
  return def.QuantityType != itQuantitySingleCount || def.Packaging != ipUnitsOnly || def.SubRefInfo.Count > 0;
}

std::string GetDisplayFormat(TItemPackaging packaging) {
  switch (packaging) {
    case ipUnitsOnly: return "<Qu> <Nu>";
    case ipUnitsSets: return "<Qs> <Ns> + <Qu> <Nu>";
    case ipUnitsSetsSuperSets: return "<Qp> <Np> + <Qs> <Ns> + <Qu> <Nu>";
  }
  return "<Qu> <Nu>";
}

void TQuantityEditorModel::SetZeroQuantityAllowed(bool on) {
  zeroAllowed_ = on;
  if (!on) autoDropOnZero_ = true;
}

void TQuantityEditorModel::SetAutoDropFormOnZero(bool on) {
  autoDropOnZero_ = on;
  if (!on) zeroAllowed_ = true;
}

bool TQuantityEditorModel::SetQuantity(const TQuantityTransacted& quantity, TDataChangeBy action,
                                       bool disableOptimize) {
  const bool forced = action == ChangeProgrammatic && disableOptimize;
  if (!forced && CompareQuantity(quantity_, quantity)) return false;
  const TQuantityTransacted before = quantity_;
  quantity_ = quantity;
  if (OnChangedData) {
    const bool outer = inhibit_;
    inhibit_ = true;
    try {
      OnChangedData(action, before, quantity_);
    } catch (...) {
      inhibit_ = outer;
      throw;
    }
    inhibit_ = outer;
  }
  return true;
}

bool TQuantityEditorModel::SetUnitCount(TAmount units, TDataChangeBy action) {
  TQuantityTransacted quantity = quantity_;
  quantity.QtyUnit = units;
  return SetQuantity(quantity, action);
}

bool TQuantityEditorModel::DropDownDue() const { return autoDropOnZero_ && IsQuantityZero(quantity_, def_); }

std::string TQuantityEditorModel::Text() const {
  return FormatQuantity(GetDisplayFormat(def_.Packaging), quantity_, def_, false, true);
}

}  // namespace kelm
