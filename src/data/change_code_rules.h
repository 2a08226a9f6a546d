#pragma once
// The rules behind the change-code window and the dialog that explains a
// refused deletion: how long a new code may be and which part of it is
// protected, when a new code is refused, what the dialog says, and where its
// "locate" command leads. The windows only show what these give.
#include <string>
#include <string_view>
#include <vector>

#include "data/custom_table_types.h"
#include "data/record_deletion.h"

namespace kelm {

// What the tree says about the record whose code changes.
struct TChangeCodeTreeFacts {
  TTreeType Tree = TreeTypeNone;
  bool HasFather = false;
  int FatherLength = 0;    // code points of the father's code
  int FatherChildren = 0;  // children of the father
  // The greatest code length over the range from the code to itself without
  // father: a father's descendants, a leaf alone.
  int GreatestLength = 0;
};

struct TChangeCodeLimits {
  int MaxLength = 0;
  bool FixedLength = false;  // the new code must have exactly MaxLength
  int ProtectedLength = 0;   // the father's part at the start, not editable
};

// `mainCodeSize` is the width of the code field, `fixedLengthCodes` true for
// tables whose codes keep their length (branch codes).
TChangeCodeLimits ChangeCodeLimits(std::string_view currentCode, int mainCodeSize, int extraLengthToReserve,
                                   bool fixedLengthCodes, const TChangeCodeTreeFacts& tree);

// The warning that refuses the editor's text as a new code, or empty when it
// may be applied. `loggedOperators` are the other operators logged in.
std::string ChangeCodeRefusal(std::string_view editorText, const TChangeCodeLimits& limits, int minimumLength,
                              const std::vector<std::string>& loggedOperators);

// The editable part of a code never holds the level separator.
inline bool NewCodeKeyAccepted(char32_t key) { return key != U'.'; }

// ---- The dialog of a refused deletion ---------------------------------------------

inline constexpr const char* kWhyMayNotDeleteCaption = "Action denied!";

struct TWhyMayNotDeleteTexts {
  std::string Reason;
  std::string Intro;
  bool MasterShown = false;
  std::string MasterObject, MasterTable, MasterField;
  bool SlaveShown = false;
  std::string SlaveObject, SlaveTable, SlaveField;
  bool DetailsEnabled = false;
  bool LocateEnabled = false;
};

TWhyMayNotDeleteTexts WhyMayNotDeleteTexts(const TDeleteParams& params);

// Whether a blocking record of the table (by base name) can be located.
bool LocateIsAllowedForTable(std::string_view baseName);

// Where "locate preventing object" leads.
enum class TLocateKind {
  None,               // "Sorry, we could not locate the related record at this time."
  CostCentreShare,    // Key: the share line's serial ID; the browser follows its link module
  Attendance,         // Key: employee code, Date: the packed date
  ItemQuantities,     // the item selector on the master's code, quantities page
  EmployeeSelector,   // Key: employee code
  DebitCreditNotes,   // Key: serial ID
  StockDocument,      // Key: serial ID; the browser follows the document type
  DefaultBrowser,     // Key: the record's codes in the table's default browsing form
};

struct TLocateRequest {
  TLocateKind Kind = TLocateKind::None;
  std::string Key;
  std::string Date;
};

inline constexpr const char* kCouldNotLocate = "Sorry, we could not locate the related record at this time.";

// `primaryCodes` are the blocking record's; `masterCode` the examined record's code.
TLocateRequest LocatePreventingObject(std::string_view slaveBaseName, std::string_view primaryCodes,
                                      std::string_view masterCode);

enum class TLocateBrowser {
  None, Vouchers, ReceiptsPayments, Cheques, DebitCreditNotes, ScheduledTransaction, Sales, Purchases, StockInOut,
  Production, AssetTransactions, Transfers
};

// The browser of a cost-centre share line's link module.
TLocateBrowser CostCentreShareBrowser(int linkModule);
// The browser of a stock document's type.
TLocateBrowser StockDocumentBrowser(int documentType);

}  // namespace kelm
