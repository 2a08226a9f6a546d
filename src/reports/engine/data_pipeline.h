#pragma once
// Where a report or a sub-report takes its rows from: rows of named values,
// walked first to last. A pipeline also says where it stands and can be put
// back there, so that a page generated again starts from the same row.
// Two kinds are built here: rows held in memory (report code that builds
// its rows itself, tests), and a just-in-time pipeline whose row count and
// values come from callbacks.
#include <functional>
#include <string>
#include <vector>

#include "reports/engine/report_value.h"

namespace kelm::reports {

class DataPipeline {
 public:
  virtual ~DataPipeline() = default;
  virtual void First() = 0;
  virtual void Next() = 0;
  virtual bool Eof() const = 0;
  // The value of a field of the current row; empty for an unknown field.
  virtual ReportValue Value(const std::string& field) const = 0;
  // The current row's index from 0, and back to a row given by it.
  virtual int RecordIndex() const = 0;
  virtual void MoveTo(int index) = 0;
  // Whether the pipeline has no rows at all.
  bool IsEmpty() {
    First();
    return Eof();
  }
};

// Rows held in memory, with their field names.
class MemoryPipeline : public DataPipeline {
 public:
  MemoryPipeline() = default;
  explicit MemoryPipeline(std::vector<std::string> fields) : fields_(std::move(fields)) {}
  void SetFields(std::vector<std::string> fields) { fields_ = std::move(fields); }
  void AddRow(std::vector<ReportValue> values);
  void Clear() { rows_.clear(); index_ = 0; }
  int RowCount() const { return static_cast<int>(rows_.size()); }

  void First() override { index_ = 0; }
  void Next() override { if (index_ < RowCount()) ++index_; }
  bool Eof() const override { return index_ >= RowCount(); }
  ReportValue Value(const std::string& field) const override;
  int RecordIndex() const override { return index_; }
  void MoveTo(int index) override { index_ = index; }

 private:
  std::vector<std::string> fields_;
  std::vector<std::vector<ReportValue>> rows_;
  int index_ = 0;
};

// Rows made on demand: the record count and each value come from callbacks.
class JitPipeline : public DataPipeline {
 public:
  using ValueCallback = std::function<ReportValue(int record, const std::string& field)>;
  void SetRecordCount(int count) { count_ = count < 0 ? 0 : count; }
  int RecordCount() const { return count_; }
  void SetOnGetFieldValue(ValueCallback callback) { onGetFieldValue_ = std::move(callback); }

  void First() override { index_ = 0; }
  void Next() override { if (index_ < count_) ++index_; }
  bool Eof() const override { return index_ >= count_; }
  ReportValue Value(const std::string& field) const override;
  int RecordIndex() const override { return index_; }
  void MoveTo(int index) override { index_ = index; }

 private:
  int count_ = 0;
  int index_ = 0;
  ValueCallback onGetFieldValue_;
};

}  // namespace kelm::reports
