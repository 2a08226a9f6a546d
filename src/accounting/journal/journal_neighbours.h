#pragma once
// What the journal asks of subsystems built beside or above it: the journal
// types (the company's default type and the leading character of a type's
// legal numbers) and the scope under which the document behind a voucher
// was numbered (cash documents, notes, stock and fixed-asset documents).
// Those subsystems install their answer at start-up; until then the neutral
// one below answers as for a company with the standard journal type alone
// and no originating document, and is reported as an uninstalled default
// (uninstalled_default.h).
#include <string>
#include <string_view>

#include "accounting/journal/journal_types.h"

namespace kelm {

class CompanyContext;
class TableSystem;

class JournalNeighbours {
 public:
  virtual ~JournalNeighbours() = default;
  // The code of the company's default journal type ("STANDARD" when none is marked).
  virtual std::string DefaultJrlTypeCode(TableSystem& system, const CompanyContext& company);
  // The leading character of the type's legal numbers; "0" for a type that does not exist.
  virtual std::string GetJrnlTypeLeadingChar(TableSystem& system, const CompanyContext& company,
                                             std::string_view journalType);
  // The SCOPEINFO of the document that generated a voucher of `module`, found
  // by its serial ID; empty when the module keeps no such document or the
  // document is missing.
  virtual std::string OriginatingDocumentScope(TableSystem& system, const CompanyContext& company,
                                               TJrlModule module, std::string_view linkSerialID);
};

// The implementation in use; never null. nullptr restores the neutral one.
// The caller keeps ownership and must outlive its installation.
void InstallJournalNeighbours(JournalNeighbours* neighbours);
JournalNeighbours& InstalledJournalNeighbours();

}  // namespace kelm
