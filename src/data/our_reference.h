#pragma once
// Our references: the company's internal number of a business document.
// Under the global method one pseudo-random sequence serves every document
// ("T-KQ-0417": branch tag, two letters, four digits); under a per-type
// method each branch and document type counts from "T-SI-000001" each year,
// month or day. Here: the method setting, the global generator and its
// seed, the increment of a per-type reference, the form users see, and the
// check of a stored reference.
#include <cstdint>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "data/document_code_sets.h"

namespace kelm {

class CompanyContext;
class TpXactTblDoc;
struct TpXactNumberingOptions;

// The codes of the global sequence: two letters and a number from 1 to 9999.
inline constexpr int32_t kGlobalOurRefPositions = 26 * 26 * 9999;
// Coprime with kGlobalOurRefPositions: the sequence visits every code once
// before it repeats, and consecutive codes look unrelated.
inline constexpr int64_t kGlobalOurRefStep = 2718281;

// The method setting of a company ("TRANSACTIONS.OURREF.METHOD"; an unknown
// character reads as the global method).
TOurRefMethod OurRefMethodGet(const CompanyContext& company);
void OurRefMethodStore(const CompanyContext& company, TOurRefMethod method);

// The position after `position`; a position that would overflow raises.
int32_t GlobalRandomComputeNextSeed(int64_t position);
// "AA-0001" for position 0 ... "ZZ-9999" for the last.
std::string GlobalRandomIntToOurRef(int32_t position);
// The position of a stored global reference ("T-KQ-0417" or "KQ-0417"),
// used to recover a lost seed; false when the text is no such reference.
bool GlobalRandomOurRefToInt(std::string_view ourRef, int32_t& position);
// Draws the next global code (7 characters) of the table's company: the seed
// is read and advanced under its registry row's lock, a lost seed recovered
// from the table's last reference, and a code some document of the table
// already carries is skipped. False and empty when the seed cannot be kept.
bool OurRefGetNewGlobal(TpXactTblDoc& table, std::string& ourRef);

// A per-type reference raised by one in its longest run of digits; with
// overflow to a letter 999999 becomes A00000. A reference that cannot grow
// any more raises "our reference sequence [%s] cannot grow".
std::string IncrementOurRef(std::string_view ourRef, bool overflowToLetter);

// What users see: the whole reference in a multi-branch company; else the
// branch prefix dropped from an 11-character per-type or 9-character global reference.
std::string ReturnOurRefToDisp(std::string_view ourRef, TOurRefMethod method, bool multiBranch);
std::string ReturnOurRefToDisp(std::string_view ourRef, const CompanyContext& company);

// The findings of a check of a stored our reference, in the order they are
// made; each tells whether a write-back corrects it and how.
struct TOurRefFinding {
  std::string Message;
  enum TRepair { orNone, orCleared, orReassigned, orCorrected } Repair = orNone;
};
// Checks a stored reference against the method, the type's options and the
// branch's tag (none: the branch has no record). `repaired` takes the value
// the findings marked orCorrected lead to.
std::vector<TOurRefFinding> CheckOurRef(std::string_view ourRef, TOurRefMethod method,
                                        const TpXactNumberingOptions& options, const std::optional<std::string>& tag,
                                        std::string& repaired);

// Checks the our reference of the table's current record against the type's
// options and the company's method; with `writeBack` repairs it and reports
// through the certification log. False with the last finding in `message`
// when something was wrong. Never raises for a finding.
bool OurRefCertify(std::string& message, TpXactTblDoc& table, const TpXactNumberingOptions& options, bool writeBack);

}  // namespace kelm
