#pragma once
// Stops a piece of work the way a power cut or a killed program would: at
// the N-th time SQLite asks the disk to sync, in a child process, so that
// the test can reopen the files and see what a stop at that moment leaves.
#include <functional>

namespace kelm::test {

enum class SyncStop { Completed, Stopped };

// Runs `work` in a child process whose SQLite files end the process at the
// `n`-th stop point (1 = the first): each sync, and each call of
// StopPointReached. Completed: the work ended before that point. A work that
// fails in the child, or a child that dies otherwise, fails the test.
SyncStop RunStoppedAtSync(int n, const std::function<void()>& work);

// A place in the work, other than a sync, where a stop is tried as well
// (work outside the databases: files, settings). Nothing outside the child.
void StopPointReached();

}  // namespace kelm::test
