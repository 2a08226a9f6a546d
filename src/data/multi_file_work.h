#pragma once
// Work that changes several database files: the global file and companies',
// or two companies'.
//
// In server mode it is one database transaction. The embedded engine commits
// each file on its own, so there the work is a sequence of one-file
// transactions that a stop between any two cannot leave half-done:
//  - an intent record in the global file names the work and what it needs to
//    run again, before anything else changes;
//  - each step runs in one transaction on its file together with a mark that
//    the step is done, so it runs once even when it would not be harmless twice;
//  - the intent goes last.
// A program that starts (CompletePendingWork), and the same kind of work run
// again, first completes every intent it finds by running its work again.
// Steps must therefore be written so that running the work again from its
// arguments finishes what was left: the marks skip the steps already done.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/engine/storage_scope.h"

namespace kelm {

class TableSystem;

class MultiFileWork {
 public:
  using Arguments = std::vector<std::string>;
  // The work itself: the same routine runs it the first time and completes it.
  using Body = std::function<void(MultiFileWork&)>;
  // How start-up runs a kind of work again from its arguments.
  using Resume = std::function<void(MultiFileWork&)>;

  // Makes a kind of work completable at start-up. Subsystems register their
  // kinds once, before the start-up completes pending work.
  static void RegisterKind(const std::string& kind, Resume resume);

  // Runs the work. Outside a transaction of the session, on the embedded
  // engine each step has a transaction of its own: when the body fails
  // before any step is done, nothing changed and the intent goes with the
  // failure; after that, the intent stays for the next run to complete.
  // Inside one, the work joins it and must keep to one file there (work on
  // one company's tables), which the engine checks at the commit.
  static void Run(TableSystem& system, const std::string& kind, const Arguments& arguments, const Body& body);

  // Completes the work of every intent left by a stop; returns how many were
  // completed. A kind not registered, or a failure, is logged and its intent
  // kept for the next start.
  static int CompletePendingWork(TableSystem& system);

  // ---- inside the body ----
  TableSystem& System() { return system_; }
  const Arguments& Args() const { return arguments_; }
  // Runs one step: its writes go to the file of `scope` only. `name` is
  // unique within the work.
  void Step(const std::string& name, const db::StorageScope& scope, const std::function<void()>& work);

 private:
  MultiFileWork(TableSystem& system, std::string id, Arguments arguments, bool embedded)
      : system_(system), id_(std::move(id)), arguments_(std::move(arguments)), embedded_(embedded) {}
  void Finish();
  void Forget();
  static void RunIntent(TableSystem& system, const std::string& id, const Arguments& arguments,
                        const Body& body);

  TableSystem& system_;
  std::string id_;
  Arguments arguments_;
  bool embedded_;
  std::vector<db::StorageScope> touched_;
  int stepsDone_ = 0;
};

}  // namespace kelm
