#pragma once
// The "Access rights on record" dialog: one row per operator group with two
// ticks, for the read rights of an account (hide identity, hide balance) or
// the write rights of a record of any table that keeps them (read only, no
// access). The rules (filling, exclusive ticks, saving, carrying account
// rights down and up the tree) are the application core's
// TRecordGroupAccess; the dialog shows them and passes the clicks on.
#include <memory>
#include <string>

#include "app/core/record_group_access.h"
#include "ui/form_modal.h"

class QLabel;
class QPushButton;

namespace kelm {

class TLineGrid;
struct TLineGridCellDraw;
class TpCustomTable;

class TFormRecordGroupAccess : public TpFormModal {
  Q_OBJECT
 public:
  // Fills the grid from the record; raises "record: code <%s> not found"
  // when it does not exist.
  TFormRecordGroupAccess(TpCustomTable& table, std::string code, TCallerMode mode,
                         std::string readOnlyCaption = {});
  ~TFormRecordGroupAccess() override;

  // Shows the dialog modally for the record and releases it; the modal result.
  static int LaunchRecordGroupAccess(TpCustomTable& table, const std::string& code, TCallerMode mode,
                                     const std::string& readOnlyCaption = {});

  TLineGrid& Grid() const { return *grid_; }
  const TRecordGroupAccess& Access() const { return *access_; }
  // A click on a tick cell (data row from 1, tick column 2 or 3).
  void GrpAccessGridMouseUp(int col, int row);
  void OkButtonClick();
  void CancelBtnClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRows();
  void GrpAccessGridBeforeDrawCell(TLineGridCellDraw& cell);
  void GrpAccessGridDrawCell(TLineGridCellDraw& cell);

  TpCustomTable& senderTable_;
  std::string senderCode_;
  std::unique_ptr<TRecordGroupAccess> access_;
  QLabel* information_ = nullptr;
  TLineGrid* grid_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace kelm
