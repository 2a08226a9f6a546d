#include "data/multi_file_work.h"

#include <algorithm>
#include <mutex>
#include <random>

#include "data/company_context.h"
#include "data/engine/connection.h"
#include "data/engine/statement.h"
#include "data/table_system.h"
#include "foundation/format.h"

namespace kelm {
namespace {

constexpr const char* kIntents = "_kelm_intents";    // in the global file: the work not finished
constexpr const char* kStepsDone = "_kelm_steps";    // in every file: the steps done there

std::map<std::string, MultiFileWork::Resume>& Kinds() {
  static std::map<std::string, MultiFileWork::Resume> kinds;
  return kinds;
}
std::mutex& KindsMutex() {
  static std::mutex mutex;
  return mutex;
}

// Arguments are kept as one text: each as its length in bytes, a colon, the bytes.
std::string Encode(const MultiFileWork::Arguments& arguments) {
  std::string text;
  for (const std::string& a : arguments) text += std::to_string(a.size()) + ":" + a;
  return text;
}

bool Decode(std::string_view text, MultiFileWork::Arguments& arguments) {
  arguments.clear();
  while (!text.empty()) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 9) return false;
    std::size_t length = 0;
    for (char c : text.substr(0, colon)) {
      if (c < '0' || c > '9') return false;
      length = length * 10 + static_cast<std::size_t>(c - '0');
    }
    if (text.size() - colon - 1 < length) return false;
    arguments.emplace_back(text.substr(colon + 1, length));
    text.remove_prefix(colon + 1 + length);
  }
  return true;
}

std::string NewIntentId() {
  std::random_device random;
  static const char* digits = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 4; ++i) {
    uint32_t word = random();
    for (int j = 0; j < 8; ++j, word >>= 4) id += digits[word & 15];
  }
  return id;
}

bool IsEmbedded(TableSystem& system) { return system.Connection().engine() == db::EngineKind::SQLite; }

void EnsureTable(db::Connection& connection, const db::StorageScope& scope, const char* name, const char* columns) {
  if (connection.TableExists(scope, name)) return;
  connection.ExecuteScript("CREATE TABLE IF NOT EXISTS " + connection.QualifiedName(scope, name) + " (" + columns +
                           ")");
}

void EnsureIntentTables(db::Connection& connection, const db::StorageScope& scope) {
  if (scope.kind == db::StorageScope::Kind::Global)
    EnsureTable(connection, scope, kIntents, "id TEXT PRIMARY KEY, kind TEXT NOT NULL, arguments TEXT NOT NULL");
  EnsureTable(connection, scope, kStepsDone, "intent TEXT NOT NULL, step TEXT NOT NULL, PRIMARY KEY (intent, step)");
}

const CompanyContext* FindCompany(TableSystem& system, const std::string& code) {
  for (const CompanyContext* c : system.Companies())
    if (c->CodeUpper() == code) return c;
  return nullptr;
}

}  // namespace

void MultiFileWork::RegisterKind(const std::string& kind, Resume resume) {
  std::lock_guard lock(KindsMutex());
  Kinds()[kind] = std::move(resume);
}

void MultiFileWork::Run(TableSystem& system, const std::string& kind, const Arguments& arguments,
                        const Body& body) {
  db::Connection& connection = system.Connection();
  // One server transaction holds the whole work. Inside a transaction of the
  // session the work joins it: the caller's transaction makes it all or
  // nothing, and the embedded engine refuses its commit when the work wrote
  // a second file.
  if (!IsEmbedded(system) || connection.InTransaction()) {
    db::Transaction transaction(connection);
    MultiFileWork work(system, {}, arguments, false);
    body(work);
    transaction.Commit();
    return;
  }
  // Work of the same kind left by a stop is finished first: it may be the very
  // change asked for again.
  CompletePendingWork(system);

  const std::string id = NewIntentId();
  EnsureIntentTables(connection, db::StorageScope::Global());
  {
    db::Transaction transaction(connection);
    auto insert = connection.Prepare("INSERT INTO " + connection.QualifiedName(db::StorageScope::Global(), kIntents) +
                                     " (id, kind, arguments) VALUES (?, ?, ?)");
    insert->BindText(1, id);
    insert->BindText(2, kind);
    insert->BindText(3, Encode(arguments));
    insert->Execute();
    transaction.Commit();
  }
  RunIntent(system, id, arguments, body);
}

void MultiFileWork::RunIntent(TableSystem& system, const std::string& id, const Arguments& arguments,
                              const Body& body) {
  MultiFileWork work(system, id, arguments, true);
  try {
    body(work);
  } catch (...) {
    if (work.stepsDone_ == 0) work.Forget();
    throw;
  }
  work.Finish();
}

