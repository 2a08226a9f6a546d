#pragma once
// The zones window: the company's tree of geographical zones with their
// names, and on a second page the auxiliary accounts of the zone shown. A
// terminal zone can be duplicated: the copy starts under the same father
// with every value of its source, for the operator to give it its code.
#include <memory>

#include "accounting/forms/master_selector.h"

class QPushButton;

namespace kelm {

class TDBLineGrid;
class TTblAuxilAct;
class TTblZone;

class TSelectorZone : public TMasterSelector {
  Q_OBJECT
 public:
  explicit TSelectorZone(QWidget* parent = nullptr);
  ~TSelectorZone() override;

  TTblZone& Zones();
  TTblAuxilAct& Auxiliaries() { return *auxiliaries_; }
  // Starts a copy of the current terminal zone under its father.
  void DuplicateZone();

 protected:
  void RecordShown() override;

 private:
  std::unique_ptr<TTblAuxilAct> auxiliaries_;
  TpDataSource* auxiliarySource_ = nullptr;
  TDBLineGrid* auxiliaryGrid_ = nullptr;
  QPushButton* duplicateButton_ = nullptr;
};

}  // namespace kelm
