#include "data/our_reference.h"

#include <memory>
#include <random>

#include "data/query.h"
#include "data/registry_keys.h"
#include "data/table_system.h"
#include "data/xact_document_table.h"
#include "data/xact_numbering_company.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "foundation/string_codes.h"
#include "foundation/strings.h"

namespace kelm {

namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kGlobalNumbers = 9999;
// A recovered seed is advanced this far past the last stored reference.
constexpr int kSeedRecoveryAdvance = 100;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// "LL-DDDD" (real forms) or "LL?DDDDDD" (a six-digit number up to 9999).
bool DecodeBareCode(std::string_view code, int32_t& position) {
  std::string_view digits;
  if (code.size() == 7 && code[2] == '-')
    digits = code.substr(3);
  else if (code.size() == 9)
    digits = code.substr(3);
  else
    return false;
  if (!IsUpper(code[0]) || !IsUpper(code[1])) return false;
  int number = 0;
  for (char c : digits) {
    if (!IsDigitChar(c)) return false;
    number = number * 10 + (c - '0');
    if (number > kGlobalNumbers) return false;
  }
  if (number < 1) return false;
  position = ((code[0] - 'A') * 26 + (code[1] - 'A')) * kGlobalNumbers + number - 1;
  return true;
}

std::unique_ptr<TpRegistryKeyChar> MethodKey(const CompanyContext& company) {
  auto key = std::make_unique<TpRegistryKeyChar>(nullptr, "TRANSACTIONS.OURREF.METHOD", false, rkcSpecifiedCompany,
                                                 0, "OurRef generation method", "G");
  key->SetCompany(company);
  return key;
}

// The last stored reference the seed can be recovered from: the table's last
// record in its current order.
std::string LastStoredOurRef(TpXactTblDoc& table) {
  TpQuery query(table.System());
  query.Add("select OURREF from " + table.SQLTableName() + " where (OURREF <> '') order by SERIALID desc");
  query.Open();
  return query.Eof() || query.IsNull(0) ? std::string() : query.AsString(0);
}

bool CodeInUse(TpXactTblDoc& table, const std::string& code) {
  TpQuery query(table.System());
  query.Add("select count(*) from " + table.SQLTableName() + " where (OURREF = ?) or (OURREF like ?)");
  query.SetParams({code, "_-" + code});
  query.Open();
  return query.AsInteger(0) > 0;
}

}  // namespace

TOurRefMethod OurRefMethodGet(const CompanyContext& company) {
  const char32_t stored = MethodKey(company)->GetChar();
  const auto method = stored < 0x80 ? OptionTagFromChar<TOurRefMethod>(static_cast<char>(stored)) : std::nullopt;
  return method.value_or(ormGlobalRandom);
}

void OurRefMethodStore(const CompanyContext& company, TOurRefMethod method) {
  MethodKey(company)->SetChar(static_cast<char32_t>(OptionTagChar(method)));
}

int32_t GlobalRandomComputeNextSeed(int64_t position) {
  int64_t next = 0;
  if (__builtin_add_overflow(position, kGlobalOurRefStep, &next))
    throw TpExceptionRuntime("GlobalRandomComputeNextSeed: integer overflow");
  next %= kGlobalOurRefPositions;
  if (next < 0) next += kGlobalOurRefPositions;
  return static_cast<int32_t>(next);
}

std::string GlobalRandomIntToOurRef(int32_t position) {
  if (position < 0 || position >= kGlobalOurRefPositions)
    throw TpExceptionProgram(Format("GlobalRandomIntToOurRef: position %d out of range", {position}));
  const int number = position % kGlobalNumbers + 1;
  const int letters = position / kGlobalNumbers;
  return Format("%s%s-%.4d", {std::string(1, kLetters[static_cast<std::size_t>(letters / 26)]),
                               std::string(1, kLetters[static_cast<std::size_t>(letters % 26)]), number});
}

bool GlobalRandomOurRefToInt(std::string_view ourRef, int32_t& position) {
  position = 0;
  if (ourRef.size() == 9 && ourRef[1] == '-') return DecodeBareCode(ourRef.substr(2), position);
  return DecodeBareCode(ourRef, position);
}

bool OurRefGetNewGlobal(TpXactTblDoc& table, std::string& ourRef) {
  ourRef.clear();
  TpRegistryKeyInteger seed(&table, "TRANSACTIONS.OURREF.SEED", false, rkcSpecifiedCompany, 0,
                            "seed for OurRef global-references generator", "");
  seed.SetCompany(*table.GetCompany());
  int32_t drawn = 0;
  const bool kept = seed.ReadUpdateInteger([&](int64_t& value, bool& valid) {
    if (!valid || value < 0 || value >= kGlobalOurRefPositions) {
      int32_t start = 0;
      if (GlobalRandomOurRefToInt(LastStoredOurRef(table), start)) {
        for (int i = 0; i < kSeedRecoveryAdvance; ++i) start = GlobalRandomComputeNextSeed(start);
      } else {
        std::random_device device;
        start = std::uniform_int_distribution<int32_t>(0, kGlobalOurRefPositions - 1)(device);
      }
      value = start;
    }
    // Codes some document already carries (a seed set back, an older
    // document numbered elsewhere) are passed over.
    int32_t position = static_cast<int32_t>(value);
    for (int32_t tries = 0;; ++tries) {
      if (tries == kGlobalOurRefPositions)
        throw TpExceptionGeneral(XFormat("our reference sequence [%s] cannot grow", {"global"}));
      position = GlobalRandomComputeNextSeed(position);
      if (!CodeInUse(table, GlobalRandomIntToOurRef(position))) break;
    }
    value = position;
    drawn = position;
    valid = true;
  });
  if (!kept) return false;
  ourRef = GlobalRandomIntToOurRef(drawn);
  return true;
}

