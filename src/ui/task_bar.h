#pragma once
// The main window's bar of child windows: one toggle button per open child
// form, pressed for the active one. Clicking a button brings its window
// forward (restoring it when minimised).
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <vector>

namespace kelm {

class TpTaskBar;

// A button that keeps the full caption and shows it cut with an ellipsis.
class TpTaskButton : public QToolButton {
  Q_OBJECT

 public:
  explicit TpTaskButton(QWidget* parent) : QToolButton(parent) {}
  const QString& ExCaption() const { return exCaption_; }
  void SetTaskCaption(const QString& caption);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();
  QString exCaption_;
};

class TpTaskBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinButtonWidth = 20;
  static constexpr int kMaxButtonWidth = 100;

  explicit TpTaskBar(QWidget* parent = nullptr);
  ~TpTaskBar() override;

  void AddTask(QWidget* form);
  void UpdateTask(QWidget* form, const QString& caption);
  void RemoveTask(QWidget* form);
  void ResizeButtons();
  void RedrawCaptions();
  int TaskCount() const { return static_cast<int>(tasks_.size()); }
  TpTaskButton* ButtonOf(const QWidget* form) const;
  // The form was activated by other means: its button goes down alone.
  void FormActivated(const QWidget* form);

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Task {
    QWidget* form;
    TpTaskButton* button;
  };
  void ClickButton(TpTaskButton* button);
  void AllButtonsUp();

  std::vector<Task> tasks_;
};

}  // namespace kelm
