#pragma once
// Test programs fail the running test when a process-wide install point that
// nobody filled answers with its neutral default: the test forgot to install
// what the code under test needs. A test about the neutral answers
// themselves says so with NeutralDefaultsExpected.
namespace kelm::test {

// Called by the test mains before the tests run.
void FailTestsOnUninstalledDefaults();

// While it lives, neutral answers are what the test means to see.
class NeutralDefaultsExpected {
 public:
  NeutralDefaultsExpected();
  ~NeutralDefaultsExpected();
  NeutralDefaultsExpected(const NeutralDefaultsExpected&) = delete;
  NeutralDefaultsExpected& operator=(const NeutralDefaultsExpected&) = delete;

 private:
  bool previous_;
};

}  // namespace kelm::test
