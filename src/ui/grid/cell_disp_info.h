#pragma once
// What one cell of a data-aware grid shows for a field of the table's
// current record (or of the row the grid is painting): text, value, how it
// is drawn and aligned. Per kind of field; no Qt, so the rules are tested
// without widgets.
#include <cstdint>
#include <functional>
#include <string>

#include "data/custom_table_types.h"
#include "data/engine/data_kind.h"
#include "foundation/amount.h"
#include "foundation/date_value.h"
#include "foundation/dates.h"
#include "foundation/times.h"
#include "ui/alignment.h"

namespace kelm {

class TpCustomTable;
struct TpFieldProps;

enum TGridFormatBoolean { fBoolAsText, fBoolAsCheckBox, fBoolAsGlyph };
enum TGridFormatGraphic { fGraphicBestFit, fGraphicStretch, fGraphicNoShow };
enum TDisplayMethod {
  dmAsDefault, dmAsString, dmAsAmountDBCR, dmAsTreeLeaderCode, dmAsGlyph, dmAsCheckBox, dmAsGraphic, dmAsMemo,
  dmAsInteger
};
// Which picture a cell draws; the column holds the pictures themselves.
enum TCellGlyph { cgNone, cgBooleanTrue, cgBooleanFalse, cgButton };

struct TCellDispInfo {
  std::string AsString;
  TAmount AsAmount;
  int64_t AsInteger = 0;
  TpDate AsDate = 0;
  TpTime AsTime = 0;
  bool AsBoolean = false;
  TCellGlyph AsGlyph = cgNone;
  TDisplayMethod DisplayMethod = dmAsString;
  TAlignment Alignment = taLeftJustify;
  db::TpDataKind FieldKind = db::pdkString;
  const TpFieldProps* FieldProps = nullptr;
  std::string TreeLeader;
  TTreeType TreeType = TreeTypeNone;
  bool AmountDimmed = false;
  bool DrawButton = false;
  int AmountDecimals = 2;  // of the amount shown, for copying
};

// How a column shows its field.
struct CellDisplaySettings {
  TAlignment alignment = taLeftJustify;
  TGridFormatBoolean booleanFormat = fBoolAsText;
  std::string booleanTextTrue = "Yes";
  std::string booleanTextFalse = "No";
  TDateFormat dateFormat = dfShortFormat;
  TTimeFormat timeFormat = tfTimeShort;
  bool timeZeroBlank = false;
  bool memoAsText = true;
  TGridFormatGraphic graphicFormat = fGraphicBestFit;
  bool codeAsTree = false;
  bool showAsButton = false;
  // The column's amount display: fills AsString, may change the alignment,
  // sets AmountDimmed and, for the DB/CR style, dmAsAmountDBCR. Without it
  // the amount is written plainly, right-aligned.
  std::function<void(TAmount amount, int decimals, TCellDispInfo& info)> formatAmount;
  // The text of a read-restricted field (translated by the column).
  std::string restrictedText = "<Restricted>";
};

// The cell of field `fieldNo` (-1: the column has no field) of the table's
// current record; a null or empty table gives an empty cell of unknown kind.
TCellDispInfo ComputeCellDispInfo(TpCustomTable* table, int fieldNo, const CellDisplaySettings& settings);

}  // namespace kelm
