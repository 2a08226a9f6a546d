#pragma once

namespace kelm {

// Where formatted values are going. A report printing to a comma-separated or
// spreadsheet file passes a data-file context so that amounts come out as
// plain signed numbers (no thousands separators, no DB/CR); everything else
// uses the screen context.
struct OutputContext {
  bool dataFile = false;

  static constexpr OutputContext Screen() { return OutputContext{}; }
  static constexpr OutputContext DataFile() { return OutputContext{true}; }
};

}  // namespace kelm
