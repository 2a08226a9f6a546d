#pragma once
// Type-ahead search in a data-aware grid: typed characters build a key, the
// grid's table goes to the nearest record on its current order, and the
// window's caption shows the key until 1.5 s after the last character or
// until the grid loses the focus.
#include <QTimer>
#include <QPointer>
#include <functional>
#include <string>

class QWidget;

namespace kelm {

class TpDataSource;
class TpCustomTable;

class TFlySearchTimer : public QTimer {
  Q_OBJECT
 public:
  static constexpr int kIntervalMs = 1500;
  // The owner is the grid; its EnableFlySearch decides whether searches run.
  TFlySearchTimer(QWidget* owner, std::function<bool()> searchEnabled);

  const std::string& SearchKey() const { return key_; }
  // Adds the character and searches: true when the character was taken and
  // a search was made (the grid then consumes it).
  bool SearchMore(char32_t c, TpDataSource* source);
  void SetSearchKey(const std::string& key);
  // Ends the search: the caption comes back.
  void OnTimeOut() { SetSearchKey({}); }

 private:
  // How long a key the table's current order can take (0: none can be searched).
  static int KeyRoom(TpCustomTable& table);

  QWidget* owner_;
  std::function<bool()> searchEnabled_;
  std::string key_;
  QPointer<QWidget> form_;
  QString oldCaption_;
  bool savedCaption_ = false;
};

}  // namespace kelm
