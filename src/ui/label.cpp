#include "ui/label.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QUrl>
#include <utility>

#include "app/core/access_rights_context.h"
#include "foundation/debug_mode.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "ui/access_right_link_control.h"
#include "ui/font_language.h"
#include "ui/control_popup_menu.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

QString WithoutTrailingBlanks(QString text) {
  while (!text.isEmpty() && text.back() == QLatin1Char(' ')) text.chop(1);
  return text;
}

// The lines of a text cut at CR, LF or CR LF (each one break).
QStringList SplitLines(const QString& text) {
  QString unified = text;
  unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return unified.split(QLatin1Char('\n'));
}

Qt::Alignment VisualHorizontal(const QWidget* w, Qt::Alignment alignment) {
  return QStyle::visualAlignment(w->layoutDirection(), alignment) &
         (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify);
}

}  // namespace

// ---- TpCustomLabel ----------------------------------------------------------

TpCustomLabel::TpCustomLabel(QWidget* parent) : QLabel(parent) {
  resize(width(), 19);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  link_ = new TAccessRightLinkControl(this, arsHasVisibleOnly, armAlwaysAccessible);
}

void TpCustomLabel::Loaded() {
  AdaptFontToLanguage(this);
  if (!HoldsSemaphoreRight(semAccessRightID_)) setVisible(false);
}

TAccessRightMode TpCustomLabel::AccessRightMode() const { return link_->AccessMode(); }
void TpCustomLabel::SetAccessRightMode(TAccessRightMode mode) { link_->SetAccessMode(mode); }

void TpCustomLabel::SetFrame(bool on) {
  if (on == frame_) return;
  frame_ = on;
  update();
}

void TpCustomLabel::SetMarginHorizontal(int margin) {
  if (margin == hMargin_) return;
  hMargin_ = margin;
  AdjustBounds();
  update();
}

void TpCustomLabel::SetMarginVertical(int margin) {
  if (margin == vMargin_) return;
  vMargin_ = margin;
  AdjustBounds();
  update();
}

void TpCustomLabel::SetAutoSize(bool on) {
  autoSize_ = on;
  AdjustBounds();
}

void TpCustomLabel::SetTransparent(bool on) {
  transparent_ = on;
  update();
}

void TpCustomLabel::SetCaption(const QString& caption) {
  setText(caption);
  AdjustBounds();
  update();
}

void TpCustomLabel::AdjustBounds() {
  if (!autoSize_) return;
  const int flags = Qt::TextExpandTabs | (wordWrap() ? Qt::TextWordWrap : 0);
  const QString shown = GetLabelText();
  const QRect measured = fontMetrics().boundingRect(QRect(0, 0, wordWrap() ? width() : 100000, 100000), flags,
                                                    shown.isEmpty() ? QStringLiteral(" ") : shown);
  const int newWidth = measured.width() + 2 * hMargin_;
  const int newHeight = measured.height() + 2 * vMargin_;
  int left = x();
  if (VisualHorizontal(this, alignment()) == Qt::AlignRight) left = x() + width() - newWidth;
  setGeometry(left, y(), newWidth, newHeight);
}

void TpCustomLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!transparent_) painter.fillRect(rect(), palette().color(backgroundRole()));
  const Qt::Alignment horizontal = VisualHorizontal(this, alignment());
  int flags = Qt::TextExpandTabs | horizontal;
  if (wordWrap()) flags |= Qt::TextWordWrap;
  if (frame_) painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QString shown = GetLabelText();
  int dx = 0;
  if (horizontal == Qt::AlignHCenter)
    dx = 0;
  else if (horizontal == Qt::AlignRight)
    dx = -(hMargin_ + 1);
  else
    dx = hMargin_;
  int dy = vMargin_;
  const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
  if (vertical == Qt::AlignVCenter || vertical == Qt::AlignBottom) {
    const QRect measured = painter.fontMetrics().boundingRect(rect(), flags, shown);
    dy = vertical == Qt::AlignVCenter ? (height() - measured.height()) / 2 : height() - measured.height() - vMargin_;
  }
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  painter.drawText(rect().translated(dx, dy), flags | Qt::AlignTop, shown);
}

void TpCustomLabel::Click() {
  if (!link_->AllowClick()) return;
  if (OnClick) OnClick();
}

