#pragma once
// What every input editor decides for itself, whatever it edits: the state
// of one entry (nothing typed yet, when the last character came, whether a
// bar-code reader typed it), whether a value change may go ahead, whether
// the editor keeps the focus, which keys a grid takes from it, what Escape
// does, and where a drop-down form opens. No widget is involved: the editor
// widgets ask these rules, and tests drive them directly.
#include <cstdint>

#include "data/data_status.h"

namespace kelm {

// ---- The clock of typing -------------------------------------------------------

// Milliseconds of a steady clock: how fast characters come.
using TEditorTickClock = int64_t (*)();
// Installs a clock (null: the machine's steady clock); gives the previous one.
TEditorTickClock InstallEditorTickClock(TEditorTickClock clock);
int64_t EditorTickCount();

// An entry whose last character came less than this before the editor was
// left was typed by a bar-code reader.
constexpr int64_t kBarcodeEntryMilliseconds = 150;

// ---- One entry into the editor ---------------------------------------------------

struct TEditorEntry {
  // Nothing has been typed since the editor was entered.
  bool FirstKeyPress = true;
  // Tick of the last typed character; -1 when nothing was typed.
  int64_t InputTimer = -1;
  // The last entry came from a bar-code reader.
  bool BarcodeRead = false;
  // Milliseconds the family's validation took during the last check; they
  // do not count as time between the last character and leaving.
  int64_t ValidationTime = 0;

  // Entering the editor, or back to "nothing typed" (Escape, a drop-down closed).
  void Start() {
    FirstKeyPress = true;
    InputTimer = -1;
    BarcodeRead = false;
  }
  // A character the family accepted.
  void Typed(int64_t now) {
    FirstKeyPress = false;
    InputTimer = now;
  }
  // Leaving: a fast last character marks the entry as scanned.
  void Leave(int64_t now) {
    if (InputTimer != -1 && now - InputTimer - ValidationTime < kBarcodeEntryMilliseconds) BarcodeRead = true;
  }
};

// ---- Value changes ----------------------------------------------------------------

// What the editor knows of itself and its data link when its value is to change.
struct TChangeFacts {
  bool dataAware = false;
  bool dataSetEmpty = false;  // data-aware on a table without records
  bool readOnly = false;      // the editor's own flag, or the link's
  bool canModify = true;      // the link may change its field
  bool designingOrLoading = false;
};

enum class TChangeGate {
  Proceed,        // change the value
  Refuse,         // leave it as it is
  EditThenCheck,  // put the link into edit mode; change only when it edits
};

TChangeGate BeforeDataChangedGate(const TChangeFacts& facts, TDataChangeBy action);

// ---- Focus ----------------------------------------------------------------------------

// A status from dsKeepFocus on holds the focus, unless the focus goes to a
// Cancel button or the editor (or a parent) is hidden or disabled.
inline bool KeepsFocus(TDataStatus status) { return status >= dsKeepFocus; }
inline bool MustKeepFocusFor(TDataStatus status, bool shuttlingToCancel, bool shownAndEnabled) {
  return KeepsFocus(status) && !shuttlingToCancel && shownAndEnabled;
}

// ---- Escape --------------------------------------------------------------------------

enum class TEscapeAction {
  RestorePreEdit,  // something was typed: the value held on entry comes back
  CancelForm,      // nothing typed: the form's Cancel acts
};
inline TEscapeAction EscapeAction(const TEditorEntry& entry) {
  return entry.FirstKeyPress ? TEscapeAction::CancelForm : TEscapeAction::RestorePreEdit;
}

// ---- Keys a grid takes from the editor of one of its columns ------------------------

enum class TEditorKey { Tab, Return, Up, Down, PageUp, PageDown, Home, End, Left, Right, Other };

struct TGridKeyFacts {
  bool hasDataSet = false;
  int64_t recNo = 1;        // the current record's number, from 1
  int64_t recordCount = 0;  // records of the data set
  bool leftRightToGrid = false;
};

bool KeyGoesToGrid(TEditorKey key, bool alt, bool ctrl, const TGridKeyFacts& facts);

// ---- Placing a drop-down form ----------------------------------------------------------

struct TDropPoint {
  int x = 0;
  int y = 0;
};

// Below the editor (its screen top-left and height), kept on the screen:
// never left of 0, moved left and up so that it fits.
TDropPoint DropFormPlace(int editorLeft, int editorTop, int editorHeight, int formWidth, int formHeight,
                         int screenWidth, int screenHeight);

}  // namespace kelm
