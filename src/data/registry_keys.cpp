#include "data/registry_keys.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "data/engine/connection.h"
#include "data/registry_tables.h"
#include "data/table_register.h"
#include "foundation/date_parse.h"
#include "foundation/date_text.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "foundation/system_clock.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

bool ParseInt64(std::string_view text, int64_t& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool Editing(const TpCustomTable& table) {
  return table.State() == TableState::Edit || table.State() == TableState::Insert;
}

void CancelEditing(TpCustomTable& table) {
  if (Editing(table)) table.Cancel();
}

}  // namespace

// ==== The key ================================================================================

TpRegistryKeyCustom::TpRegistryKeyCustom(TpTableOwner* aOwner, std::string_view aIdentifier, bool aByOperator,
                                         TRegKeyCompanyMode aByCompany, int aLifetime,
                                         std::string_view aDescription, std::string_view aDefaultValue)
    : FOwner(aOwner),
      FIdentifier(UpperStr(aIdentifier)),
      FByOperator(aByOperator),
      FByCompany(aByCompany),
      FDefaultValue(aDefaultValue),
      FLifetime(aLifetime < 0 ? 0 : aLifetime),
      FDescription(aDescription) {
  TableSystem* system = aOwner ? &aOwner->OwnerTableSystem() : TableSystem::Current();
  if (!system) return;
  DataServices& services = system->Services();
  if (FIdentifier != aIdentifier)
    services.LogProgramError(Format("RegKey has lower-case Identifier: %s", {aIdentifier}));
  const std::size_t length = utf8::Length(aDescription);
  if (length > kMaxDescription)
    services.LogProgramError(Format("RegKey excessive Description length: %d", {length}));
  // The limit of a memo key is known only once it is made: checked at each use as well.
  const std::size_t idLength = utf8::Length(FIdentifier);
  if (idLength > static_cast<std::size_t>(TpRegistryRows::kKeyIdWidth))
    services.LogProgramError(Format("RegKey identifier %s, length = %d exceeds %d",
                                    {FIdentifier, idLength, TpRegistryRows::kKeyIdWidth}));
}

void TpRegistryKeyCustom::SetCompany(const CompanyContext& company) {
  if (FByCompany == rkcSystemGlobal)
    System().RaiseProgram(Format("SetCompany on non-company Registry Key %s", {FDescription}));
  FCompany = &company;
}

std::string TpRegistryKeyCustom::BaseIdentifier() const {
  if (FComponentIDproc) {
    std::string id;
    FComponentIDproc(id);
    if (!id.empty()) return UpperStr(id);
  }
  return FIdentifier;
}

std::string TpRegistryKeyCustom::GetIdentifier() const { return BaseIdentifier(); }

int TpRegistryKeyCustom::IdentifierLimit() const { return TpRegistryRows::kKeyIdWidth; }

TableSystem& TpRegistryKeyCustom::System() const {
  if (FOwner) return FOwner->OwnerTableSystem();
  TableSystem* system = TableSystem::Current();
  if (!system) throw TpExceptionProgram(Format("Registry-Key %s: no system of tables", {FDescription}));
  return *system;
}

void TpRegistryKeyCustom::CheckIdentifierWidth() const {
  const std::string id = BaseIdentifier();
  const std::size_t length = utf8::Length(id);
  const int limit = IdentifierLimit();
  if (length > static_cast<std::size_t>(limit))
    System().RaiseProgram(Format("RegKey identifier %s, length = %d exceeds %d", {id, length, limit}));
}

TpRegistryRows& TpRegistryKeyCustom::PickTable() {
  TableSystem& system = System();
  if (FByCompany == rkcSystemGlobal) {
    FTableCompany = false;
    FTable = &static_cast<TTblRegistryGlobal&>(
        system.FindRegister(TTblRegistryGlobal::StaticClass()).GetPublicTable());
    return *FTable;
  }
  if (FByCompany == rkcCurrentCompany) FCompany = system.CurrentCompany();
  if (!FCompany) system.RaiseProgram(Format("Registry-Key %s has no Company", {FDescription}));
  FTableCompany = true;
  FTable = &static_cast<TTblRegistryCompany&>(
      system.FindRegister(TTblRegistryCompany::StaticClass(), FCompany).GetPublicTable());
  return *FTable;
}

