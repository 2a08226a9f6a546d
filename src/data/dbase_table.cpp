#include "data/dbase_table.h"

#include <algorithm>
#include <mutex>

#include "foundation/errors.h"
#include "foundation/strings.h"
#include "foundation/system_clock.h"

namespace kelm {

namespace {

std::mutex g_mutex;
std::filesystem::path g_system_folder;
std::string g_import_file_name;

}  // namespace

TpDbfTable::~TpDbfTable() = default;

std::filesystem::path TpDbfTable::DbfTablePath() const { return SystemFilesFolder(); }

void TpDbfTable::SetSystemFilesFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(g_mutex);
  g_system_folder = folder;
}

std::filesystem::path TpDbfTable::SystemFilesFolder() {
  std::lock_guard lock(g_mutex);
  return g_system_folder;
}

void TpDbfTable::SetImportFileName(const std::string& fileName) {
  std::lock_guard lock(g_mutex);
  g_import_file_name = fileName;
}

std::string TpDbfTable::ImportFileName() {
  std::lock_guard lock(g_mutex);
  return g_import_file_name;
}

void TpDbfTable::GetDBFImportTableName(const std::string& aTableName) {
  if (Active()) throw TpExceptionProgram("the file of an open dBase table cannot change");
  table_name_ = aTableName;
}

std::filesystem::path TpDbfTable::FilePath() const {
  const std::filesystem::path name(table_name_);
  return name.is_absolute() ? name : DbfTablePath() / name;
}

void TpDbfTable::Open() {
  if (Active()) return;
  if (table_name_.empty()) throw TpExceptionProgram("dBase table without a file name");
  DbfFile file = DbfFile::Open(FilePath());
  for (const auto& [tag, field] : IndexTags()) file.AddIndex(tag, field);
  file_.emplace(std::move(file));
  state_ = TpDbfState::Browse;
  First();
}

void TpDbfTable::Close() {
  if (!Active()) return;
  CheckBrowseMode();
  file_.reset();
  state_ = TpDbfState::Inactive;
  recno_.reset();
  buffer_.clear();
  eof_ = bof_ = true;
}

DbfFile& TpDbfTable::File() {
  Open();
  return *file_;
}

std::vector<uint32_t> TpDbfTable::Order() const {
  if (!index_.empty()) return file_->IndexOrder(index_);
  std::vector<uint32_t> order;
  for (uint32_t r = 0; r < file_->RecordCount(); ++r)
    if (!file_->IsDeletedRecord(r)) order.push_back(r);
  return order;
}

void TpDbfTable::MoveTo(std::optional<uint32_t> recNo) {
  recno_ = recNo;
  buffer_ = recNo ? file_->ReadRecord(*recNo) : std::string();
}

void TpDbfTable::CheckBrowseMode() {
  if (state_ == TpDbfState::Edit || state_ == TpDbfState::Insert) Post();
  // A post abandoned on the way to another record drops the pending change.
  if (state_ == TpDbfState::Edit || state_ == TpDbfState::Insert) Cancel();
}

void TpDbfTable::SetIndex(const std::string& tag) {
  Open();
  if (tag == index_) return;
  if (!tag.empty() && !file_->HasIndex(tag)) throw TpExceptionProgram("dBase table " + table_name_ + " has no index " + tag);
  CheckBrowseMode();
  index_ = tag;
}

void TpDbfTable::First() {
  Open();
  CheckBrowseMode();
  const auto order = Order();
  MoveTo(order.empty() ? std::nullopt : std::optional<uint32_t>(order.front()));
  bof_ = true;
  eof_ = order.empty();
}

void TpDbfTable::Last() {
  Open();
  CheckBrowseMode();
  const auto order = Order();
  MoveTo(order.empty() ? std::nullopt : std::optional<uint32_t>(order.back()));
  eof_ = true;
  bof_ = order.empty();
}

void TpDbfTable::Next() {
  Open();
  CheckBrowseMode();
  const auto order = Order();
  auto it = recno_ ? std::find(order.begin(), order.end(), *recno_) : order.end();
  if (it == order.end() || it + 1 == order.end()) {
    eof_ = true;
    return;
  }
  MoveTo(*(it + 1));
  bof_ = eof_ = false;
}

void TpDbfTable::Prior() {
  Open();
  CheckBrowseMode();
  const auto order = Order();
  auto it = recno_ ? std::find(order.begin(), order.end(), *recno_) : order.end();
  if (it == order.end() || it == order.begin()) {
    bof_ = true;
    return;
  }
  MoveTo(*(it - 1));
  bof_ = eof_ = false;
}

bool TpDbfTable::IsEmpty() {
  Open();
  return Order().empty();
}

bool TpDbfTable::FindKey(std::string_view key) {
  Open();
  if (index_.empty()) throw TpExceptionProgram("dBase table " + table_name_ + ": a key search needs an index");
  CheckBrowseMode();
  const auto found = file_->Seek(index_, key);
  if (!found) return false;
  MoveTo(found);
  bof_ = eof_ = false;
  return true;
}

void TpDbfTable::Edit() {
  Open();
  if (state_ != TpDbfState::Browse) return;
  if (!recno_) throw TpExceptionProgram("dBase table " + table_name_ + ": no current record to edit");
  buffer_ = file_->ReadRecord(*recno_);
  state_ = TpDbfState::Edit;
}

