#pragma once
// The program's text controls on the engine's text items: label, data-field
// text, calculation, variable, memo, data-field memo, system variable and
// rich text. Besides mirroring and translation (report_controls.h) a text
// control may enlarge an Arabic text by 2 points and right-justify it, shrink
// a one-line text down to 7 points until it fits, drop the notes between
// tildes, and (labels and data-field texts) hide its value from operators
// who lack its semaphore right.
#include "app/core/semaphore_rights.h"
#include "reports/engine/text_items.h"
#include "reports/framework/report_controls.h"

namespace kelm::reports {

// The state the six text classes keep from their loading.
class TpRbTextControl : public TpRbLocalizable {
 public:
  // The size adaptations start from: the font's own for a control made by
  // report code, the designed one for a control loaded from a layout.
  int GetDesignTimeFontSize(const TextItem& item) const;
  bool AdaptToArabic() const { return FAdaptToArabic; }
  void SetAdaptToArabic(bool on) { FAdaptToArabic = on; }
  bool AdaptAlignmentToArabic() const { return FAdaptAlignment; }
  void SetAdaptAlignmentToArabic(bool on) { FAdaptAlignment = on; }
  bool EnforceNumExport() const { return FEnforceNumExport; }
  void SetEnforceNumExport(bool on) { FEnforceNumExport = on; }
  bool ComponentIsCreatedAtRuntime() const { return FComponentIsCreatedAtRuntime; }

 protected:
  // The snapshot of loading.
  void TextLoaded(const TextItem& item);
  // The Arabic enlargement and, when `shrinkToFit`, the shrinking of `text`.
  void AdaptText(TextItem& item, const std::string& text, bool shrinkToFit);
  // Mirrors and, unless centred, right-justifies (`rightJustify` false keeps
  // the alignment).
  void MirrorText(TextItem& item, bool rightJustify);

  bool FComponentIsCreatedAtRuntime = true;
  int FDesignTimeFontSize = 0;
  TextAlign FDesignTimeAlignment = TextAlign::Left;
  bool FAdaptToArabic = false;
  bool FEnforceNumExport = false;
  bool FAdaptAlignment = false;
};

// Shrink-to-fit, refused while auto-size is on.
class TpRbShrinkingText : public TpRbTextControl {
 public:
  bool ShrinkToFit() const { return FShrinkToFit; }
  void SetShrinkToFit(const TextItem& item, bool on);

 protected:
  bool FShrinkToFit = false;
};

// The tilde filter and the semaphore right of labels and data-field texts.
class TpRbGuardedText : public TpRbShrinkingText {
 public:
  TSemaphoreAccessRights GetSemAccessRightID() const { return FSemAccessRightID; }
  void SetSemAccessRightID(TSemaphoreAccessRights right) { FSemAccessRightID = right; }
  bool FilterTildeChar() const { return FFilterTildeChar; }
  void SetFilterTildeChar(bool on) { FFilterTildeChar = on; }

 protected:
  TSemaphoreAccessRights FSemAccessRightID = semNone;
  bool FFilterTildeChar = false;
};

class TpRBLabel : public Label, public TpRbGuardedText {
 public:
  TpRBLabel() { FAdaptAlignment = true; }
  void Loaded();
  void Localize() override;
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  // The printed text: the engine's, tildes filtered.
  std::string GetText(GenerationContext& context);
  void SetLeft(Micrometres value) { left = value, FHasBeenlocalized = false; }
  void SetWidth(Micrometres value) { width = value, FHasBeenlocalized = false; }
  void SetShrinkToFit(bool on) { TpRbShrinkingText::SetShrinkToFit(*this, on); }
  bool BIDISwapRAlign = false;
  Micrometres EnglishWidth() const { return FEnglishWidth; }

 private:
  Micrometres FEnglishWidth = 0;
};

class TpRBDBText : public DataText, public TpRbGuardedText {
 public:
  void Loaded();
  void Localize() override;
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  std::string GetText(GenerationContext& context);
  void SetLeft(Micrometres value) { left = value, FHasBeenlocalized = false; }
  void SetWidth(Micrometres value) { width = value, FHasBeenlocalized = false; }
  void SetShrinkToFit(bool on) { TpRbShrinkingText::SetShrinkToFit(*this, on); }
};

class TpRBDBCalc : public DataCalc, public TpRbShrinkingText {
 public:
  void Loaded() { TextLoaded(*this); }
  void Localize() override;
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  void SetLeft(Micrometres value) { left = value, FHasBeenlocalized = false; }
  void SetWidth(Micrometres value) { width = value, FHasBeenlocalized = false; }
  void SetShrinkToFit(bool on) { TpRbShrinkingText::SetShrinkToFit(*this, on); }
};

class TpRBVariable : public Variable, public TpRbShrinkingText {
 public:
  void Loaded() { TextLoaded(*this); }
  void Localize() override;
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  void SetLeft(Micrometres value) { left = value, FHasBeenlocalized = false; }
  void SetWidth(Micrometres value) { width = value, FHasBeenlocalized = false; }
  void SetShrinkToFit(bool on) { TpRbShrinkingText::SetShrinkToFit(*this, on); }
};

// Memos adapt to Arabic but never shrink; their tilde filter rewrites the text.
class TpRBMemo : public Memo, public TpRbTextControl {
 public:
  void Loaded();
  void Localize() override;
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  void SetLeft(Micrometres value) { left = value, FHasBeenlocalized = false; }
  bool FilterTildeChar() const { return FFilterTildeChar; }
  void SetFilterTildeChar(bool on) { FFilterTildeChar = on; }

 private:
  int FFontSize = 0;
  bool FFilterTildeChar = false;
};

class TpRBDbMemo : public DataMemo, public TpRbTextControl {
 public:
  void Loaded() { TextLoaded(*this); }
  void Localize() override;
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  // The loaded (English) left while the interface is Arabic.
  Micrometres GetLeft() const { return ReportInArabicMode() ? FEnglishLeft : left; }
  void SetLeft(Micrometres value) { left = value, FHasBeenlocalized = false; }
  bool FilterTildeChar() const { return FFilterTildeChar; }
  void SetFilterTildeChar(bool on) { FFilterTildeChar = on; }

 private:
  bool FFilterTildeChar = false;
};

class TpRbSystemVariable : public SystemVariable, public TpRbLocalizable {
 public:
  void Loaded() { FEnglishLeft = left, FHasBeenlocalized = false; }
  void Localize() override;
  void SetLeft(Micrometres value) { left = value, FHasBeenlocalized = false; }
};

// A rich text: laid out in its several fonts, and a picture of itself for
// the spreadsheet export.
class TpRBRichText : public RichText, public TpRbLocalizable {
 public:
  void Loaded() { FEnglishLeft = left, FHasBeenlocalized = false; }
  void Localize() override;
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  void SetLeft(Micrometres value) { left = value, FHasBeenlocalized = false; }
};

}  // namespace kelm::reports
