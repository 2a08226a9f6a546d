#pragma once
// The window in which the user edits a rich text at length: text, bold,
// italic, underline, font, size and paragraph alignment. It takes RTF and
// gives RTF back only when closed with OK.
#include <QDialog>
#include <string>

class QFontComboBox;
class QSpinBox;
class QTextEdit;
class QToolButton;

namespace kelm {

class TRichTextEditorDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TRichTextEditorDialog(QWidget* parent = nullptr);
  void SetRichText(const std::string& rtf);
  std::string RichText() const;
  QTextEdit* Editor() const { return editor_; }

 private:
  void ShowFormatAtCursor();
  QTextEdit* editor_;
  QToolButton* bold_;
  QToolButton* italic_;
  QToolButton* underline_;
  QFontComboBox* font_;
  QSpinBox* size_;
  QToolButton* alignButtons_[4];
};

// Opens the editor on `rtf`; true with the edited text in `rtf` after OK,
// false with `rtf` untouched otherwise.
bool EditRichText(QWidget* parent, std::string& rtf);

}  // namespace kelm
