#include "ui/message_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "foundation/multi_language.h"
#include "ui/qt_text.h"

namespace kelm {

TpMessageBox::TpMessageBox(std::string_view message, std::optional<std::string_view> title, TMsgButtons buttons,
                           TMsgIcon icon, TMsgAnswer defaultAnswer, QWidget* parent)
    : QDialog(parent), default_(defaultAnswer) {
  setModal(true);
  if (title) setWindowTitle(ToQString(*title));
  auto* body = new QHBoxLayout;
  if (icon != TMsgIcon::None) {
    auto* picture = new QLabel(this);
    picture->setObjectName("Icon");
    const auto pixmap = icon == TMsgIcon::Warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxQuestion;
    picture->setPixmap(style()->standardIcon(pixmap).pixmap(32, 32));
    body->addWidget(picture, 0, Qt::AlignTop);
  }
  text_ = new QLabel(ToQString(message), this);
  text_->setObjectName("Message");
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  body->addWidget(text_, 1);

  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addLayout(row);
  auto add = [&](const char* caption, TMsgAnswer answer) { row->addWidget(AddButton(caption, answer)); };
  switch (buttons) {
    case TMsgButtons::Ok:
      add("OK", TMsgAnswer::Ok);
      break;
    case TMsgButtons::OkCancel:
      add("OK", TMsgAnswer::Ok), add("Cancel", TMsgAnswer::Cancel);
      break;
    case TMsgButtons::YesNo:
      add("Yes", TMsgAnswer::Yes), add("No", TMsgAnswer::No);
      break;
  }
  row->addStretch();
  if (QPushButton* button = Button(default_)) button->setDefault(true);
}

QPushButton* TpMessageBox::AddButton(const char* caption, TMsgAnswer answer) {
  auto* button = new QPushButton(ToQString(XFormat(caption)), this);
  button->setObjectName(QString("Button") + caption);
  buttons_[static_cast<int>(answer)] = button;
  connect(button, &QPushButton::clicked, this, [this, answer] {
    answer_ = answer;
    done(answer == TMsgAnswer::Cancel || answer == TMsgAnswer::No ? Rejected : Accepted);
  });
  return button;
}

QPushButton* TpMessageBox::Button(TMsgAnswer answer) const { return buttons_[static_cast<int>(answer)]; }

void TpMessageBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The focus sits on the default button, so Return and Space both answer it.
  if (QPushButton* button = Button(default_)) button->setFocus(Qt::OtherFocusReason);
}

TMsgAnswer TpMessageBox::Run(std::string_view message, std::optional<std::string_view> title, TMsgButtons buttons,
                             TMsgIcon icon, TMsgAnswer defaultAnswer) {
  TpMessageBox box(message, title, buttons, icon, defaultAnswer, QApplication::activeWindow());
  box.exec();
  return box.Answer();
}

}  // namespace kelm
