#include "ui/component_id.h"

#include <QString>
#include <QWidget>

#include "foundation/program_exceptions.h"
#include "ui/custom_form.h"

namespace kelm {

std::string FormRegistryName(const TpCustomForm& form) {
  const QString name = form.objectName();
  const QString original = QString::fromStdString(form.FormOriginalName());
  const QString id = (!original.isEmpty() && name.contains(original)) ? original : name;
  QString className = QString::fromLatin1(form.metaObject()->className());
  if (const qsizetype colons = className.lastIndexOf("::"); colons >= 0) className = className.mid(colons + 2);
  if (id.isEmpty()) return className.toStdString();
  // Several form classes may share a form name; the class tells them apart.
  if (className.compare("T" + id, Qt::CaseInsensitive) != 0) return (className + "." + id).toStdString();
  return id.toStdString();
}

QWidget* GetParentOwnerForm(const QObject* component, bool raiseIfNone) {
  for (const QObject* object = component; object; object = object->parent())
    if (auto* form = dynamic_cast<const TpCustomForm*>(object)) return const_cast<TpCustomForm*>(form);
  if (component && component->parent())
    if (auto* widget = qobject_cast<const QWidget*>(component)) return widget->window();
  if (raiseIfNone) throw ExceptionProgram("PMessage.GetParentOwnerForm: has no parent, no owner");
  return nullptr;
}

}  // namespace kelm
