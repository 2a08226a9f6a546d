#pragma once
// The renumbering window ("renumbering"): gives the documents of one type of
// a document table new legal numbers in the order of their dates. The
// operator types the start number and prepares: every change is listed
// with the number before and after; nothing is written until he applies.
// The window holds the company's renumbering lock and major operation from
// its launch until it closes.
#include <memory>
#include <string>

#include "ui/form_modal.h"

class QLabel;
class QPushButton;

namespace kelm {

class TDBLineGrid;
class TGetString;
class TLegalNumberRenumbering;
class TpDataSource;
class TpGauge;
class TpTableClass;
struct TRenumberingTarget;

class TRenumberForm : public TpFormModal {
  Q_OBJECT

 public:
  // Renumbers one document type of a document header table; mrCancel when
  // the lock is refused or the type has no document.
  static int LaunchDocType(const TpTableClass& tableClass, int docType, int subType, bool withSubType,
                           bool isJournal = false);
  // The same for a table without a choice of document type: type 0.
  static int Launch(const TpTableClass& tableClass);
  // The window's right is that of "Renumber &Receipts".
  static std::optional<TFormAccessGuard> AccessControlMenuItem(TAccessControlMenuItem item);

  explicit TRenumberForm(std::unique_ptr<TLegalNumberRenumbering> renumbering);
  ~TRenumberForm() override;

  TLegalNumberRenumbering& Renumbering() { return *renumbering_; }
  // The buttons.
  void Prepare();
  void Apply();
  void CloseClicked();

 protected:
  bool TakesMajorOperationLocks() const override { return false; }
  void closeEvent(QCloseEvent* event) override;

 private:
  static int LaunchTarget(const TRenumberingTarget& target);
  void BuildControls();
  void StartChanged();
  void ShowCount();
  void SetButtonsIdle();
  bool KeepRunning();

  std::unique_ptr<TLegalNumberRenumbering> renumbering_;
  int64_t documentCount_ = 0;
  bool applying_ = false;
  TpDataSource* logSource_ = nullptr;
  TDBLineGrid* log_ = nullptr;
  TGetString* start_ = nullptr;
  TpGauge* gauge_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* aborted_ = nullptr;
  QPushButton* prepareButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace kelm
