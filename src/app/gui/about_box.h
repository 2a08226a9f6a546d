#pragma once
// The About box: the program's version, the installation owner and, for
// administrators, currencies, data locations, system information and the
// disclaimer.
#include <memory>

class QDialog;
class QWidget;

namespace kelm {

// The box, not shown yet (ShowAboutBox shows it modally).
std::unique_ptr<QDialog> CreateAboutBox(QWidget* parent);

// The mouse buttons, in order, that open the hidden menu of the banner.
inline constexpr int kAboutBannerSequence[6] = {1, 1, 2, 1, 2, 2};  // 1 left, 2 right

// Counts banner clicks against the sequence; true when the sixth matches (the
// count then starts again). A wrong click starts the count again and does not
// count as a first click.
class BannerClickCounter {
 public:
  bool Click(int button);
  int Count() const { return count_; }

 private:
  int count_ = 0;
};

}  // namespace kelm
