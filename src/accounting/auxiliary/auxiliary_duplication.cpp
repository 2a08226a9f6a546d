// A new auxiliary account made as a copy of another: its options and
// classification, under a new code, name and address.
#include <initializer_list>
#include <string>

#include "foundation/amount.h"

#include "accounting/auxiliary/auxiliary_account_table.h"

namespace kelm {
namespace {

// Every stored value of the source's current record, kind by kind; an empty
// text of the source leaves the target's value as it is.
void CopyStoredFields(TTblAuxilAct& source, TTblAuxilAct& target) {
  for (int field = 0; field < target.StoredFieldCount(); ++field) {
    switch (target.FieldPropsPtr(field).Kind) {
      case db::pdkString:
        if (const std::string text = source.FldRdString(field); !text.empty()) target.FldWrString(field, text);
        break;
      case db::pdkMemo:
        if (const std::string text = source.FldRdMemo(field); !text.empty()) target.FldWrMemo(field, text);
        break;
      case db::pdkSerialID:
        if (const std::string text = source.FldRdSerialID(field); !text.empty()) target.FldWrSerialID(field, text);
        break;
      case db::pdkTAmount: target.FldWrAmount(field, source.FldRdAmount(field)); break;
      case db::pdkInt16:
      case db::pdkInt32: target.FldWrInteger(field, source.FldRdInteger(field)); break;
      case db::pdkBoolean: target.FldWrBoolean(field, source.FldRdBoolean(field)); break;
      case db::pdkOptionTag: target.FldWrOptionTag(field, source.FldRdOptionTag(field)); break;
      case db::pdkDate: target.FldWrDate(field, source.FldRdDate(field)); break;
      default: break;  // no account field of another kind is copied
    }
  }
}

}  // namespace

bool TTblAuxilAct::DuplicateAuxil(bool aFromFrontOffice, std::string_view aSourceCode, bool aAsChild,
                                  std::string_view aNewCode, std::string_view aNewName,
                                  std::string_view aNewAddress) {
  TTblAuxilAct& source = GetTableAuxilActClone();
  source.SetOrderPrimary();
  if (aFromFrontOffice && !aNewCode.empty() && source.SeekExact({TpKey(aNewCode)})) return false;
  if (aSourceCode.empty() || !source.SeekExact({TpKey(aSourceCode)})) return false;
  if (aFromFrontOffice) Insert();
  CopyStoredFields(source, *this);
  if (!aNewCode.empty()) FldWrString(CODE, aNewCode);
  SetExportNeeded(ExportNeededTemplate(efToBeExported));
  if (aAsChild) {
    FldWrString(TREEFATHER, aSourceCode);
  } else if (aFromFrontOffice) {
    FldWrString(TREEFATHER, "");
    FldWrString(TREELEADER, "");
  }
  FldWrBoolean(HASXACTION, false);
  FldWrBoolean(TREEHASCHILD, false);
  SetActName(aNewName);
  FldWrString(ADMINSTRATIVENAME, aNewName);
  FldWrString(SMARTNAME, aNewName);
  FldWrMemo(ADDRESSMEMO, aNewAddress);
  FldWrBoolean(MINOFFINANCENBR_SAMEAS, false);
  FldWrString(MINISTRYOFFINANCENBR, "");
  FldWrString(SECONDDESCRIPTION, "");
  FldWrMemo(COMMENTS, "");
  // The copy has no lines: totals and unpaid amounts of the source would be
  // balances nothing justifies.
  for (const int total : std::initializer_list<int>{OPDBUSD, OPCRUSD, OPDBLBP, OPCRLBP, TXDBUSD, TXCRUSD, TXDBLBP, TXCRLBP, UNPAIDINVAMNTINBASE,
                          UNPAIDPCHAMNTINBASE, UNPAIDINVAMNTINLOCAL, UNPAIDPCHAMNTINLOCAL, UNPAIDACQUIAMNTINLOCAL,
                          UNPAIDACQUIAMNTINBASE})
    FldWrAmount(total, TAmount());
  if (aFromFrontOffice) Post();
  return true;
}

}  // namespace kelm
