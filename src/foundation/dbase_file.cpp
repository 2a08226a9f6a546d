#include "foundation/dbase_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <ctime>
#include <set>

#include "foundation/codepage.h"
#include "foundation/errors.h"

namespace kelm {

namespace {

constexpr uint8_t kVersionFoxPro = 0x03;          // no memo file
constexpr uint8_t kVersionFoxProMemo = 0xF5;      // with a .fpt memo file
constexpr uint8_t kCodePage1256Driver = 0x7E;     // Windows Arabic
constexpr uint32_t kMemoHeaderSize = 512;
constexpr uint32_t kMemoBlockSize = 64;
constexpr uint32_t kMaxRecordLength = 65535;

uint32_t Le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint32_t Be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
void PutLe16(char* p, uint32_t v) {
  p[0] = char(v & 0xFF);
  p[1] = char((v >> 8) & 0xFF);
}
void PutLe32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}
void PutBe32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * (3 - i))) & 0xFF);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\0')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

// Days since 30 December 1899 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468 + 25569;
}

void CivilFromDays(int64_t z, int& y, unsigned& m, unsigned& d) {
  z += 719468 - 25569;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

bool ValidFieldShape(char type, uint32_t length, uint32_t decimals) {
  switch (type) {
    case 'C': return length >= 1 && decimals == 0;
    case 'N': return length >= 1 && length <= 20 && decimals < length;
    case 'L': return length == 1;
    case 'D': return length == 8;
    case 'M': return length == 10 || length == 4;
    default: return false;
  }
}

}  // namespace

DbfFile::DbfFile(DbfFile&&) noexcept = default;
DbfFile& DbfFile::operator=(DbfFile&&) noexcept = default;
DbfFile::~DbfFile() = default;

void DbfFile::Fail(const std::string& what) const {
  throw TpExceptionRuntime("dBase file [" + path_.string() + "]: " + what);
}

DbfFile DbfFile::Open(const std::filesystem::path& path) {
  DbfFile t;
  t.path_ = path;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) t.Fail("file not found");
  // A table installed read-only can still be read; writing it then fails.
  t.file_.open(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!t.file_) {
    t.file_.clear();
    t.file_.open(path, std::ios::in | std::ios::binary);
  }
  if (!t.file_) t.Fail("cannot be opened");
  std::string data((std::istreambuf_iterator<char>(t.file_)), std::istreambuf_iterator<char>());
  if (t.file_.bad()) t.Fail("cannot be read");
  t.file_.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  if (data.size() < 33) t.Fail("too short for a table header");
  const uint8_t version = p[0];
  if (version != 0x03 && version != 0x83 && version != 0xF5 && version != 0x30 && version != 0x8B)
    t.Fail("not a dBase table (unknown version byte)");
  t.record_count_ = Le32(p + 4);
  t.header_length_ = Le16(p + 8);
  t.record_length_ = Le16(p + 10);
  if (t.header_length_ < 33 || t.header_length_ > data.size()) t.Fail("malformed header length");
  // Field descriptors follow the header up to the 0x0D terminator.
  uint32_t offset = 1;
  std::set<std::string> names;
  uint32_t pos = 32;
  for (;; pos += 32) {
    if (pos >= t.header_length_) t.Fail("field list has no terminator");
    if (p[pos] == 0x0D) break;
    if (pos + 32 > t.header_length_) t.Fail("field list has no terminator");
    DbfFieldDef f;
    size_t n = 0;
    while (n < 11 && p[pos + n] != 0) ++n;
    f.Name.assign(reinterpret_cast<const char*>(p + pos), n);
    if (f.Name.empty()) t.Fail("a field has no name");
    for (char& c : f.Name) {
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) t.Fail("a field name is not ASCII");
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (!names.insert(f.Name).second) t.Fail("field " + f.Name + " appears twice");
    f.Type = static_cast<char>(std::toupper(p[pos + 11]));
    f.Length = p[pos + 16];
    f.Decimals = p[pos + 17];
    if (!ValidFieldShape(f.Type, f.Length, f.Decimals)) t.Fail("field " + f.Name + " has an unsupported type or width");
    t.offsets_.push_back(offset);
    offset += f.Length;
    t.fields_.push_back(std::move(f));
  }
  if (t.fields_.empty()) t.Fail("the table has no fields");
  if (offset != t.record_length_) t.Fail("record length does not match its fields");
  if (uint64_t(t.header_length_) + uint64_t(t.record_count_) * t.record_length_ > data.size())
    t.Fail("file is shorter than its records");
  // An append writes the record before the count in the header, so a stop in
  // between leaves a count below the records present. Whole records that
  // follow (each starts with its deleted flag; the end-of-file mark stops the
  // count) are taken as records: the next append then goes after them instead
  // of overwriting one, and nothing typed into the table is lost.
  for (uint64_t at = t.header_length_ + uint64_t(t.record_count_) * t.record_length_;
       at + t.record_length_ <= data.size() && t.record_count_ < UINT32_MAX && (p[at] == ' ' || p[at] == '*');
       at += t.record_length_)
    ++t.record_count_;
  const uint64_t area = uint64_t(t.record_count_) * t.record_length_;
  t.records_.assign(data, t.header_length_, area);

  const bool hasMemo = std::any_of(t.fields_.begin(), t.fields_.end(), [](const DbfFieldDef& f) { return f.Type == 'M'; });
  if (hasMemo) t.OpenMemo(false);
  return t;
}

