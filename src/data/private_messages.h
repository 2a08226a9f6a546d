#pragma once
// The numbers of the program's private messages between its windows and
// controls. The window layer maps each to an event type of its own; the core
// only names them. Where several names share a number, one message serves
// them all and its parameters tell them apart.
#include <cstdint>

namespace kelm {

enum class PrivateMessage : int32_t {
  PMGetDataStatus = 30002,          // input editors (also selectors, apply/cancel buttons) give their TDataStatus
  PMSetDataStatus = 30003,          // ... and take it
  PMGetPropsFromField = 30010,      // editor takes its properties from a table field
  PMAttachGridCol = 30011,          // editor attached to a grid column
  PMFocusBackToGrid = 30012,        // focus back to the grid
  PMGetObjectName = 30022,          // selector gives the name of its object
  PMShowHint = 30023,               // grids, combo boxes and labels show a hint
  PMTaskBarUpdateEnable = 30024,    // child form updates the task bar
  PMDoClickCancel = 30029,          // cancel button clicks itself
  PMShowProblem = 30032,            // editor shows its problem
  PMRecordPost = 30033,             // record posted
  PMRecordCancel = 30034,           // record cancelled
  PMRecordNewBefore = 30035,        // a record is about to be created in a table of the form
  PMRecordDelCached = 30036,        // cached record deleted
  PMRetainPreEdit = 30038,          // editor keeps its value before editing
  PMSaveContents = 30040,           // save contents or layout
  PMSavePositionLayout = 30040,
  PMRestorePosition = 30041,        // restore position
  PMRestoreContents = 30043,        // restore contents or layout
  PMRestoreLayout = 30043,
  PMDefaultPositionLayout = 30044,  // default layout
  PMTranslateCaption = 30045,       // translate captions
  PMInteractive = 30046,            // line grid interactive mode
  PMKillChildren = 30047,           // quantity editor closes its child windows
  PMInitializeContents = 30048,     // code selector initialises its contents
  PMFormStoreMessage = 30050,       // form stores a message (text, title) ...
  PMFormDisplayMessage = 30051,     // ... and displays it
  PMNotifyXactNbrsChanged = 30052,  // form is told that document numbers changed
  PMSetFormStatusBar = 30070,       // main window sets its status bar
  PMAutoLogin = 30071,              // login form logs in automatically
  PMRequestRefreshForm = 30100,     // form refresh requested
  PM_MainFormTaskBar = 30130,       // main window answers with its task bar (handler MainFormTaskBarMsg)
  PMSubRefDtlChange = 30140,        // sub-reference details changed
  PMGetSQLStatementText = 30150,    // report form receives a query's SQL text, in debug mode
};

}  // namespace kelm