void TpCustomLabel::mousePressEvent(QMouseEvent* event) {
  helpPress_ = HelpInsteadOfPress(this);
  if (helpPress_) {
    event->accept();
    return;
  }
  // Taking the press makes the release (the click) come here.
  if (event->button() == Qt::LeftButton) {
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

void TpCustomLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool helpPress = std::exchange(helpPress_, false);
  if (event->button() == Qt::LeftButton && !helpPress && rect().contains(event->position().toPoint())) Click();
  QLabel::mouseReleaseEvent(event);
}

void TpCustomLabel::contextMenuEvent(QContextMenuEvent* event) {
  ShowControlPopup(this, link_, nullptr, {cpoCopy, cpoAccessRights, cpoHelp}, event->globalPos());
  event->accept();
}

void TpCustomLabel::copy() {
  if (text().isEmpty()) return;
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text());
}

void TpCustomLabel::TranslateCaption(const TTranslateCallback& translate) {
  if (!localized_) return;
  if (ShouldTranslateCaption()) setText(ToQString(translate(this, FromQString(text()))));
  if (!toolTip().isEmpty()) setToolTip(ToQString(translate(this, FromQString(toolTip()))));
  AdaptAnchorToArabic(this);
  if (IsDebugModeActive()) DisplayTruncatedLabelsInRed();
}

TCaptionMeasure TpCustomLabel::MeasureCaption() const {
  TCaptionMeasure m;
  m.text = WithoutTrailingBlanks(text());
  const QFontMetrics metrics(font());
  const QRect whole = metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextExpandTabs, m.text);
  const QStringList lines = SplitLines(m.text);
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  m.width = std::min(whole.width(), widest + 5);
  m.lines = static_cast<int>(lines.size());
  m.lineHeight = metrics.height();
  m.height = std::max(whole.height(), m.lineHeight * m.lines);
  return m;
}

// Counts characters, not words: the first line takes characters while they
// fit the label's width, each further line one more than the first.
int TpCustomLabel::WrappedLineEstimate(const QString& text) const {
  const QFontMetrics metrics(font());
  const int length = static_cast<int>(text.size());
  int first = 0;
  while (first < length - 1 && metrics.horizontalAdvance(text.left(first)) < width()) ++first;
  first = std::max(first, 1);
  int built = 0;
  int lines = 0;
  while (built < length) {
    built += (lines == 0 ? first : first + 1) + 1;
    ++lines;
  }
  return std::max(lines, 1);
}

bool TpCustomLabel::TruncatedBeyondWidth(const TCaptionMeasure& m, bool truncated) const {
  if (m.width >= width() && wordWrap()) {
    if (m.text.contains(QLatin1Char(' ')))
      return height() < m.lineHeight * WrappedLineEstimate(m.text);
    return m.width >= width() || height() < m.height;
  }
  return truncated;
}

bool TpCustomLabel::DisplayHint(const QPoint& pos, QString& hintText) {
  const TCaptionMeasure m = MeasureCaption();
  bool truncated = false;
  hintText = m.text;
  const bool ownHint = !toolTip().isEmpty() && showHint_;
  if (!m.text.isEmpty() && !ownHint) {
    if (pos.x() <= width() && pos.y() <= height()) truncated = m.width >= width() || height() < m.height;
    truncated = TruncatedBeyondWidth(m, truncated);
  }
  if (OnShowHint) OnShowHint(pos.x(), pos.y(), truncated, hintText);
  if (truncated) hintCell_ = pos;
  return truncated;
}

void TpCustomLabel::DisplayTruncatedLabelsInRed() {
  if (parentWidget() == nullptr) return;
  const TCaptionMeasure m = MeasureCaption();
  bool truncated = false;
  if (!m.text.isEmpty()) truncated = m.width >= width() || height() < m.height;
  truncated = TruncatedBeyondWidth(m, truncated);
  QString text = m.text;
  if (OnShowHint) OnShowHint(0, 0, truncated, text);
  if (truncated) {
    QPalette p = palette();
    p.setColor(backgroundRole(), Qt::red);
    setPalette(p);
    transparent_ = false;
  }
}