std::string IncrementOurRef(std::string_view ourRef, bool overflowToLetter) {
  std::string next = StrSmartInc(ourRef, false, overflowToLetter);
  if (next == ourRef || (overflowToLetter && next.size() != ourRef.size()))
    throw TpExceptionGeneral(XFormat("our reference sequence [%s] cannot grow", {ourRef}));
  return next;
}

std::string ReturnOurRefToDisp(std::string_view ourRef, TOurRefMethod method, bool multiBranch) {
  if (multiBranch) return std::string(ourRef);
  if (method != ormGlobalRandom && ourRef.size() == 11) return std::string(ourRef.substr(2));
  if (method == ormGlobalRandom && ourRef.size() == 9) return std::string(ourRef.substr(2));
  return std::string(ourRef);
}

std::string ReturnOurRefToDisp(std::string_view ourRef, const CompanyContext& company) {
  XactNumberingCompany& facts = InstalledXactNumberingCompany();
  return ReturnOurRefToDisp(ourRef, facts.OurRefMethod(company), facts.IsMultiBranch(company));
}

std::vector<TOurRefFinding> CheckOurRef(std::string_view ourRef, TOurRefMethod method,
                                        const TpXactNumberingOptions& options, const std::optional<std::string>& tag,
                                        std::string& repaired) {
  std::vector<TOurRefFinding> findings;
  repaired = std::string(ourRef);
  if (!options.OurRefApplies) {
    if (!ourRef.empty()) findings.push_back({"has OurRef, but none expected", TOurRefFinding::orCleared});
    return findings;
  }
  if (ourRef.empty()) {
    findings.push_back({"empty OurRef", TOurRefFinding::orReassigned});
    return findings;
  }
  const std::size_t length = ourRef.size();
  const bool perType = method != ormGlobalRandom;
  if ((length < 9 || length > 11) || (length == 10 && perType)) {
    findings.push_back({Format("incorrect length [%s characters].", {int(length)}), TOurRefFinding::orReassigned});
    return findings;
  }
  const std::size_t expected = perType ? 11 : 9;
  if (tag && !tag->empty() && repaired[0] != (*tag)[0]) {
    repaired[0] = (*tag)[0];
    findings.push_back({"OurRef had wrong branch tag", TOurRefFinding::orCorrected});
  }
  if (perType) {
    const std::string leader = StrLeft(options.OurRefLeader, 2);
    if (repaired.substr(2, 2) != leader) {
      repaired.replace(2, 2, leader);
      findings.push_back({Format("invalid leader, should be %s", {leader}), TOurRefFinding::orCorrected});
    }
  } else {
    bool lower = false, alien = false;
    for (std::size_t i = 2; i < 4; ++i) {
      char& c = repaired[i];
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
        if (!lower) findings.push_back({"contains lower-case chars", TOurRefFinding::orCorrected});
        lower = true;
      } else if (!IsUpper(c) && !alien) {
        findings.push_back({"contains non-acceptable alpha chars", TOurRefFinding::orReassigned});
        alien = true;
      }
    }
  }
  if (repaired[4] != '-') {
    repaired[4] = '-';
    findings.push_back({Format("missing dash at the %s-th character", {5}), TOurRefFinding::orNone});
  }
  for (std::size_t i = 6; i < std::min(expected, length); ++i) {
    if (!IsDigitChar(repaired[i])) {
      findings.push_back({"non-digit in numerical part ", TOurRefFinding::orNone});
      break;
    }
  }
  return findings;
}

bool OurRefCertify(std::string& message, TpXactTblDoc& table, const TpXactNumberingOptions& options,
                   bool writeBack) {
  XactNumberingCompany& facts = InstalledXactNumberingCompany();
  const CompanyContext& company = *table.GetCompany();
  const std::string stored = table.GetOurRef();
  std::string repaired;
  const std::vector<TOurRefFinding> findings =
      CheckOurRef(stored, facts.OurRefMethod(company), options,
                  facts.BranchTag(company, table.FldRdString(TpXactTblDoc::BRANCH)), repaired);
  message.clear();
  if (findings.empty()) return true;
  const bool strong = facts.CertifyExtraStrong() && writeBack;
  std::string value = stored;
  for (const TOurRefFinding& finding : findings) {
    message = finding.Message;
    bool corrected = false;
    switch (finding.Repair) {
      case TOurRefFinding::orCleared:
        if (strong) value.clear(), corrected = true;
        break;
      case TOurRefFinding::orReassigned:
        if (strong || finding.Message == "empty OurRef") {
          value = table.DoAssignNewOurRef(table.FldRdOptionTag(TpXactTblDoc::DOCTYPE), table.GetXactDocSubType(),
                                          table.FldRdString(TpXactTblDoc::BRANCH), options, table.GetInputDate());
          corrected = true;
        }
        break;
      case TOurRefFinding::orCorrected:
        value = repaired;
        corrected = true;
        break;
      case TOurRefFinding::orNone: break;
    }
    if (!options.ShoulNotifyChanges) continue;
    if (corrected)
      table.CertifyError("OurRef [%s]: %s (corrected as [%s])", {stored, finding.Message, value}, csCorrected);
    else
      table.CertifyError("OurRef [%s]: %s", {stored, finding.Message}, csError);
  }
  if (writeBack && value != stored) table.SetOurRef(value);
  return false;
}

}  // namespace kelm
