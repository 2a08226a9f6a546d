#pragma once
// The records of a stock quantity in packaging levels: an item holds units,
// sets (a box of units) and supersets (a pallet of sets). The stock item
// master data owns these types; the quantities library and the quantity
// editor read them. No Qt.
#include <string>
#include <vector>

#include "foundation/amount.h"
#include "foundation/date_value.h"

namespace kelm {

// Which levels an item has.
enum TItemPackaging { ipUnitsOnly, ipUnitsSets, ipUnitsSetsSuperSets };
enum TItemQuantityType { itQuantitySingleCount, itQuantityDualCount, itQuantityMeasure };

// How a sub-reference of an item details its quantities.
enum TSubRefType {
  srtUndefined,
  srtColorAndSize,
  srtExpiryDMY,
  srtExpiryMY,
  srtBatches,
  srtRolls,
  srtSerialNbrRange,
  srtSerialNbrSingle
};

struct TSubRefProps {
  TSubRefType SRtype = srtUndefined;
  std::string SRcode;
};

struct TSubRefInfo {
  int Count = 0;  // 0 to 2
  TSubRefProps SR1;
  TSubRefProps SR2;
};

struct TPackagingQuantities {
  TAmount QtyUnit;
  TAmount QtySet;
  TAmount QtySuperSet;
};

// One line of detail of a quantity by sub-reference.
struct TSubRefQtyDetail {
  std::string Code1;  // at most 23 characters
  TpDate ExpDate1 = 0;
  std::string Code2;  // at most 23 characters
  TpDate ExpDate2 = 0;
  std::string SerialNbr;  // at most 31 characters
  TPackagingQuantities Quantity;
  bool PhysicalCountDone = false;
  TpDate PhysicalCountDate = 0;
  TAmount QtyMinimum;
  TAmount QtyMaximum;
};

// A quantity as transacted: the count at each level and the factors in force
// when it was taken.
struct TQuantityTransacted {
  TAmount QtyUnit;
  TAmount QtySet;
  TAmount QtySuperSet;
  TAmount UnitToSet;
  TAmount SetToSuperSet;
  std::vector<TSubRefQtyDetail> SubRefDetails;
  TAmount Count;
  TAmount Measure1;
  TAmount Measure2;
  TAmount Measure3;
};

// An item's quantity definition (the fields the editors read).
struct TItemQuantityDef {
  int QuantityDecimals = 0;
  bool DispQtyDecTrailZero = false;
  TItemQuantityType QuantityType = itQuantitySingleCount;
  TSubRefInfo SubRefInfo;
  TItemPackaging Packaging = ipUnitsOnly;
  std::string UnitName;      // at most 3 characters
  std::string SetName;       // at most 3 characters
  std::string SuperSetName;  // at most 3 characters
  std::string UnitNamePacked;      // one letter
  std::string SetNamePacked;       // one letter
  std::string SuperSetNamePacked;  // one letter
  TAmount CoeffUnitsPerSet;     // Ku: units in one set
  TAmount CoeffSetPerSuperSet;  // Kp: sets in one superset
};

}  // namespace kelm
