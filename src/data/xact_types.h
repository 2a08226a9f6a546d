#pragma once
// What every business document carries besides its own data: the state of
// the link to its accounting voucher, the state of its auto-copy link to a
// document of another company, how its numbers are given, and who its
// source was when it was auto-copied.
#include <cstdint>
#include <string>

#include "data/option_tags.h"
#include "data/private_messages.h"
#include "data/serial_id.h"

namespace kelm {

class CompanyContext;
class TpXactTblDoc;

using TOurRef = std::string;       // our reference: at most 11 characters
using TLegalNumber = std::string;  // legal number: at most 10 characters

inline constexpr int kOurRefWidth = 11;
inline constexpr int kLegalNumberWidth = 10;
inline constexpr int kYourRefWidth = 15;

enum TLinkStatus : uint8_t {
  lsNoLink,     // N
  lsLinkValid,  // V
  lsArchived,   // A
  lsDamaged,    // D
};
const TOptionTagSet& OptionTags(TLinkStatus);

enum TAutoCopyLinkStatus : uint8_t {
  acNoLink,         // N
  acLinkPostPone,   // P
  acLinkIsTarget,   // T
  acLinkMustCopy,   // M
  acLinkUpToDate,   // U
  acLinkDamaged,    // D
  acLinkNeverCopy,  // X
};
const TOptionTagSet& OptionTags(TAutoCopyLinkStatus);

// How a check of the legal numbers' order walks the documents.
enum TXactDocRangeBy : uint8_t { rbInputDate, rbLglNumber };

struct TpXactNumberingOptions {
  bool ShoulNotifyChanges = true;
  bool LegalNumberApplies = true;
  bool OurRefApplies = true;
  std::string OurRefLeader = "??";
};

// The source of an auto-copied document.
struct TAutoCopyTrgtInfo {
  const CompanyContext* SourceCompany = nullptr;
  TSerialID SourceSerialID;
  TOurRef SourceOurRef;
  TLegalNumber SourceLglNbr;
  std::string SourceScopeInfo;
};

// The numbers of a document before and after they were drawn again.
struct TNotifyXactNbrsChangedMsg {
  TpXactTblDoc* InTable = nullptr;
  TOurRef OurRefBefore, OurRefAfter;
  TLegalNumber LegalNumberBefore, LegalNumberAfter;
};

// Told that a document's numbers changed: an entry form or one of its
// controls. The window layer turns the message into its own event type.
class TXactNbrsChangedReceiver {
 public:
  virtual ~TXactNbrsChangedReceiver() = default;
  virtual void ReceiveXactNbrsChanged(PrivateMessage message, const TNotifyXactNbrsChangedMsg& numbers) = 0;
};

// The voucher link of a document that has none.
inline constexpr std::string_view kNoLinkSerialID = "00000000";

}  // namespace kelm
