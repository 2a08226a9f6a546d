#pragma once
// The one place where a menu command finds what it opens: targets keyed by
// class name ("TSelectorChart"), by "Class.Routine", or, for the main
// window's own commands, by the item whose logic runs. A window or command
// that exists registers itself here; a menu item whose target is missing is
// shown disabled.
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QMainWindow;

namespace kelm {

struct MainMenuItem;
class MainMenuBinding;

// What a click hands to the target.
struct LaunchRequest {
  const MainMenuItem& item;
  QMainWindow& window;
  MainMenuBinding& menu;
  // The caption the opened window takes (translated), when the item gives one.
  std::string windowCaption;
  // The report's title (the titling item's caption, translated, without "&"), when given.
  std::string title;
  // A child window shown modally.
  bool asModal = false;
};

using LaunchHandler = std::function<void(const LaunchRequest&)>;

class LaunchRegistry {
 public:
  // The program's registry, holding every target built so far.
  static LaunchRegistry& Instance();

  // Replaces any earlier registration of the target.
  void Register(std::string target, LaunchHandler handler);
  void Unregister(std::string_view target);
  bool IsRegistered(std::string_view target) const;
  // The handler registered for the target; empty when there is none.
  LaunchHandler Handler(std::string_view target) const;
  // False when nothing is registered for the target.
  bool Launch(std::string_view target, const LaunchRequest& request) const;

 private:
  std::map<std::string, LaunchHandler, std::less<>> handlers_;
};

// Registers a target for its lifetime, then puts back what was there before.
class ScopedLaunchTarget {
 public:
  ScopedLaunchTarget(std::string target, LaunchHandler handler);
  ~ScopedLaunchTarget();
  ScopedLaunchTarget(const ScopedLaunchTarget&) = delete;
  ScopedLaunchTarget& operator=(const ScopedLaunchTarget&) = delete;

 private:
  std::string target_;
  LaunchHandler previous_;
};

// The targets of the program that exist today (called once by Instance()).
void RegisterProgramTargets(LaunchRegistry& registry);

}  // namespace kelm