void MultiFileWork::Step(const std::string& name, const db::StorageScope& scope, const std::function<void()>& work) {
  db::Connection& connection = system_.Connection();
  if (!embedded_) {
    work();
    return;
  }
  if (scope.kind == db::StorageScope::Kind::Company) {
    const CompanyContext* company = FindCompany(system_, scope.companyCode);
    if (!company)
      system_.RaiseProgram(Format("MultiFileWork: the company %s of step %s is not known", {scope.companyCode, name}));
    system_.EnsureCompanyOpen(*company);
  }
  EnsureIntentTables(connection, scope);
  if (std::find(touched_.begin(), touched_.end(), scope) == touched_.end()) touched_.push_back(scope);
  const std::string steps = connection.QualifiedName(scope, kStepsDone);

  db::Transaction transaction(connection);
  auto done = connection.Prepare("SELECT 1 FROM " + steps + " WHERE intent = ? AND step = ?");
  done->BindText(1, id_);
  done->BindText(2, name);
  const bool already = done->Step();
  done->Reset();
  if (already) {  // done by an earlier run; this transaction wrote nothing
    ++stepsDone_;
    return;
  }
  work();
  auto mark = connection.Prepare("INSERT INTO " + steps + " (intent, step) VALUES (?, ?)");
  mark->BindText(1, id_);
  mark->BindText(2, name);
  mark->Execute();
  transaction.Commit();
  ++stepsDone_;
}

// Work that failed before any step: as if it had never been asked for.
void MultiFileWork::Forget() {
  try {
    db::Connection& connection = system_.Connection();
    db::Transaction transaction(connection);
    auto drop = connection.Prepare("DELETE FROM " + connection.QualifiedName(db::StorageScope::Global(), kIntents) +
                                   " WHERE id = ?");
    drop->BindText(1, id_);
    drop->Execute();
    transaction.Commit();
  } catch (const std::exception&) {
    // The intent stays: its work is run again, and fails again, at the next start.
  }
}

void MultiFileWork::Finish() {
  db::Connection& connection = system_.Connection();
  const db::StorageScope global = db::StorageScope::Global();
  {
    db::Transaction transaction(connection);
    auto drop = connection.Prepare("DELETE FROM " + connection.QualifiedName(global, kIntents) + " WHERE id = ?");
    drop->BindText(1, id_);
    drop->Execute();
    auto marks = connection.Prepare("DELETE FROM " + connection.QualifiedName(global, kStepsDone) +
                                    " WHERE intent = ?");
    marks->BindText(1, id_);
    marks->Execute();
    transaction.Commit();
  }
  // The marks in the other files only matter while the intent exists: a stop
  // here leaves a few rows that nothing reads.
  for (const db::StorageScope& scope : touched_) {
    if (scope == global) continue;
    db::Transaction transaction(connection);
    auto marks = connection.Prepare("DELETE FROM " + connection.QualifiedName(scope, kStepsDone) +
                                    " WHERE intent = ?");
    marks->BindText(1, id_);
    marks->Execute();
    transaction.Commit();
  }
}

int MultiFileWork::CompletePendingWork(TableSystem& system) {
  if (!IsEmbedded(system)) return 0;
  db::Connection& connection = system.Connection();
  const db::StorageScope global = db::StorageScope::Global();
  if (!connection.TableExists(global, kIntents)) return 0;
  struct Pending {
    std::string id, kind, arguments;
  };
  std::vector<Pending> pending;
  {
    auto read = connection.Prepare("SELECT id, kind, arguments FROM " + connection.QualifiedName(global, kIntents) +
                                   " ORDER BY rowid");
    while (read->Step())
      pending.push_back({std::string(read->Text(0)), std::string(read->Text(1)), std::string(read->Text(2))});
  }
  int completed = 0;
  for (const Pending& p : pending) {
    Resume resume;
    {
      std::lock_guard lock(KindsMutex());
      auto it = Kinds().find(p.kind);
      if (it != Kinds().end()) resume = it->second;
    }
    Arguments arguments;
    if (!resume || !Decode(p.arguments, arguments)) {
      system.Services().LogRuntimeError(
          Format("work left unfinished by a stop cannot be completed: unknown kind or damaged record (%s)", {p.kind}));
      continue;
    }
    try {
      RunIntent(system, p.id, arguments, resume);
      ++completed;
    } catch (const std::exception& e) {
      system.Services().LogRuntimeError(
          Format("work left unfinished by a stop could not be completed (%s): %s", {p.kind, e.what()}));
    }
  }
  return completed;
}

}  // namespace kelm
