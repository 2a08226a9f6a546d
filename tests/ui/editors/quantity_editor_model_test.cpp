// The quantity editor's decisions without its widget: drop-down forms by
// item, entry, zero rules, the value's change protocol and its text.
#include "ui/editors/quantity_editor_model.h"

#include <gtest/gtest.h>

#include <set>

#include "support/uninstalled_default_check.h"
#include "ui/editors/stock_quantity_neighbours.h"

namespace kelm {
namespace {

using namespace amount_literals;

// The stock items of the cases: their quantity definitions by name.
TItemQuantityDef Item(TItemPackaging packaging, TSubRefType sr1 = srtUndefined, TSubRefType sr2 = srtUndefined,
                      int refs = -1, TItemQuantityType type = itQuantitySingleCount) {
  TItemQuantityDef def;
  def.QuantityType = type;
  def.Packaging = packaging;
  def.UnitName = "pcs";
  def.SetName = "box";
  def.SuperSetName = "pal";
  def.UnitNamePacked = "p";
  def.SetNamePacked = "b";
  def.SuperSetNamePacked = "P";
  def.CoeffUnitsPerSet = 12_amt;
  def.CoeffSetPerSuperSet = 10_amt;
  def.SubRefInfo.Count = refs >= 0 ? refs : (sr1 != srtUndefined) + (sr2 != srtUndefined);
  def.SubRefInfo.SR1 = {sr1, "SIZES"};
  def.SubRefInfo.SR2 = {sr2, "COLOURS"};
  return def;
}

TEST(QuantityEditorModel, DropDownFormByItem) {
  using F = TQuantityDropForm;
  struct Case {
    const char* what;
    TItemQuantityDef def;
    bool delvRecv;
    TGetQuantityDirection direction;
    bool colourSizeSpecial;
    F form;
    const char* warning;
    const char* error;
  };
  const Case cases[] = {
      {"units only", Item(ipUnitsOnly), false, gqdUndefined, false, F::None, "", ""},
      {"with sets", Item(ipUnitsSets), false, gqdUndefined, false, F::UnitSet, "", ""},
      {"size and colour", Item(ipUnitsOnly, srtColorAndSize), false, gqdUndefined, false, F::SizeColor, "", ""},
      {"size and colour as a count", Item(ipUnitsOnly, srtColorAndSize), false, gqdUndefined, true, F::UnitSet, "",
       ""},
      {"two sizes and colours", Item(ipUnitsOnly, srtColorAndSize, srtColorAndSize), false, gqdUndefined, false,
       F::SizeColor, "", ""},
      {"colour without details", Item(ipUnitsOnly, srtColorAndSize, srtColorAndSize), false, gqdUndefined, false,
       F::None, "COLOURS", ""},
      {"batches delivered", Item(ipUnitsOnly, srtBatches), true, gqdQuantityOutput, false, F::Batch, "", ""},
      {"batches not delivered", Item(ipUnitsOnly, srtBatches), false, gqdUndefined, false, F::UnitSet, "", ""},
      {"expiry received", Item(ipUnitsOnly, srtExpiryDMY), true, gqdQuantityInput, false, F::ExpiryDate, "", ""},
      {"rolls", Item(ipUnitsOnly, srtRolls), true, gqdQuantityInput, false, F::Rolls, "", ""},
      {"serial numbers", Item(ipUnitsOnly, srtSerialNbrSingle), true, gqdQuantityInput, false, F::SerialNumber, "",
       ""},
      {"no direction", Item(ipUnitsOnly, srtBatches), true, gqdUndefined, false, F::None, "",
       "QuantityDirection undefined yet"},
      {"serial range", Item(ipUnitsOnly, srtSerialNbrRange), true, gqdQuantityInput, false, F::None, "",
       "quantity input for this item type not supported"},
      {"two other types", Item(ipUnitsOnly, srtBatches, srtRolls), true, gqdQuantityInput, false, F::None, "", ""},
      {"dual count", Item(ipUnitsSets, srtUndefined, srtUndefined, 0, itQuantityDualCount), false, gqdUndefined,
       false, F::None, "", "quantity input for this item type not supported"},
      {"measure", Item(ipUnitsSets, srtUndefined, srtUndefined, 0, itQuantityMeasure), false, gqdUndefined, false,
       F::None, "", ""},
  };
  for (const Case& c : cases) {
    TQuantityDropContext context{c.colourSizeSpecial, c.delvRecv, c.direction,
                                 [&](const std::string& code) { return code == "SIZES" || c.warning[0] == 0; }};
    const TQuantityDropChoice choice = ChooseQuantityDropForm(c.def, context);
    EXPECT_EQ(choice.form, c.form) << c.what;
    EXPECT_EQ(choice.warningSubRef, c.warning) << c.what;
    EXPECT_EQ(choice.programError, c.error) << c.what;
  }
}

TEST(QuantityEditorModel, EntryAndDropButton) {
  using E = TQuantityEntry;
  struct Case {
    TItemQuantityDef def;
    bool colourSizeSpecial, delvRecv;
    E entry;
    bool button;
  };
  const Case cases[] = {
      {Item(ipUnitsOnly), false, false, E::Overlay, false},
      {Item(ipUnitsSets), false, false, E::RequestDropDown, true},
      {Item(ipUnitsSetsSuperSets), false, true, E::RequestDropDown, true},
      {Item(ipUnitsOnly, srtColorAndSize), false, false, E::RequestDropDown, true},
      {Item(ipUnitsOnly, srtColorAndSize), true, false, E::Overlay, true},
      {Item(ipUnitsOnly, srtBatches), false, true, E::RequestDropDown, true},
      {Item(ipUnitsOnly, srtBatches), false, false, E::Overlay, true},
      {Item(ipUnitsOnly, srtUndefined, srtUndefined, 0, itQuantityMeasure), false, false, E::Nothing, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuantityEntryAction(c.def, c.colourSizeSpecial, c.delvRecv), c.entry)
        << c.def.Packaging << "/" << c.def.SubRefInfo.SR1.SRtype;
    EXPECT_EQ(QuantityShowsDropButton(c.def), c.button) << c.def.Packaging << "/" << c.def.SubRefInfo.SR1.SRtype;
  }
}

TEST(QuantityEditorModel, ZeroRulesKeepOneOn) {
  TQuantityEditorModel model;
  model.SetZeroQuantityAllowed(false);
  model.SetAutoDropFormOnZero(false);
  EXPECT_TRUE(model.ZeroQuantityAllowed()) << "turned back on";
  EXPECT_FALSE(model.AutoDropFormOnZero());
  model.SetZeroQuantityAllowed(false);
  EXPECT_TRUE(model.AutoDropFormOnZero());

  model.SetQuantityDef(Item(ipUnitsSets));
  EXPECT_TRUE(model.DropDownDue()) << "a zero quantity of a set item";
  TQuantityTransacted q;
  q.QtySet = 1_amt;
  model.SetQuantity(q, ChangeByEdit);
  EXPECT_FALSE(model.DropDownDue());
}

TEST(QuantityEditorModel, ChangesFireOnceAndOnlyForADifferentQuantity) {
  TQuantityEditorModel model;
  model.SetQuantityDef(Item(ipUnitsSets));
  int events = 0;
  bool inhibitedDuringEvent = false;
  model.OnChangedData = [&](TDataChangeBy, const TQuantityTransacted&, const TQuantityTransacted&) {
    ++events;
    inhibitedDuringEvent = model.ChangeCascadeInhibit();
  };
  TQuantityTransacted q;
  q.QtyUnit = 5_amt;
  q.UnitToSet = 12_amt;
  EXPECT_TRUE(model.SetQuantity(q, ChangeByEdit));
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(inhibitedDuringEvent);
  EXPECT_FALSE(model.ChangeCascadeInhibit());
  EXPECT_FALSE(model.SetQuantity(q, ChangeByEdit)) << "the same quantity";
  q.UnitToSet = 6_amt;
  EXPECT_FALSE(model.SetQuantity(q, ChangeByEdit)) << "only the factor differs";
  EXPECT_FALSE(model.SetQuantity(q, ChangeProgrammatic));
  EXPECT_TRUE(model.SetQuantity(q, ChangeProgrammatic, true)) << "forced";
  EXPECT_EQ(events, 2);

  // The overlay changes the unit count only; Escape brings back the value of the entry.
  q.QtySet = 2_amt;
  model.SetQuantity(q, ChangeProgrammatic);
  model.SavePreEdit();
  model.SetUnitCount(7_amt, ChangeByEdit);
  EXPECT_EQ(model.Quantity().QtySet, 2_amt);
  EXPECT_EQ(model.Quantity().QtyUnit, 7_amt);
  EXPECT_EQ(model.Text(), "2 box+7 pcs");
  model.RestorePreEdit();
  EXPECT_EQ(model.Quantity().QtyUnit, 5_amt);

  // Every level shows, zeros included.
  TQuantityTransacted units;
  units.QtyUnit = 5_amt;
  model.SetQuantity(units, ChangeByEdit);
  EXPECT_EQ(model.Text(), "0 box+5 pcs");
  model.SetQuantityDef(Item(ipUnitsSetsSuperSets));
  units.QtySet = 3_amt;
  model.SetQuantity(units, ChangeByEdit);
  EXPECT_EQ(model.Text(), "0 pal+3 box+5 pcs");
}

// The stock items' answers from a fixture table of sub-references with details.
class FixtureStockNeighbours : public StockQuantityNeighbours {
 public:
  std::set<std::pair<std::string, std::string>> withDetails{{"CO1", "SIZES"}};
  bool SubRefHasDetails(const std::string& company, const std::string& code) override {
    return withDetails.count({company, code}) > 0;
  }
};

TEST(QuantityEditorModel, SubReferenceDetailsComeFromTheStockItems) {
  FixtureStockNeighbours fixture;
  InstallStockQuantityNeighbours(&fixture);
  EXPECT_TRUE(InstalledStockQuantityNeighbours().SubRefHasDetails("CO1", "SIZES"));
  EXPECT_FALSE(InstalledStockQuantityNeighbours().SubRefHasDetails("CO2", "SIZES"));
  InstallStockQuantityNeighbours(nullptr);
  const test::NeutralDefaultsExpected neutral;
  EXPECT_FALSE(InstalledStockQuantityNeighbours().SubRefHasDetails("CO1", "SIZES")) << "neutral: no details";
}

}  // namespace
}  // namespace kelm
