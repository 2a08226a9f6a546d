#include "ui/editors/quantities.h"

#include <initializer_list>

#include "foundation/amount_text.h"
#include "ui/editors/quantity_formats.h"

namespace kelm {

namespace {

constexpr Int128 kScale = TAmount::kScale;

Int128 CheckedMul(Int128 a, Int128 b) {
  Int128 r = 0;
  if (__builtin_mul_overflow(a, b, &r)) throw EAmountOverflow();
  return r;
}

Int128 CheckedAdd(Int128 a, Int128 b) {
  Int128 r = 0;
  if (__builtin_add_overflow(a, b, &r)) throw EAmountOverflow();
  return r;
}

// The product of the amounts, exact, rounded once to four decimals.
TAmount ExactProduct(std::initializer_list<TAmount> factors) {
  Int128 product = 1;
  Int128 scale = 1;
  bool first = true;
  for (TAmount f : factors) {
    product = CheckedMul(product, f.raw());
    if (!first) scale = CheckedMul(scale, kScale);
    first = false;
  }
  return TAmount::FromWide(TAmount::RoundedDivide(product, scale));
}

// The whole number of times the factor goes into the amount, truncated
// toward zero; 0 for a factor that is not positive.
int64_t WholeTimes(TAmount amount, TAmount factor) {
  if (factor.raw() <= 0) return 0;
  return amount.raw() / factor.raw();
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Every occurrence replaced in one pass from left to right; the replacements
// are not scanned again.
void ReplaceAll(std::string& text, std::string_view searched, std::string_view replacement) {
  if (searched.empty()) return;
  std::string out;
  size_t from = 0;
  for (size_t at = text.find(searched); at != std::string::npos; at = text.find(searched, from)) {
    out.append(text, from, at - from);
    out.append(replacement);
    from = at + searched.size();
  }
  if (from == 0) return;
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

void Delete(std::string& text, std::string_view searched) { ReplaceAll(text, searched, ""); }

// Blanks and control characters off both ends.
void TrimBlanks(std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  text = text.substr(begin, end - begin);
}

bool IsSingleLevelFormat(std::string_view format) {
  constexpr std::string_view kSingle[] = {"<Qs> <Ns>",         "<Ns> <Qs>", "<Qs> <Ns>x<Ku>",
                                          "<Qs> <Ns>=<Qc> <Nu>", "<Qp> <Np>", "<Np> <Qp>",
                                          "<Qp> x <Kp>(x<Ku>)",  "<Qp> <Np>x<Kp>"};
  for (std::string_view f : kSingle)
    if (f == format) return true;
  return false;
}

}  // namespace

void ClearQuantity(TQuantityTransacted& quantity) { quantity = TQuantityTransacted{}; }

bool IsQuantityZero(const TQuantityTransacted& q, const TItemQuantityDef& def) {
  switch (def.QuantityType) {
    case itQuantitySingleCount:
      switch (def.Packaging) {
        case ipUnitsOnly: return q.QtyUnit.isZero();
        case ipUnitsSets: return q.QtyUnit.isZero() && q.QtySet.isZero();
        case ipUnitsSetsSuperSets: return q.QtyUnit.isZero() && q.QtySet.isZero() && q.QtySuperSet.isZero();
      }
      return q.QtyUnit.isZero();
    case itQuantityDualCount: return q.QtyUnit.isZero() || q.Count.isZero();
    case itQuantityMeasure: return q.QtyUnit.isZero();
  }
  return q.QtyUnit.isZero();
}

bool CompareQtySubRefDetail(const TSubRefQtyDetail& a, const TSubRefQtyDetail& b) {
  return a.Code1 == b.Code1 && a.Code2 == b.Code2 && a.Quantity.QtyUnit == b.Quantity.QtyUnit &&
         a.Quantity.QtySet == b.Quantity.QtySet && a.Quantity.QtySuperSet == b.Quantity.QtySuperSet &&
         a.PhysicalCountDone == b.PhysicalCountDone && a.PhysicalCountDate == b.PhysicalCountDate;
}

bool CompareQuantity(const TQuantityTransacted& a, const TQuantityTransacted& b) {
  if (a.QtyUnit != b.QtyUnit || a.QtySet != b.QtySet || a.QtySuperSet != b.QtySuperSet || a.Count != b.Count ||
      a.Measure1 != b.Measure1 || a.Measure2 != b.Measure2 || a.Measure3 != b.Measure3)
    return false;
  if (a.SubRefDetails.size() != b.SubRefDetails.size()) return false;
  for (size_t i = 0; i < a.SubRefDetails.size(); ++i)
    if (!CompareQtySubRefDetail(a.SubRefDetails[i], b.SubRefDetails[i])) return false;
  return true;
}

void NormalizeQuantity(TAmount& p, TAmount& s, TAmount& u, TAmount ku, TAmount kp) {
  const TAmount zero;
  if (kp > zero && p > zero && s < zero) {
    s = ExactProduct({p, kp}) + s;
    p = zero;
  }
  if (ku > zero && s > zero && u < zero) {
    u = ExactProduct({s, ku}) + u;
    s = zero;
  }
  // Without a positive unit factor the supersets cannot become units: they
  // stay where they are rather than vanish.
  if (kp > zero && ku > zero && p > zero && u < zero) {
    u = ExactProduct({p, kp, ku}) + u;
    p = zero;
  }
  if (ku > zero) {
    const int64_t t = WholeTimes(u, ku);
    s += TAmount::FromUnits(t);
    u -= ku * t;
  }
  if (kp > zero) {
    const int64_t t = WholeTimes(s, kp);
    p += TAmount::FromUnits(t);
    s -= kp * t;
  }
}

TAmount GetQuantityInUnits(const TQuantityTransacted& q) {
  // U + S×Ku + P×Kp×Ku at twelve decimals, rounded once.
  Int128 sum = CheckedMul(CheckedMul(q.QtyUnit.raw(), kScale), kScale);
  sum = CheckedAdd(sum, CheckedMul(CheckedMul(q.QtySet.raw(), q.UnitToSet.raw()), kScale));
  sum = CheckedAdd(sum, CheckedMul(CheckedMul(q.QtySuperSet.raw(), q.SetToSuperSet.raw()), q.UnitToSet.raw()));
  return TAmount::FromWide(TAmount::RoundedDivide(sum, kScale * kScale));
}

std::string FormatQuantity(std::string_view format, const TQuantityTransacted& q, const TItemQuantityDef& def,
                           bool fullNames, bool signedUnits) {
  const TAmount p = q.QtySuperSet, s = q.QtySet, u = q.QtyUnit;
  const TAmount ku = def.CoeffUnitsPerSet, kp = def.CoeffSetPerSuperSet;
  const int d = def.QuantityDecimals;
  const auto countText = [](TAmount v) { return StrAmount(0, v, false, false, true); };
  const auto unitsText = [&](TAmount v, bool keepMinus = true) {
    return StrAmountRemoveTrailingZeroes(d, v, def.DispQtyDecTrailZero, true, keepMinus);
  };
  const std::string kpText = StrAmountRemoveTrailingZeroes(2, kp, false, true, true);

  const bool shortNames = !fullNames && !p.isZero() && !s.isZero() && !u.isZero() && format != "<Qu> <Nu>" &&
                          format != "<Nu> <Qu>";
  const std::string& unitName = shortNames ? def.UnitNamePacked : def.UnitName;
  const std::string& setName = shortNames ? def.SetNamePacked : def.SetName;
  const std::string& superSetName = shortNames ? def.SuperSetNamePacked : def.SuperSetName;

  if (p.isZero() && s.isZero() && u.isZero()) {
    if (format == "<Nu> <Qu>") return def.UnitName + " 0";
    if (format == "<Qu>") return "0";
    return "0 " + def.UnitName;
  }

  const bool contractable = IsContractableFormat(format);
  std::string r(format);

  if (p.isZero() && contractable) {
    Delete(r, "<Np>");
    Delete(r, "<Qp>");
    Delete(r, "x<Kp>");
    Delete(r, " x <Kp>");
  } else {
    ReplaceAll(r, "<Np>", superSetName);
    ReplaceAll(r, "<Qp>", countText(p));
    ReplaceAll(r, "x<Kp>", "x" + kpText);
    ReplaceAll(r, " x <Kp>", " x " + kpText);
  }

  if (s.isZero() && contractable) {
    Delete(r, "<Ns>=<Qc> <Nu>");
    ReplaceAll(r, "<Nu>=<Qc> <Nu>", "<Nu>");
    Delete(r, "<Ns>");
    Delete(r, "<Qs>");
    Delete(r, "x<Ku>");
  } else {
    ReplaceAll(r, "<Ns>=<Qc> <Nu>", "<Ns>=" + unitsText(ExactProduct({s, ku})) + " " + unitName);
    TAmount total = ExactProduct({s, ku}) + u;
    if (format == "<Qp> <Np>+<Qs> <Ns>+<Qu> <Nu>=<Qc> <Nu>") total += ExactProduct({p, kp, ku});
    ReplaceAll(r, "<Nu>=<Qc> <Nu>", "<Nu>=" + unitsText(total) + " " + unitName);
    ReplaceAll(r, "<Ns>", setName);
    ReplaceAll(r, "<Qs>", countText(s));
    ReplaceAll(r, "x<Ku>", "x" + unitsText(ku));
    ReplaceAll(r, superSetName + "=<Qc> <Nu>",
               superSetName + "=" + unitsText(ExactProduct({p, kp, ku})) + " " + unitName);
  }

  if (u.isZero() && contractable) {
    Delete(r, "<Nu>");
    Delete(r, "<Qu>");
  } else {
    ReplaceAll(r, "<Nu>", unitName);
    ReplaceAll(r, "<Qu>", unitsText(u, signedUnits));
  }

  Delete(r, "()");
  TrimBlanks(r);
  ReplaceAll(r, " +", "+");
  ReplaceAll(r, " -", "-");
  ReplaceAll(r, "+ ", "+");
  ReplaceAll(r, "- ", "-");
  ReplaceAll(r, "++", "+");
  ReplaceAll(r, "+-", "-");
  ReplaceAll(r, "+(-", " (-");
  ReplaceAll(r, "+=", "=");
  if (!r.empty() && r.front() == '+') r.erase(0, 1);
  if (!r.empty() && (r.back() == '+' || r.back() == '-')) r.pop_back();
  return r;
}

std::string DispQuantity(std::string_view format, const TQuantityTransacted& quantity,
                         const TItemQuantityDef& def, bool normalize, bool signedUnits) {
  TAmount p = quantity.QtySuperSet, s = quantity.QtySet, u = quantity.QtyUnit;
  const TAmount ku = def.CoeffUnitsPerSet, kp = def.CoeffSetPerSuperSet;
  const TAmount zero;
  std::string f(format);
  bool hasU = Contains(f, "<Qu>"), hasS = Contains(f, "<Qs>"), hasP = Contains(f, "<Qp>");

  if (IsSingleLevelFormat(f)) {
    const bool unitsOnly = !u.isZero() && s.isZero() && p.isZero() && !hasU;
    const bool setsOnly = u.isZero() && !s.isZero() && p.isZero() && !hasS;
    if (unitsOnly || setsOnly) {
      f = "<Qu> <Nu>";
      hasU = true;
      hasS = false;
      hasP = false;
    }
  }

  if (normalize || (hasU && u.isZero()) || (hasS && s.isZero()) || (hasP && p.isZero()))
    NormalizeQuantity(p, s, u, ku, kp);

  // A folded level keeps its own count; a factor that is not positive folds
  // nothing.
  if (hasU) {
    if (!hasP && kp > zero) s += ExactProduct({p, kp});
    if (!hasS && ku > zero) u += ExactProduct({s, ku});
  } else if (hasS) {
    s += TAmount::FromUnits(WholeTimes(u, ku));
    if (!hasP && kp > zero) s += ExactProduct({p, kp});
  } else if (hasP) {
    s += TAmount::FromUnits(WholeTimes(u, ku));
    p += TAmount::FromUnits(WholeTimes(s, kp));
  }

  TQuantityTransacted shown = quantity;
  shown.QtySuperSet = p;
  shown.QtySet = s;
  shown.QtyUnit = u;
  return FormatQuantity(f, shown, def, false, signedUnits);
}

}  // namespace kelm
