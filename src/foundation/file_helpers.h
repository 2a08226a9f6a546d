#pragma once
// File and folder routines of the system: the session's private buffer
// folder and unique file names inside it, clean-up of buffer folders left by
// earlier runs, moving a file without overwriting, checking whether another
// program holds a file, and small path helpers. Paths use "/".
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/date_value.h"

namespace kelm {

// The name part every buffer folder carries, and the marker file a running
// program keeps in its buffer folder.
inline constexpr std::string_view kBufferFolderTag = "~KELM";
inline constexpr std::string_view kBufferFolderMarker = "~KELMDel.Txt";

// A name that no entry of `folder` has yet: the prefix padded with "0" (or
// cut) to eight characters, followed by the extension (a "." is added in
// front when missing), the digits counted up while the name is taken:
// ("TMP", "txt") gives TMP00000.txt, then TMP00001.txt. Only the name is
// returned. The names are predictable, so `folder` must be a private folder
// such as one made by MakeTempFolder. Raises TpExceptionRuntime when no name
// is free.
std::string MakeTempFile(const std::filesystem::path& folder, std::string_view prefix, std::string_view extension);

// Creates a new private folder (mode 0700) in `root`, named the prefix
// followed by six random characters, and returns its path. Raises
// TpExceptionRuntime when it cannot be created.
std::filesystem::path MakeTempFolder(const std::filesystem::path& root, std::string_view prefix);

// Whole days from the folder's last-modified date to today; -1 when the
// folder is not found or its date cannot be read.
int FolderAge(const std::filesystem::path& folder);
// The file's last-modified date and time (local time). Raises
// TpExceptionRuntime when the file does not exist.
TpDateTime FileDateTime(const std::filesystem::path& file);

// Deletes the files of a folder that match the pattern (folder/pattern, "*"
// and "?" wildcards; "*.*" means every name); names starting with "." and
// sub-folders are left alone, failures are ignored. Symbolic links are
// removed, never followed.
void DeleteMultipleFiles(const std::filesystem::path& pattern);
// Removes the empty sub-folders of `root` whose name contains "~KELM" and
// that hold no marker file. Folders in use (marker or files) stay; symbolic
// links are never followed and nothing outside `root` is touched.
void DeleteNonUsedTempoFolders(const std::filesystem::path& root);

// The path with a trailing "/" (the empty path gives "/").
std::string CheckPathBackSlash(std::string_view path);
// Every doubled "/" made single, except the leading "//" of a network path.
std::string RemoveUnwantedBackSlash(std::string_view path);

// Moves from/name into `to` without overwriting: when to/name exists the
// target becomes name-01.ext, name-02.ext and so on. Returns the target.
// Raises TpExceptionRuntime when the file cannot be moved.
std::filesystem::path TextFileMove(std::string_view name, const std::filesystem::path& from,
                                   const std::filesystem::path& to);

enum TStatus { fsDoesNotExist, fsIsOpenedByOther, fsExistsAndReadyToUse };

struct TFileStatus {
  TStatus Status = fsDoesNotExist;
  std::string ErrorMessage;
};

// Whether the file exists and is free. A file is held by another program
// when it cannot be opened for reading or another program holds a lock on it
// (flock, POSIX or open-file-description lock: how programs that edit a file
// claim it on Linux).
TFileStatus CheckFileStatus(const std::filesystem::path& file);

// When the file is read-only for its owner, gives the owner write permission
// back and warns the operator (WarnOperator). True when
// the file is writable afterwards; raises TpExceptionRuntime with the system
// error code when the mode cannot be changed (a missing file included).
bool CheckIfFileInReadOnlyandRemoveFlag(const std::filesystem::path& file);

// Network shares are reached through their mount points, which are the paths
// every program opens; there is no other network form. The path stays
// unchanged and the answer is false.
bool ConvertPathToUNCpath(std::string& path);

// The special folders the system asks for, by their CSIDL number.
inline constexpr int CSIDL_PERSONAL = 0x0005;  // the operator's documents folder
// The folder's path without a trailing "/", or empty when unknown.
std::string GetSpecialFolder(int csidl);

// Copies a file, replacing an existing destination; true on success.
bool pCopyFileTo(const std::filesystem::path& source, const std::filesystem::path& destination);

}  // namespace kelm
