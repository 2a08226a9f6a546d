#include "data/registry_tables.h"

#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/statement.h"
#include "data/engine/table_cursor.h"
#include "data/table_register.h"
#include "foundation/date_text.h"
#include "foundation/format.h"
#include "foundation/system_clock.h"

namespace kelm {

// ==== Rows of both tables =================================================================

void TpRegistryRows::DeleteCurrentRow() { RegistryTable().DeleteWithoutLog(); }

TpRegistryRows::TpRegistryRows() = default;
TpRegistryRows::~TpRegistryRows() = default;

bool TpRegistryRows::LockAndReadRow(std::string_view keyId, std::string_view operatorCode) {
  TpCustomTable& table = RegistryTable();
  const std::string tableName = table.SQLTableName();
  if (!lockRow_ || lockRowTable_ != tableName) {
    // An update that changes nothing takes the row's write lock (server mode);
    // embedded, the transaction holds the database's write lock already.
    const auto& fields = table.PhysicalTable().fields;
    const std::string keyColumn = db::QuoteIdentifier(fields[KEYID].name);
    lockRow_ = table.System().Connection().Prepare("UPDATE " + tableName + " SET " + keyColumn + " = " + keyColumn +
                                                   " WHERE " + keyColumn + " = ? AND " +
                                                   db::QuoteIdentifier(fields[OPERATOR].name) + " = ?");
    lockRowTable_ = tableName;
  }
  db::Statement& lock = *lockRow_;
  lock.BindText(1, keyId);
  lock.BindText(2, operatorCode);
  try {
    lock.Execute();
  } catch (...) {
    lock.Reset();
    throw;
  }
  lock.Reset();
  return SeekKeyRow(keyId, operatorCode);
}

bool TpRegistryRows::SeekKeyRow(std::string_view keyId, std::string_view operatorCode) {
  TpCustomTable& table = RegistryTable();
  table.SetOrderPrimary();
  // The cursor's own seek always reads; the table's keeps a current record that has the keys.
  return RegistryCursor().SeekExact({db::DbValue(std::string(keyId)), db::DbValue(std::string(operatorCode))});
}

bool TpRegistryRows::PostNewRow() {
  TpCustomTable& table = RegistryTable();
  const std::string keyId = table.FldRdString(KEYID);
  const std::string operatorCode = table.FldRdString(OPERATOR);
  quietDuplicate_ = true;
  try {
    table.Post();
  } catch (...) {
    quietDuplicate_ = false;
    throw;
  }
  quietDuplicate_ = false;
  return SeekKeyRow(keyId, operatorCode);
}

bool TpRegistryRows::DamagedPerishable(TCertifyStatus status) {
  return status > csCorrected && RegistryTable().FldRdInteger(LIFETIME) > 0;
}

bool TpRegistryRows::CertifyRegistryRow() {
  TpCustomTable& table = RegistryTable();
  std::string message;
  if (!RegistryRecordToDelete(table.RecordCertifyStatus(), message)) return true;
  if (!message.empty()) {
    table.CertifyError(message, csCorrected);
  } else if (TpTableRegister* reg = table.TableRegister()) {
    reg->SetCertifyStatus(csCorrected);
  }
  DeleteCurrentRow();
  return false;
}

// ==== The tables ================================================================================

template <class Base>
void TpRegistryTable<Base>::DefineTableProps(TpTableProps& props) const {
  Base::DefineTableProps(props);
  props.BaseName = "Registry";
  props.Description = kGlobal ? "global parameters and habits" : "company-related parameters and habits";
  props.ObjNameSingular = "registry-key";
  props.ObjNamePlural = "registry-keys";
  props.PrimaryIndexFields = 2;
  props.MainCodeSize = kKeyIdWidth;
  props.Persistence = TblPrsRuntime;
  props.NetLockTimeOut = 5000;
  props.DeleteOptions = {};  // deletions are neither logged nor recorded
}

template <class Base>
void TpRegistryTable<Base>::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case KEYID: this->DefFldString("KEYID", kKeyIdWidth); break;
    // Related to the operators once their table exists; empty: not per operator.
    case OPERATOR: this->DefFldString("OPERATOR", kOperatorWidth); break;
    case KEYVALUE: this->DefFldString("KEYVALUE", kValueWidth); break;
    case LIFETIME: this->DefFldInt16("LIFETIME", 0, kMaxLifetime); break;
    case DATEWRITE: this->DefFldDate("DATEWRITE", false, 0, 0); break;
    case DATEREAD: this->DefFldDate("DATEREAD", true, 0, 0); break;
    case DESCRIP: this->DefFldString("DESCRIP", kGlobal ? 250 : 50, {frMainDescription}); break;
    default: break;
  }
}

template <class Base>
bool TpRegistryTable<Base>::RegistryRecordToDelete(TCertifyStatus status, std::string& message) {
  message.clear();
  if (DamagedPerishable(status)) {
    // Quietly in a company's table.
    if (kGlobal) message = "registry record is damaged, and perishable: deleted";
    return true;
  }
  if (!kGlobal) return false;
  const int64_t lifetime = this->FldRdInteger(LIFETIME);
  if (lifetime <= 0) return false;
  const TpDate lastRead = this->FldRdDate(DATEREAD);
  const int64_t days = static_cast<int64_t>(SystemDate()) - static_cast<int64_t>(lastRead);
  if (days <= lifetime) return false;
  message = Format("registry record last accessed %s, lifetime %d days, outdated %d days: deleted",
                   {Date2Pack(lastRead), lifetime, days - lifetime});
  return true;
}

template class TpRegistryTable<TpGlobalTable>;
template class TpRegistryTable<TpCompanyTable>;

}  // namespace kelm
