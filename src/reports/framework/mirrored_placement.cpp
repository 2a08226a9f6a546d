#include "reports/framework/mirrored_placement.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

#include "ui/panels.h"

namespace kelm::reports {

namespace {

constexpr auto kLeftProperty = "placedLeft";  // the left edge, left to right

void Place(QWidget* parent) {
  const bool mirrored = parent->layoutDirection() == Qt::RightToLeft;
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QVariant left = child->property(kLeftProperty);
    if (!left.isValid()) continue;
    const int x = mirrored ? parent->width() - left.toInt() - child->width() : left.toInt();
    if (x != child->x()) child->move(x, child->y());
  }
}

class Placer : public QObject {
 public:
  explicit Placer(QWidget* parent) : QObject(parent) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::Show || type == QEvent::LayoutDirectionChange)
      Place(static_cast<QWidget*>(watched));
    return false;
  }
};

}  // namespace

void KeepMirroredPlacement(QWidget* parent) {
  auto* panel = qobject_cast<TCollapsePanel*>(parent);
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->objectName().isEmpty() || child->property(kLeftProperty).isValid()) continue;
    if (panel && (child == panel->HeaderPanel || child == panel->CollapserUp || child == panel->CollapserDown)) continue;
    child->setProperty(kLeftProperty, child->x());
  }
  parent->installEventFilter(new Placer(parent));
  Place(parent);
}

}  // namespace kelm::reports
