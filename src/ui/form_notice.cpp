#include "ui/form_notice.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt_text.h"

namespace kelm {
namespace {

QPushButton* AddButton(QDialog& dialog, QHBoxLayout* row, const char* name, const char* caption, int result) {
  auto* button = new QPushButton(QObject::tr(caption), &dialog);
  button->setObjectName(name);
  QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, result] { dialog.done(result); });
  row->addWidget(button);
  return button;
}

int ShowNotice(const std::string& text, const std::string& title, bool question) {
  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName("FormNotice");
  dialog.setWindowTitle(title.empty() ? QApplication::applicationName() : ToQString(title));
  auto* column = new QVBoxLayout(&dialog);
  auto* label = new QLabel(ToQString(text), &dialog);
  label->setObjectName("NoticeText");
  label->setWordWrap(true);
  column->addWidget(label);
  auto* row = new QHBoxLayout;
  column->addLayout(row);
  if (question) {
    AddButton(dialog, row, "NoticeYes", "Yes", QDialog::Accepted);
    AddButton(dialog, row, "NoticeNo", "No", QDialog::Rejected)->setDefault(true);
  } else {
    AddButton(dialog, row, "NoticeOk", "OK", QDialog::Accepted)->setDefault(true);
  }
  // Whatever the caller's busy cursor, the operator answers with the arrow.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int answer = dialog.exec();
  QApplication::restoreOverrideCursor();
  return answer;
}

}  // namespace

void FormWarning(const std::string& text, const std::string& title) { ShowNotice(text, title, false); }

bool FormAskYesNo(const std::string& text) { return ShowNotice(text, {}, true) == QDialog::Accepted; }

}  // namespace kelm