DbfFile DbfFile::Create(const std::filesystem::path& path, const std::vector<DbfFieldDef>& fields) {
  DbfFile t;
  t.path_ = path;
  if (fields.empty()) throw TpExceptionProgram("a dBase table needs at least one field");
  uint32_t offset = 1;
  std::set<std::string> names;
  for (DbfFieldDef f : fields) {
    if (f.Type == 'L') f.Length = 1;
    if (f.Type == 'D') f.Length = 8;
    if (f.Type == 'M' && f.Length == 0) f.Length = 10;
    for (char& c : f.Name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (f.Name.empty() || f.Name.size() > 10 || !names.insert(f.Name).second ||
        !ValidFieldShape(f.Type, f.Length, f.Decimals))
      throw TpExceptionProgram("invalid dBase field definition [" + f.Name + "]");
    t.offsets_.push_back(offset);
    offset += f.Length;
    t.fields_.push_back(f);
  }
  if (offset > kMaxRecordLength) throw TpExceptionProgram("dBase record too long");
  t.record_length_ = offset;
  t.header_length_ = 32 + 32 * static_cast<uint32_t>(t.fields_.size()) + 1;
  const bool hasMemo = std::any_of(t.fields_.begin(), t.fields_.end(), [](const DbfFieldDef& f) { return f.Type == 'M'; });

  std::string header(t.header_length_, '\0');
  header[0] = static_cast<char>(hasMemo ? kVersionFoxProMemo : kVersionFoxPro);
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  header[1] = static_cast<char>(tm.tm_year % 256);
  header[2] = static_cast<char>(tm.tm_mon + 1);
  header[3] = static_cast<char>(tm.tm_mday);
  PutLe16(&header[8], t.header_length_);
  PutLe16(&header[10], t.record_length_);
  header[29] = static_cast<char>(kCodePage1256Driver);
  for (size_t i = 0; i < t.fields_.size(); ++i) {
    char* d = &header[32 + 32 * i];
    std::memcpy(d, t.fields_[i].Name.data(), t.fields_[i].Name.size());
    d[11] = t.fields_[i].Type;
    PutLe32(d + 12, t.offsets_[i]);
    d[16] = static_cast<char>(t.fields_[i].Length);
    d[17] = static_cast<char>(t.fields_[i].Decimals);
  }
  header[t.header_length_ - 1] = 0x0D;
  header += '\x1A';
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    if (!out) t.Fail("cannot be created");
  }
  t.file_.open(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!t.file_) t.Fail("cannot be opened for reading and writing");
  if (hasMemo) t.OpenMemo(true);
  return t;
}

