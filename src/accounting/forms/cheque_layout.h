#pragma once
// A bank account's cheque layout read into the report engine: the paper and
// margins of its report, and its detail band with the named elements that
// the cheque printing fills. What the engine does not keep (the elements'
// kinds and text handlers, the band's handler, the data pipeline) is kept as
// read and written back unchanged, so that a layout saved after a design
// session differs only in what the designer changed.
#include <QJsonObject>
#include <memory>
#include <string>
#include <string_view>

namespace kelm::reports {
class Band;
class Report;
}  // namespace kelm::reports

namespace kelm {

class TChequeLayout {
 public:
  TChequeLayout();
  ~TChequeLayout();

  // Reads a layout; false with `error` (in the system's words) when the text
  // is not one, and the layout is then left empty.
  bool Load(std::string_view text, std::string& error);
  // The layout as stored in the account.
  std::string Save() const;

  std::string ReportName() const;
  std::string PaperName() const;
  reports::Report& Report() { return *report_; }
  reports::Band& Detail() { return *detail_; }
  // The width the band's elements have on the page.
  int64_t BandWidth() const;

 private:
  QJsonObject document_;
  std::unique_ptr<reports::Report> report_;
  reports::Band* detail_ = nullptr;
};

}  // namespace kelm
