#pragma once
// The items that print a text: a fixed label, a memo of several lines, a
// field of the data row, a calculation over the rows, a variable computed by
// report code, a system variable (page numbers, date, time, copy mark) and a
// rich text. Each text is laid out once per printing and drawn the same way
// by every device; a stretching memo grows with its text and may continue on
// the next page.
#include <functional>
#include <optional>
#include <string>

#include "reports/engine/report_item.h"

namespace kelm::reports {

class Group;

class TextItem : public ReportItem {
 public:
  // The text before the get-text handler sees it.
  virtual std::string BaseText(GenerationContext& context) = 0;
  // The number the text shows, for exports (none for texts).
  virtual std::optional<TextNumber> Number(GenerationContext&) { return std::nullopt; }
  // The text as it prints now: the base text through the get-text handler.
  std::string Text(GenerationContext& context);

  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  bool Stretches() const override { return stretch; }

  // Supplies the printed text (report code computes texts on demand).
  std::function<void(TextItem&, std::string& text)> onGetText;
  std::optional<TextDirection> direction;  // empty: from the text's first letter
  bool stretch = false;                    // the height follows the text
  double rotationDegrees = 0;
  bool exported = true;

 protected:
  bool copyMark_ = false;
};

class Label : public TextItem {
 public:
  Label() { autoSize = false; }
  ItemKind Kind() const override { return ItemKind::Label; }
  std::string BaseText(GenerationContext&) override { return caption; }
  std::string caption;
};

class Memo : public TextItem {
 public:
  Memo() { wordWrap = true; }
  ItemKind Kind() const override { return ItemKind::Memo; }
  std::string BaseText(GenerationContext&) override { return text; }
  std::string text;  // lines joined by "\n"
};

// A field of the current row; numbers print with `decimals` places.
class DataText : public TextItem {
 public:
  ItemKind Kind() const override { return ItemKind::DataText; }
  std::string BaseText(GenerationContext& context) override;
  std::optional<TextNumber> Number(GenerationContext& context) override;
  std::string dataField;
  int decimals = -1;

 protected:
  ReportValue FieldValue(GenerationContext& context) const;
};

class DataMemo : public DataText {
 public:
  DataMemo() { wordWrap = true; }
  ItemKind Kind() const override { return ItemKind::DataMemo; }
};

enum class CalcKind : std::uint8_t { Sum, Count, Minimum, Maximum, Average };

// A calculation over the rows of its report: counted at each row, started
// again at the start of `resetGroup` (the whole run when none).
class DataCalc : public TextItem {
 public:
  ItemKind Kind() const override { return ItemKind::DataCalc; }
  std::string BaseText(GenerationContext& context) override;
  std::optional<TextNumber> Number(GenerationContext& context) override;
  // Counts the current row.
  void Traverse(GenerationContext& context);
  double Result() const;

  std::string dataField;
  CalcKind calc = CalcKind::Sum;
  Group* resetGroup = nullptr;
  int decimals = 2;

  bool HasRunState() const override { return true; }
  RunState SaveRunState() const override { return state_; }
  void RestoreRunState(const RunState& state) override { state_ = state; }
  void ResetRunState() override { state_ = {}; }

 private:
  RunState state_;
};

enum class CalcMoment : std::uint8_t { EachRow, EachPrint };
enum class ResetMoment : std::uint8_t { Never, GroupStart, PageStart };

// A value report code computes in its calculation handler: at each row of
// its report, or each time its band prints.
class Variable : public TextItem {
 public:
  ItemKind Kind() const override { return ItemKind::Variable; }
  std::string BaseText(GenerationContext& context) override;
  std::optional<TextNumber> Number(GenerationContext& context) override;
  // Runs the calculation handler on the value.
  void Calculate();
  const ReportValue& Value() const { return value_; }
  void SetValue(ReportValue value) { value_ = std::move(value); }

  std::function<void(Variable&, ReportValue& value)> onCalc;
  CalcMoment calcMoment = CalcMoment::EachRow;
  ResetMoment resetMoment = ResetMoment::Never;
  Group* resetGroup = nullptr;
  ReportValue initialValue;
  int decimals = -1;

  bool HasRunState() const override { return true; }
  RunState SaveRunState() const override { return RunState{value_}; }
  void RestoreRunState(const RunState& state) override { value_ = state.value; }
  void ResetRunState() override { value_ = initialValue; }

 private:
  ReportValue value_;
};

enum class SystemVariableKind : std::uint8_t {
  PageNumber,      // "3"
  PageCount,       // "12"
  PageSet,         // "page 3 of 12"
  PrintDate, PrintTime, PrintDateTime,
  CopyDescription  // each copy's description, put in by the device
};

// Page numbers count in the document, or in the group that restarts them.
class SystemVariable : public TextItem {
 public:
  ItemKind Kind() const override { return ItemKind::SystemVariable; }
  std::string BaseText(GenerationContext& context) override;
  SystemVariableKind variable = SystemVariableKind::PageNumber;
  // The format of the page texts ("%d" each number); empty: the system's own.
  std::string format;
  void SetVariable(SystemVariableKind kind) {
    variable = kind;
    copyMark_ = kind == SystemVariableKind::CopyDescription;
  }
  bool NeedsPageCount() const {
    return variable == SystemVariableKind::PageCount || variable == SystemVariableKind::PageSet;
  }
};

// A formatted text given as RTF.
class RichText : public TextItem {
 public:
  RichText() { wordWrap = true; }
  ItemKind Kind() const override { return ItemKind::RichText; }
  std::string BaseText(GenerationContext&) override;  // the plain text
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  std::string rtf;
};

// Lays out a rich text in its frame; the default reads the RTF and lays out
// its plain text in the item's font.
using RichTextLayouter = LaidOutText (*)(const std::string& rtf, const ReportFont& font,
                                         ReportColour colour, const TextFrame& frame);
// Installs a layouter (nullptr: the default); returns the one replaced.
RichTextLayouter InstallRichTextLayouter(RichTextLayouter layouter);

}  // namespace kelm::reports
