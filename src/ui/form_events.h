#pragma once
// The program's private window messages as Qt events. Each message number is
// its own event type (the numbers lie inside Qt's user range), so a control
// answers one by overriding event() and checking the type.
#include <QEvent>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/private_messages.h"

class QObject;

namespace kelm {

inline QEvent::Type FormEventType(PrivateMessage message) { return static_cast<QEvent::Type>(message); }

// Translates one text of a component (what PM_TRANSLATECAPTION hands to every control).
using TranslateCallback = std::function<std::string(const QObject* component, std::string_view text)>;

// A private message with its two parameters and its answer.
class FormMessageEvent : public QEvent {
 public:
  explicit FormMessageEvent(PrivateMessage message, intptr_t wParam = 0)
      : QEvent(FormEventType(message)), Message(message), WParam(wParam) {}
  PrivateMessage Message;
  intptr_t WParam;
  QString Body;   // PM_FORMSTOREMESSAGE: the message body
  QString Title;  // ... and its title
  const TranslateCallback* Translate = nullptr;  // PM_TRANSLATECAPTION
  intptr_t Result = 0;
};

// The private message an event carries, or null for an event of another kind.
inline FormMessageEvent* FormMessage(QEvent* event) { return dynamic_cast<FormMessageEvent*>(event); }

// Sends a private message to one object; answers the handler's result.
intptr_t SendFormMessage(QObject* target, PrivateMessage message, intptr_t wParam = 0);

}  // namespace kelm
