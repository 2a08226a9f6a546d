#include "ui/yes_no.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "foundation/multi_language.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/ui_services.h"
#include "ui/warning_message_form.h"

namespace kelm {
namespace {

// Only in a developer's preview is the styled dialog shown before the box.
void PreviewStyled(std::string_view message, OptTitle title, TWarningFormType type) {
  if (!Ui().DeveloperPreview()) return;
  warning_form::DisplayMessage(nullptr, title.value_or(""), message, type);
}

}  // namespace

void WarningMsg(std::string_view message, OptTitle title) {
  PreviewStyled(message, title, wftWarningOk);
  TpMessageBox::Run(message, title, TMsgButtons::Ok, TMsgIcon::None, TMsgAnswer::Ok);
}

void WarningMsg(std::string_view message) {
  const std::string title = FromQString(QApplication::applicationDisplayName());
  WarningMsg(message, OptTitle(title));
}

void WarningMsg(std::string_view format, std::initializer_list<FormatArg> args, OptTitle title) {
  WarningMsg(Format(format, args), title);
}

void WarningMsg(std::string_view format, std::initializer_list<FormatArg> args) {
  WarningMsg(Format(format, args), OptTitle(std::nullopt));
}

bool AskOkCancel(std::string_view message, OptTitle title) {
  PreviewStyled(message, title, wftQuestionNoYes);
  return TpMessageBox::Run(message, title, TMsgButtons::OkCancel, TMsgIcon::Warning, TMsgAnswer::Cancel) ==
         TMsgAnswer::Ok;
}

bool AskYesNo(std::string_view message, OptTitle title) {
  return TpMessageBox::Run(message, title, TMsgButtons::YesNo, TMsgIcon::Question, TMsgAnswer::No) == TMsgAnswer::Yes;
}

bool AskYesNo(std::string_view format, std::initializer_list<FormatArg> args, OptTitle title) {
  return AskYesNo(Format(format, args), title);
}

bool AskNoYes(std::string_view message, OptTitle title) {
  return TpMessageBox::Run(message, title, TMsgButtons::YesNo, TMsgIcon::Question, TMsgAnswer::Yes) == TMsgAnswer::No;
}

bool AskAreYouSureYouWantTo(std::string_view action, OptTitle title) {
  return AskYesNo(XFormat("Are you sure you want to %s", {XFormat(action)}), title);
}

bool AskAreYouSureYouWantTo(std::string_view format, std::initializer_list<FormatArg> args, OptTitle title) {
  return AskYesNo(XFormat("Are you sure you want to %s", {XFormat(format, args)}), title);
}

void WarningBeep() { QApplication::beep(); }

}  // namespace kelm
