#pragma once
// The program's private window messages as Qt events. Each message number is
// its own event type (the numbers lie inside Qt's user range), so a control
// answers one by overriding event() and checking the type.
#include <QEvent>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/private_messages.h"

class QObject;

namespace kelm {

inline QEvent::Type FormEventType(PrivateMessage message) { return static_cast<QEvent::Type>(message); }

// A private message with its two parameters and its answer.
class FormMessageEvent : public QEvent {
 public:
  explicit FormMessageEvent(PrivateMessage message, intptr_t wParam = 0)
      : QEvent(FormEventType(message)), Message(message), WParam(wParam) {}
  PrivateMessage Message;
  intptr_t WParam;
  QString Body;   // PM_FORMSTOREMESSAGE: the message body
  QString Title;  // ... and its title
  intptr_t Result = 0;
};

// The private message an event carries, or null for an event of another kind.
inline FormMessageEvent* FormMessage(QEvent* event) { return dynamic_cast<FormMessageEvent*>(event); }

// Sends a private message to one object; answers the handler's result.
intptr_t SendFormMessage(QObject* target, PrivateMessage message, intptr_t wParam = 0);

}  // namespace kelm
