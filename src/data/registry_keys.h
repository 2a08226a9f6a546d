#pragma once
// Typed keys of the settings registry. A key object names one setting (an
// identifier, a default, a description, a lifetime in days) and reads or
// writes its value in the registry table of its scope: the global one, the
// current company's or a given company's. A key finds or creates its row,
// stamps the dates of last read and last write, and falls back to its
// default when nothing is stored. A key kept per operator has one row for
// each operator (the operator code the services give; empty when nobody is
// logged in).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/date_value.h"

namespace kelm {

class CompanyContext;
class TableSystem;
class TpCustomTable;
class TpRegistryRows;
class TpTableOwner;

enum TRegKeyCompanyMode { rkcSystemGlobal, rkcCurrentCompany, rkcSpecifiedCompany };

// Supplies the identifier of a key at each use (the registry ID of a control).
using TRegistryComponentIDproc = std::function<void(std::string& aComponentID)>;

// Changes a counter read from the registry; clearing `aValid` stores nothing.
using TRegKeyIntUpdateProc = std::function<void(int64_t& aIntValue, bool& aValid)>;

class TpRegistryKeyCustom {
 public:
  static constexpr int kMaxDescription = 250;

  // `aOwner` gives the system of tables (none: the current one at each use).
  // The identifier is upper-cased; lower case, a too long identifier and a
  // too long description are logged as program errors and the key is still
  // made; a too long identifier is refused at each use.
  TpRegistryKeyCustom(TpTableOwner* aOwner, std::string_view aIdentifier, bool aByOperator,
                      TRegKeyCompanyMode aByCompany, int aLifetime, std::string_view aDescription,
                      std::string_view aDefaultValue);
  virtual ~TpRegistryKeyCustom() = default;
  TpRegistryKeyCustom(const TpRegistryKeyCustom&) = delete;
  TpRegistryKeyCustom& operator=(const TpRegistryKeyCustom&) = delete;

  // Only for keys of a company mode.
  void SetCompany(const CompanyContext& company);
  const CompanyContext* Company() const { return FCompany; }
  std::string Identifier() const { return GetIdentifier(); }
  // When set, it gives the identifier at each use; when it gives nothing,
  // the identifier given at creation stands.
  void SetComponentIDproc(TRegistryComponentIDproc proc) { FComponentIDproc = std::move(proc); }
  const std::string& Description() const { return FDescription; }

  // Finds the key's row (creating it when asked) and makes it current in its
  // table, with the description and lifetime copied in (and, when only
  // reading, today's read date); the row is left for the caller to post.
  // A failure is logged and answers false.
  bool FindTableRegKey(bool aCreate);

  // True when the final value (the stored one, else the default) is not empty.
  bool ReadString(std::string& value);
  std::string GetString();
  // A value longer than a row's value field is not stored (and is logged).
  void SetString(std::string_view value);

 protected:
  virtual std::string GetIdentifier() const;
  // The identifier without what a kind of key appends to it, upper case.
  std::string BaseIdentifier() const;
  // The longest identifier this kind of key can take.
  virtual int IdentifierLimit() const;

  TableSystem& System() const;
  // The key's table for this use (the current company's for that mode).
  TpRegistryRows& PickTable();
  // The operator code of the key's rows.
  std::string OperatorCode();
  // Refuses an identifier beyond its width.
  void CheckIdentifierWidth() const;
  // Reads the stored value without the default; false when there is no row.
  bool ReadStored(std::string& value);
  // Finds or creates the row and stores the value; false when the row could
  // not be found or created. A failed post raises.
  bool WriteStored(std::string_view value);
  // Copies the description and the lifetime into the current row.
  void CopyKeyProps(TpCustomTable& table) const;
  // The row of the current identifier without touching it; false when missing.
  bool SeekRow(TpRegistryRows& rows);

  TpTableOwner* FOwner;
  std::string FIdentifier;
  TRegistryComponentIDproc FComponentIDproc;
  bool FByOperator;
  TRegKeyCompanyMode FByCompany;
  const CompanyContext* FCompany = nullptr;
  std::string FDefaultValue;
  int FLifetime;
  std::string FDescription;
  TpRegistryRows* FTable = nullptr;
  bool FTableCompany = false;
};

class TpRegistryKeyString : public TpRegistryKeyCustom {
 public:
  using TpRegistryKeyCustom::TpRegistryKeyCustom;
};

// One character (a code point); a space when nothing is stored.
class TpRegistryKeyChar : public TpRegistryKeyCustom {
 public:
  using TpRegistryKeyCustom::TpRegistryKeyCustom;
  bool ReadChar(char32_t& value);
  char32_t GetChar();
  void SetChar(char32_t value);
};

// A text of any length, kept in rows of 250 characters: piece 0 holds the
// length, pieces 1, 2, ... the text; the identifier of each row ends with
// the piece number in 3 digits.
class TpRegistryKeyMemo : public TpRegistryKeyCustom {
 public:
  static constexpr int kPieceLength = 250;
  static constexpr int kMaxPieces = 999;

  using TpRegistryKeyCustom::TpRegistryKeyCustom;
  // False, with the text read so far, when a piece is missing.
  bool ReadMemoText(std::string& text);
  std::string GetMemoText();
  // In one database transaction: the pieces of a longer earlier text are
  // removed. A text beyond 999 pieces is refused.
  void SetMemoText(std::string_view text);

 protected:
  std::string GetIdentifier() const override;
  int IdentifierLimit() const override;

 private:
  int FSerial = 0;
};

class TpRegistryKeyInteger : public TpRegistryKeyCustom {
 public:
  using TpRegistryKeyCustom::TpRegistryKeyCustom;
  // False with 0 when the value (or default) is not a valid 32-bit integer.
  bool ReadInteger(int32_t& value);
  int32_t GetInteger();
  void SetInteger(int32_t value);
  // A company key's counter: read, changed by `aCallerProc` and written back
  // in one database transaction holding the row's write lock, so sessions
  // counting at once each get their own value. Answers the final `aValid`.
  bool ReadUpdateInteger(const TRegKeyIntUpdateProc& aCallerProc);
};

// Stored as "True" or "False"; reads true when the value begins with "T" or "Y".
class TpRegistryKeyBoolean : public TpRegistryKeyCustom {
 public:
  using TpRegistryKeyCustom::TpRegistryKeyCustom;
  bool ReadBoolean(bool& value);
  bool GetBoolean();
  void SetBoolean(bool value);
};

// Stored as "yyyy-mm-dd"; the empty date as an empty text.
class TpRegistryKeyDate : public TpRegistryKeyCustom {
 public:
  using TpRegistryKeyCustom::TpRegistryKeyCustom;
  // True only for a date above 0.
  bool ReadDate(TpDate& value);
  TpDate GetDate();
  void SetDate(TpDate value);
};

}  // namespace kelm