void DbfFile::OpenMemo(bool create) {
  memo_path_ = path_;
  memo_path_.replace_extension(path_.extension() == ".DBF" ? ".FPT" : ".fpt");
  if (create) {
    std::string header(kMemoHeaderSize, '\0');
    PutBe32(&header[0], kMemoHeaderSize / kMemoBlockSize);
    header[6] = 0;
    header[7] = static_cast<char>(kMemoBlockSize);
    std::ofstream out(memo_path_, std::ios::binary | std::ios::trunc);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    if (!out) Fail("memo file cannot be created");
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(memo_path_, ec)) Fail("memo file [" + memo_path_.filename().string() + "] not found");
  memo_.open(memo_path_, std::ios::in | std::ios::out | std::ios::binary);
  if (!memo_) {
    memo_.clear();
    memo_.open(memo_path_, std::ios::in | std::ios::binary);
  }
  if (!memo_) Fail("memo file cannot be opened");
  memo_size_ = std::filesystem::file_size(memo_path_, ec);
  unsigned char h[8];
  if (memo_size_ < 8 || !memo_.read(reinterpret_cast<char*>(h), 8)) Fail("memo file header is malformed");
  memo_next_block_ = Be32(h);
  memo_block_size_ = (uint32_t(h[6]) << 8) | h[7];
  if (memo_block_size_ == 0) Fail("memo file header is malformed");
}

int DbfFile::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    const std::string& n = fields_[i].Name;
    if (n.size() == name.size() &&
        std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); }))
      return static_cast<int>(i);
  }
  return -1;
}

std::string DbfFile::ReadRecord(uint32_t recNo) const {
  if (recNo >= record_count_) throw TpExceptionProgram("dBase record number out of range");
  return records_.substr(size_t(recNo) * record_length_, record_length_);
}

bool DbfFile::IsDeletedRecord(uint32_t recNo) const {
  if (recNo >= record_count_) throw TpExceptionProgram("dBase record number out of range");
  return records_[size_t(recNo) * record_length_] == '*';
}

std::string DbfFile::BlankRecord() const { return std::string(record_length_, ' '); }

void DbfFile::WriteRecord(uint32_t recNo, const std::string& record) {
  if (recNo >= record_count_) throw TpExceptionProgram("dBase record number out of range");
  if (record.size() != record_length_) throw TpExceptionProgram("dBase record of the wrong length");
  IndexRemove(recNo);
  records_.replace(size_t(recNo) * record_length_, record_length_, record);
  IndexInsert(recNo);
  file_.seekp(static_cast<std::streamoff>(header_length_ + uint64_t(recNo) * record_length_));
  file_.write(record.data(), static_cast<std::streamsize>(record.size()));
  file_.flush();
  if (!file_) Fail("write failed");
}

uint32_t DbfFile::AppendRecord(const std::string& record) {
  if (record.size() != record_length_) throw TpExceptionProgram("dBase record of the wrong length");
  const uint32_t recNo = record_count_;
  file_.seekp(static_cast<std::streamoff>(header_length_ + uint64_t(recNo) * record_length_));
  file_.write(record.data(), static_cast<std::streamsize>(record.size()));
  file_.put('\x1A');
  file_.flush();
  if (!file_) Fail("write failed");
  records_ += record;
  ++record_count_;
  WriteHeaderCount();
  IndexInsert(recNo);
  return recNo;
}

