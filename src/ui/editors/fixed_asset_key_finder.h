#pragma once
// The two dialogs that find one fixed-asset item by an exact key, its serial
// number or its bar code, and leave the item table standing on it. The item
// table belongs to the fixed-asset subsystem: what the dialogs need of it
// (its orders by serial number and by bar code) comes through
// TFixedAssetItemOrders, which that subsystem installs.
#include <memory>
#include <string>

#include "ui/form_modal.h"

class QLineEdit;

namespace kelm {

class TpButton;
class TpCustomTable;

class TFixedAssetItemOrders {
 public:
  virtual ~TFixedAssetItemOrders() = default;
  // Puts the item table in that order; false when it has none.
  virtual bool SetOrderBySerialNumber(TpCustomTable& items) = 0;
  virtual bool SetOrderByBarcode(TpCustomTable& items) = 0;
};
// nullptr restores the neutral one: no order, so no key is ever found.
void InstallFixedAssetItemOrders(TFixedAssetItemOrders* orders);
TFixedAssetItemOrders& InstalledFixedAssetItemOrders();

enum class TFixedAssetKey { SerialNumber, Barcode };

class TFindByFixedAssetKeyForm : public TpFormModal {
  Q_OBJECT

 public:
  TFindByFixedAssetKeyForm(TpCustomTable& table, TFixedAssetKey key);
  ~TFindByFixedAssetKeyForm() override;

  QLineEdit* FindKey;
  TpButton* UpperButton;
  TpButton* LowerButton;

 protected:
  // True when an item was found and the table stands on it.
  static bool Launch(TpCustomTable& table, TFixedAssetKey key);

 private:
  void UpperButtonClick();

  TFixedAssetKey key_;
  std::string objectNamePlural_;
  std::unique_ptr<TpCustomTable> seekTable_;
  std::string* foundCode_ = nullptr;
};

class TFindBySerialNumberForm : public TFindByFixedAssetKeyForm {
 public:
  static bool LaunchFindForm(TpCustomTable& table) { return Launch(table, TFixedAssetKey::SerialNumber); }
};

class TFindByBarCodeForm : public TFindByFixedAssetKeyForm {
 public:
  static bool LaunchFindForm(TpCustomTable& table) { return Launch(table, TFixedAssetKey::Barcode); }
};

}  // namespace kelm
