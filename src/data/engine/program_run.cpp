#include "data/engine/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace kelm::db {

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

}  // namespace kelm::db
