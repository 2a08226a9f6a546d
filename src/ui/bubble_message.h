#pragma once
// Short messages in a balloon with a pointed tail next to a control or a
// screen point. The installation's settings choose per kind of message how
// long it lives: modal until dismissed, kept until the next key or click,
// closed after some seconds, or never shown. Only one balloon exists at a time.
#include <QDialog>
#include <QPoint>
#include <QTimer>
#include <string>
#include <string_view>

#include "app/core/system_options.h"

class QLabel;

namespace kelm {

enum TBubbleType { bblNone, bblInfo, bblWarning, bblError };

// Where the tail points from: the balloon opens above or below the anchor,
// to its right or to its left.
enum class TBalloonTail { BottomLeft, BottomRight, TopLeft, TopRight };

void GetBubbleMessageSettings(TBubbleType type, bool& show, int& milliseconds);

void BubbleMessageAtControl(QWidget* control, std::string_view text, std::string_view title = {},
                            bool withSound = false, TBubbleType type = bblInfo);
void BubbleMessageAtControlDisregardSystemProperties(QWidget* control, std::string_view text,
                                                     TBubbleMessagesOptions options, bool withSound, TBubbleType type,
                                                     std::string_view title, int seconds);
void BubbleMessageAtPoint(QPoint screenPoint, std::string_view text, std::string_view title = {},
                          bool withSound = false, TBubbleType type = bblInfo);
void BubbleMessageRemove();

class TBubbleMessage : public QDialog {
  Q_OBJECT
 public:
  // Destroys the balloon on screen, if any; this one becomes the current one.
  static TBubbleMessage* CreateNew(int timerMilliseconds);
  // The balloon on screen, or null.
  static TBubbleMessage* Current();
  ~TBubbleMessage() override;

  void ShowControlBalloon(QWidget* control, std::string_view text, std::string_view title, TBubbleType type,
                          bool withSound, bool disregardSystem, TBubbleMessagesOptions options);
  void ShowBalloon(int x, int y, std::string_view text, std::string_view title, TBubbleType type, bool withSound,
                   bool disregardSystem, TBubbleMessagesOptions options);

  QString Title() const;
  QString Text() const;
  TBalloonTail Tail() const { return tail_; }
  bool IsModal() const { return inModalMode_; }
  bool ReactsToKeyPress() const { return reactsToKeyPress_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit TBubbleMessage(int timerMilliseconds);
  void CloseBalloon();

  QLabel* lblTitle_ = nullptr;
  QLabel* lblText_ = nullptr;
  QLabel* icon_ = nullptr;
  QTimer exitTimer_;
  bool withTimer_ = false;
  bool inModalMode_ = false;
  bool reactsToKeyPress_ = false;
  bool closing_ = false;
  TBalloonTail tail_ = TBalloonTail::BottomLeft;
  QRegion shape_;
};

}  // namespace kelm
