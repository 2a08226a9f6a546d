#include "ui/rich_text_editor_dialog.h"

#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/rtf_reader.h"
#include "foundation/rtf_writer.h"
#include "ui/control_support.h"
#include "ui/qt_text.h"
#include "ui/rich_text_document.h"

namespace kelm {
namespace {

QString Tr(QWidget* w, const char* text) { return ToQString(TranslateForControl(w, text)); }

}  // namespace

TRichTextEditorDialog::TRichTextEditorDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("RichTextEditor");
  setWindowTitle(Tr(this, "Rich text editor"));
  resize(560, 400);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  layout->addLayout(bar);
  editor_ = new QTextEdit(this);
  editor_->setObjectName("Editor");
  editor_->setAcceptRichText(false);  // pasted HTML would bring formats RTF cannot keep

  auto toggle = [&](const char* name, const char* caption, const char* tip) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);  // a sign, the same in every language
    b->setToolTip(Tr(this, tip));
    b->setCheckable(true);
    bar->addWidget(b);
    return b;
  };
  bold_ = toggle("Bold", "B", "Bold");
  italic_ = toggle("Italic", "I", "Italic");
  underline_ = toggle("Underline", "U", "Underline");
  QFont f = bold_->font();
  f.setBold(true);
  bold_->setFont(f);
  f = italic_->font();
  f.setItalic(true);
  italic_->setFont(f);
  f = underline_->font();
  f.setUnderline(true);
  underline_->setFont(f);
  connect(bold_, &QToolButton::clicked, this, [this](bool on) {
    editor_->setFontWeight(on ? QFont::Bold : QFont::Normal);
    editor_->setFocus();
  });
  connect(italic_, &QToolButton::clicked, this, [this](bool on) {
    editor_->setFontItalic(on);
    editor_->setFocus();
  });
  connect(underline_, &QToolButton::clicked, this, [this](bool on) {
    editor_->setFontUnderline(on);
    editor_->setFocus();
  });

  font_ = new QFontComboBox(this);
  font_->setObjectName("Font");
  font_->setToolTip(Tr(this, "Font"));
  bar->addWidget(font_);
  connect(font_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
    QTextCharFormat format;
    format.setFontFamilies({font.family()});
    editor_->mergeCurrentCharFormat(format);
  });
  size_ = new QSpinBox(this);
  size_->setObjectName("Size");
  size_->setToolTip(Tr(this, "Size"));
  size_->setRange(6, 72);
  size_->setValue(10);
  bar->addWidget(size_);
  connect(size_, &QSpinBox::valueChanged, this, [this](int points) {
    if (editor_->fontPointSize() != points) editor_->setFontPointSize(points);
  });

  struct AlignButton {
    const char* name;
    const char* caption;
    const char* tip;
    Qt::Alignment alignment;
  } aligns[] = {{"AlignLeft", "<", "Align left", Qt::AlignLeft | Qt::AlignAbsolute},
                {"AlignCenter", "=", "Centre", Qt::AlignHCenter},
                {"AlignRight", ">", "Align right", Qt::AlignRight | Qt::AlignAbsolute},
                {"AlignJustify", "|", "Justify", Qt::AlignJustify}};
  for (int i = 0; i < 4; ++i) {
    auto* b = toggle(aligns[i].name, aligns[i].caption, aligns[i].tip);
    b->setAutoExclusive(true);
    const Qt::Alignment a = aligns[i].alignment;
    connect(b, &QToolButton::clicked, this, [this, a] {
      editor_->setAlignment(a);
      editor_->setFocus();
    });
    alignButtons_[i] = b;
  }
  bar->addStretch();
  layout->addWidget(editor_);

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(Tr(this, "OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("OK");
  auto* cancel = buttons->addButton(Tr(this, "Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName("Cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  connect(editor_, &QTextEdit::currentCharFormatChanged, this, [this] { ShowFormatAtCursor(); });
  connect(editor_, &QTextEdit::cursorPositionChanged, this, [this] { ShowFormatAtCursor(); });
  editor_->setFocus();
}

// The buttons show the format where the user types.
void TRichTextEditorDialog::ShowFormatAtCursor() {
  const QTextCharFormat f = editor_->currentCharFormat();
  bold_->setChecked(f.fontWeight() >= QFont::Bold);
  italic_->setChecked(f.fontItalic());
  underline_->setChecked(f.fontUnderline());
  if (f.fontPointSize() > 0) {
    const QSignalBlocker block(size_);
    size_->setValue(static_cast<int>(f.fontPointSize()));
  }
  const Qt::Alignment a = editor_->alignment();
  const int index = (a & Qt::AlignHCenter) ? 1 : (a & Qt::AlignJustify) ? 3 : (a & Qt::AlignRight) ? 2 : 0;
  alignButtons_[index]->setChecked(true);
}

void TRichTextEditorDialog::SetRichText(const std::string& rtf) {
  QFont base = editor_->font();
  base.setPointSize(10);
  editor_->document()->setDefaultFont(base);
  ToQTextDocument(ReadRtf(rtf), *editor_->document());
  editor_->moveCursor(QTextCursor::End);
  ShowFormatAtCursor();
}

std::string TRichTextEditorDialog::RichText() const { return WriteRtf(FromQTextDocument(*editor_->document())); }

bool EditRichText(QWidget* parent, std::string& rtf) {
  TRichTextEditorDialog dialog(parent);
  dialog.SetRichText(rtf);
  if (dialog.exec() != QDialog::Accepted) return false;
  rtf = dialog.RichText();
  return true;
}

}  // namespace kelm
