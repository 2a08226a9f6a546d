#pragma once
// A band: a strip of the page that prints its items, once (title, summary),
// on every page (header, footer, page style), for each row (detail) or for
// each group (group header and footer). Its height grows with the items that
// stretch. Report code hooks its events; the report's band listeners hear
// them too.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/engine/report_item.h"

namespace kelm::reports {

class Group;

enum class BandKind : std::uint8_t {
  Title, Header, GroupHeader, Detail, GroupFooter, Summary, Footer, PageStyle
};

enum class BandEvent : std::uint8_t { BeforePrint, BeforeGenerate, AfterGenerate, AfterPrint };

class Band {
 public:
  Band(Report& report, BandKind kind, Group* group = nullptr);
  ~Band();
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;

  BandKind Kind() const { return kind_; }
  Report& GetReport() const { return *report_; }
  Group* GetGroup() const { return group_; }

  // Adds an item, created by report code; the band owns it.
  template <class T>
  T* Add(std::unique_ptr<T> item) {
    T* raw = item.get();
    Adopt(std::move(item));
    return raw;
  }
  template <class T>
  T* Create() { return Add(std::make_unique<T>()); }
  // Frees an item of the band (the items of a freed region leave the region).
  void RemoveItem(ReportItem* item);
  // Takes an item out of the band, for another band.
  std::unique_ptr<ReportItem> TakeItem(ReportItem* item);
  const std::vector<std::unique_ptr<ReportItem>>& Items() const { return items_; }
  ReportItem* FindItem(const std::string& name) const;

  std::string name;
  int tag = 0;
  Micrometres height = 0;
  bool visible = true;
  bool printOnFirstPage = true;  // header
  bool printOnLastPage = true;   // footer
  bool keepTogether = false;     // never split over two pages

  std::function<void(Band&)> beforePrint, beforeGenerate, afterGenerate, afterPrint;
  // Fires the band's own handler of the event, then the report's listeners.
  void Fire(BandEvent event);

 private:
  void Adopt(std::unique_ptr<ReportItem> item);
  Report* report_;
  BandKind kind_;
  Group* group_;
  std::vector<std::unique_ptr<ReportItem>> items_;
};

}  // namespace kelm::reports
