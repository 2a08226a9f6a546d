#pragma once
// The component registry identifier: the key under which a control's layout,
// kept contents and access right are stored. A control with its own access
// right identifier (the "AccessRightID" property) is known by it; any other
// by the path of names up to its form, upper case, at most 160 characters.
#include <string>

class QObject;
class QWidget;

namespace kelm {

inline constexpr int kComponentRegistryIdMax = 160;

std::string ComponentRegistryID(const QObject* component);

class TpCustomForm;
// A form's own part of the identifier: its original name (shared by its extra
// instances), preceded by its class name when that is not "T" and the name.
std::string FormRegistryName(const TpCustomForm& form);

// The form of a control: the nearest base form among its parents, else its
// window. None raises "PMessage.GetParentOwnerForm: has no parent, no owner"
// (program fault) when asked to, and answers null otherwise.
QWidget* GetParentOwnerForm(const QObject* component, bool raiseIfNone);

}  // namespace kelm
