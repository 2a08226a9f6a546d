#pragma once
// The system tables beside the program (help, language, translate) and the
// documentation files: where their files lie, what the operator is told when
// they are missing, and whether an opening is to be tried again. The tables
// themselves are opened by the dBase layer on the answer given here.

#include <string>
#include <string_view>

namespace kelm {

enum class TSystemTable { Help, Language, Translate };

// "KELMhelp.dbf", "Language.dbf", "Translate.dbf".
std::string SystemTableFileName(TSystemTable table);
// The index tag selected on opening: "HELPKEY" or "ENGLISH".
std::string SystemTableOpeningTag(TSystemTable table);
// Folder (ending with a separator) + table name without its extension + ".cdx".
std::string SystemTableIndexPath(std::string_view folder, std::string_view tableFileName);

inline constexpr std::string_view kTranslateTableMissing = "Translate table missing";
inline constexpr std::string_view kReindexCompleted = "Reindex completed successfully";

// What the dBase layer is to do on a request for a system table.
struct TSystemTableAnswer {
  enum class TKind {
    None,           // no table; `message` (when not empty) is to be shown: a programming error to
                    // log for the help and language tables, a warning for the translate table
    Open,           // open the table and select SystemTableOpeningTag; keep it for the run
    OpenUnindexed,  // index rebuild running: give the table unopened so the rebuild makes the index
    Kept,           // give the table kept from an earlier opening
  } kind = TKind::None;
  std::string message;
};

// The files of one system table and the once-per-run rules of its opening:
// the help table is tried again after a failure, the language table is tried
// once per run (again only during an index rebuild), the translate table once.
class TSystemTableAccess {
 public:
  // indexFileKept: the index lives in its own file beside the table, which
  // must be there too; false when the index tags are built in memory as the
  // table opens (our own dBase layer), so only the table file counts.
  TSystemTableAccess(TSystemTable table, std::string folder, bool hasNetwork, bool indexFileKept = true);

  // The answer to a request for the table. inReindexScope: an index rebuild
  // is running. The caller reports Opened/OpeningFailed afterwards.
  TSystemTableAnswer Ask(bool inReindexScope);
  // The table opened as asked (Open) and is kept.
  void Opened();
  // Opening raised: for the translate table gives its warning, and the table
  // is answered none from then on; others are tried again by their rule.
  std::string OpeningFailed();
  // The kept table was dropped (freed); during an index rebuild it is asked again.
  void Dropped() { held_ = false; }

  std::string TablePath() const;
  std::string IndexPath() const;

 private:
  TSystemTableAnswer CheckFiles(bool inReindexScope) const;

  TSystemTable table_;
  std::string folder_;
  bool hasNetwork_;
  bool indexFileKept_;
  bool attempted_ = false;
  bool succeeded_ = false;
  bool held_ = false;
};

// Documentation files in the system files folder.
inline constexpr std::string_view kWhatsNewFile = "WhatsNew-KELM2.doc";
inline constexpr std::string_view kFaqTechRefFile = "FAQ-TechRef.doc";
inline constexpr std::string_view kQexManualFile = "QEXManual.doc";

// Folder + document name.
std::string DocumentPath(std::string_view folder, std::string_view document);
// "file %s could not be opened".
std::string DocumentOpenFailedMessage(std::string_view path);

}  // namespace kelm
