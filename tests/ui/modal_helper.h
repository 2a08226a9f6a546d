#pragma once
// Answers the next modal window as a user would: waits until it is shown,
// then runs the given actions on it (typing, clicking).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace kelm::test {

inline void WhenModalShows(std::function<void(QWidget*)> act) {
  auto timer = std::make_shared<QTimer>();
  timer->setInterval(5);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer.get(), &QTimer::timeout, [timer, tries, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
      if (++*tries > 400) timer->stop();  // give up after about two seconds
      return;
    }
    timer->stop();
    modal->activateWindow();
    (void)QTest::qWaitForWindowActive(modal, 1000);
    act(modal);
    // A dialog the actions failed to close must not hang the suite.
    QPointer<QWidget> left(modal);
    QTimer::singleShot(3000, [left] {
      if (left && left->isVisible() && QApplication::activeModalWidget() == left) {
        ADD_FAILURE() << "modal window left open: " << left->objectName().toStdString();
        if (auto* dialog = qobject_cast<QDialog*>(left.data())) dialog->reject();
      }
    });
  });
  timer->start();
}

// The widget a key typed now would reach.
inline QWidget* KeyTarget(QWidget* modal) {
  QWidget* focus = modal->focusWidget();  // the window's own focus, even before it is activated
  return focus ? focus : modal;
}

}  // namespace kelm::test