void DbfFile::Pack() {
  {
    // A table that cannot be written is not replaced either.
    std::fstream probe(path_, std::ios::in | std::ios::out | std::ios::binary);
    if (!probe) Fail("cannot be packed");
  }
  std::string kept;
  kept.reserve(records_.size());
  for (uint32_t r = 0; r < record_count_; ++r) {
    const std::string_view record(records_.data() + uint64_t(r) * record_length_, record_length_);
    if (record[0] != '*') kept += record;
  }
  const uint32_t count = static_cast<uint32_t>(kept.size() / record_length_);
  std::string header(header_length_, '\0');
  file_.seekg(0);
  file_.read(header.data(), static_cast<std::streamsize>(header.size()));
  if (!file_) Fail("cannot be read");
  PutLe32(header.data() + 4, count);
  std::filesystem::path temp = path_;
  temp += ".pack";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(kept.data(), static_cast<std::streamsize>(kept.size()));
    out.put('\x1A');
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      Fail("cannot be packed");
    }
  }
  std::error_code ec;
  std::filesystem::permissions(temp, std::filesystem::status(path_, ec).permissions(),
                               std::filesystem::perm_options::replace, ec);
  std::filesystem::rename(temp, path_, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    Fail("cannot be packed");
  }
  file_.close();
  file_.clear();
  file_.open(path_, std::ios::in | std::ios::out | std::ios::binary);
  if (!file_) Fail("cannot be opened");
  records_ = std::move(kept);
  record_count_ = count;
  for (auto& [tag, index] : indexes_) {
    index.Keys.clear();
    for (uint32_t r = 0; r < record_count_; ++r) index.Keys.emplace(GetString(ReadRecord(r), index.Field), r);
  }
}

void DbfFile::WriteHeaderCount() {
  char count[4];
  PutLe32(count, record_count_);
  file_.seekp(4);
  file_.write(count, 4);
  file_.flush();
  if (!file_) Fail("write failed");
}

void DbfFile::CheckField(int field, char type1, char type2) const {
  if (field < 0 || field >= FieldCount()) throw TpExceptionProgram("dBase field number out of range");
  const char t = fields_[size_t(field)].Type;
  if (t != type1 && (type2 == 0 || t != type2))
    throw TpExceptionProgram("dBase field " + fields_[size_t(field)].Name + " has another type");
}

std::string_view DbfFile::Raw(const std::string& record, int field) const {
  if (field < 0 || field >= FieldCount()) throw TpExceptionProgram("dBase field number out of range");
  if (record.size() != record_length_) throw TpExceptionProgram("dBase record of the wrong length");
  return std::string_view(record).substr(offsets_[size_t(field)], fields_[size_t(field)].Length);
}

void DbfFile::PutRaw(std::string& record, int field, std::string_view bytes) const {
  if (record.size() != record_length_) throw TpExceptionProgram("dBase record of the wrong length");
  record.replace(offsets_[size_t(field)], fields_[size_t(field)].Length, bytes);
}

bool DbfFile::IsBlank(const std::string& record, int field) const {
  const std::string_view raw = Trim(Raw(record, field));
  return raw.empty() || (fields_[size_t(field)].Type == 'L' && raw == "?");
}

std::string DbfFile::GetString(const std::string& record, int field) const {
  const std::string_view raw = Raw(record, field);
  switch (fields_[size_t(field)].Type) {
    case 'C': return Cp1256ToUtf8(TrimRight(raw));
    case 'M': return ReadMemo(raw);
    default: return std::string(Trim(raw));
  }
}

void DbfFile::SetString(std::string& record, int field, std::string_view text) {
  CheckField(field, 'C', 'M');
  const DbfFieldDef& f = fields_[size_t(field)];
  std::string bytes = Utf8ToCp1256(text);
  if (f.Type == 'C') {
    if (bytes.size() > f.Length) Fail("text too long for field " + f.Name + ": " + std::string(text));
    bytes.resize(f.Length, ' ');
    PutRaw(record, field, bytes);
    return;
  }
  std::string ref(f.Length, f.Length == 4 ? '\0' : ' ');
  if (!bytes.empty()) {
    const uint32_t block = WriteMemo(bytes);
    if (f.Length == 4) {
      PutLe32(ref.data(), block);
    } else {
      const std::string digits = std::to_string(block);
      ref.replace(ref.size() - digits.size(), digits.size(), digits);
    }
  }
  PutRaw(record, field, ref);
}

