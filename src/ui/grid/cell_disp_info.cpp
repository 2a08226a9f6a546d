#include "ui/grid/cell_disp_info.h"

#include "data/comp_tree_table.h"
#include "data/custom_table.h"
#include "foundation/amount_text.h"
#include "foundation/date_text.h"
#include "foundation/errors.h"
#include "ui/control_services.h"
#include "ui/control_support.h"

namespace kelm {

namespace {

bool Restricted(const TpFieldProps& props) { return props.ReadAccessFn && !props.ReadAccessFn(std::string()); }

void PlainAmount(TAmount amount, int decimals, TCellDispInfo& info) {
  info.AsString = StrAmount(decimals, amount);
  info.Alignment = taRightJustify;
}

// An option's name is a program text: shown in the operator's language. In
// English, the language of the names, a cell is painted without a lookup.
std::string OptionName(const std::string& name) {
  if (EffectiveLanguage() == InterfaceLanguageEnglish) return name;
  return TranslateForControl(nullptr, name);
}

}  // namespace

TCellDispInfo ComputeCellDispInfo(TpCustomTable* table, int fieldNo, const CellDisplaySettings& settings) {
  TCellDispInfo info;
  info.Alignment = settings.alignment;
  if (table == nullptr || fieldNo < 0 || !table->HasRecords()) {
    info.FieldKind = db::pdkUnknown;
    info.DisplayMethod = dmAsDefault;
    return info;
  }
  const TpFieldProps& props = table->FieldPropsPtr(fieldNo);
  info.FieldProps = &props;
  info.FieldKind = props.Kind;
  switch (props.Kind) {
    case db::pdkString:
      if (Restricted(props)) {
        info.AsString = settings.restrictedText;
        break;
      }
      info.AsString = table->FldRdString(fieldNo);
      if (settings.codeAsTree) {
        auto* tree = dynamic_cast<TpCompTreeTable*>(table);
        if (tree == nullptr) throw TpExceptionProgram("ShowCodeAsTree on non Tree-Table");
        info.DisplayMethod = dmAsTreeLeaderCode;
        info.TreeType = tree->TreeType();
        info.TreeLeader = tree->FldRdString(1);
      }
      break;
    case db::pdkTAmount: {
      if (Restricted(props)) {
        info.AsString = settings.restrictedText;
        break;
      }
      info.AsAmount = table->FldRdAmount(fieldNo);
      int decimals = props.Length;
      if (props.DecimalsProc) decimals = props.DecimalsProc(*table, fieldNo);
      info.AmountDecimals = decimals;
      (settings.formatAmount ? settings.formatAmount : PlainAmount)(info.AsAmount, decimals, info);
      break;
    }
    case db::pdkInt16:
    case db::pdkInt32:
      info.AsInteger = table->FldRdInteger(fieldNo);
      info.DisplayMethod = dmAsInteger;
      break;
    case db::pdkBoolean:
      info.AsBoolean = table->FldRdBoolean(fieldNo);
      switch (settings.booleanFormat) {
        case fBoolAsText:
          info.AsString = info.AsBoolean ? settings.booleanTextTrue : settings.booleanTextFalse;
          break;
        case fBoolAsCheckBox:
          info.DisplayMethod = dmAsCheckBox;
          break;
        case fBoolAsGlyph:
          info.DisplayMethod = dmAsGlyph;
          info.AsGlyph = info.AsBoolean ? cgBooleanTrue : cgBooleanFalse;
          break;
      }
      break;
    case db::pdkOptionTag: {
      const int index = table->FldRdOptionTag(fieldNo);
      // A value outside the description list shows an empty cell.
      if (index >= 0 && index < static_cast<int>(props.OptionDescriptions.size()))
        info.AsString = OptionName(props.OptionDescriptions[static_cast<size_t>(index)]);
      break;
    }
    case db::pdkSerialID:
      info.AsString = table->FldRdSerialID(fieldNo);
      break;
    case db::pdkDate:
      info.AsDate = table->FldRdDate(fieldNo);
      info.AsString = Date2Str(settings.dateFormat, info.AsDate);
      break;
    case db::pdkTime:
      info.AsTime = table->FldRdTime(fieldNo);
      info.AsString = info.AsTime == 0 && settings.timeZeroBlank ? std::string()
                                                                 : Time2Str(info.AsTime, settings.timeFormat, 2);
      break;
    case db::pdkTimeStamp:
      info.AsString = DateTime2Str("dd/mm/yyyy", "hh:nn am/pm", table->FldRdTimeStamp(fieldNo));
      break;
    case db::pdkMemo:
      info.AsString = table->FldRdMemo(fieldNo);
      info.DisplayMethod = settings.memoAsText ? dmAsMemo : dmAsString;
      break;
    case db::pdkGraphic:
      info.DisplayMethod = settings.graphicFormat == fGraphicNoShow ? dmAsString : dmAsGraphic;
      break;
    default:
      info.DisplayMethod = dmAsDefault;
      break;
  }
  if (settings.showAsButton) {
    info.DrawButton = true;
    info.AsGlyph = cgButton;
  }
  return info;
}

}  // namespace kelm
