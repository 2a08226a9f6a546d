#include "data/export_needed_flags.h"

namespace kelm {

namespace {
constexpr char kToBeExported = ExportNeededFlagChars[efToBeExported];
constexpr char kExported = ExportNeededFlagChars[efExported];

bool HasPosition(int rank) { return rank >= 1 && rank <= kBranchFlagPositions; }
}  // namespace

std::string ExportNeededTemplate(TExportNeededFlag flag) {
  return std::string(kBranchFlagPositions, ExportNeededFlagChars[flag]);
}

TExportNeededFlag ExportFlagCharToRight(char flag) { return flag == kToBeExported ? efToBeExported : efExported; }

std::string PaddedExportFlags(std::string_view stored) {
  std::string flags(stored.substr(0, kBranchFlagPositions));
  flags.resize(kBranchFlagPositions, kToBeExported);
  return flags;
}

TExportNeededFlag ExportFlagAtRank(std::string_view stored, int rank) {
  if (!HasPosition(rank)) return efExported;
  return ExportFlagCharToRight(PaddedExportFlags(stored)[static_cast<std::size_t>(rank - 1)]);
}

std::string WithExportFlagAtRank(std::string_view stored, int rank, TExportNeededFlag flag) {
  std::string flags = PaddedExportFlags(stored);
  if (HasPosition(rank)) flags[static_cast<std::size_t>(rank - 1)] = ExportNeededFlagChars[flag];
  return flags;
}

std::string CertifiedExportFlags(std::string_view stored, bool& changed) {
  std::string flags(stored.substr(0, kBranchFlagPositions));
  for (char& c : flags)
    if (c != kToBeExported) c = kExported;
  flags.resize(kBranchFlagPositions, kExported);
  changed = flags != stored;
  return flags;
}

std::string CertifiedExportNeeded(std::string_view stored, bool& changed) {
  std::string flags(stored.substr(0, kBranchFlagPositions));
  for (char& c : flags)
    if (c != kToBeExported) c = kExported;
  flags.resize(kBranchFlagPositions, kToBeExported);
  changed = flags != stored;
  return flags;
}

int ReadBranchRank(std::string_view stored) {
  if (stored.empty() || stored.size() > 2 || stored[0] == '0') return 0;
  int rank = 0;
  for (char c : stored) {
    if (c < '0' || c > '9') return 0;
    rank = rank * 10 + (c - '0');
  }
  return HasPosition(rank) ? rank : 0;
}

std::string BranchRankText(int rank) { return HasPosition(rank) ? std::to_string(rank) : std::string(); }

}  // namespace kelm
