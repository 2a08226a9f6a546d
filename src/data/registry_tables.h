#pragma once
// The settings registry: one global table "Registry" for installation-wide
// keys and one per company for company keys. A row holds one value of one
// key, optionally per operator. Code reads and writes rows only through the
// typed keys (registry_keys.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/company_table.h"
#include "data/global_table.h"

namespace kelm {

namespace db {
class Statement;
}

// What both registry tables offer the keys and the certification run.
class TpRegistryRows {
 public:
  // Field numbers (both tables).
  enum : int { KEYID, OPERATOR, KEYVALUE, LIFETIME, DATEWRITE, DATEREAD, DESCRIP };
  static constexpr int kKeyIdWidth = 160;
  static constexpr int kOperatorWidth = 8;  // the operator table's code width
  static constexpr int kValueWidth = 250;
  // The field holds 16 bits: longer lifetimes are kept as this one.
  static constexpr int kMaxLifetime = 32767;

  virtual TpCustomTable& RegistryTable() = 0;
  virtual db::TableCursor& RegistryCursor() = 0;

  // Makes the key's row current, read afresh from the database (another
  // session may have changed it since); false when there is none.
  bool SeekKeyRow(std::string_view keyId, std::string_view operatorCode);
  // Posts the new row of a key; when another session created the same row
  // meanwhile, the new one is dropped quietly. True when the row exists.
  bool PostNewRow();
  // Deletes the current row.
  void DeleteCurrentRow();
  // Inside a database transaction: takes the write lock of the key's row
  // (another session's read-modify-write of it waits until this transaction
  // ends) and makes the row current again, read afresh. False when the row
  // does not exist.
  bool LockAndReadRow(std::string_view keyId, std::string_view operatorCode);

  // The registry's own rule for the current row, after the common record
  // certification gave `status`: true when the row is to be deleted, with
  // the message to report (empty: deleted quietly). A damaged row that would
  // expire anyway goes; the global table also removes a row unread for
  // longer than its lifetime (counted to today's date).
  virtual bool RegistryRecordToDelete(TCertifyStatus status, std::string& message) = 0;

 protected:
  TpRegistryRows();
  ~TpRegistryRows();
  bool DamagedPerishable(TCertifyStatus status);
  // The common record certification has run: applies the rule, reports and
  // deletes. False when the row was deleted (the table is on the next one).
  bool CertifyRegistryRow();

  bool quietDuplicate_ = false;  // while PostNewRow posts
  std::unique_ptr<db::Statement> lockRow_;  // kept: counters run it often
  std::string lockRowTable_;                // the table it was prepared for
};

// A registry table over its scope's base table (global or company): its
// fields, properties, key rows' hooks and certification. The global table
// also removes rows unread for longer than their lifetime; company rows
// never expire by age.
template <class Base>
class TpRegistryTable : public Base, public TpRegistryRows {
 public:
  static constexpr bool kGlobal = std::is_same_v<Base, TpGlobalTable>;

  TpCustomTable& RegistryTable() override { return *this; }
  db::TableCursor& RegistryCursor() override { return this->Cursor(); }
  bool RegistryRecordToDelete(TCertifyStatus status, std::string& message) override;
  bool CertifyRecord() override { return Base::CertifyRecord() && CertifyRegistryRow(); }

 protected:
  TpRegistryTable() = default;
  void DoKeyViolation(bool& tryAgain, bool& keepQuiet) override {
    Base::DoKeyViolation(tryAgain, keepQuiet);
    if (quietDuplicate_) keepQuiet = true;
  }
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
};

class TTblRegistryGlobal : public TpRegistryTable<TpGlobalTable> {
  KELM_TABLE_CLASS(TTblRegistryGlobal, TpRegistryTable<TpGlobalTable>)
  TTblRegistryGlobal() = default;
};

class TTblRegistryCompany : public TpRegistryTable<TpCompanyTable> {
  KELM_TABLE_CLASS(TTblRegistryCompany, TpRegistryTable<TpCompanyTable>)
  TTblRegistryCompany() = default;
};

}  // namespace kelm
