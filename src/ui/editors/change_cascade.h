#pragma once

// The guard an editor puts up while its change event runs: a handler of that
// event cannot start a second change of the same editor, because the setters
// the owner calls do nothing while the guard is up. Qt-free, shared by the
// editors' models and widgets.
class TChangeCascade {
 public:
  bool Running() const { return up_; }

  // Runs the change event with the guard up; the guard comes down however the
  // event ends, also when it throws.
  template <class Notify>
  void Run(Notify&& notify) {
    up_ = true;
    struct Lower {
      bool& up;
      ~Lower() { up = false; }
    } lower{up_};
    notify();
  }

 private:
  bool up_ = false;
};
