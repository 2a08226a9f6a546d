#pragma once
// A pair of small up and down arrows stacked in one control, as a spin
// editor carries inside its box. Neither arrow takes the focus: a click
// gives it to the control's focus editor and reports the arrow, repeated
// while held.
#include <QWidget>
#include <functional>

class QToolButton;

namespace kelm {

class TSpinButton : public QWidget {
  Q_OBJECT
 public:
  explicit TSpinButton(QWidget* parent);
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }
  // The editor that takes the focus on a click.
  QWidget* FocusControl = nullptr;
  std::function<void()> OnUpClick;
  std::function<void()> OnDownClick;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Clicked(const std::function<void()>& handler);
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace kelm
