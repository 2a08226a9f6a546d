// The quantities library: normalising, converting, comparing and showing
// quantities of units, boxes and pallets, by tables of cases.
#include "ui/editors/quantities.h"

#include <gtest/gtest.h>

#include "ui/editors/quantity_formats.h"

namespace kelm {
namespace {

using namespace amount_literals;

// An item of pieces in boxes of 12 on pallets of 10 boxes.
TItemQuantityDef Pieces(int decimals = 0, bool trailingZeros = false) {
  TItemQuantityDef def;
  def.QuantityDecimals = decimals;
  def.DispQtyDecTrailZero = trailingZeros;
  def.Packaging = ipUnitsSetsSuperSets;
  def.UnitName = "pcs";
  def.SetName = "box";
  def.SuperSetName = "pal";
  def.UnitNamePacked = "p";
  def.SetNamePacked = "b";
  def.SuperSetNamePacked = "P";
  def.CoeffUnitsPerSet = 12_amt;
  def.CoeffSetPerSuperSet = 10_amt;
  return def;
}

TQuantityTransacted Qty(TAmount pallets, TAmount boxes, TAmount units) {
  TQuantityTransacted q;
  q.QtySuperSet = pallets;
  q.QtySet = boxes;
  q.QtyUnit = units;
  q.UnitToSet = 12_amt;
  q.SetToSuperSet = 10_amt;
  return q;
}

TEST(Quantities, NormalizeFoldsAndCarries) {
  struct Case {
    TAmount p, s, u, ku, kp;
    TAmount wantP, wantS, wantU;
  };
  const TAmount z;
  const TAmount m1 = -1_amt, m2 = -2_amt, m3 = -3_amt, m25 = -25_amt;
  const Case cases[] = {
      {z, z, 25_amt, 12_amt, z, z, 2_amt, 1_amt},
      {z, z, m25, 12_amt, z, z, m2, m1},                 // a negative remainder keeps its sign
      {1_amt, z, m3, 12_amt, 10_amt, z, 9_amt, 9_amt},   // a pallet folded into negative units
      {1_amt, m3, z, 12_amt, 10_amt, z, 7_amt, z},       // a pallet folded into negative boxes
      {z, 2_amt, m3, 12_amt, z, z, 1_amt, 9_amt},        // boxes folded into negative units
      {z, 25_amt, z, 12_amt, 10_amt, 2_amt, 5_amt, z},   // whole pallets out of the boxes
      {z, z, 25_amt, z, 10_amt, z, z, 25_amt},           // no unit factor: units stay
      {1_amt, z, m3, z, 10_amt, 1_amt, z, m3},           // no unit factor: the pallet is not lost
      {z, 5_amt, z, 12_amt, -10_amt, z, 5_amt, z},       // a negative factor never divides
      {z, z, 7.5_amt, 2.5_amt, z, z, 3_amt, z},          // decimal factors
  };
  for (const Case& c : cases) {
    TAmount p = c.p, s = c.s, u = c.u;
    NormalizeQuantity(p, s, u, c.ku, c.kp);
    EXPECT_EQ(p, c.wantP) << c.p.toDouble() << "/" << c.s.toDouble() << "/" << c.u.toDouble();
    EXPECT_EQ(s, c.wantS) << c.p.toDouble() << "/" << c.s.toDouble() << "/" << c.u.toDouble();
    EXPECT_EQ(u, c.wantU) << c.p.toDouble() << "/" << c.s.toDouble() << "/" << c.u.toDouble();
  }
}

TEST(Quantities, InUnitsIsExactAndRoundedOnce) {
  EXPECT_EQ(GetQuantityInUnits(Qty(1_amt, 2_amt, 5_amt)), 149_amt);
  TQuantityTransacted tiny = Qty(0.0001_amt, {}, {});
  tiny.SetToSuperSet = 1.5_amt;
  tiny.UnitToSet = 1.5_amt;
  // 0.000225 exactly: rounded once it is 0.0002 (rounding each product would give 0.0003).
  EXPECT_EQ(GetQuantityInUnits(tiny), 0.0002_amt);
  TQuantityTransacted huge = Qty(TAmount::FromUnits(900'000'000), {}, {});
  huge.SetToSuperSet = TAmount::FromUnits(1'000'000);
  EXPECT_THROW(GetQuantityInUnits(huge), EAmountOverflow);
}

TEST(Quantities, ZeroAndEquality) {
  TItemQuantityDef def = Pieces();
  struct Case {
    TItemQuantityType type;
    TItemPackaging packaging;
    TQuantityTransacted q;
    bool zero;
  };
  TQuantityTransacted dual = Qty({}, {}, 3_amt);
  const Case cases[] = {
      {itQuantitySingleCount, ipUnitsOnly, Qty(1_amt, 1_amt, {}), true},
      {itQuantitySingleCount, ipUnitsSets, Qty(1_amt, {}, {}), true},
      {itQuantitySingleCount, ipUnitsSets, Qty({}, 1_amt, {}), false},
      {itQuantitySingleCount, ipUnitsSetsSuperSets, Qty(1_amt, {}, {}), false},
      {itQuantityDualCount, ipUnitsOnly, dual, true},  // no count
      {itQuantityMeasure, ipUnitsSets, Qty({}, 4_amt, {}), true},
  };
  for (const Case& c : cases) {
    def.QuantityType = c.type;
    def.Packaging = c.packaging;
    EXPECT_EQ(IsQuantityZero(c.q, def), c.zero) << c.type << "/" << c.packaging;
  }

  TQuantityTransacted a = Qty(1_amt, 2_amt, 3_amt), b = a;
  b.UnitToSet = 6_amt;
  b.SetToSuperSet = 1_amt;
  EXPECT_TRUE(CompareQuantity(a, b)) << "the factors take no part";
  TSubRefQtyDetail red;
  red.Code1 = "RED";
  red.SerialNbr = "S1";
  a.SubRefDetails.push_back(red);
  red.SerialNbr = "S2";
  red.QtyMaximum = 5_amt;
  b.SubRefDetails.push_back(red);
  EXPECT_TRUE(CompareQuantity(a, b)) << "serial number and limits take no part";
  b.SubRefDetails[0].Code1 = "red";
  EXPECT_FALSE(CompareQuantity(a, b)) << "codes compare case-sensitively";
  b.SubRefDetails[0].Code1 = "RED";
  b.SubRefDetails.push_back({});
  EXPECT_FALSE(CompareQuantity(a, b));
  b = a;
  b.Measure2 = 1_amt;
  EXPECT_FALSE(CompareQuantity(a, b));
  ClearQuantity(a);
  EXPECT_TRUE(a.SubRefDetails.empty());
  EXPECT_TRUE(CompareQuantity(a, TQuantityTransacted{}));
  EXPECT_TRUE(a.UnitToSet.isZero());
}

TEST(Quantities, FormatLevelByLevel) {
  struct Case {
    const char* format;
    TQuantityTransacted q;
    bool fullNames, signedUnits;
    const char* want;
  };
  const TAmount z, m2 = -2_amt, m3 = -3_amt;
  const Case cases[] = {
      // all zero: 0 and the full unit name, whatever the template
      {"<Qs> <Ns>", Qty(z, z, z), false, true, "0 pcs"},
      {"<Nu> <Qu>", Qty(z, z, z), false, true, "pcs 0"},
      {"<Qu>", Qty(z, z, z), false, true, "0"},
      // contractable: a zero level goes with its name and sign
      {"<Qp> <Np>+<Qs> <Ns>+<Qu> <Nu>", Qty(z, 2_amt, 5_amt), false, true, "2 box+5 pcs"},
      {"<Qs> <Ns>(x<Ku>) +<Qu> <Nu>", Qty(z, z, 5_amt), false, true, "5 pcs"},
      {"<Qs> <Ns>+<Qu> <Nu>", Qty(z, 2_amt, z), false, true, "2 box"},
      // not contractable: every level shows, zeros included
      {"<Qp> <Np>+<Qs> <Ns>+<Qu> <Nu>=<Qc> <Nu>", Qty(z, 2_amt, 5_amt), false, true, "0 pal+2 box+5 pcs=29 pcs"},
      {"<Qs> <Ns>(x<Ku>)", Qty(z, z, 5_amt), false, true, "0 box(x12)"},
      {"<Qs> <Ns> (x<Ku>) + <Qu> <Nu>", Qty(z, 2_amt, z), false, true, "2 box (x12)+0 pcs"},
      // one-letter names when all three levels are there, unless asked in full
      {"<Qp> <Np>+<Qs> <Ns>+<Qu> <Nu>", Qty(1_amt, 2_amt, 3_amt), false, true, "1 P+2 b+3 p"},
      {"<Qp> <Np>+<Qs> <Ns>+<Qu> <Nu>", Qty(1_amt, 2_amt, 3_amt), true, true, "1 pal+2 box+3 pcs"},
      {"<Qu> <Nu>", Qty(1_amt, 2_amt, 3_amt), false, true, "3 pcs"},
      // negative counts in parentheses; unsigned units lose the minus
      {"<Qs> <Ns>+<Qu> <Nu>", Qty(z, 2_amt, m3), false, true, "2 box (-3) pcs"},
      {"<Qs> <Ns>+<Qu> <Nu>", Qty(z, 2_amt, m3), false, false, "2 box+(3) pcs"},
      {"<Qs> <Ns>", Qty(z, m2, z), false, true, "(-2) box"},
      // counts converted into units, factors
      {"<Qs> <Ns>=<Qc> <Nu>", Qty(z, 3_amt, z), false, true, "3 box=36 pcs"},
      {"<Qp> <Np>=<Qc> <Nu>", Qty(2_amt, z, z), false, true, "2 pal=240 pcs"},
      {"<Qs> <Ns>+<Qu> <Nu>=<Qc> <Nu>", Qty(z, 2_amt, 5_amt), false, true, "2 box+5 pcs=29 pcs"},
      {"<Qp> <Np>x<Kp>", Qty(2_amt, z, z), false, true, "2 palx10"},
      {"<Qp> x <Kp>(x<Ku>)", Qty(2_amt, z, z), false, true, "2 x 10(x12)"},
      {"<Qs> <Ns>", Qty(z, 1234_amt, z), false, true, "1,234 box"},
  };
  const TItemQuantityDef def = Pieces();
  for (const Case& c : cases)
    EXPECT_EQ(FormatQuantity(c.format, c.q, def, c.fullNames, c.signedUnits), c.want) << c.format;

  EXPECT_EQ(FormatQuantity("<Qu> <Nu>", Qty({}, {}, 2.5_amt), Pieces(2), false, true), "2.5 pcs");
  EXPECT_EQ(FormatQuantity("<Qu> <Nu>", Qty({}, {}, 2.5_amt), Pieces(2, true), false, true), "2.50 pcs");
}

TEST(Quantities, DisplayAdaptsTemplateAndLevels) {
  struct Case {
    const char* format;
    TQuantityTransacted q;
    bool normalize;
    const char* want;
  };
  const TAmount z, m3 = -3_amt;
  const Case cases[] = {
      {"<Qs> <Ns>+<Qu> <Nu>", Qty(z, z, 25_amt), true, "2 box+1 pcs"},
      {"<Qs> <Ns>+<Qu> <Nu>", Qty(z, z, 24_amt), true, "2 box"},
      {"<Qs> <Ns> (x<Ku>) + <Qu> <Nu>", Qty(z, z, 24_amt), true, "2 box (x12)+0 pcs"},
      {"<Qs> <Ns>+<Qu> <Nu>", Qty(z, 2_amt, m3), true, "1 box+9 pcs"},
      // a single-level template for units only or sets only shows units
      {"<Qs> <Ns>", Qty(z, z, 5_amt), false, "5 pcs"},
      {"<Qp> <Np>", Qty(z, 3_amt, z), false, "36 pcs"},
      // levels the template does not show are folded into those it shows
      {"<Qs> <Ns>", Qty(z, 1_amt, 30_amt), false, "3 box"},
      {"<Qu> <Nu>", Qty(1_amt, 1_amt, 1_amt), false, "133 pcs"},
      {"<Qp> <Np>", Qty(1_amt, 15_amt, 30_amt), false, "2 P"},  // folded levels keep their counts: short names
      {"<Qs> <Ns>", Qty(z, z, z), true, "0 pcs"},
  };
  const TItemQuantityDef def = Pieces();
  for (const Case& c : cases) EXPECT_EQ(DispQuantity(c.format, c.q, def, c.normalize, true), c.want) << c.format;

  // An item without a unit factor: the units are not folded into boxes.
  TItemQuantityDef noFactor = Pieces();
  noFactor.CoeffUnitsPerSet = {};
  EXPECT_EQ(DispQuantity("<Qs> <Ns>", Qty(z, 1_amt, 5_amt), noFactor, true, true), "1 box");
}

TEST(Quantities, FormatListsAndChoices) {
  EXPECT_EQ(ChosenQuantityFormat("", XactSetFormats), "<Qs> <Ns>");
  EXPECT_EQ(ChosenQuantityFormat("<Qs>x<Ku>", XactSetFormats), "<Qs>x<Ku>");
  EXPECT_EQ(std::vector<int>(StatsFormatsAllowed(ipUnitsSets).begin(), StatsFormatsAllowed(ipUnitsSets).end()),
            (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(InventoryFormatsAllowed(ipUnitsSetsSuperSets).back(), 6);
  int contractable = 0;
  for (std::string_view f : InventoryFormats) contractable += IsContractableFormat(f);
  EXPECT_EQ(contractable, 4);
  EXPECT_FALSE(IsContractableFormat("<Qs> <Ns> (x<Ku>) + <Qu> <Nu>")) << "spacing is part of a template";
  EXPECT_EQ(QuantityTags.size(), 17u);
}

}  // namespace
}  // namespace kelm
