#pragma once
// The grid of a stock item's alternate codes that several screens embed:
// for each code whether it is printed on tags and on invoices, its kind, the
// code, its supplier (picked among the auxiliary accounts in their primary
// order) and the supplier's name, its packaging and the date since which it
// holds; selectors for the sub-reference values, a legend of the code kinds,
// and Cancel and Apply. It edits any table with the fields ISPRINTEDONTAG,
// ISPRINTEDONINVOICE, CODETYPE, CODE, SUPPLIER, SUPPLIERNAME, PACKAGING,
// SINCE, SUBREFVAL1 and SUBREFVAL2.
#include <QWidget>

namespace kelm {

class TDBGetCodeSelect;
class TDBGetDate;
class TDBGetOptionTag;
class TDBGetString;
class TDBLineGrid;
class TpApplyButton;
class TpCancelButton;
class TpDataSource;
class TpGroupBox;

class TFrameOtherCode : public QWidget {
  Q_OBJECT
 public:
  explicit TFrameOtherCode(QWidget* parent = nullptr);
  // The codes edited: the records of the source's table. Binds the columns
  // and their editors.
  void SetDataSource(TpDataSource* source);

  TpGroupBox* GroupBox;
  TDBLineGrid* Grid;
  TDBGetOptionTag* GetCodeType;
  TDBGetString* GetCode;
  TDBGetCodeSelect* GetSupplier;
  TDBGetOptionTag* GetPackaging;
  TDBGetDate* GetSince;
  TDBGetCodeSelect* GetSubRefVal1;
  TDBGetCodeSelect* GetSubRefVal2;
  QWidget* Legend;
  TpCancelButton* CancelButton;
  TpApplyButton* ApplyButton;
};

}  // namespace kelm
