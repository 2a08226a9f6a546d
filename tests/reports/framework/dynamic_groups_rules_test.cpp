// The grouping rules of a report with operator-chosen levels: which field
// may stand at which level beside the others, the order list the levels
// give, how stored sizes, styles and names read, and the faults of a wrong
// declaration.
#include <gtest/gtest.h>

#include "foundation/program_exceptions.h"
#include "reports/framework/dynamic_groups_rules.h"

namespace kelm::reports {
namespace {

TSelectedFields Levels(std::initializer_list<TGroupFields> fields) {
  TSelectedFields selected;
  for (TGroupFields f : fields) selected.push_back(TDynGroups{f});
  return selected;
}

TGroupingCompany FullCompany() {
  TGroupingCompany c;
  c.HasAccounting = c.HasStock = c.HasSalesmen = true;
  c.ReasonsHaveRecords = c.ZonesHaveRecords = true;
  c.StockGroupNames = {"Family", "Brand", "", "Colour", "Size"};
  c.StockGroupFreeText = {"F", "T", "F", "", "F"};
  return c;
}

TEST(DynamicGroupsRulesTest, AFieldStandsAtALevelOnlyWhereTheCompanyAndTheOtherLevelsAllowIt) {
  const TGroupingCompany full = FullCompany();
  TGroupingCompany bare;  // no modules, no salesmen, empty reasons and zones
  struct Case {
    TGroupFields field;
    int level;
    TSelectedFields selected;
    const TGroupingCompany* company;
    bool allowed;
    const char* why;
  };
  const Case cases[] = {
      {gfSalesman, 0, Levels({gfNoGroup, gfNoGroup}), &full, true, "salesmen in use"},
      {gfSalesman, 0, Levels({gfNoGroup, gfNoGroup}), &bare, false, "no salesmen"},
      {gfSalesman, 1, Levels({gfSalesman, gfNoGroup}), &full, false, "already at another level"},
      {gfSalesman, 0, Levels({gfSalesman, gfNoGroup}), &full, true, "its own level"},
      {gfReason, 0, Levels({gfNoGroup, gfNoGroup}), &full, true, "reasons recorded"},
      {gfReason, 0, Levels({gfNoGroup, gfNoGroup}), &bare, false, "no reasons"},
      {gfWarehouse, 0, Levels({gfNoGroup, gfNoGroup}), &bare, true, "always"},
      {gfDate, 1, Levels({gfWarehouse, gfNoGroup}), &bare, true, "always"},
      {gfAuxil, 0, Levels({gfNoGroup, gfZone}), &full, false, "a zone groups above its auxiliaries"},
      {gfAuxil, 1, Levels({gfZone, gfNoGroup}), &full, true, "zone above: fine"},
      {gfAuxil, 0, Levels({gfNoGroup, gfNoGroup}), &bare, false, "no accounting"},
      {gfZone, 1, Levels({gfAuxil, gfNoGroup}), &full, false, "auxiliary already above"},
      {gfZone, 0, Levels({gfNoGroup, gfAuxil}), &full, true, "auxiliary below: fine"},
      {gfZone, 0, Levels({gfNoGroup, gfNoGroup}), &bare, false, "no zones"},
      {gfStkItem, 0, Levels({gfNoGroup, gfDepartment}), &full, false, "a department groups above its items"},
      {gfStkItem, 2, Levels({gfDepartment, gfWarehouse, gfNoGroup}), &full, true, "department above: fine"},
      {gfStkItem, 0, Levels({gfNoGroup, gfNoGroup}), &bare, false, "no stock"},
      {gfDepartment, 1, Levels({gfStkItem, gfNoGroup}), &full, false, "item already above"},
      {gfDepartment, 0, Levels({gfNoGroup, gfStkItem}), &full, true, "item below: fine"},
      {gfStkGroup1, 0, Levels({gfNoGroup, gfNoGroup}), &full, true, "defined, not free text"},
      {gfStkGroup2, 0, Levels({gfNoGroup, gfNoGroup}), &full, false, "a free-text group"},
      {gfStkGroup3, 0, Levels({gfNoGroup, gfNoGroup}), &full, false, "not defined"},
      {gfStkGroup4, 0, Levels({gfNoGroup, gfNoGroup}), &full, false, "no free-text flag"},
      {gfStkGroup5, 1, Levels({gfStkGroup1, gfNoGroup}), &full, true, "defined, not free text"},
      {gfNoGroup, 0, Levels({gfNoGroup, gfNoGroup}), &full, false, "the first level always groups"},
      {gfNoGroup, 1, Levels({gfSalesman, gfNoGroup}), &full, true, "from the second level"},
      {gfNoGroup, 3, Levels({gfSalesman, gfDate, gfAuxil, gfNoGroup}), &full, true, "a repeated no-group"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CanFieldBeAdded(c.field, c.level, c.selected, *c.company), c.allowed)
        << GroupFieldInfo(c.field).InternalName << " at " << c.level << ": " << c.why;
}

TEST(DynamicGroupsRulesTest, StoredSizesStylesAndNamesReadAsTheLevelsUseThem) {
  for (const auto& [stored, size] : std::vector<std::pair<int, int>>{{12, 9}, {10, 9}, {9, 9}, {8, 8}, {6, 8}, {0, 8}})
    EXPECT_EQ(GetFontSize(stored), size) << stored;
  for (const auto& [letters, style] : std::vector<std::pair<std::string, int>>{
           {"", 0}, {"B", fsBold}, {"IB", fsBold | fsItalic}, {"BIUS", fsBold | fsItalic | fsUnderline | fsStrikeOut},
           {"SU", fsUnderline | fsStrikeOut}, {"x", 0}}) {
    EXPECT_EQ(GetFontStyle(letters), style) << letters;
  }
  // Written back in the order B, I, U, S.
  EXPECT_EQ(SetFontStyle(GetFontStyle("SUIB")), "BIUS");
  EXPECT_EQ(SetFontStyle(fsItalic | fsStrikeOut), "IS");
  for (const auto& [name, field] : std::vector<std::pair<std::string, TGroupFields>>{
           {"gfSalesman", gfSalesman}, {"gfStkGroup5", gfStkGroup5}, {"gfNoGroup", gfNoGroup},
           {"gfCustomer", gfNoGroup}, {"", gfNoGroup}, {"GFSALESMAN", gfNoGroup}})
    EXPECT_EQ(GetGroupType(name), field) << name;
}

TEST(DynamicGroupsRulesTest, TheChosenLevelsGiveTheOrderListOfTheirFamily) {
  struct Case {
    TSelectedFields selected;
    bool freeItems;
    std::string order;
  };
  const Case cases[] = {
      {Levels({gfAuxil, gfSalesman}), false, "Lin.AuxilAct,Doc.Salesman"},
      {Levels({gfReason, gfStkItem, gfNoGroup, gfNoGroup}), true, "Lin.ReasonForFree,Lin.ItemCode"},
      {Levels({gfReason, gfStkItem, gfNoGroup, gfNoGroup}), false, "Doc.ReasonDrop,Lin.ItemCode"},
      {Levels({gfZone, gfDepartment, gfStkGroup2}), false, "Aux.Zone,Itm.Department,Itm.GROUP2"},
      {Levels({gfDate, gfNoGroup}), false, "Lin.InputDate"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReturnFieldsByOrder(c.selected, c.freeItems), c.order);
  EXPECT_EQ(GroupColumn(gfReason, true), "ReasonForFree");
  EXPECT_EQ(GroupColumn(gfReason, false), "ReasonDrop");
}

TEST(DynamicGroupsRulesTest, ALevelSetToNoGroupingEndsTheChosenLevels) {
  TSelectedFields selected = Levels({gfSalesman, gfNoGroup, gfStkItem, gfDate});
  EXPECT_EQ(SelectedFieldCount(selected), 1);
  ForceNoGroupAfterFirstGap(selected);
  for (std::size_t level = 1; level < selected.size(); ++level) EXPECT_EQ(selected[level].Field, gfNoGroup) << level;
  EXPECT_EQ(GetGroupLevel(selected, gfSalesman), 0);
  EXPECT_EQ(GetGroupLevel(selected, gfStkItem), 5);
  EXPECT_EQ(SelectedFieldCount(Levels({gfSalesman, gfStkItem, gfDate})), 3);
}

TEST(DynamicGroupsRulesTest, AWrongDeclarationIsAProgrammingFault) {
  struct Case {
    TAvailableGroups groups;
    TGroupFields defaultGroup;
    const char* fault;
  };
  const Case cases[] = {
      {{}, gfSalesman, "Empty set of Groups specified"},
      {{gfNoGroup}, gfSalesman, "Empty set of Groups specified"},
      {{gfSalesman, gfNoGroup}, gfNoGroup, "NoGroup element can not be assigned as default"},
      {{gfSalesman, gfDate}, gfZone, "Default Group is not specified in the set of groups"},
  };
  for (const Case& c : cases) {
    try {
      CheckAvailableGroups(c.groups, c.defaultGroup);
      ADD_FAILURE() << "accepted: " << c.fault;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), c.fault);
    }
  }
  EXPECT_NO_THROW(CheckAvailableGroups({gfSalesman, gfDate}, gfDate));
}

TEST(DynamicGroupsRulesTest, AnEmptyCodePrintsThatTheLevelHasNone) {
  EXPECT_EQ(GroupCodeText("", gfSalesman), "No Salesman Defined");
  EXPECT_EQ(GroupCodeText("", gfZone), "No Zone Defined");
  EXPECT_EQ(GroupCodeText("07", gfSalesman), "07");
}

}  // namespace
}  // namespace kelm::reports