std::string TpRegistryKeyCustom::OperatorCode() {
  if (!FByOperator) return {};
  std::string code = System().Services().CurrentOperatorCode();
  const std::size_t length = utf8::Length(code);
  if (length > static_cast<std::size_t>(TpRegistryRows::kOperatorWidth))
    System().RaiseProgram(Format("RegKey operator code %s, length = %d exceeds %d",
                                 {code, length, TpRegistryRows::kOperatorWidth}));
  return code;
}

bool TpRegistryKeyCustom::SeekRow(TpRegistryRows& rows) {
  TpCustomTable& table = rows.RegistryTable();
  CancelEditing(table);
  return rows.SeekKeyRow(GetIdentifier(), OperatorCode());
}

void TpRegistryKeyCustom::CopyKeyProps(TpCustomTable& table) const {
  // The company table keeps shorter descriptions.
  const int descriptionWidth = table.PhysicalTable().fields[TpRegistryRows::DESCRIP].size;
  table.FldWrString(TpRegistryRows::DESCRIP, utf8::Left(FDescription, static_cast<std::size_t>(descriptionWidth)));
  table.FldWrInteger(TpRegistryRows::LIFETIME, std::min(FLifetime, int{TpRegistryRows::kMaxLifetime}));
}

bool TpRegistryKeyCustom::FindTableRegKey(bool aCreate) {
  CheckIdentifierWidth();
  const std::string operatorCode = OperatorCode();
  const std::string identifier = GetIdentifier();
  TpRegistryRows& rows = PickTable();
  TpCustomTable& table = rows.RegistryTable();
  try {
    CancelEditing(table);
    const TpDate today = SystemDate();
    const bool found = rows.SeekKeyRow(identifier, operatorCode);
    if (!found) {
      if (!aCreate) return false;
      table.Insert();
      table.FldWrString(TpRegistryRows::KEYID, identifier);
      // An empty operator is the new row's own value: written only when there is one.
      if (!operatorCode.empty()) table.FldWrString(TpRegistryRows::OPERATOR, operatorCode);
      table.FldWrDate(TpRegistryRows::DATEWRITE, today);
      table.FldWrDate(TpRegistryRows::DATEREAD, today);
    } else if (!aCreate) {
      table.FldWrDate(TpRegistryRows::DATEREAD, today);
    }
    CopyKeyProps(table);
    return true;
  } catch (const std::exception& e) {
    CancelEditing(table);
    System().Services().LogRuntimeError(
        Format("Registry-Key %s [%s]: %s", {FDescription, identifier, e.what()}));
    return false;
  }
}

bool TpRegistryKeyCustom::ReadStored(std::string& value) {
  value.clear();
  if (!FindTableRegKey(false)) return false;
  TpCustomTable& table = FTable->RegistryTable();
  value = table.FldRdString(TpRegistryRows::KEYVALUE);
  try {
    table.Post();  // the read date, description and lifetime
  } catch (const std::exception& e) {
    CancelEditing(table);
    System().Services().LogRuntimeError(Format("Registry-Key %s: %s", {FDescription, e.what()}));
  }
  return true;
}

bool TpRegistryKeyCustom::WriteStored(std::string_view value) {
  if (!FindTableRegKey(true)) return false;
  TpCustomTable& table = FTable->RegistryTable();
  try {
    table.FldWrString(TpRegistryRows::KEYVALUE, value);
    table.FldWrDate(TpRegistryRows::DATEWRITE, SystemDate());
    table.Post();
  } catch (...) {
    CancelEditing(table);
    throw;
  }
  return true;
}

