#pragma once
// The responsibles window: the company's responsibles with their names. The
// menus of fixed assets, stock and production open it under captions of
// their own; "STANDARD" is neither deleted nor renamed. With fixed assets a
// second page lists the items the responsible shown answers for.
#include "accounting/forms/master_selector.h"

class QTableWidget;

namespace kelm {

class TSelectorRespons : public TMasterSelector {
  Q_OBJECT
 public:
  explicit TSelectorRespons(QWidget* parent = nullptr);

 protected:
  void RecordShown() override;

 private:
  bool withItems_ = false;
  QTableWidget* items_ = nullptr;
};

}  // namespace kelm
