#pragma once
// What a window that edits one record of a list does on its buttons: apply
// posts the record once the editor being typed in has written its field;
// delete asks the table's checks, then the operator. Refusals are shown as
// warnings in the operator's language and leave the record as it was.
class QWidget;

namespace kelm {

class TpCustomTable;

enum class TWindowPost { NothingChanged, Posted, Refused };
TWindowPost PostWindowRecord(QWidget& window, TpCustomTable& table);
// True when the current record was deleted.
bool DeleteWindowRecord(TpCustomTable& table);

}  // namespace kelm
