#include "reports/framework/dynamic_groups_rules.h"

#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"

namespace kelm::reports {

namespace {

constexpr std::array<TGroupFieldInfo, kGroupFieldCount> kFields{{
    {"gfReason", "Reason", "ReasonForFree", "ReasonDrop", ",Lin.ReasonForFree", ",Doc.ReasonDrop"},
    {"gfAuxil", "Auxiliary", "AuxilAct", "AuxilAct", ",Lin.AuxilAct", ",Lin.AuxilAct"},
    {"gfSalesman", "Salesman", "Salesman", "Salesman", ",Doc.Salesman", ",Doc.Salesman"},
    {"gfWarehouse", "Warehouse", "WhseFromCode", "WhseFromCode", ",Lin.WhseFromCode", ",Lin.WhseFromCode"},
    {"gfStkItem", "Stock Item", "ItemCode", "ItemCode", ",Lin.ItemCode", ",Lin.ItemCode"},
    {"gfDepartment", "Stock Department", "Department", "Department", ",Itm.Department", ",Itm.Department"},
    {"gfDate", "Date", "InputDate", "InputDate", ",Lin.InputDate", ",Lin.InputDate"},
    {"gfZone", "Zone", "Zone", "Zone", ",Aux.Zone", ",Aux.Zone"},
    {"gfStkGroup1", "Stock Group 1", "GROUP1", "GROUP1", ",Itm.GROUP1", ",Itm.GROUP1"},
    {"gfStkGroup2", "Stock Group 2", "GROUP2", "GROUP2", ",Itm.GROUP2", ",Itm.GROUP2"},
    {"gfStkGroup3", "Stock Group 3", "GROUP3", "GROUP3", ",Itm.GROUP3", ",Itm.GROUP3"},
    {"gfStkGroup4", "Stock Group 4", "GROUP4", "GROUP4", ",Itm.GROUP4", ",Itm.GROUP4"},
    {"gfStkGroup5", "Stock Group 5", "GROUP5", "GROUP5", ",Itm.GROUP5", ",Itm.GROUP5"},
    {"gfNoGroup", "No More Grouping", "", "", "", ""},
}};

std::string Replaced(std::string_view text, char from, char to) {
  std::string out(text);
  for (char& c : out)
    if (c == from) c = to;
  return out;
}

}  // namespace

const TGroupFieldInfo& GroupFieldInfo(TGroupFields field) { return kFields[field]; }

std::string_view GroupColumn(TGroupFields field, bool freeItems) {
  return freeItems ? kFields[field].ColumnFreeItems : kFields[field].ColumnOthers;
}

int GetFontSize(int size) {
  if (size < 8) return 8;
  if (size >= 10) return 9;
  return size;
}

TGroupFields GetGroupType(std::string_view internalName) {
  for (int f = 0; f < kGroupFieldCount; ++f)
    if (kFields[f].InternalName == internalName) return static_cast<TGroupFields>(f);
  return gfNoGroup;
}

std::uint8_t GetFontStyle(std::string_view letters) {
  std::uint8_t style = 0;
  if (letters.find('B') != std::string_view::npos) style |= fsBold;
  if (letters.find('I') != std::string_view::npos) style |= fsItalic;
  if (letters.find('U') != std::string_view::npos) style |= fsUnderline;
  if (letters.find('S') != std::string_view::npos) style |= fsStrikeOut;
  return style;
}

std::string SetFontStyle(std::uint8_t style) {
  std::string letters;
  if (style & fsBold) letters += 'B';
  if (style & fsItalic) letters += 'I';
  if (style & fsUnderline) letters += 'U';
  if (style & fsStrikeOut) letters += 'S';
  return letters;
}

int GetGroupLevel(const TSelectedFields& selected, TGroupFields field) {
  for (std::size_t level = 0; level < selected.size(); ++level)
    if (selected[level].Field == field) return static_cast<int>(level);
  return 5;
}

bool CanFieldBeAdded(TGroupFields field, int level, const TSelectedFields& selected, const TGroupingCompany& company) {
  if (field != gfNoGroup)
    for (std::size_t other = 0; other < selected.size(); ++other)
      if (static_cast<int>(other) != level && selected[other].Field == field) return false;
  const auto chosenAt = [&](TGroupFields f) { return GetGroupLevel(selected, f); };
  constexpr int kNone = 5;
  const auto deeper = [&](TGroupFields f) { return chosenAt(f) != kNone && chosenAt(f) > level; };
  const auto shallower = [&](TGroupFields f) { return chosenAt(f) < level; };
  switch (field) {
    case gfReason: return company.ReasonsHaveRecords;
    case gfAuxil: return company.HasAccounting && !deeper(gfZone);
    case gfSalesman: return company.HasSalesmen;
    case gfWarehouse:
    case gfDate: return true;
    case gfStkItem: return company.HasStock && !deeper(gfDepartment);
    case gfDepartment: return company.HasStock && !shallower(gfStkItem);
    case gfZone: return company.ZonesHaveRecords && !shallower(gfAuxil);
    case gfStkGroup1:
    case gfStkGroup2:
    case gfStkGroup3:
    case gfStkGroup4:
    case gfStkGroup5: {
      const int k = field - gfStkGroup1;
      const std::string& flag = company.StockGroupFreeText[k];
      return !company.StockGroupNames[k].empty() && !flag.empty() && flag != "T";
    }
    case gfNoGroup: return level >= 1;
  }
  return false;
}

void CheckAvailableGroups(const TAvailableGroups& groups, TGroupFields defaultGroup) {
  TAvailableGroups real = groups;
  real.Exclude(gfNoGroup);
  if (real.Empty()) throw ExceptionProgram("Empty set of Groups specified");
  if (defaultGroup == gfNoGroup) throw ExceptionProgram("NoGroup element can not be assigned as default");
  if (!real.Contains(defaultGroup)) throw ExceptionProgram("Default Group is not specified in the set of groups");
}

int SelectedFieldCount(const TSelectedFields& selected) {
  int count = 0;
  while (count < static_cast<int>(selected.size()) && selected[count].Field != gfNoGroup) ++count;
  return count;
}

void ForceNoGroupAfterFirstGap(TSelectedFields& selected) {
  for (std::size_t level = static_cast<std::size_t>(SelectedFieldCount(selected)); level < selected.size(); ++level)
    selected[level].Field = gfNoGroup;
}

std::string ReturnFieldsByOrder(const TSelectedFields& selected, bool freeItems) {
  std::string order;
  for (std::size_t level = 0; level < selected.size(); ++level) {
    if (selected[level].Field == gfNoGroup) continue;
    const TGroupFieldInfo& info = kFields[selected[level].Field];
    std::string text = Replaced(freeItems ? info.OrderFreeItems : info.OrderOthers, ';', ',');
    if (level == 0) std::erase(text, ',');
    order += text;
  }
  return order;
}

std::string GroupCodeText(std::string_view code, TGroupFields field) {
  if (!code.empty()) return std::string(code);
  return XFormat("No %s Defined", {XFormat(kFields[field].Caption)});
}

}  // namespace kelm::reports
