#include "ui/editors/fixed_asset_key_finder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data/custom_table.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"
#include "foundation/uninstalled_default.h"
#include "ui/buttons.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

class TNoFixedAssetItemOrders final : public TFixedAssetItemOrders {
 public:
  bool SetOrderBySerialNumber(TpCustomTable&) override { return Neutral(); }
  bool SetOrderByBarcode(TpCustomTable&) override { return Neutral(); }

 private:
  static bool Neutral() {
    ReportUninstalledDefault("FixedAssetItemOrders");
    return false;
  }
};

TNoFixedAssetItemOrders noOrders;
TFixedAssetItemOrders* installedOrders = &noOrders;

struct TKeyTexts {
  const char* formCaption;
  const char* windowCaption;
  const char* notFound;
};

TKeyTexts TextsOf(TFixedAssetKey key) {
  if (key == TFixedAssetKey::SerialNumber)
    return {"Find by serial number", "Finding %s by Serial Number", "no item having %s as Serial Number is found"};
  return {"Find by barcode ", "Finding %s by Barcode", "no item having %s as barcode is found"};
}

}  // namespace

void InstallFixedAssetItemOrders(TFixedAssetItemOrders* orders) { installedOrders = orders ? orders : &noOrders; }
TFixedAssetItemOrders& InstalledFixedAssetItemOrders() { return *installedOrders; }

TFindByFixedAssetKeyForm::TFindByFixedAssetKeyForm(TpCustomTable& table, TFixedAssetKey key)
    : key_(key), objectNamePlural_(table.GetTableProps().ObjNamePlural) {
  setObjectName(key == TFixedAssetKey::SerialNumber ? "FindBySerialNumberForm" : "FindByBarCodeForm");
  const TKeyTexts texts = TextsOf(key);
  setWindowTitle(ToQString(XFormat(texts.windowCaption, {objectNamePlural_})));
  setFixedHeight(94);
  setMinimumWidth(254);
  resize(320, 94);
  if (table.GetCompany()) CompanyTableAdded();
  seekTable_ = TpCustomTable::CreateOfClass(table.ClassType(), table, table.GetCompany());

  FindKey = new QLineEdit(this);
  FindKey->setObjectName("FindKey");
  UpperButton = new TpButton(this);
  UpperButton->setObjectName("UpperButton");
  UpperButton->setText(ToQString(XFormat("Find")));
  UpperButton->setDefault(true);
  LowerButton = new TpButton(this);
  LowerButton->setObjectName("LowerButton");
  LowerButton->setText(ToQString(XFormat("Cancel")));
  auto* line = new QHBoxLayout;
  line->addWidget(new QLabel(ToQString(XFormat(texts.formCaption)), this));
  line->addWidget(FindKey, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(UpperButton);
  buttons->addWidget(LowerButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(line);
  layout->addLayout(buttons);
  UpperButton->OnClick = [this] { UpperButtonClick(); };
  LowerButton->OnClick = [this] { SetModalResult(mrCancel); };
}

TFindByFixedAssetKeyForm::~TFindByFixedAssetKeyForm() = default;

void TFindByFixedAssetKeyForm::UpperButtonClick() {
  const std::string typed = FromQString(FindKey->text());
  if (typed.empty()) {
    WarningMsg(XFormat("nothing to find"));
    return;
  }
  TFixedAssetItemOrders& orders = InstalledFixedAssetItemOrders();
  const bool ordered = key_ == TFixedAssetKey::SerialNumber ? orders.SetOrderBySerialNumber(*seekTable_)
                                                            : orders.SetOrderByBarcode(*seekTable_);
  const std::string key = UpperStr(typed);
  FindKey->setText(ToQString(key));
  if (ordered && seekTable_->SeekExact({TpKey(key)})) {
    if (foundCode_) *foundCode_ = seekTable_->FldRdString(0);
    SetModalResult(mrOk);
    return;
  }
  WarningMsg(XFormat(TextsOf(key_).notFound, {key}));
  SetModalResult(mrCancel);
}

bool TFindByFixedAssetKeyForm::Launch(TpCustomTable& table, TFixedAssetKey key) {
  std::string code;
  try {
    TFindByFixedAssetKeyForm* form = nullptr;
    {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
      } restore;
      form = new TFindByFixedAssetKeyForm(table, key);
    }
    form->foundCode_ = &code;
    if (ShowAndFree(form, {}) != mrOk) return false;
    return table.SeekExact({TpKey(code)});
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace kelm
