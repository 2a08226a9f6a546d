#pragma once
// A group of rows: the rows that share a break value (a field of the row, or
// what a callback says). Its header prints before its first row and its
// footer after its last; it may start on a new page, keep together, print
// its header again on the pages it continues on, and count its own pages.
#include <functional>
#include <memory>
#include <string>

#include "reports/engine/band.h"

namespace kelm::reports {

class Group {
 public:
  explicit Group(Report& report);
  ~Group();
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;

  Report& GetReport() const { return *report_; }
  Band& Header() { return *header_; }
  Band& Footer() { return *footer_; }
  const Band& Header() const { return *header_; }
  const Band& Footer() const { return *footer_; }

  std::string name;
  int tag = 0;
  std::string breakField;
  // When set, gives the break value of the current row instead of the field.
  std::function<std::string()> breakValue;
  bool keepTogether = false;
  bool newPage = false;
  bool reprintOnSubsequentPage = false;
  bool resetPageNumber = false;  // page numbers count within each group

 private:
  Report* report_;
  std::unique_ptr<Band> header_, footer_;
};

}  // namespace kelm::reports
