#pragma once
// The form side of the component registry identifiers (the key under which
// a control's layout, kept contents and access right are stored; see
// control_support.h): a form's own part, and the form a control belongs to.
#include <string>

class QObject;
class QWidget;

namespace kelm {

class TpCustomForm;

// A form's own part of the identifiers: its original name (shared by its
// extra instances, named with the suffix _X_002 and so on), preceded by its
// class name and "." when that is not "T" followed by the name.
std::string FormRegistryName(const TpCustomForm& form);

// The form of a control: the nearest base form among its parents, else its
// window. None raises "PMessage.GetParentOwnerForm: has no parent, no owner"
// (program fault) when asked to, and answers null otherwise.
QWidget* GetParentOwnerForm(const QObject* component, bool raiseIfNone);

}  // namespace kelm
