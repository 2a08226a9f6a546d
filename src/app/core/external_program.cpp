#include "app/core/external_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace kelm {

bool SplitCommandWords(std::string_view command, std::vector<std::string>& words) {
  words.clear();
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : command) {
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else {
        word += c;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quote) {
    words.clear();
    return false;
  }
  if (inWord) words.push_back(std::move(word));
  return true;
}

namespace {

class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& args, bool wait, const std::filesystem::path& outputFile) {
  ProgramRun run;
  if (args.empty() || args.front().empty()) {
    run.failure = "no program given";
    return run;
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  FileActions actions;
  if (wait) {
    // A program we wait for never waits for a keyboard.
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    if (!outputFile.empty()) {
      posix_spawn_file_actions_addopen(actions.get(), 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      posix_spawn_file_actions_adddup2(actions.get(), 1, 2);
    }
  }
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], actions.get(), nullptr, argv.data(), environ);
  if (rc != 0) {
    run.failure = std::strerror(rc);
    return run;
  }
  run.started = true;
  if (!wait) {
    // Reaped in the background so that no zombie is left while we run on.
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return run;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      run.failure = std::strerror(errno);
      return run;
    }
  }
  if (WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
    if (run.exitCode != 0) run.failure = "exit status " + std::to_string(run.exitCode);
  } else if (WIFSIGNALED(status)) {
    run.failure = "ended by signal " + std::to_string(WTERMSIG(status));
  }
  return run;
}

std::filesystem::path FindPgTool(std::string_view name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Debian keeps each version's tools apart; the newest dumps every older server.
  fs::path best;
  int bestVersion = -1;
  for (fs::directory_iterator it("/usr/lib/postgresql", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string version = it->path().filename().string();
    char* stop = nullptr;
    const long number = std::strtol(version.c_str(), &stop, 10);
    if (stop == version.c_str() || *stop != '\0') continue;
    const fs::path tool = it->path() / "bin" / std::string(name);
    if (number > bestVersion && access(tool.c_str(), X_OK) == 0) {
      best = tool;
      bestVersion = static_cast<int>(number);
    }
  }
  if (!best.empty()) return best;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    if (!dir.empty()) {
      const fs::path tool = fs::path(std::string(dir)) / std::string(name);
      if (access(tool.c_str(), X_OK) == 0) return tool;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace kelm