std::string DbfFile::ReadMemo(std::string_view ref) const {
  uint32_t block = 0;
  if (ref.size() == 4) {
    block = Le32(reinterpret_cast<const unsigned char*>(ref.data()));
  } else {
    const std::string_view digits = Trim(ref);
    if (digits.empty()) return {};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), block);
    if (ec != std::errc() || end != digits.data() + digits.size()) Fail("malformed memo reference");
  }
  if (block == 0) return {};
  const uint64_t at = uint64_t(block) * memo_block_size_;
  if (at < 8 || at + 8 > memo_size_) Fail("memo reference outside the memo file");
  unsigned char h[8];
  memo_.clear();
  memo_.seekg(static_cast<std::streamoff>(at));
  if (!memo_.read(reinterpret_cast<char*>(h), 8)) Fail("memo file cannot be read");
  const uint32_t length = Be32(h + 4);
  if (at + 8 + length > memo_size_) Fail("memo text runs past the end of the memo file");
  std::string bytes(length, '\0');
  if (length > 0 && !memo_.read(bytes.data(), length)) Fail("memo file cannot be read");
  return Cp1256ToUtf8(bytes);
}

uint32_t DbfFile::WriteMemo(std::string_view bytes) {
  // Every write takes new blocks at the end; the old blocks stay unused, as
  // the dBase programs do when a memo grows.
  const uint32_t block = memo_next_block_;
  const uint64_t at = uint64_t(block) * memo_block_size_;
  std::string data(8, '\0');
  PutBe32(&data[0], 1);  // text memo
  PutBe32(&data[4], static_cast<uint32_t>(bytes.size()));
  data += bytes;
  const uint64_t blocks = (data.size() + memo_block_size_ - 1) / memo_block_size_;
  data.resize(blocks * memo_block_size_, '\0');
  memo_.clear();
  memo_.seekp(static_cast<std::streamoff>(at));
  memo_.write(data.data(), static_cast<std::streamsize>(data.size()));
  memo_next_block_ = static_cast<uint32_t>(block + blocks);
  char next[4];
  PutBe32(next, memo_next_block_);
  memo_.seekp(0);
  memo_.write(next, 4);
  memo_.flush();
  if (!memo_) Fail("memo write failed");
  memo_size_ = std::max<uint64_t>(memo_size_, at + data.size());
  return block;
}

