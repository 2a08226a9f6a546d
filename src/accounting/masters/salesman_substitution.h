#pragma once
// The substitution of default salesmen: the customers (auxiliary accounts)
// that name one salesman as their default get another, or those that name
// none get one, within a range of customers, of routes and of categories.
// A customer that inherits its salesman from its father account is never
// touched, and only the customers change: documents keep their salesman.
// The run is one transaction: a stop or a failure changes nothing.
#include <functional>
#include <optional>
#include <string>

namespace kelm {

class CompanyContext;
class TableSystem;

enum TSubstitutionMode { smReplaceSalesman, smSetDefaultSalesman };

// A scope of codes: all of them, or those from first to last (both included).
struct TSubstitutionRange {
  bool all = true;
  std::string first, last;
  bool Contains(const std::string& code) const { return all || (first <= code && code <= last); }
};

struct TSalesmanSubstitution {
  TSubstitutionMode mode = smReplaceSalesman;
  std::string replaced;  // the salesman replaced (replace mode only)
  std::string target;    // the salesman given
  TSubstitutionRange auxiliaries, routes, categories;
};

// The selector a refusal is shown at.
enum TSubstitutionField { sfNone, sfReplacedSalesman, sfTargetSalesman };
struct TSubstitutionProblem {
  TSubstitutionField field = sfNone;
  std::string message;
};

// The checks of the salesmen chosen, in the order the operator meets them;
// field sfNone when they pass.
TSubstitutionProblem CheckSubstitutionSalesmen(TableSystem& system, const CompanyContext& company,
                                               const TSalesmanSubstitution& substitution);

// Told the number of customers walked; false stops the run.
using TSubstitutionProgress = std::function<bool(int walked)>;

// Gives the target salesman to every customer in scope; the number changed,
// or nothing when the operator stopped (then nothing is changed). A failure
// to store raises after rolling everything back.
std::optional<int> SubstituteDefaultSalesmen(TableSystem& system, const CompanyContext& company,
                                             const TSalesmanSubstitution& substitution,
                                             const TSubstitutionProgress& progress = {});

}  // namespace kelm
