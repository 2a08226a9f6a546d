#pragma once
// The templates that show a packaged quantity: tags for the count, the name
// and the factor of each level, and the fixed lists an item chooses from per
// use (document lines by level, statistics, inventory). An item stores the
// chosen text; an empty choice stands for the list's first entry. No Qt.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "ui/editors/quantity_types.h"

namespace kelm {

// Every tag a template may hold; the display replaces "<Qu>", "<Qs>", "<Qp>",
// "<Qc>", "<Ku>", "<Kp>", "<Nu>", "<Ns>", "<Np>" and leaves the others.
extern const std::array<std::string_view, 17> QuantityTags;

extern const std::array<std::string_view, 3> XactUnitFormats;
extern const std::array<std::string_view, 7> XactSetFormats;
extern const std::array<std::string_view, 5> XactPackFormats;
extern const std::array<std::string_view, 3> XactSetUnitFormats;
extern const std::array<std::string_view, 2> XactPackSetFormats;
extern const std::array<std::string_view, 2> XactPackSetUnitFormats;
extern const std::array<std::string_view, 13> StatsFormats;
extern const std::array<std::string_view, 7> InventoryFormats;

// The entries of StatsFormats and InventoryFormats an item of that
// packaging may choose.
std::span<const int> StatsFormatsAllowed(TItemPackaging packaging);
std::span<const int> InventoryFormatsAllowed(TItemPackaging packaging);

// The template stored for a use: the stored text, or the list's first entry
// when nothing is stored.
std::string ChosenQuantityFormat(std::string_view stored, std::span<const std::string_view> list);

// True for the templates that leave out a level whose count is zero.
bool IsContractableFormat(std::string_view format);

}  // namespace kelm
