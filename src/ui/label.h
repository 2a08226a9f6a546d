#pragma once
// The program's labels: an optional frame and inner margins, visibility tied
// to the operator's access and semaphore rights, translated caption and hint,
// anchors mirrored for Arabic, a copy command, the control popup, and a hint
// showing the whole text when the label is too small for it.
#include <QLabel>
#include <functional>
#include <string>

#include "app/core/access_right.h"
#include "ui/control_services.h"
#include "ui/control_support.h"

namespace kelm {

class TAccessRightLinkControl;

// What the measuring of a caption found.
struct TCaptionMeasure {
  QString text;      // the caption without its trailing blanks
  int width = 0;     // the narrower of the whole text and the widest line + 5
  int height = 0;    // the taller of the whole text and one line × the lines
  int lines = 1;     // line breaks (CR, LF or CR LF each count once) + 1
  int lineHeight = 0;
};

class TpCustomLabel : public QLabel, public TranslatableControl {
  Q_OBJECT
 public:
  // (x, y, var is showing, var hint text)
  using TpCustomLabelShowHintEvent = std::function<void(int x, int y, bool& isShowing, QString& hintText)>;

  explicit TpCustomLabel(QWidget* parent = nullptr);

  // After the window is built: hides the label from operators without its
  // semaphore right.
  virtual void Loaded();
  // Value displays keep their caption out of translation.
  virtual bool ShouldTranslateCaption() const { return true; }
  void TranslateCaption(const TTranslateCallback& translate) override;

  bool Frame() const { return frame_; }
  void SetFrame(bool on);
  int MarginHorizontal() const { return hMargin_; }
  void SetMarginHorizontal(int margin);
  int MarginVertical() const { return vMargin_; }
  void SetMarginVertical(int margin);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  bool Localized() const { return localized_; }
  void SetLocalized(bool on) { localized_ = on; }
  // The platform's ShowHint: whether the label's own hint shows.
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool on) { showHint_ = on; }
  TSemaphoreAccessRights SemAccessRightID() const { return semAccessRightID_; }
  void SetSemAccessRightID(TSemaphoreAccessRights right) { semAccessRightID_ = right; }
  void SetAccessRightID(const std::string& id) { kelm::SetAccessRightID(this, id); }
  TAccessRightLinkControl& AccessRightLink() { return *link_; }
  TAccessRightMode AccessRightMode() const;
  void SetAccessRightMode(TAccessRightMode mode);

  // The text shown; value displays compute it.
  virtual QString GetLabelText() const { return text(); }
  // Sets the caption and re-sizes the label when AutoSize is on.
  void SetCaption(const QString& caption);
  // Fits the label to its text (AutoSize): a right-justified label keeps its right edge.
  void AdjustBounds();

  TCaptionMeasure MeasureCaption() const;
  // Whether the whole text must show as a hint at (x, y), and which text.
  bool DisplayHint(const QPoint& pos, QString& hintText);
  // Debug mode: a label whose text does not fit is painted red.
  void DisplayTruncatedLabelsInRed();

  std::function<void()> OnClick;
  TpCustomLabelShowHintEvent OnShowHint;

 public slots:
  // Puts the caption on the clipboard (nothing for an empty caption).
  void copy();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;
  virtual void Click();

 private:
  int WrappedLineEstimate(const QString& text) const;
  bool TruncatedBeyondWidth(const TCaptionMeasure& m, bool truncated) const;

  bool frame_ = false;
  int vMargin_ = 2;
  int hMargin_ = 2;
  bool autoSize_ = false;
  bool transparent_ = false;
  bool localized_ = true;
  bool showHint_ = true;
  bool mouseHasLeft_ = false;
  bool helpPress_ = false;
  TSemaphoreAccessRights semAccessRightID_ = semNone;
  TAccessRightLinkControl* link_;
  QPoint hintCell_;
};

// A label with the text shown for a void value (zero date or time).
class TpCustomLabelVoid : public TpCustomLabel {
  Q_OBJECT
 public:
  explicit TpCustomLabelVoid(QWidget* parent = nullptr);
  // Always normalized: no text is "<default>", blank text is "<empty>".
  const std::string& VoidDisplay() const { return voidDisplay_; }
  void SetVoidDisplay(std::string_view text);
  // 1 for "<default>", 2 for "<empty>", 0 for any other text.
  int VoidDisplayKind() const;

 private:
  std::string voidDisplay_;
};

class TpLabel : public TpCustomLabel {
  Q_OBJECT
 public:
  explicit TpLabel(QWidget* parent = nullptr, const QString& caption = {});
  void Loaded() override;
  const std::string& PreTranslateCaption() const { return preTranslateCaption_; }

 private:
  std::string preTranslateCaption_;
};

// A label that opens a web address or starts an e-mail when clicked.
class TURLlabel : public QLabel {
  Q_OBJECT
 public:
  enum TAddressType { atEMail, atHTTP };
  using TURLBeforeCalling =
      std::function<void(TURLlabel* sender, std::string& address, std::string& subject, std::string& body,
                         bool& proceed)>;

  explicit TURLlabel(QWidget* parent = nullptr);

  // The address, or the caption when none is set.
  std::string Address() const;
  void SetAddress(const std::string& address) { address_ = address; }
  TAddressType AddressType() const { return addressType_; }
  void SetAddressType(TAddressType type) { addressType_ = type; }
  const std::string& EmailSubject() const { return emailSubject_; }
  void SetEmailSubject(const std::string& subject) { emailSubject_ = subject; }
  QColor ActiveColor() const { return activeColor_; }
  void SetActiveColor(const QColor& c) { activeColor_ = c; }
  // With an address: shows it (caption or the address itself); without: hides the label and its leader.
  void SetAddressCaption(const std::string& address, const std::string& caption, QWidget* leader);

  TURLBeforeCalling BeforeCalling;
  std::function<void()> OnClick;
  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseExit;
  // Opens the command; the desktop's handler of mailto and http addresses.
  static inline std::function<void(const std::string& command)> OpenCommand;

  // "?", "&", "%" and double quotes become "_", CR "%0D" and LF "%0A".
  static std::string ChangeBadChars(std::string_view text);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  virtual void Click();

 private:
  std::string address_;
  std::string emailSubject_;
  TAddressType addressType_ = atHTTP;
  QColor activeColor_{Qt::red};
  QColor oldColor_;
  bool oldUnderlined_ = false;
};

}  // namespace kelm
