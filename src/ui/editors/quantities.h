#pragma once
// The quantities library: compare, clear, test, normalise, convert and show
// a stock quantity held in units, sets and supersets. Plain routines over
// records, without state. Products of counts and factors are formed exactly
// in 128-bit integers and rounded once to four decimals; a factor that is
// zero or negative never divides, so the level above it stays as it is.
// No Qt.
#include <string>
#include <string_view>

#include "ui/editors/quantity_types.h"

namespace kelm {

// Every amount 0 and the details emptied.
void ClearQuantity(TQuantityTransacted& quantity);
// Whether the levels the item has are zero (by its quantity type).
bool IsQuantityZero(const TQuantityTransacted& quantity, const TItemQuantityDef& quantityDef);
// Equal counts, measures and details; the factors take no part.
bool CompareQuantity(const TQuantityTransacted& quantity1, const TQuantityTransacted& quantity2);
// Equal codes, counts and physical count; expiry dates, serial number and
// limits take no part.
bool CompareQtySubRefDetail(const TSubRefQtyDetail& detail1, const TSubRefQtyDetail& detail2);

// Moves whole sets out of the units and whole supersets out of the sets,
// after folding a higher positive level into a lower negative one.
void NormalizeQuantity(TAmount& superSets, TAmount& sets, TAmount& units, TAmount unitsPerSet,
                       TAmount setsPerSuperSet);

// The whole quantity in units, by the factors stored in the quantity.
TAmount GetQuantityInUnits(const TQuantityTransacted& quantity);

// The text of the quantity by the template, level by level as it stands.
// fullNames keeps the full level names where all three levels would
// otherwise take their one-letter names; without signedUnits a negative
// unit count shows without its minus.
std::string FormatQuantity(std::string_view format, const TQuantityTransacted& quantity,
                           const TItemQuantityDef& quantityDef, bool fullNames, bool signedUnits);

// The text for display: the template and the levels adapted to the quantity
// (normalised when asked or when a shown level is zero; the levels the
// template does not show folded into those it shows), then FormatQuantity.
std::string DispQuantity(std::string_view format, const TQuantityTransacted& quantity,
                         const TItemQuantityDef& quantityDef, bool normalize, bool signedUnits);

}  // namespace kelm
