#include "ui/editors/custom_get_model.h"

#include <algorithm>
#include <chrono>

namespace kelm {
namespace {

int64_t SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TEditorTickClock& InstalledTickClock() {
  static TEditorTickClock clock = nullptr;
  return clock;
}

}  // namespace

TEditorTickClock InstallEditorTickClock(TEditorTickClock clock) {
  TEditorTickClock previous = InstalledTickClock();
  InstalledTickClock() = clock;
  return previous;
}

int64_t EditorTickCount() {
  TEditorTickClock clock = InstalledTickClock();
  return clock != nullptr ? clock() : SteadyMilliseconds();
}

TChangeGate BeforeDataChangedGate(const TChangeFacts& facts, TDataChangeBy action) {
  const bool nonUser = action == NonUserChange;
  if (!facts.dataAware) return facts.readOnly && !nonUser ? TChangeGate::Refuse : TChangeGate::Proceed;
  // A data-aware editor on an empty data set has no record to change.
  if (facts.dataSetEmpty) return TChangeGate::Refuse;
  if (facts.readOnly || !facts.canModify) return nonUser ? TChangeGate::Proceed : TChangeGate::Refuse;
  if (facts.designingOrLoading || nonUser) return TChangeGate::Proceed;
  return TChangeGate::EditThenCheck;
}

bool KeyGoesToGrid(TEditorKey key, bool alt, bool ctrl, const TGridKeyFacts& facts) {
  switch (key) {
    case TEditorKey::Tab:
      return !alt;
    case TEditorKey::Return:
    case TEditorKey::Up:
    case TEditorKey::Down:
      return true;
    case TEditorKey::PageUp:
      return !facts.hasDataSet || facts.recNo > 1;
    case TEditorKey::PageDown:
      return !facts.hasDataSet || facts.recNo < facts.recordCount;
    case TEditorKey::Home:
    case TEditorKey::End:
      return ctrl;
    case TEditorKey::Left:
    case TEditorKey::Right:
      return facts.leftRightToGrid;
    case TEditorKey::Other:
      return false;
  }
  return false;
}

TDropPoint DropFormPlace(int editorLeft, int editorTop, int editorHeight, int formWidth, int formHeight,
                         int screenWidth, int screenHeight) {
  TDropPoint at{editorLeft, editorTop + editorHeight};
  at.x = std::max(0, std::min(at.x, screenWidth - formWidth));
  at.y = std::min(at.y, screenHeight - formHeight);
  return at;
}

}  // namespace kelm
