#pragma once
// A copy of an embedded database that other sessions may be writing to,
// made through SQLite's online backup inside one read transaction: every
// step reads the same snapshot, so the copy is the state of one moment.
#include <filesystem>
#include <functional>

namespace kelm::db {

// Whether the file begins with the SQLite header.
bool IsSqliteFile(const std::filesystem::path& file);

// Copies `database` to `copy` (replaced; created 0600). `progress` receives
// the percentage copied. Raises TpExceptionRuntime with the reason.
void CopyLiveSqliteDatabase(const std::filesystem::path& database, const std::filesystem::path& copy,
                            int busyTimeoutMs, const std::function<void(int percent)>& progress = {});

}  // namespace kelm::db