bool TpCustomLabel::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(e);
      QString hint;
      if (DisplayHint(help->pos(), hint)) {
        QToolTip::showText(help->globalPos(), hint, this, rect());
        return true;
      }
      if (toolTip().isEmpty() || !showHint_) {
        QToolTip::hideText();
        e->ignore();
        return true;
      }
      break;
    }
    case QEvent::Leave:
      mouseHasLeft_ = true;
      break;
    case QEvent::MouseMove:
      if (mouseHasLeft_ && static_cast<QMouseEvent*>(e)->position().toPoint() != hintCell_) QToolTip::hideText();
      mouseHasLeft_ = false;
      break;
    default:
      break;
  }
  return QLabel::event(e);
}

// ---- TpCustomLabelVoid -----------------------------------------------------

TpCustomLabelVoid::TpCustomLabelVoid(QWidget* parent)
    : TpCustomLabel(parent), voidDisplay_(NormalizedVoidDisplay("")) {}

void TpCustomLabelVoid::SetVoidDisplay(std::string_view text) {
  voidDisplay_ = NormalizedVoidDisplay(text);
  update();
}

int TpCustomLabelVoid::VoidDisplayKind() const { return KindOfVoidDisplay(voidDisplay_); }

// ---- TpLabel -----------------------------------------------------------------

TpLabel::TpLabel(QWidget* parent, const QString& caption) : TpCustomLabel(parent) { setText(caption); }

void TpLabel::Loaded() {
  preTranslateCaption_ = FromQString(text());
  TpCustomLabel::Loaded();
}

// ---- TURLlabel -----------------------------------------------------------------

TURLlabel::TURLlabel(QWidget* parent) : QLabel(parent) {
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
}

std::string TURLlabel::Address() const { return address_.empty() ? FromQString(text()) : address_; }

void TURLlabel::SetAddressCaption(const std::string& address, const std::string& caption, QWidget* leader) {
  if (!address.empty()) {
    address_ = address;
    setText(ToQString(caption.empty() ? address : caption));
    show();
  } else {
    if (leader != nullptr) leader->hide();
    hide();
  }
}

std::string TURLlabel::ChangeBadChars(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '"':
      case '?':
      case '&':
      case '%':
        out += '_';
        break;
      case '\r':
        out += "%0D";
        break;
      case '\n':
        out += "%0A";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void TURLlabel::Click() {
  if (OnClick) OnClick();
  std::string address = Address();
  std::string subject = emailSubject_;
  ControlServices& s = Services();
  if (subject.empty())
    subject = Format("[%s] %s, %s <%s>",
                     {RightsContext().UserCode(), s.OwnerName(), s.ProgramVersionText(), s.DataBaseEngineShort()});
  std::string body;
  bool proceed = true;
  if (BeforeCalling) BeforeCalling(this, address, subject, body, proceed);
  if (!proceed || address.empty()) return;
  std::string command;
  if (addressType_ == atEMail) {
    command = "mailto:" + address;
    if (!subject.empty()) command = Format("%s?Subject=%s", {command, ChangeBadChars(subject)});
    if (!body.empty()) command = Format("%s&Body=%s", {command, ChangeBadChars(body)});
  } else {
    command = "http:\\\\" + address;
  }
  QApplication::setOverrideCursor(Qt::BusyCursor);
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  QApplication::processEvents();
  command = StrPadRight(command, 1818);
  if (OpenCommand) {
    OpenCommand(command);
    return;
  }
  QString url = ToQString(command).trimmed();
  if (url.startsWith(QLatin1String("http:\\\\"))) url = QLatin1String("http://") + url.mid(7);
  QDesktopServices::openUrl(QUrl(url));
}

void TURLlabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

void TURLlabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
  QLabel::mouseReleaseEvent(event);
}

void TURLlabel::enterEvent(QEnterEvent* event) {
  oldColor_ = palette().color(foregroundRole());
  oldUnderlined_ = font().underline();
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  setCursor(addressType_ == atHTTP ? Qt::PointingHandCursor : Qt::WhatsThisCursor);
  QPalette p = palette();
  p.setColor(foregroundRole(), activeColor_);
  setPalette(p);
  if (OnMouseEnter) OnMouseEnter();
  QLabel::enterEvent(event);
}

void TURLlabel::leaveEvent(QEvent* event) {
  unsetCursor();
  QFont f = font();
  f.setUnderline(oldUnderlined_);
  setFont(f);
  QPalette p = palette();
  p.setColor(foregroundRole(), oldColor_);
  setPalette(p);
  if (OnMouseExit) OnMouseExit();
  QLabel::leaveEvent(event);
}

}  // namespace kelm
