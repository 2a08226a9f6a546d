#include "data/change_code_rules.h"

#include <algorithm>
#include <array>

#include "data/custom_table.h"
#include "data/table_register.h"
#include "foundation/format.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

int Length(std::string_view text) { return static_cast<int>(utf8::Length(text)); }

std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view BeforePoint(std::string_view codes) { return codes.substr(0, codes.find('.')); }

std::string Labelled(std::string_view text) {
  return text.empty() ? std::string("<not available>") : std::string(text);
}

constexpr std::array<std::string_view, 16> kLocatable{
    "CCPrjMng", "StkQty",   "BkOfModl", "CCentJrl", "StkItems", "AuxilAct", "AuxCat",  "BkOfMDoc",
    "AssetItm", "Employee", "PayItem",  "RSGenDoc", "DbCrDoc",  "StkDoc",   "ChartAct", "EvlTypPr"};

}  // namespace

TChangeCodeLimits ChangeCodeLimits(std::string_view currentCode, int mainCodeSize, int extraLengthToReserve,
                                   bool fixedLengthCodes, const TChangeCodeTreeFacts& tree) {
  TChangeCodeLimits limits;
  const int length = Length(currentCode);
  switch (tree.Tree) {
    case TreeTypeChart:
      if (!tree.HasFather) {
        limits.MaxLength = 1;
      } else if (tree.FatherChildren < 2) {
        limits.MaxLength = length - tree.GreatestLength + mainCodeSize;
      } else {
        // Siblings share the length of their codes.
        limits.MaxLength = Length(Trimmed(currentCode));
        limits.FixedLength = true;
      }
      if (tree.HasFather) limits.ProtectedLength = tree.FatherLength;
      break;
    case TreeTypeDirectory:
      limits.MaxLength = length - tree.GreatestLength + mainCodeSize;
      if (tree.HasFather) limits.ProtectedLength = tree.FatherLength + 1;
      break;
    default:
      limits.MaxLength = mainCodeSize;
      limits.FixedLength = fixedLengthCodes;
      break;
  }
  limits.MaxLength -= extraLengthToReserve;
  return limits;
}

std::string ChangeCodeRefusal(std::string_view editorText, const TChangeCodeLimits& limits, int minimumLength,
                              const std::vector<std::string>& loggedOperators) {
  if (!loggedOperators.empty()) {
    std::string list;
    for (const std::string& name : loggedOperators) list += (list.empty() ? "" : ", ") + name;
    return Format("you cannot change a code while %s%s", {"\r\n", list});
  }
  const int length = Length(Trimmed(editorText));
  if (length <= limits.ProtectedLength) return "you must specify the new code";
  if (limits.FixedLength && length != limits.MaxLength)
    return Format("code should have a length of %d digits", {limits.MaxLength});
  if (length < minimumLength) return Format("code should at least have a length of %d digits", {minimumLength});
  if (length > limits.MaxLength) return Format("the new code is longer than %d characters", {limits.MaxLength});
  return {};
}

TWhyMayNotDeleteTexts WhyMayNotDeleteTexts(const TDeleteParams& params) {
  TWhyMayNotDeleteTexts t;
  t.Reason = params.WhyMayNot;
  const char* action = params.CreatingSubChild ? "create a sub-account for this" : "delete this";
  if (TpCustomTable* master = params.MasterTable) {
    const TpTableProps& props = master->GetTableProps();
    t.MasterObject = Format("%s:", {props.Description.empty() ? props.ObjNamePlural : props.Description});
    t.Intro = Format("you cannot %s %s for the following reason:", {action, props.ObjNameSingular});
    t.MasterTable = Labelled(props.BaseName);
    t.MasterField = Labelled(master->MainCodeFieldName());
    t.MasterShown = true;
  } else {
    t.Intro = Format("you cannot %s entry/object for the following reason:", {action});
  }
  if (params.MasterTable && params.SlaveTableReg) {
    const TpTableProps& props = params.SlaveTableReg->GetTableProps();
    t.SlaveObject = Format("%s:", {props.Description.empty() ? props.ObjNamePlural : props.Description});
    t.SlaveTable = Labelled(props.BaseName);
    t.SlaveField = Labelled(params.SlaveFieldName);
    t.SlaveShown = true;
    t.LocateEnabled = LocateIsAllowedForTable(props.BaseName);
  }
  t.DetailsEnabled = t.SlaveShown || t.MasterShown;
  return t;
}

bool LocateIsAllowedForTable(std::string_view baseName) {
  return std::find(kLocatable.begin(), kLocatable.end(), baseName) != kLocatable.end();
}

TLocateRequest LocatePreventingObject(std::string_view slaveBaseName, std::string_view primaryCodes,
                                      std::string_view masterCode) {
  TLocateRequest r;
  const std::string before(BeforePoint(primaryCodes));
  if (slaveBaseName == "CCentJrl") {
    r = {TLocateKind::CostCentreShare, before, {}};
  } else if (slaveBaseName == "CCPrjMng") {
    r.Kind = TLocateKind::Attendance;
    r.Key = before;
    if (const auto first = primaryCodes.find('.'); first != std::string_view::npos) {
      const std::string_view rest = primaryCodes.substr(first + 1);
      r.Date = std::string(BeforePoint(rest));
    }
  } else if (slaveBaseName == "StkQty") {
    r = {TLocateKind::ItemQuantities, std::string(masterCode), {}};
  } else if (slaveBaseName == "PayItem") {
    r = {TLocateKind::EmployeeSelector, before, {}};
  } else if (slaveBaseName == "DbCrDoc") {
    r = {TLocateKind::DebitCreditNotes, before, {}};
  } else if (slaveBaseName == "StkDoc") {
    r = {TLocateKind::StockDocument, before, {}};
  } else if (slaveBaseName == "EvlTypPr") {
    r = {TLocateKind::DefaultBrowser, before, {}};
  } else if (LocateIsAllowedForTable(slaveBaseName)) {
    r = {TLocateKind::DefaultBrowser, std::string(primaryCodes), {}};
  }
  return r;
}

TLocateBrowser CostCentreShareBrowser(int linkModule) {
  switch (linkModule) {
    case 0:
    case 20:
      return TLocateBrowser::Vouchers;
    case 1:
    case 2:
    case 6:
      return TLocateBrowser::ReceiptsPayments;
    case 3:
    case 7:
    case 9:
    case 10:
      return TLocateBrowser::Cheques;
    case 4:
    case 5:
      return TLocateBrowser::DebitCreditNotes;
    case 11:
      return TLocateBrowser::ScheduledTransaction;
    case 12:
    case 13:
      return TLocateBrowser::Sales;
    case 14:
    case 15:
      return TLocateBrowser::Purchases;
    case 16:
      return TLocateBrowser::StockInOut;
    case 17:
      return TLocateBrowser::Production;
    case 18:
    case 19:
      return TLocateBrowser::AssetTransactions;
    default:
      return TLocateBrowser::None;
  }
}

TLocateBrowser StockDocumentBrowser(int documentType) {
  if (documentType >= 0 && documentType <= 3) return TLocateBrowser::Sales;
  if (documentType >= 4 && documentType <= 6) return TLocateBrowser::Purchases;
  switch (documentType) {
    case 7:
      return TLocateBrowser::Transfers;
    case 8:
      return TLocateBrowser::Production;
    case 9:
      return TLocateBrowser::StockInOut;
    default:
      return TLocateBrowser::None;
  }
}

}  // namespace kelm
