#include "ui/component_id.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include "foundation/program_exceptions.h"
#include "ui/custom_form.h"

namespace kelm {
namespace {

QString ClassName(const QObject* object) {
  QString name = QString::fromLatin1(object->metaObject()->className());
  const qsizetype colons = name.lastIndexOf("::");
  return colons < 0 ? name : name.mid(colons + 2);
}

}  // namespace

std::string FormRegistryName(const TpCustomForm& form) {
  const QString name = form.objectName();
  const QString original = QString::fromStdString(form.FormOriginalName());
  // Extra instances (named with the suffix _X_002 and so on) share the first one's identifier.
  const QString id = (!original.isEmpty() && name.contains(original)) ? original : name;
  const QString className = ClassName(&form);
  if (id.isEmpty()) return className.toStdString();
  // Several form classes may share a form name; the class tells them apart.
  if (className.compare("T" + id, Qt::CaseInsensitive) != 0) return (className + "." + id).toStdString();
  return id.toStdString();
}

namespace {

QString OwnId(const QObject* object) {
  if (const auto* form = dynamic_cast<const TpCustomForm*>(object))
    return QString::fromStdString(form->RegistryName().empty() ? FormRegistryName(*form) : form->RegistryName());
  const QString name = object->objectName();
  return name.isEmpty() ? ClassName(object) : name;
}

}  // namespace

std::string ComponentRegistryID(const QObject* component) {
  if (!component) return {};
  const QVariant own = component->property("AccessRightID");
  if (own.isValid() && !own.toString().isEmpty()) return own.toString().left(kComponentRegistryIdMax).toStdString();
  QString path;
  for (const QObject* object = component; object; ) {
    if (!path.isEmpty()) path.prepend('\\');
    path.prepend(OwnId(object));
    // A form's owner is the application: its path ends with it.
    if (dynamic_cast<const TpCustomForm*>(object)) break;
    object = object->parent();
  }
  return path.toUpper().left(kComponentRegistryIdMax).toStdString();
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
