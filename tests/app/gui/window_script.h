#pragma once
// Drives the program's modal windows as a user would: a script runs once the
// window shows (its own event loop is then running), types into its fields
// and clicks its buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace kelm::test {

// Runs `script` on the modal window named `name` (or holding a widget of that
// name) once it is the active modal window; fails after ten seconds.
inline void OnModal(const QString& name, std::function<void(QWidget*)> script) {
  auto* timer = new QTimer;
  auto waited = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, name, script, waited] {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* window = nullptr;
    if (modal && modal->isVisible())
      window = modal->objectName() == name ? modal : modal->findChild<QWidget*>(name);
    if (!window) {
      if ((*waited += 10) > 10000) {
        timer->deleteLater();
        ADD_FAILURE() << "the window " << name.toStdString() << " did not show";
        if (modal) modal->close();
      }
      return;
    }
    timer->stop();
    timer->deleteLater();
    script(window);
  });
  timer->start(10);
}

template <class W = QLineEdit>
W* Child(QWidget* window, const char* name) {
  W* child = window->findChild<W*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Replaces the field's text by typing.
inline void Type(QWidget* window, const char* field, const QString& text) {
  QLineEdit* edit = Child(window, field);
  if (!edit) return;
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

inline void Click(QWidget* window, const char* button) {
  auto* b = Child<QAbstractButton>(window, button);
  if (!b) return;
  // A check box answers on its box and caption only, not on the empty rest of its row.
  if (b->inherits("QCheckBox"))
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
  else
    QTest::mouseClick(b, Qt::LeftButton);
}

// Saves a picture of the window under the build folder's tests/artefacts.
inline void SaveArtefact(QWidget* window, const QString& fileName) {
  const QString folder = QCoreApplication::applicationDirPath() + "/artefacts";
  QDir().mkpath(folder);
  EXPECT_TRUE(window->grab().save(folder + "/" + fileName)) << fileName.toStdString();
}

}  // namespace kelm::test