void TpDbfTable::Append() {
  Open();
  CheckBrowseMode();
  buffer_ = file_->BlankRecord();
  state_ = TpDbfState::Insert;
}

void TpDbfTable::Post() {
  if (state_ != TpDbfState::Edit && state_ != TpDbfState::Insert) return;
  abandonPost_ = false;
  DoBeforePost();
  if (abandonPost_) {
    abandonPost_ = false;
    return;
  }
  if (state_ == TpDbfState::Insert) {
    recno_ = file_->AppendRecord(buffer_);
  } else {
    file_->WriteRecord(*recno_, buffer_);
  }
  state_ = TpDbfState::Browse;
  bof_ = eof_ = false;
}

void TpDbfTable::Cancel() {
  if (state_ != TpDbfState::Edit && state_ != TpDbfState::Insert) return;
  state_ = TpDbfState::Browse;
  MoveTo(recno_);
}

void TpDbfTable::Delete() {
  Open();
  if (state_ == TpDbfState::Insert) {
    Cancel();
    return;
  }
  if (!recno_) throw TpExceptionProgram("dBase table " + table_name_ + ": no current record to delete");
  // The record that followed in the current order becomes current, else the
  // one before.
  const auto before = Order();
  const auto pos = std::find(before.begin(), before.end(), *recno_);
  std::optional<uint32_t> target;
  if (pos != before.end() && pos + 1 != before.end()) target = *(pos + 1);
  else if (pos != before.end() && pos != before.begin()) target = *(pos - 1);
  std::string record = file_->ReadRecord(*recno_);
  file_->SetDeleted(record, true);
  file_->WriteRecord(*recno_, record);
  state_ = TpDbfState::Browse;
  MoveTo(target);
  eof_ = bof_ = !target.has_value();
}

void TpDbfTable::Pack() {
  Open();
  CheckBrowseMode();
  file_->Pack();
  First();
}

// Reading answers the neutral value while the table has no current record.
bool TpDbfTable::ReadReady() {
  Open();
  return recno_.has_value() || state_ == TpDbfState::Insert;
}

// Writing needs a record: the current one or one being appended. Writing
// into nothing would lose the value silently, so it raises.
void TpDbfTable::WriteReady() {
  Open();
  if (!recno_ && state_ != TpDbfState::Insert)
    throw TpExceptionProgram("dBase table " + table_name_ + ": no current record to write");
}

void TpDbfTable::StartEdit() {
  if (state_ == TpDbfState::Browse) Edit();
}

std::string TpDbfTable::FldRdString(int field) {
  if (!ReadReady()) return {};
  return file_->GetString(buffer_, field);
}

void TpDbfTable::FldWrString(int field, std::string_view value) {
  WriteReady();
  if (file_->GetString(buffer_, field) == value) return;
  std::string record = buffer_;
  file_->SetString(record, field, value);  // raises before any change when the text does not fit
  StartEdit();
  buffer_ = std::move(record);
}

int64_t TpDbfTable::FldRdInteger(int field) {
  if (!ReadReady()) return 0;
  if (!file_->IsBlank(buffer_, field)) return file_->GetInteger(buffer_, field);
  // A missing value is stored as 0; when only browsing, at once.
  try {
    const bool browsing = state_ == TpDbfState::Browse;
    FldWrInteger(field, 0);
    if (browsing) Post();
  } catch (const TpExceptionGeneral&) {
    Cancel();
  }
  return 0;
}

void TpDbfTable::FldWrInteger(int field, int64_t value) {
  WriteReady();
  if (!file_->IsBlank(buffer_, field) && file_->GetInteger(buffer_, field) == value) return;
  std::string record = buffer_;
  file_->SetInteger(record, field, value);
  StartEdit();
  buffer_ = std::move(record);
}

std::string TpDbfTable::FldRdMemo(int field) {
  if (!ReadReady()) return {};
  return file_->GetString(buffer_, field);
}

void TpDbfTable::FldWrMemo(int field, std::string_view value) {
  WriteReady();
  const std::string trimmed = MemoTrimTrail(value);
  if (file_->GetString(buffer_, field) == trimmed) return;
  std::string record = buffer_;
  file_->SetString(record, field, trimmed);
  StartEdit();
  buffer_ = std::move(record);
}

bool TpDbfTable::FldRdBoolean(int field) {
  if (!ReadReady()) return false;
  if (const auto value = file_->GetLogical(buffer_, field)) return *value;
  try {
    const bool browsing = state_ == TpDbfState::Browse;
    FldWrBoolean(field, false);
    if (browsing) Post();
  } catch (const TpExceptionGeneral&) {
    Cancel();
  }
  return false;
}

void TpDbfTable::FldWrBoolean(int field, bool value) {
  WriteReady();
  if (file_->GetLogical(buffer_, field) == value) return;
  std::string record = buffer_;
  file_->SetLogical(record, field, value);
  StartEdit();
  buffer_ = std::move(record);
}

TpDateTime TpDbfTable::FldRdTimeStamp(int field) {
  if (!ReadReady()) return SystemDate();
  return file_->GetDate(buffer_, field);
}

void TpDbfTable::FldWrTimeStamp(int field, TpDateTime value) {
  WriteReady();
  std::string record = buffer_;
  file_->SetDate(record, field, value);
  StartEdit();
  buffer_ = std::move(record);
}

}  // namespace kelm
