#pragma once
// A prepared statement. Parameters are written "?" in the SQL text and bound
// by position (1-based); columns are read by position (0-based) after Step.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/engine/db_value.h"

namespace kelm::db {

class Statement {
 public:
  virtual ~Statement() = default;

  virtual int ParameterCount() const = 0;
  virtual void BindNull(int index) = 0;
  virtual void BindInt(int index, int64_t value) = 0;
  virtual void BindDouble(int index, double value) = 0;
  virtual void BindText(int index, std::string_view value) = 0;
  virtual void BindBlob(int index, std::string_view bytes) = 0;
  void Bind(int index, const DbValue& value);

  // Runs the statement (on the first call after binding) and moves to the
  // next result row; false when there is none. A statement without result
  // rows runs completely on its first Step.
  virtual bool Step() = 0;
  // Sends the run (as bound) to the engine at once, so that its rows are on
  // their way while the caller does other work; the next Step takes them,
  // and raises the run's error if it failed. Binding again or Reset drops
  // the run without waiting for it. False where the engine runs a statement
  // only when it is stepped: then nothing was sent.
  virtual bool SendAhead() { return false; }
  // Runs a statement that returns no rows; gives the number of rows changed.
  int64_t Execute();
  // Rows inserted, updated or deleted by the last run.
  virtual int64_t Changes() const = 0;
  // Ends the current run so that the statement can be bound and run again;
  // bindings are kept until rebound.
  virtual void Reset() = 0;

  enum class ColumnType { Null, Integer, Double, Text, Blob };

  virtual int ColumnCount() const = 0;
  virtual ColumnType Type(int column) const = 0;
  virtual bool IsNull(int column) const = 0;
  virtual int64_t Int(int column) const = 0;
  virtual double Double(int column) const = 0;
  // Valid until the next Step or Reset.
  virtual std::string_view Text(int column) const = 0;
  virtual std::string_view BlobBytes(int column) const = 0;
  DbValue Value(int column) const;
};

}  // namespace kelm::db
