#pragma once
// Per-branch flag strings: one character for each branch, at the position of
// the branch's rank (1 to 36). In an export-needed string "T" means the record
// still has to go to that branch and "o" that it went (or needs not go); the
// exportable-to-branch strings use the same two characters for "may go" and
// "may not go". A stored string is padded on the right with "T" (a missing
// position: still to be exported) and cut to 36, when read and when written.
#include <string>
#include <string_view>

namespace kelm {

enum TExportNeededFlag { efToBeExported = 0, efExported = 1 };
// The character of each flag, in the order of the enumeration.
inline constexpr std::string_view ExportNeededFlagChars = "To";
// The number of positions, and so of branches a company may have.
inline constexpr int kBranchFlagPositions = 36;

// 36 copies of the flag's character: a record is stamped with the template of
// efToBeExported when it is created and when it is marked for every branch.
std::string ExportNeededTemplate(TExportNeededFlag flag);
// "T" is efToBeExported; "o", and every other character, efExported.
TExportNeededFlag ExportFlagCharToRight(char flag);
// The stored string as it is read and written: padded with "T", cut to 36.
std::string PaddedExportFlags(std::string_view stored);
// The flag at a rank (1 to 36) of a stored string; a rank outside them has
// no position and reads as efExported.
TExportNeededFlag ExportFlagAtRank(std::string_view stored, int rank);
// The padded string with the flag put at the rank (unchanged outside 1..36).
std::string WithExportFlagAtRank(std::string_view stored, int rank, TExportNeededFlag flag);
// Certification's reading of a stored string: every character other than
// "T" becomes "o" and the string is padded with "o" to 36 (and cut to 36).
// `changed` says whether that differs from the stored text.
std::string CertifiedExportFlags(std::string_view stored, bool& changed);
// The same for an export-needed string, padded with "T" as the accessors
// read it: padding with "o" would mark the record as sent to branches that
// never got it.
std::string CertifiedExportNeeded(std::string_view stored, bool& changed);

// A branch rank as stored: decimal text without leading zero, "1" to "36".
// Anything else (empty, zero, too large, not a number) reads as 0: no rank.
int ReadBranchRank(std::string_view stored);
std::string BranchRankText(int rank);

}  // namespace kelm