bool TpRegistryKeyCustom::ReadString(std::string& value) {
  ReadStored(value);
  if (value.empty()) value = FDefaultValue;
  return !value.empty();
}

std::string TpRegistryKeyCustom::GetString() {
  std::string value;
  ReadString(value);
  return value;
}

void TpRegistryKeyCustom::SetString(std::string_view value) {
  const std::size_t length = utf8::Length(value);
  if (length > static_cast<std::size_t>(TpRegistryRows::kValueWidth)) {
    System().Services().LogProgramError(Format("RegKey excessive key-value length: %d", {length}));
    return;
  }
  WriteStored(value);
}

// ==== Characters ===============================================================================

bool TpRegistryKeyChar::ReadChar(char32_t& value) {
  std::string text;
  if (!ReadString(text)) {
    value = U' ';
    return false;
  }
  std::size_t pos = 0;
  value = utf8::Next(text, pos);
  return true;
}

char32_t TpRegistryKeyChar::GetChar() {
  char32_t value;
  ReadChar(value);
  return value;
}

void TpRegistryKeyChar::SetChar(char32_t value) {
  std::string text;
  utf8::Append(text, value);
  SetString(text);
}

// ==== Long texts ================================================================================

std::string TpRegistryKeyMemo::GetIdentifier() const {
  return BaseIdentifier() + Format("%.3d", {FSerial});
}

int TpRegistryKeyMemo::IdentifierLimit() const { return TpRegistryRows::kKeyIdWidth - 3; }

bool TpRegistryKeyMemo::ReadMemoText(std::string& text) {
  text.clear();
  CheckIdentifierWidth();
  struct SerialReset {
    int& serial;
    ~SerialReset() { serial = 0; }
  } reset{FSerial};
  FSerial = 0;
  std::string piece;
  int64_t length = 0;
  if (!ReadStored(piece) || !ParseInt64(piece, length) || length < 0) return false;
  const int64_t pieces = (length + kPieceLength - 1) / kPieceLength;
  for (int64_t n = 1; n <= pieces; ++n) {
    FSerial = static_cast<int>(n);
    if (!ReadStored(piece)) return false;
    // Trailing spaces may not survive storage: every piece but the last is full.
    const std::size_t have = utf8::Length(piece);
    text += piece;
    if (have < static_cast<std::size_t>(kPieceLength)) text.append(kPieceLength - have, ' ');
  }
  text.resize(utf8::ByteOffset(text, static_cast<std::size_t>(length)));
  return true;
}

std::string TpRegistryKeyMemo::GetMemoText() {
  std::string text;
  ReadMemoText(text);
  return text;
}

void TpRegistryKeyMemo::SetMemoText(std::string_view text) {
  CheckIdentifierWidth();
  const std::size_t length = utf8::Length(text);
  const std::size_t pieces = (length + kPieceLength - 1) / kPieceLength;
  if (pieces > static_cast<std::size_t>(kMaxPieces))
    System().RaiseProgram(Format("RegKey %s: memo of %d characters exceeds %d",
                                 {FIdentifier, length, kMaxPieces * kPieceLength}));
  struct SerialReset {
    int& serial;
    ~SerialReset() { serial = 0; }
  } reset{FSerial};
  TpRegistryRows& rows = PickTable();
  TpCustomTable& table = rows.RegistryTable();
  // All pieces or none: a reader never meets a length that its pieces do not match.
  db::Transaction transaction(table.System().Connection());
  auto write = [&](std::string_view value) {
    if (!WriteStored(value))
      System().RaiseRuntime(Format("Registry-Key %s: piece %d could not be stored", {FDescription, FSerial}));
  };
  FSerial = 0;
  write(std::to_string(length));
  std::size_t offset = 0;
  for (std::size_t n = 1; n <= pieces; ++n) {
    FSerial = static_cast<int>(n);
    const std::string_view piece = utf8::Left(text.substr(offset), kPieceLength);
    write(piece);
    offset += piece.size();
  }
  for (int n = static_cast<int>(pieces) + 1; n <= kMaxPieces; ++n) {
    FSerial = n;
    if (!SeekRow(rows)) break;
    rows.DeleteCurrentRow();
  }
  transaction.Commit();
}

