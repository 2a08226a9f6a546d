#pragma once
// The mouse and the clipboard of the editors whose text is a row of digit
// fields (dates and times): a left click snaps the selection to the field
// under it, and a paste reads the clipboard's text through the model's
// checks, showing the problem when the text is refused. Both editors hand
// themselves here; each keeps its own model, its own check wrapper
// (`Checked`) and its own selection display (`ShowSelection`), and befriends
// this helper so that it may use them.
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <string>

#include "ui/qt_text.h"

namespace kelm {

struct TDigitFieldsEditing {
  // After the base's release: a left click in the focused editor.
  template <class Editor>
  static void MouseRelease(Editor& editor, const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !editor.isEnabled() || !editor.hasFocus()) return;
    editor.model_.ClickAt(editor.cursorPositionAt(event.position().toPoint()));
    editor.ShowSelection();
  }

  // A pasted text replaces the whole value, and the next key starts afresh.
  template <class Editor>
  static void Paste(Editor& editor) {
    if (editor.ReadOnly()) return;
    std::string problem;
    bool pasted = false;
    editor.Checked([&] { pasted = editor.model_.Paste(FromQString(QApplication::clipboard()->text()), problem); });
    if (!pasted) {
      editor.ShowProblem(problem);
      return;
    }
    editor.SetFirstKeyPress(true);
    editor.ShowSelection();
  }
};

}  // namespace kelm