int64_t DbfFile::GetInteger(const std::string& record, int field) const {
  CheckField(field, 'N');
  std::string_view raw = Trim(Raw(record, field));
  if (raw.empty()) return 0;
  raw = raw.substr(0, raw.find('.'));
  if (raw.empty() || raw == "-") return 0;
  int64_t value = 0;
  const char* begin = raw.data() + (raw.front() == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(begin, raw.data() + raw.size(), value);
  if (ec != std::errc() || end != raw.data() + raw.size())
    Fail("field " + fields_[size_t(field)].Name + " holds no number: " + std::string(raw));
  return value;
}

void DbfFile::SetInteger(std::string& record, int field, int64_t value) const {
  CheckField(field, 'N');
  const DbfFieldDef& f = fields_[size_t(field)];
  std::string text = std::to_string(value);
  if (f.Decimals > 0) text += "." + std::string(f.Decimals, '0');
  if (text.size() > f.Length) Fail("number too large for field " + f.Name + ": " + text);
  PutRaw(record, field, std::string(f.Length - text.size(), ' ') + text);
}

std::optional<bool> DbfFile::GetLogical(const std::string& record, int field) const {
  CheckField(field, 'L');
  switch (Raw(record, field)[0]) {
    case 'T': case 't': case 'Y': case 'y': return true;
    case 'F': case 'f': case 'N': case 'n': return false;
    default: return std::nullopt;
  }
}

void DbfFile::SetLogical(std::string& record, int field, bool value) const {
  CheckField(field, 'L');
  PutRaw(record, field, value ? "T" : "F");
}

TpDate DbfFile::GetDate(const std::string& record, int field) const {
  CheckField(field, 'D');
  const std::string_view raw = Raw(record, field);
  if (Trim(raw).empty()) return 0;
  unsigned y = 0, m = 0, d = 0;
  const bool digits = std::all_of(raw.begin(), raw.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits) {
    std::from_chars(raw.data(), raw.data() + 4, y);
    std::from_chars(raw.data() + 4, raw.data() + 6, m);
    std::from_chars(raw.data() + 6, raw.data() + 8, d);
  }
  if (!digits || y == 0 || m < 1 || m > 12 || d < 1 || d > 31)
    Fail("field " + fields_[size_t(field)].Name + " holds no date: " + std::string(raw));
  return static_cast<TpDate>(DaysFromCivil(y, m, d));
}

void DbfFile::SetDate(std::string& record, int field, TpDate date) const {
  CheckField(field, 'D');
  const auto days = static_cast<int64_t>(date);
  if (days == 0) {
    PutRaw(record, field, "        ");
    return;
  }
  int y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  if (y < 1 || y > 9999) throw TpExceptionProgram("date outside the years 1 to 9999");
  char text[24];  // room for any int the compiler cannot rule out
  std::snprintf(text, sizeof text, "%04d%02u%02u", y, m, d);
  PutRaw(record, field, std::string_view(text, 8));
}

void DbfFile::AddIndex(std::string_view tag, std::string_view fieldName) {
  const int field = FieldIndex(fieldName);
  if (field < 0) Fail("no field " + std::string(fieldName) + " for index " + std::string(tag));
  Index index;
  index.Field = field;
  for (uint32_t r = 0; r < record_count_; ++r)
    index.Keys.emplace(GetString(ReadRecord(r), field), r);
  indexes_.insert_or_assign(std::string(tag), std::move(index));
}

bool DbfFile::HasIndex(std::string_view tag) const { return indexes_.find(tag) != indexes_.end(); }

const DbfFile::Index& DbfFile::FindIndex(std::string_view tag) const {
  const auto it = indexes_.find(tag);
  if (it == indexes_.end()) throw TpExceptionProgram("dBase table has no index " + std::string(tag));
  return it->second;
}

std::optional<uint32_t> DbfFile::Seek(std::string_view tag, std::string_view key) const {
  const Index& index = FindIndex(tag);
  // Equal keys are kept in insertion order, which is record order.
  for (auto [it, end] = index.Keys.equal_range(std::string(key)); it != end; ++it)
    if (!IsDeletedRecord(it->second)) return it->second;
  return std::nullopt;
}

std::vector<uint32_t> DbfFile::IndexOrder(std::string_view tag) const {
  const Index& index = FindIndex(tag);
  std::vector<uint32_t> order;
  order.reserve(index.Keys.size());
  for (const auto& [key, recNo] : index.Keys)
    if (!IsDeletedRecord(recNo)) order.push_back(recNo);
  return order;
}

void DbfFile::IndexRemove(uint32_t recNo) {
  for (auto& [tag, index] : indexes_) {
    const std::string key = GetString(ReadRecord(recNo), index.Field);
    for (auto [it, end] = index.Keys.equal_range(key); it != end; ++it)
      if (it->second == recNo) {
        index.Keys.erase(it);
        break;
      }
  }
}

void DbfFile::IndexInsert(uint32_t recNo) {
  for (auto& [tag, index] : indexes_) {
    const std::string key = GetString(ReadRecord(recNo), index.Field);
    // Keep record order among equal keys.
    auto pos = index.Keys.upper_bound(key);
    for (auto [it, end] = index.Keys.equal_range(key); it != end; ++it)
      if (it->second > recNo) {
        pos = it;
        break;
      }
    index.Keys.emplace_hint(pos, key, recNo);
  }
}

}  // namespace kelm
