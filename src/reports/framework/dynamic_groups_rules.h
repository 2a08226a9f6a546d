#pragma once
// The rules of a report whose operator chooses how its lines are grouped:
// the fixed list of group fields (with the result column and the SQL order
// text each reads, in the free-items family and in the others), which field
// may stand at which level, the order list the chosen levels give, how the
// stored font sizes and styles read, and the text an empty code prints. The
// window (report_dynamic_groups.h) asks these; no widget is involved here.
#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kelm::reports {

enum TGroupFields : std::uint8_t {
  gfReason, gfAuxil, gfSalesman, gfWarehouse, gfStkItem, gfDepartment, gfDate, gfZone,
  gfStkGroup1, gfStkGroup2, gfStkGroup3, gfStkGroup4, gfStkGroup5, gfNoGroup,
};
inline constexpr int kGroupFieldCount = 14;

// The number of grouping levels a report offers.
using TLevelCount = int;
inline constexpr TLevelCount kMinLevelCount = 2, kMaxLevelCount = 4;

class TAvailableGroups {
 public:
  TAvailableGroups() = default;
  TAvailableGroups(std::initializer_list<TGroupFields> fields) {
    for (TGroupFields f : fields) Include(f);
  }
  void Include(TGroupFields f) { bits_.set(f); }
  void Exclude(TGroupFields f) { bits_.reset(f); }
  bool Contains(TGroupFields f) const { return bits_.test(f); }
  bool Empty() const { return bits_.none(); }

 private:
  std::bitset<16> bits_;
};

struct TGroupFieldInfo {
  std::string_view InternalName;  // "gfSalesman"
  std::string_view Caption;       // "Salesman"
  std::string_view ColumnFreeItems, ColumnOthers;
  std::string_view OrderFreeItems, OrderOthers;
};
const TGroupFieldInfo& GroupFieldInfo(TGroupFields field);
// The result column of a field in the report's family.
std::string_view GroupColumn(TGroupFields field, bool freeItems);

// Font styles, as the letters "B", "I", "U", "S" store them.
enum TFontStyleBits : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// One level's choice and its look.
struct TDynGroups {
  TGroupFields Field = gfNoGroup;
  std::string FontName = "Arial";
  int FontSize = 8;
  std::uint32_t FontColor = 0;           // 0xBBGGRR, black
  std::uint8_t FontStyle = 0;            // TFontStyleBits
  std::uint32_t BackColor = 0xFFFFFF;    // white
};
using TSelectedFields = std::vector<TDynGroups>;

// 8 below 8, 9 from 10 up, else the size.
int GetFontSize(int size);
// The field of an internal name; "No More Grouping" for an unknown one.
TGroupFields GetGroupType(std::string_view internalName);
std::uint8_t GetFontStyle(std::string_view letters);
std::string SetFontStyle(std::uint8_t style);

// What the company offers for grouping.
struct TGroupingCompany {
  bool HasAccounting = false, HasStock = false, HasSalesmen = false;
  bool ReasonsHaveRecords = false;  // the reasons table in use
  bool ZonesHaveRecords = false;
  // Per stock group level: its nick name (empty: not defined) and free-text flag.
  std::array<std::string, 5> StockGroupNames, StockGroupFreeText;
};

// Whether `field` may stand at `level` (from 0) beside the current choices.
bool CanFieldBeAdded(TGroupFields field, int level, const TSelectedFields& selected, const TGroupingCompany& company);

// Raises the programming fault a wrong set or default is.
void CheckAvailableGroups(const TAvailableGroups& groups, TGroupFields defaultGroup);

// The levels chosen before the first "No More Grouping".
int SelectedFieldCount(const TSelectedFields& selected);
// From the first "No More Grouping" on, every level is set to it.
void ForceNoGroupAfterFirstGap(TSelectedFields& selected);

// The SQL order list of the chosen levels ("Lin.AuxilAct,Doc.Salesman").
std::string ReturnFieldsByOrder(const TSelectedFields& selected, bool freeItems);
// The level (from 0) of a field, 5 when no level has it.
int GetGroupLevel(const TSelectedFields& selected, TGroupFields field);

// The code as its group header prints it: "No Salesman Defined" when empty.
std::string GroupCodeText(std::string_view code, TGroupFields field);

}  // namespace kelm::reports
