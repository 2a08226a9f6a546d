#pragma once
// One way for the whole suite to tell the operator something and to ask
// yes/no or OK/cancel questions. Callers translate their texts before calling;
// only AskAreYouSureYouWantTo translates its own question and action. Questions default to
// the safe answer: AskYesNo to No, AskOkCancel to Cancel.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/format.h"

class QObject;
class QWidget;

namespace kelm {

class TpCustomTable;

using OptTitle = std::optional<std::string_view>;

void WarningMsg(std::string_view message, OptTitle title);
// The application's title as caption.
void WarningMsg(std::string_view message);
void WarningMsg(std::string_view format, std::initializer_list<FormatArg> args, OptTitle title);
// No title.
void WarningMsg(std::string_view format, std::initializer_list<FormatArg> args);

bool AskOkCancel(std::string_view message, OptTitle title = std::nullopt);

bool AskYesNo(std::string_view message, OptTitle title = std::nullopt);
bool AskYesNo(std::string_view format, std::initializer_list<FormatArg> args, OptTitle title = std::nullopt);

// Yes is the default; true only when the operator answers No.
bool AskNoYes(std::string_view message, OptTitle title = std::nullopt);

// Asks "Are you sure you want to <action>", question and action translated
// (the action's format before it is filled), defaulting to No.
bool AskAreYouSureYouWantTo(std::string_view action, OptTitle title = std::nullopt);
bool AskAreYouSureYouWantTo(std::string_view format, std::initializer_list<FormatArg> args,
                            OptTitle title = std::nullopt);

// The system's warning sound.
void WarningBeep();

enum TWarningFormType { wftWarningOk, wftQuestionYesNo, wftQuestionNoYes };

// The program's own styled warning dialog (developer preview).
class TWarningMessageForm;
namespace warning_form {
// Builds the dialog (not shown); the caller owns it.
TWarningMessageForm* CreateWarning(const QObject* sender, std::string_view title, std::string_view message,
                                   TWarningFormType type);
// Shows it modally; true when the operator chose Yes.
bool DisplayMessage(const QObject* sender, std::string_view title, std::string_view message, TWarningFormType type);
// A table as the sender: its name and current record are added to the full text.
bool DisplayMessage(TpCustomTable& sender, std::string_view title, std::string_view message, TWarningFormType type);
}  // namespace warning_form

}  // namespace kelm