// ==== Integers ====================================================================================

bool TpRegistryKeyInteger::ReadInteger(int32_t& value) {
  value = 0;
  std::string text;
  ReadString(text);
  int64_t parsed = 0;
  if (!ParseInt64(text, parsed) || parsed < std::numeric_limits<int32_t>::min() ||
      parsed > std::numeric_limits<int32_t>::max())
    return false;
  value = static_cast<int32_t>(parsed);
  return true;
}

int32_t TpRegistryKeyInteger::GetInteger() {
  int32_t value;
  ReadInteger(value);
  return value;
}

void TpRegistryKeyInteger::SetInteger(int32_t value) { SetString(std::to_string(value)); }

bool TpRegistryKeyInteger::ReadUpdateInteger(const TRegKeyIntUpdateProc& aCallerProc) {
  if (FByCompany == rkcSystemGlobal)
    System().RaiseProgram(Format("ReadUpdate on non-company Key %s", {FDescription}));
  CheckIdentifierWidth();
  TpRegistryRows& rows = PickTable();
  TpCustomTable& table = rows.RegistryTable();
  const std::string identifier = GetIdentifier();
  const std::string operatorCode = OperatorCode();
  // The row exists before the locked read: a session creating it at the same
  // moment meets a duplicate key, and the row is there all the same.
  if (!SeekRow(rows) && FindTableRegKey(true)) {
    try {
      rows.PostNewRow();
    } catch (...) {
      CancelEditing(table);
      throw;
    }
  }
  db::Transaction transaction(table.System().Connection());
  try {
    if (!rows.LockAndReadRow(identifier, operatorCode))
      System().RaiseRuntime(Format("Registry-Key %s [%s] could not be created", {FDescription, identifier}));
    const TpDate today = SystemDate();
    table.FldWrDate(TpRegistryRows::DATEREAD, today);
    CopyKeyProps(table);
    std::string text = table.FldRdString(TpRegistryRows::KEYVALUE);
    if (text.empty()) text = FDefaultValue;
    int64_t value = 0;
    bool valid = ParseInt64(text, value);
    if (!valid) value = 0;
    aCallerProc(value, valid);
    if (valid) {
      table.FldWrString(TpRegistryRows::KEYVALUE, std::to_string(value));
      table.FldWrDate(TpRegistryRows::DATEWRITE, today);
    }
    table.Post();
    transaction.Commit();
    return valid;
  } catch (...) {
    CancelEditing(table);
    throw;
  }
}

// ==== Booleans ======================================================================================

bool TpRegistryKeyBoolean::ReadBoolean(bool& value) {
  std::string text;
  value = false;
  if (!ReadString(text)) return false;
  const char first = static_cast<char>(text[0] & ~0x20);
  value = first == 'T' || first == 'Y';
  return true;
}

bool TpRegistryKeyBoolean::GetBoolean() {
  bool value;
  ReadBoolean(value);
  return value;
}

void TpRegistryKeyBoolean::SetBoolean(bool value) { SetString(value ? "True" : "False"); }

// ==== Dates ===========================================================================================

bool TpRegistryKeyDate::ReadDate(TpDate& value) {
  value = 0;
  std::string text;
  if (!ReadString(text)) return false;
  try {
    value = SysPack2Date(text);
  } catch (const std::exception&) {
    value = 0;
  }
  return value > 0;
}

TpDate TpRegistryKeyDate::GetDate() {
  TpDate value;
  ReadDate(value);
  return value;
}

void TpRegistryKeyDate::SetDate(TpDate value) { SetString(Date2SysPack(value)); }

}  // namespace kelm
