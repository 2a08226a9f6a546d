// Certification of a table's records: each field is checked against its
// declaration and repaired where the repair is certain, each relation to a
// master table is checked and handled by the field's choice, and every
// finding is reported with a status that only rises.
#include "data/certification.h"

#include <algorithm>
#include <cctype>

#include "data/company_context.h"
#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/engine/db_error.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/table_cursor.h"
#include "data/serial_id.h"
#include "data/table_register.h"
#include "foundation/amount.h"
#include "foundation/date_text.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "foundation/system_clock.h"
#include "foundation/utf8.h"

namespace kelm {

namespace {

constexpr std::string_view kEmptySerialID = "00000000";
constexpr int kSerialIDAttempts = 20;
constexpr int kDateAttempts = 20;
constexpr int64_t kCorruptedDateDays = 200000;

bool IsDigitOrCapital(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

bool IsCodeCharacter(char c, bool lowerAllowed) {
  if (IsDigitOrCapital(c)) return true;
  if (lowerAllowed && c >= 'a' && c <= 'z') return true;
  switch (c) {
    case '"': case '$': case '&': case '-': case '.': case '/': case ':': case '[': case ']':
      return true;
    default:
      return false;
  }
}

// Letters of the old DOS code page as they may survive in imported texts:
// the bytes alone are no valid UTF-8, so a byte found outside a valid
// sequence is the old letter.
const char* DosLetter(unsigned char byte) {
  switch (byte) {
    case 0x82: return "é";
    case 0x83: return "â";
    case 0x85: return "à";
    case 0x87: return "ç";
    case 0x88: return "ê";
    case 0x89: return "ë";
    case 0x8A: return "è";
    case 0x8B: return "ï";
    case 0x8C: return "î";
    case 0x93: return "ô";
    case 0x96: return "û";
    case 0x97: return "ù";
    default: return nullptr;
  }
}

// The length of the valid UTF-8 sequence at `pos`, 0 when there is none.
std::size_t ValidSequence(std::string_view s, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  const std::size_t len = utf8::SequenceLength(lead);
  if (len == 0 || pos + len > s.size()) return 0;
  if (len == 1) return lead < 0x80 ? 1 : 0;
  for (std::size_t i = 1; i < len; ++i)
    if ((static_cast<unsigned char>(s[pos + i]) & 0xC0) != 0x80) return 0;
  return len;
}

// Character 0 becomes a space and stray DOS letters become theirs; true when anything changed.
bool RepairText(std::string& text) {
  bool changed = false;
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t pos = 0; pos < text.size();) {
    if (text[pos] == '\0') {
      out += ' ';
      changed = true;
      ++pos;
      continue;
    }
    const std::size_t len = ValidSequence(text, pos);
    if (len > 0) {
      out.append(text, pos, len);
      pos += len;
      continue;
    }
    if (const char* letter = DosLetter(static_cast<unsigned char>(text[pos]))) {
      out += letter;
      changed = true;
    } else {
      out += text[pos];
    }
    ++pos;
  }
  if (changed) text = std::move(out);
  return changed;
}

bool IsEmptyRelated(const std::string& value, TpDataKind kind) {
  return value.empty() || (kind == db::pdkSerialID && value == kEmptySerialID);
}

// Cancels an edit left open by a failed step, so the next step starts clean.
void CancelOpenEdit(TpCustomTable& table) {
  if (table.State() == TableState::Edit || table.State() == TableState::Insert) table.Cancel();
}

}  // namespace

// ==== Stage, status, report ====================================================================

TCertifyStage TpCustomTable::GetCertifyStage() const {
  return register_ ? register_->FCertifyStage() : csNotCertified;
}

TCertifyStage TpCustomTable::SetCertifyStage(TCertifyStage stage) {
  const TCertifyStage previous = GetCertifyStage();
  if (register_) register_->SetCertifyStage(stage);
  return previous;
}

void TpCustomTable::CertifyError(std::string_view message, TCertifyStatus status) {
  if (status > recordCertifyStatus_) recordCertifyStatus_ = status;
  if (register_) register_->SetCertifyStatus(status);
  if (!system_) return;
  DataServices& services = system_->Services();
  if (status == csWarning && !services.CertifySwitches().ReportWarnings) return;
  TCertifyFinding finding;
  finding.Table = this;
  finding.Message = std::string(message);
  finding.Status = status;
  if (GetCertifyStage() == csWithinRecords && HasRecord()) {
    finding.WithRecord = true;
    if (const int docType = FieldPropsIndex("DOCTYPE"); docType >= 0 && docType < storedFieldCount_)
      finding.DocType = StoredText(docType);
    if (const int serial = FieldPropsIndex("SERIALID"); serial >= 0 && serial < storedFieldCount_)
      finding.SerialID = StoredText(serial);
  }
  services.ReportCertification(finding);
}

void TpCustomTable::CertifyError(std::string_view format, std::initializer_list<FormatArg> args,
                                 TCertifyStatus status) {
  std::string text;
  try {
    text = Format(format, args);
    if (system_ && (text.find("%s") != std::string::npos || text.find("%d") != std::string::npos))
      system_->Services().LogProgramError(Format("CertifyError '%s': missing arguments", {format}));
  } catch (const std::exception&) {
    if (system_) system_->Services().LogProgramError(Format("CertifyError '%s': error while Format params", {format}));
    text = std::string(format);
  }
  CertifyError(text, status);
}

// ==== Table and record ============================================================================

void TpCustomTable::BeforeCertifyTable() {
  RaiseIfUnbound("BeforeCertifyTable");
  register_->ResetCertifyStatus();
  // Readers leave damaged values alone for the checks, and new records take
  // the defaults meant for certification.
  certifying_ = true;
  if (primaryKeyFields_ > 0) SetOrderPrimary();
  // Columns the declaration does not know (the engine's own begin with "_").
  for (const std::string& column : system_->Connection().ColumnNames(physical_.scope, physical_.baseName)) {
    if (column.empty() || column[0] == '_') continue;
    const bool known = std::any_of(physical_.fields.begin(), physical_.fields.end(), [&](const db::PhysicalField& f) {
      return UpperStr(f.name) == UpperStr(column);
    });
    if (!known) CertifyError("Table has extra field %s, unknown to KELM", {column}, csWarning);
  }
  for (const auto& fieldReg : register_->FFieldRegs()) fieldReg->SetRelationStatus(rsOk);
  certifiedFirstRecord_ = false;
}

void TpCustomTable::AfterCertifyTable() {
  certifying_ = false;
  if (primaryKeyFields_ > 0) SetOrderPrimary();
}

bool TpCustomTable::CertifyRecord() {
  RaiseIfUnbound("CertifyRecord");
  const auto& fieldRegs = register_->FFieldRegs();
  const int count = std::min(storedFieldCount_, static_cast<int>(fieldRegs.size()));
  for (int fieldNo = 0; fieldNo < count; ++fieldNo) {
    const TpFieldProps& p = fieldProps_[static_cast<std::size_t>(fieldNo)];
    TpFieldRegister& fieldReg = *fieldRegs[static_cast<std::size_t>(fieldNo)];
    try {
      if (!CertifyField(fieldNo, fieldReg)) return false;
      if (p.Kind == db::pdkString || p.Kind == db::pdkSerialID) {
        if (fieldReg.MasterTableClass(*this)) {
          if (!CertifyRelation(fieldNo, fieldReg)) return false;
        } else if (p.Kind == db::pdkString && (p.Roles.Has(frMainDescription) || p.Roles.Has(frTextNonEmpty))) {
          std::string value = FldRdString(fieldNo);
          if (value.empty()) {
            CertifyError("field [%s] must not be left blank", {p.Name}, csError);
            continue;
          }
          if (p.Roles.Has(frMainDescription) && value[0] == ' ') {
            FldWrString(fieldNo, std::string_view(value).substr(value.find_first_not_of(' ')));
            Post();
            CertifyError("field [%s] has leading spaces", {p.Name}, csCorrected);
          }
        }
      } else if (p.Kind == db::pdkMemo) {
        (void)FldRdMemo(fieldNo);
      } else if (p.Kind == db::pdkGraphic) {
        (void)FldRdGraphic(fieldNo);
      }
    } catch (const std::exception& e) {
      try {
        CancelOpenEdit(*this);
      } catch (...) {
      }
      CertifyError("%s, while certifying field [%s]", {e.what(), p.Name}, csCritical);
    }
  }
  return true;
}

// ==== Fields ==========================================================================================

bool TpCustomTable::CertifyField(int fieldNo, TpFieldRegister& fieldReg) {
  const TpFieldProps& p = FieldPropsPtr(fieldNo);
  if (p.Calculated || !HasRecord()) return true;
  switch (fieldReg.FDataKind()) {
    case db::pdkString:
      return CertifyString(fieldNo, p);
    case db::pdkTAmount:
      CertifyAmount(fieldNo, p);
      break;
    case db::pdkInt16:
    case db::pdkInt32:
      CertifyInteger(fieldNo, p);
      break;
    case db::pdkBoolean:
      (void)FldRdBoolean(fieldNo);
      break;
    case db::pdkOptionTag:
      CertifyOptionTag(fieldNo, p);
      break;
    case db::pdkSerialID:
      CertifySerialID(fieldNo, p);
      break;
    case db::pdkDate:
      CertifyDate(fieldNo, p);
      break;
    case db::pdkTime:
      CertifyTime(fieldNo, p);
      break;
    case db::pdkTimeStamp:
      CertifyTimeStamp(fieldNo, p);
      break;
    case db::pdkMemo:
      if (system_->Services().CertifySwitches().ExtraStrong) {
        const std::string text = FldRdMemo(fieldNo);
        FldWrMemo(fieldNo, text);
        Post();
      }
      break;
    default:
      break;
  }
  return true;
}

// Posts a corrected text. A rewritten first field of the primary key may move
// the record in the primary order: the walk then goes on from the place the
// record had (a record that moved back is on the place it left; one that
// moved on is met again later), and the answer is false.
bool TpCustomTable::PostCorrection(int fieldNo, const std::vector<TpKey>* keysBefore) {
  std::string before;
  if (keysBefore && !keysBefore->empty())
    if (const auto* s = std::get_if<std::string>(&(*keysBefore)[0].Stored())) before = *s;
  Post();
  if (fieldNo != 0 || primaryKeyFields_ == 0 || !keysBefore) return true;
  const std::string after = StoredText(0);
  if (after > before) {
    std::vector<db::DbValue> keys;
    keys.reserve(keysBefore->size());
    for (const TpKey& k : *keysBefore) keys.push_back(k.Stored());
    cursor_->SeekNearest(db::TableCursor::Keys(keys.data(), keys.size()));
    StateChanged();
  }
  return false;
}

bool TpCustomTable::CertifyString(int fieldNo, const TpFieldProps& p) {
  std::string value = StoredText(fieldNo);
  const std::string original = value;
  const bool lowerAllowed = GetTableProps().CertifyOptions.Has(coLowerCasePrimary);
  const bool primary = fieldNo < primaryKeyFields_;
  bool changed = false;

  std::vector<TpKey> keysBefore;
  if (fieldNo == 0 && primaryKeyFields_ > 0)
    for (int i = 0; i < primaryKeyFields_; ++i) keysBefore.emplace_back(TpKey(StoredText(i)));

  if (primary && !value.empty()) {
    if (!lowerAllowed) {
      std::string upper = value;
      if (StrConvertUpper(upper)) {
        // Refused when a record already has the upper-cased key.
        std::string sql = "SELECT 1 FROM " + SQLTableName() + " WHERE ";
        for (int i = 0; i < primaryKeyFields_; ++i) {
          if (i > 0) sql += " AND ";
          sql += db::QuoteIdentifier(fieldProps_[static_cast<std::size_t>(i)].Name) + " = ?";
        }
        auto s = system_->Connection().Prepare(sql + " LIMIT 1");
        for (int i = 0; i < primaryKeyFields_; ++i) s->Bind(i + 1, i == fieldNo ? db::DbValue(upper) : cursor_->Field(i));
        const bool exists = s->Step();
        s->Reset();
        if (exists) {
          CertifyError("could not correct an existing lowercase CODE <%s> because the same code exists already in capital letters",
                       {value}, csError);
        } else {
          CertifyError("lower-case characters in primary-index field %s: %s", {p.Name, value}, csCorrected);
          value = std::move(upper);
          changed = true;
        }
      }
    }
    if (value.find("--") != std::string::npos)
      CertifyError("double dash characters in primary-index field %s", {p.Name}, csCritical);
  }
  if (fieldNo == 0 && primaryKeyFields_ > 0) {
    if (value.empty()) {
      CertifyError("first primary-index field %s is empty", {p.Name}, csError);
    } else {
      if (!AllowNonAlphaNumericAsFirstCharacterInPrimayIndex() && !IsDigitOrCapital(value[0]) &&
          !(lowerAllowed && std::islower(static_cast<unsigned char>(value[0]))))
        CertifyError("first character in primary-index field %s should be alpha-numeric while it is %s",
                     {p.Name, utf8::Left(value, 1)}, csCritical);
      if (CertifyPrimaryIndexCharacters() &&
          !std::all_of(value.begin() + 1, value.end(), [&](char c) { return IsCodeCharacter(c, lowerAllowed); }))
        CertifyError("primary-index field %s contained undesired characters", {p.Name}, csCritical);
    }
  }
  if (p.Roles.Has(frMainDescription) || p.Roles.Has(frTextNonEmpty) || p.Length > 30) {
    if (RepairText(value)) {
      CertifyError("TpString-field %s contained DOS accented chars, converted to Windows", {p.Name}, csCorrected);
      changed = true;
    }
  }
  if (!changed || value == original) return true;
  FldWrString(fieldNo, value);
  return PostCorrection(fieldNo, keysBefore.empty() ? nullptr : &keysBefore);
}

void TpCustomTable::CertifyAmount(int fieldNo, const TpFieldProps& p) {
  const db::DbValue& stored = cursor_->Field(fieldNo);
  if (!std::holds_alternative<int64_t>(stored)) {
    Edit();
    cursor_->SetField(fieldNo, int64_t{0});
    Post();
    CertifyError("TAmount field %s, value corrupted, set as zero", {p.Name}, csCorrected);
    return;
  }
  const TAmount value = TAmount::FromRaw(std::get<int64_t>(stored));
  const char* what = nullptr;
  TAmount corrected = value;
  switch (p.AmountRange) {
    case fariPosZero:
      if (value < TAmount{}) what = "negative", corrected = TAmount{};
      break;
    case fariPosStrict:
      if (value <= TAmount{}) CertifyError("TAmount field %s, value %f is %s", {p.Name, value, "negative or zero"}, csError);
      break;
    case fariInRange:
      if (p.HasMin && value < TAmount::FromRaw(p.AmountMinRaw))
        what = "below minimum", corrected = TAmount::FromRaw(p.AmountMinRaw);
      else if (p.HasMax && value > TAmount::FromRaw(p.AmountMaxRaw))
        what = "above maximum", corrected = TAmount::FromRaw(p.AmountMaxRaw);
      break;
    default:
      break;
  }
  if (!what) return;
  FldWrAmount(fieldNo, corrected);
  Post();
  CertifyError("TAmount field %s, value %f is %s, corrected as %f", {p.Name, value, what, corrected}, csCorrected);
}

void TpCustomTable::CertifyInteger(int fieldNo, const TpFieldProps& p) {
  const int64_t value = FldRdInteger(fieldNo);
  if (value >= p.IntMin && value <= p.IntMax) return;
  if (CertifyIntegerRangeReportOnly(fieldNo)) {
    CertifyError("Integer-field %s, value %d out-of-range [%d..%d]", {p.Name, value, p.IntMin, p.IntMax}, csError);
    return;
  }
  suppressRangeReport_ = true;
  try {
    FldWrInteger(fieldNo, std::clamp(value, p.IntMin, p.IntMax));
  } catch (...) {
    suppressRangeReport_ = false;
    throw;
  }
  suppressRangeReport_ = false;
  Post();
  CertifyError("Integer-field %s, value %d out-of-range [%d..%d]", {p.Name, value, p.IntMin, p.IntMax}, csCorrected);
}

void TpCustomTable::CertifyOptionTag(int fieldNo, const TpFieldProps& p) {
  const std::string stored = StoredText(fieldNo);
  const std::string current = stored.empty() ? std::string(" ") : std::string(utf8::Left(stored, 1));
  const int count = static_cast<int>(utf8::Length(p.OptionChars));
  std::vector<bool> enabled(static_cast<std::size_t>(count), true);
  if (p.OptionEnabledFn) p.OptionEnabledFn(*this, enabled);
  enabled.resize(static_cast<std::size_t>(count), false);
  int index = -1;
  for (int i = 0; i < count; ++i)
    if (utf8::Substr(p.OptionChars, static_cast<std::size_t>(i), 1) == current) index = i;
  if (index >= 0 && enabled[static_cast<std::size_t>(index)]) return;
  const char* what = index < 0 ? "out-of-range" : "disabled";
  const auto first = std::find(enabled.begin(), enabled.end(), true);
  if (first == enabled.end()) {
    CertifyError("all auto-correct attempts failed, original char restored", csCritical);
    return;
  }
  const int replacement = static_cast<int>(first - enabled.begin());
  FldWrOptionTag(fieldNo, replacement);
  Post();
  CertifyError("option-tag field %s char [%s] is %s, set to enabled default [%s]",
               {p.Name, current, what, utf8::Substr(p.OptionChars, static_cast<std::size_t>(replacement), 1)},
               csCorrected);
}

void TpCustomTable::CertifySerialID(int fieldNo, const TpFieldProps& p) {
  const std::string stored = StoredText(fieldNo);
  if (IsValidSerialID(stored)) return;
  std::string candidate(kEmptySerialID);
  for (int attempt = 0; attempt < kSerialIDAttempts; ++attempt) {
    FldWrSerialID(fieldNo, candidate);
    try {
      Post();
      CertifyError("field %s, invalid SerialID [%s], replaced with [%s]", {p.Name, stored, candidate}, csCorrected);
      return;
    } catch (const db::DbError& e) {
      if (e.kind() != db::DbErrorKind::DuplicateKey) throw;
      // The refused post was cancelled: the record holds the value read before.
      CancelOpenEdit(*this);
      CertifyError("auto-correct with [%s] yields KEY-VIOLATION, trying next SerialID", {candidate}, csCorrected);
      candidate = NextSerialID(candidate, 1, true);
    }
  }
  CertifyError("all auto-correct attempts failed, original SerialID restored", csCritical);
}

void TpCustomTable::CertifyDate(int fieldNo, const TpFieldProps& p) {
  const db::DbValue& stored = cursor_->Field(fieldNo);
  TpDate date = 0;
  bool writeDue = false;
  int attempts = 0;
  std::string message;
  if (!std::holds_alternative<int64_t>(stored)) {
    writeDue = true, attempts = 1;
  } else if (const int64_t days = std::get<int64_t>(stored); days > kCorruptedDateDays || days < 0) {
    message = Format("date-field %s: corrupted date, set to void-date", {p.Name});
    writeDue = true, attempts = 1;
  } else {
    date = static_cast<double>(days);
  }
  if (date == 0 && !p.VoidDateAllowed) {
    date = GetWorkingDate();
    if (p.DateMin != 0 && date < p.DateMin) date = p.DateMin;
    if (p.DateMax != 0 && date > p.DateMax) date = p.DateMax;
    message = Format("date-field %s: void-date, while void not allowed, set to %s", {p.Name, Date2Pack(date)});
    writeDue = true, attempts = kDateAttempts;
  }
  if (!writeDue) {
    if (date == 0) return;
    if (p.DateMin != 0 && date < p.DateMin)
      CertifyError("date-field %s: %s below minimum %s", {p.Name, Date2Pack(date), Date2Pack(p.DateMin)}, csError);
    else if (p.DateMax != 0 && date > p.DateMax)
      CertifyError("date-field %s: %s exceeds maximum %s", {p.Name, Date2Pack(date), Date2Pack(p.DateMax)}, csError);
    return;
  }
  bool forward = true;
  for (;;) {
    suppressRangeReport_ = true;
    try {
      FldWrDate(fieldNo, date);
    } catch (...) {
      suppressRangeReport_ = false;
      throw;
    }
    suppressRangeReport_ = false;
    try {
      Post();
      if (!message.empty()) CertifyError(message, csCorrected);
      return;
    } catch (const db::DbError& e) {
      if (e.kind() != db::DbErrorKind::DuplicateKey) throw;
      CancelOpenEdit(*this);
      --attempts;
      message = Format("auto-correct with [%s] yields KEY-VIOLATION", {Date2SysPack(date)});
      if (forward) {
        date += 1;
        if (p.DateMax != 0 && date > p.DateMax) forward = false, date = p.DateMax - 1;
      } else {
        date -= 1;
      }
      if ((p.DateMin != 0 && date < p.DateMin) || date <= 0) attempts = 0;
      if (attempts <= 0) {
        CertifyError("%s, date cannot be repaired", {message}, csError);
        return;
      }
      CertifyError("%s, trying with [%s]", {message, Date2SysPack(date)}, csCorrected);
    }
  }
}

void TpCustomTable::CertifyTime(int fieldNo, const TpFieldProps& p) {
  const db::DbValue& stored = cursor_->Field(fieldNo);
  int64_t packed = std::holds_alternative<int64_t>(stored) ? std::get<int64_t>(stored) : 0;
  const std::string prefix = Format("field-time %s: ", {p.Name});
  bool write = false;
  if (packed < 0) {
    CertifyError(prefix + Format("encoded TpTime, negative (%d)", {packed}), csError);
    packed = 0;
  }
  const int64_t hours = packed / 10000;
  int64_t minutes = packed / 100 % 100;
  int64_t seconds = packed % 100;
  if (minutes > 59) {
    CertifyError(prefix + Format("Minutes part %d out-of-range", {minutes}), csCorrected);
    minutes = 0, write = true;
  }
  if (seconds > 59) {
    CertifyError(prefix + Format("Seconds part %d out-of-range", {seconds}), csCorrected);
    seconds = 0, write = true;
  }
  const int64_t total = hours * 3600 + minutes * 60 + seconds;
  TpTime time = static_cast<TpTime>(std::clamp<int64_t>(total, 0, UINT32_MAX));
  if (time < p.TimeMin) {
    CertifyError(prefix + Format("%s below minimum %s", {Time2Long(time, 2), Time2Long(p.TimeMin, 2)}), csCorrected);
    time = p.TimeMin, write = true;
  } else if (time > p.TimeMax) {
    CertifyError(prefix + Format("%s exceeds maximum %s", {Time2Long(time, 2), Time2Long(p.TimeMax, 2)}), csCorrected);
    time = p.TimeMax, write = true;
  }
  if (!write) return;
  suppressRangeReport_ = true;
  try {
    FldWrTime(fieldNo, time);
  } catch (...) {
    suppressRangeReport_ = false;
    throw;
  }
  suppressRangeReport_ = false;
  Post();
}

void TpCustomTable::CertifyTimeStamp(int fieldNo, const TpFieldProps& p) {
  const TpTimeStamp value = FldRdTimeStamp(fieldNo);
  const char* what = value == 0 ? "empty" : (value > SystemDateTime() ? "future" : nullptr);
  if (!what) return;
  FldWrTimeStamp(fieldNo, 0);  // the writer stamps now
  Post();
  CertifyError("field-timestamp %s: %s, set as Now", {p.Name, what}, csCorrected);
}

// ==== Picture paths ================================================================================

bool TpCustomTable::PictureIsInCompanyFolderAndImageLinkAdjusted(std::string_view originalImagePath,
                                                                 std::string& modifiedImagePath) {
  if (!system_ || !originalImagePath.starts_with("@@")) return false;
  const CompanyContext* company = company_ ? company_ : system_->CurrentCompany();
  if (!company) return false;
  const std::string folder = UpperStr(company->Folder().string());
  const std::string full = UpperStr(system_->Services().DataRoot() + std::string(originalImagePath.substr(2)));
  // The folder itself, not a sibling whose name only begins like it ("CO10" beside "CO1").
  if (folder.empty() || !full.starts_with(folder) || (full.size() > folder.size() && full[folder.size()] != '/'))
    return false;
  modifiedImagePath = ">>" + full.substr(folder.size());
  CertifyError("Kelm2 company path root in %s image path is replaced by \"%s\"", {GetTableProps().ObjNamePlural, ">>"},
               csCorrected);
  return true;
}

// ==== Relations to master tables =========================================================================

void TpCustomTable::CertifyWriteKeyText(int fieldNo, std::string_view value) {
  if (fieldProps_[static_cast<std::size_t>(fieldNo)].Kind == db::pdkSerialID)
    FldWrSerialID(fieldNo, value);
  else
    FldWrString(fieldNo, value);
  Post();
}

bool TpCustomTable::CertifyDeleteRecord(TpFieldRegister& fieldReg, const std::string& description,
                                        std::string_view reason) {
  (void)fieldReg;
  CancelOpenEdit(*this);
  CertifyError("%s, %s: RECORD DELETED", {description, reason}, csCorrected);
  // The table's own deletion (its hooks and the deletion event), alone in its transaction.
  db::Transaction transaction(system_->Connection());
  Delete();
  transaction.Commit();
  return false;
}

void TpCustomTable::CertifyRelationFailed(TpFieldRegister& fieldReg, const std::string& description) {
  CertifyError("%s, relation failed", {description}, csCritical);
  fieldReg.SetRelationStatus(rsFailed);
}

namespace {

// The first childless record at or after `code` in the selection order; false when none.
bool SeekFirstChild(TpCustomTable& table, std::string_view code, bool (*hasChildren)(TpCustomTable&)) {
  table.SetOrderSelection();
  table.SeekNearest({code});
  while (table.HasRecord()) {
    if (!hasChildren(table)) return true;
    if (table.IsLastRecord()) return false;
    table.Next();
  }
  return false;
}

}  // namespace

bool TpCustomTable::CertifyEmptySlave(int fieldNo, TpFieldRegister& fieldReg, const std::string& emptyDescription) {
  const TCertifySwitches run = system_->Services().CertifySwitches();
  const TOnRelationFailed onFailed = fieldReg.OnRelationFailed(*this);
  const TRelationOptions options = fieldReg.RelationOptions(*this);
  if (onFailed == rfAllowFailure || onFailed == rfClearField) return true;
  const bool treeFather = TreeType() != TreeTypeNone && TreeRecordHasChildren();
  if (treeFather && options.Has(roAllowEmptySlaveInTreeFather)) return true;
  if (AllowEmptySlaveInCertainConditions()) return true;
  if (treeFather) {
    TpCustomTable& pub = register_->GetPublicTable();
    const std::string code = RecordMainCodeField();
    std::string picked;
    if (SeekFirstChild(pub, code, [](TpCustomTable& t) { return t.TreeRecordHasChildren(); }))
      picked = pub.StoredText(fieldNo);
    if (!IsEmptyRelated(picked, fieldProps_[static_cast<std::size_t>(fieldNo)].Kind)) {
      CertifyWriteKeyText(fieldNo, picked);
      CertifyError("%s: as a father, filled with [%s] picked from its first child", {emptyDescription, picked},
                   csCorrected);
    }
    return true;
  }
  switch (onFailed) {
    case rfAutoAssignMaster:
      if (run.AutoSetToDefaultMissing) {
        const CompanyContext* company = fieldReg.MasterCompany(*this);
        std::string key;
        if (ClassDefaultKeyValueOf(*fieldReg.MasterTableClass(*this), key, company ? company : company_) &&
            !key.empty()) {
          CertifyWriteKeyText(fieldNo, key);
          CertifyError("%s: assigned default-value [%s])", {emptyDescription, key}, csCorrected);
        }
      } else {
        CertifyError(emptyDescription, csCritical);
        fieldReg.SetRelationStatus(rsFailed);
      }
      return true;
    case rfDeleteRecord:
      if (run.AutoDeleteMissing) return CertifyDeleteRecord(fieldReg, emptyDescription, "field empty");
      CertifyError(emptyDescription, csCritical);
      fieldReg.SetRelationStatus(rsFailed);
      return true;
    default: {
      TpTableRegister* masterReg = fieldReg.MasterTableReg(*this);
      if (masterReg && masterReg->GetRecordCount() > 0) {
        CertifyError(emptyDescription, csCritical);
        fieldReg.SetRelationStatus(rsFailed);
      }
      return true;
    }
  }
}

bool TpCustomTable::CertifyRelation(int fieldNo, TpFieldRegister& fieldReg) {
  fieldReg.SetRelationStatus(rsOk);
  const TpFieldProps& p = fieldProps_[static_cast<std::size_t>(fieldNo)];
  const TpTableClass& masterClass = *fieldReg.MasterTableClass(*this);
  const TCertifySwitches run = system_->Services().CertifySwitches();
  const TRelationOptions options = fieldReg.RelationOptions(*this);
  const TOnRelationFailed onFailed = fieldReg.OnRelationFailed(*this);
  const CompanyContext* masterCompany = fieldReg.MasterCompany(*this);
  if (!masterCompany) masterCompany = company_;
  std::string value = StoredText(fieldNo);

  TpTableRegister* masterReg = fieldReg.MasterTableReg(*this);
  std::string reason;
  if (!masterReg) masterReg = system_->FindRegister(masterClass, masterCompany, reason);
  const TpFieldRegister* masterFieldReg = fieldReg.MasterFieldReg(*this);
  const std::string masterBase =
      masterReg ? masterReg->GetTableProps().BaseName : system_->ClassTableProps(masterClass).BaseName;
  const std::string masterField = masterFieldReg ? masterFieldReg->FFldName() : std::string();

  if (IsEmptyRelated(value, p.Kind)) {
    if (options.Has(roAllowEmptySlave)) return true;
    return CertifyEmptySlave(fieldNo, fieldReg,
                             Format("%s is empty (must relate to %s.%s)", {p.Name, masterBase, masterField}));
  }
  if (!masterReg) {
    if (run.AutoDeleteMissing)
      return CertifyDeleteRecord(fieldReg,
                                 Format("%s=[%s] related to unregistered table %s", {p.Name, value, masterClass.Name()}),
                                 "relation failed");
    system_->FindRegister(masterClass, masterCompany);  // raises "PTbl %s: %s"
  }
  const bool lowerAllowed = GetTableProps().CertifyOptions.Has(coLowerCasePrimary) ||
                            masterReg->GetTableProps().CertifyOptions.Has(coLowerCasePrimary);
  if (!lowerAllowed && onFailed != rfAllowFailure && p.Kind == db::pdkString) {
    std::string upper = value;
    if (StrConvertUpper(upper)) {
      CertifyWriteKeyText(fieldNo, upper);
      CertifyError("lower-case characters in field dynamically related to a primary-index %s: %s", {p.Name, value},
                   csCorrected);
      value = std::move(upper);
    }
  }
  const std::string description = Format("%s=[%s] related to %s.%s", {p.Name, value, masterBase, masterField});
  TpCustomTable* master = PublicFindOf(masterReg->FTableClass(), value, masterReg->FCompany());
  if (!master) {
    if (IsTreeFather()) {
      CertifyWriteKeyText(fieldNo, "");
      fieldReg.SetRelationStatus(rsEmpty);
      return true;
    }
    if (onFailed == rfAllowFailure) return true;
    if (onFailed == rfAutoAssignMaster && run.AutoCreateMissing) {
      TpCustomTable& pub = masterReg->GetPublicTable();
      const bool wasCertifying = pub.certifying_;
      pub.certifying_ = true;  // the new record takes the defaults meant for certification
      struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
      } restore{pub.certifying_, wasCertifying};
      pub.Insert();
      try {
        if (pub.fieldProps_.at(0).Kind == db::pdkSerialID)
          pub.FldWrSerialID(0, value);
        else
          pub.FldWrString(0, value);
        pub.SetMainDescriptionField("< auto-created by KELM >");
        pub.Post();
      } catch (...) {
        CancelOpenEdit(pub);
        throw;
      }
      CertifyError("%s, relation failed: %s auto-created", {description, masterReg->GetTableProps().ObjNameSingular},
                   csCorrected);
      return true;
    }
    if (onFailed == rfClearField && run.AutoClearMissing) {
      CertifyError("%s, relation failed: field cleared", {description}, csCorrected);
      CertifyWriteKeyText(fieldNo, "");
      fieldReg.SetRelationStatus(rsEmpty);
      return true;
    }
    if (onFailed == rfDeleteRecord && run.AutoDeleteMissing)
      return CertifyDeleteRecord(fieldReg, description, "relation failed");
    CertifyRelationFailed(fieldReg, description);
    return true;
  }
  if (master->TreeType() == TreeTypeNone || options.Has(roAllowTreeFatherMaster) || !master->TreeRecordHasChildren())
    return true;
  // The master is a tree node with children.
  if (IsTreeFather()) {
    CertifyWriteKeyText(fieldNo, "");
    fieldReg.SetRelationStatus(rsEmpty);
    return true;
  }
  if (onFailed == rfAutoAssignMaster) {
    if (run.AutoCreateMissing && run.ExtraStrong &&
        SeekFirstChild(*master, value, [](TpCustomTable& t) { return t.TreeRecordHasChildren(); })) {
      const std::string child = master->StoredText(0);
      CertifyWriteKeyText(fieldNo, child);
      CertifyError("%s, master-target is a father: replaced with 1st child [%s]", {description, child}, csCorrected);
    }
    return true;
  }
  if (onFailed == rfClearField && run.AutoClearMissing && run.ExtraStrong) {
    CertifyError("%s, master-target is a father-item: field cleared", {description}, csCorrected);
    CertifyWriteKeyText(fieldNo, "");
    fieldReg.SetRelationStatus(rsEmpty);
    return true;
  }
  if (onFailed == rfDeleteRecord && run.AutoDeleteMissing)
    return CertifyDeleteRecord(fieldReg, description, "master-target is a father");
  CertifyError("%s, master-target is a father-item", {description}, csCritical);
  fieldReg.SetRelationStatus(rsFailed);
  return true;
}

}  // namespace kelm
