#include "ui/editors/quantity_formats.h"

namespace kelm {

const std::array<std::string_view, 17> QuantityTags = {"<Qu>", "<Qs>", "<Qp>", "<Qc>", "<91>", "<92>",
                                                       "<93>", "<Ku>", "<Kp>", "<Km>", "<Nu>", "<Ns>",
                                                       "<Np>", "<Nc>", "<N1>", "<N2>", "<N3>"};

const std::array<std::string_view, 3> XactUnitFormats = {"<Qu>", "<Qu> <Nu>", "<Nu> <Qu>"};
const std::array<std::string_view, 7> XactSetFormats = {
    "<Qs> <Ns>",           "<Ns> <Qs>",          "<Qs>x<Ku>", "<Qs> <Ns>(x<Ku>)", "<Qs>x<Ku> <Nu>",
    "<Qs> <Ns>(x<Ku><Nu>)", "<Qs> <Ns>=<Qc> <Nu>"};
const std::array<std::string_view, 5> XactPackFormats = {"<Qp> <Np>", "<Np> <Qp>", "<Qp>(x<Kp>x<Ku>)",
                                                         "<Qp>x<Kp> <Ns>", "<Qp> <Np>=<Qc> <Nu>"};
const std::array<std::string_view, 3> XactSetUnitFormats = {
    "<Qs> <Ns>+<Qu> <Nu>", "<Qs> <Ns> (x<Ku>) + <Qu> <Nu>", "<Qs> <Ns>+<Qu> <Nu>=<Qc> <Nu>"};
const std::array<std::string_view, 2> XactPackSetFormats = {"<Qp> <Np>+<Qs> <Ns>",
                                                            "<Qp> <Np>(x<Kp>) + <Qs> <Ns>"};
const std::array<std::string_view, 2> XactPackSetUnitFormats = {
    "<Qp> <Np>+<Qs> <Ns>+<Qu> <Nu>", "<Qp> <Np>+<Qs> <Ns>+<Qu> <Nu>=<Qc> <Nu>"};
const std::array<std::string_view, 13> StatsFormats = {
    "<Qu> <Nu>", "<Nu> <Qu>", "<Qu>", "<Qs> <Ns>", "<Ns> <Qs>", "<Qs> <Ns>+<Qu> <Nu>", "<Qs> <Ns>x<Ku>",
    "<Qs> <Ns>=<Qc> <Nu>", "<Qp> <Np>", "<Np> <Qp>", "<Qp> <Np>+<Qs> <Ns>", "<Qp> x <Kp>(x<Ku>)",
    "<Qp> <Np>x<Kp>"};
const std::array<std::string_view, 7> InventoryFormats = {
    "<Qu> <Nu>", "<Nu> <Qu>", "<Qu>", "<Qs> <Ns>+<Qu> <Nu>", "<Qs> <Ns>(x<Ku>) +<Qu> <Nu>",
    "<Qs> <Ns>(x<Ku>) +<Qu> <Nu>=<Qc> <Nu>", "<Qp> <Np>+<Qs> <Ns>+<Qu> <Nu>"};

namespace {

constexpr int kStatsUnits[] = {0, 1, 2};
constexpr int kStatsSets[] = {3, 4, 5, 6, 7};
constexpr int kStatsSuperSets[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr int kInventoryUnits[] = {0, 1, 2};
constexpr int kInventorySets[] = {3, 4, 5};
constexpr int kInventorySuperSets[] = {3, 4, 5, 6};

constexpr std::string_view kContractable[] = {
    "<Qs> <Ns>+<Qu> <Nu>", "<Qp> <Np>+<Qs> <Ns>", "<Qs> <Ns>(x<Ku>) +<Qu> <Nu>",
    "<Qs> <Ns>(x<Ku>) +<Qu> <Nu>=<Qc> <Nu>", "<Qp> <Np>+<Qs> <Ns>+<Qu> <Nu>"};

}  // namespace

std::span<const int> StatsFormatsAllowed(TItemPackaging packaging) {
  switch (packaging) {
    case ipUnitsOnly: return kStatsUnits;
    case ipUnitsSets: return kStatsSets;
    case ipUnitsSetsSuperSets: return kStatsSuperSets;
  }
  return kStatsUnits;
}

std::span<const int> InventoryFormatsAllowed(TItemPackaging packaging) {
  switch (packaging) {
    case ipUnitsOnly: return kInventoryUnits;
    case ipUnitsSets: return kInventorySets;
    case ipUnitsSetsSuperSets: return kInventorySuperSets;
  }
  return kInventoryUnits;
}

std::string ChosenQuantityFormat(std::string_view stored, std::span<const std::string_view> list) {
  if (stored.empty() && !list.empty()) return std::string(list.front());
  return std::string(stored);
}

bool IsContractableFormat(std::string_view format) {
  for (std::string_view f : kContractable)
    if (f == format) return true;
  return false;
}

}  // namespace kelm
