#include "ui/task_bar.h"

#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace kelm {

void TpTaskButton::SetTaskCaption(const QString& caption) {
  exCaption_ = caption;
  setToolTip(caption);
  Elide();
}

void TpTaskButton::resizeEvent(QResizeEvent* event) {
  QToolButton::resizeEvent(event);
  Elide();
}

void TpTaskButton::Elide() { setText(fontMetrics().elidedText(exCaption_, Qt::ElideRight, std::max(0, width() - 6))); }

TpTaskBar::TpTaskBar(QWidget* parent) : QWidget(parent) { setObjectName("TaskBar"); }

TpTaskBar::~TpTaskBar() = default;

QSize TpTaskBar::sizeHint() const { return {200, fontMetrics().height() + 10}; }

TpTaskButton* TpTaskBar::ButtonOf(const QWidget* form) const {
  for (const Task& task : tasks_)
    if (task.form == form) return task.button;
  return nullptr;
}

void TpTaskBar::AddTask(QWidget* form) {
  if (!form || ButtonOf(form)) return;
  AllButtonsUp();
  auto* button = new TpTaskButton(this);
  button->setObjectName("TaskButton");
  button->setCheckable(true);
  button->setAutoRaise(false);
  QFont font = button->font();
  font.setPointSize(8);
  button->setFont(font);
  button->setFixedHeight(std::max(height() - 2, fontMetrics().height() + 6));
  button->SetTaskCaption(form->windowTitle());
  button->setChecked(true);
  connect(button, &QToolButton::clicked, this, [this, button] { ClickButton(button); });
  tasks_.push_back({form, button});
  button->show();
  ResizeButtons();
}

void TpTaskBar::UpdateTask(QWidget* form, const QString& caption) {
  if (TpTaskButton* button = ButtonOf(form)) {
    button->SetTaskCaption(caption);
    ResizeButtons();
  }
}

void TpTaskBar::RemoveTask(QWidget* form) {
  const auto it = std::find_if(tasks_.begin(), tasks_.end(), [form](const Task& task) { return task.form == form; });
  if (it == tasks_.end()) return;
  delete it->button;
  tasks_.erase(it);
  ResizeButtons();
}

void TpTaskBar::ResizeButtons() {
  if (tasks_.empty()) return;
  const int width =
      std::clamp(this->width() / static_cast<int>(tasks_.size()), kMinButtonWidth, kMaxButtonWidth);
  int left = 0;
  for (const Task& task : tasks_) {
    task.button->setGeometry(left, 1, width, task.button->height());
    left += width;
  }
}

void TpTaskBar::RedrawCaptions() {
  for (const Task& task : tasks_)
    if (task.form->windowTitle() != task.button->ExCaption()) task.button->SetTaskCaption(task.form->windowTitle());
}

void TpTaskBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ResizeButtons();
}

void TpTaskBar::AllButtonsUp() {
  for (const Task& task : tasks_) task.button->setChecked(false);
}

void TpTaskBar::ClickButton(TpTaskButton* button) {
  AllButtonsUp();
  for (const Task& task : tasks_) {
    if (task.button != button) continue;
    QWidget* window = task.form;
    auto* sub = qobject_cast<QMdiSubWindow*>(task.form->parentWidget());
    if (sub) window = sub;
    if (window->isMinimized()) window->showNormal();
    if (sub && sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    window->raise();
    window->activateWindow();
    task.form->setFocus();
  }
  button->setChecked(true);
}

void TpTaskBar::FormActivated(const QWidget* form) {
  AllButtonsUp();
  if (TpTaskButton* button = ButtonOf(form)) button->setChecked(true);
}

}  // namespace kelm
