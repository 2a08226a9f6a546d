#include "ui/grid/fly_search_timer.h"

#include <QWidget>

#include "data/custom_table.h"
#include "data/private_messages.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/form_events.h"
#include "ui/grid/fly_search_rules.h"
#include "ui/qt_text.h"

namespace kelm {

TFlySearchTimer::TFlySearchTimer(QWidget* owner, std::function<bool()> searchEnabled)
    : QTimer(owner), owner_(owner), searchEnabled_(std::move(searchEnabled)) {
  setSingleShot(true);
  setInterval(kIntervalMs);
  connect(this, &QTimer::timeout, this, &TFlySearchTimer::OnTimeOut);
}

int TFlySearchTimer::KeyRoom(TpCustomTable& table) {
  const std::string name = table.GetADVIndexName();
  for (const TpIndexDef& index : table.IndexDefs()) {
    if (UpperStr(index.Name) != UpperStr(name)) continue;
    const size_t cut = index.Fields.rfind(';');
    const std::string last = cut == std::string::npos ? index.Fields : index.Fields.substr(cut + 1);
    const TpFieldProps* props = table.FieldPropsPtr(last, db::pdkUnknown);
    if (props == nullptr || props->Kind != db::pdkString) return 0;
    return props->Length;
  }
  return 0;
}

bool TFlySearchTimer::SearchMore(char32_t c, TpDataSource* source) {
  TpCustomTable* table = source != nullptr ? source->DataSet() : nullptr;
  if (table == nullptr || !table->Active()) return false;
  if (!grid::FlySearchTakes(c, key_, KeyRoom(*table))) return false;
  SetSearchKey(grid::FlySearchKeyWith(key_, c));
  if (!searchEnabled_()) return false;
  table->SeekNearest(TpKeys{TpKey(key_)});
  source->NotifyRecordChange();
  return true;
}

void TFlySearchTimer::SetSearchKey(const std::string& key) {
  stop();
  key_ = key;
  if (form_ == nullptr) form_ = owner_->window();
  if (form_ == nullptr) return;
  if (!key_.empty()) {
    if (!savedCaption_) {
      oldCaption_ = form_->windowTitle();
      savedCaption_ = true;
    }
    // The task bar keeps the window's real caption meanwhile.
    SendFormMessage(form_, PrivateMessage::PMTaskBarUpdateEnable, 0);
    form_->setWindowTitle(ToQString(searchEnabled_() ? Format("<%s...>", {key_})
                                                     : TranslateForControl(owner_, "(fly search disabled)")));
    start();
  } else {
    SendFormMessage(form_, PrivateMessage::PMTaskBarUpdateEnable, 1);
    if (savedCaption_) form_->setWindowTitle(oldCaption_);
    savedCaption_ = false;
  }
}

}  // namespace kelm
