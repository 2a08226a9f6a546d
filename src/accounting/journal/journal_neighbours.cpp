#include "accounting/journal/journal_neighbours.h"

#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {
JournalNeighbours neutral;
JournalNeighbours* installed = nullptr;
}  // namespace

std::string JournalNeighbours::DefaultJrlTypeCode(TableSystem& system, const CompanyContext& company) {
  (void)system, (void)company;
  return "STANDARD";
}

std::string JournalNeighbours::GetJrnlTypeLeadingChar(TableSystem& system, const CompanyContext& company,
                                                      std::string_view journalType) {
  (void)system, (void)company, (void)journalType;
  return "0";
}

std::string JournalNeighbours::OriginatingDocumentScope(TableSystem& system, const CompanyContext& company,
                                                        TJrlModule module, std::string_view linkSerialID) {
  (void)system, (void)company, (void)module, (void)linkSerialID;
  return {};
}

void InstallJournalNeighbours(JournalNeighbours* neighbours) { installed = neighbours; }

JournalNeighbours& InstalledJournalNeighbours() {
  if (installed) return *installed;
  ReportUninstalledDefault("JournalNeighbours");
  return neutral;
}

}  // namespace kelm
