#pragma once
// A file written beside its target and put in place only when complete: the
// devices write a temporary file in the target's folder and rename it over
// the target at the end, so a failed or cancelled run leaves the previous file
// as it was, and a reader never sees half a file.
#include <filesystem>
#include <string>

namespace kelm::reports {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();  // an uncommitted temporary file is removed

  // Creates the temporary file (empty) in the target's folder; false with
  // `error` when it cannot.
  bool Open(const std::filesystem::path& target, std::string& error);
  // Puts the temporary file in place of the target.
  bool Commit(std::string& error);
  // Removes the temporary file; the target stays as it was.
  void Discard();

  const std::filesystem::path& TemporaryPath() const { return temporary_; }
  const std::filesystem::path& Target() const { return target_; }

 private:
  std::filesystem::path target_, temporary_;
};

// The message of a file that cannot be written, in the system's words.
std::string CannotWriteFileMessage(const std::filesystem::path& file, const std::string& cause);

}  // namespace kelm::reports
