#pragma once
// What the subsystems not built yet answer a company (no salesmen, no
// accounts, the global numbering, no journal, the plain back office),
// installed on purpose for the object's lifetime: a test that opens
// companies states it rather than falling on the neutral defaults.
#include <filesystem>
#include <memory>

#include "app/core/back_office.h"
#include "app/core/company_neighbours.h"

namespace kelm::test {

class PlainCompanyNeighbours {
 public:
  PlainCompanyNeighbours() {
    InstallCompanyNeighbours(&neighbours_);
    InstallBackOfficeFactory(
        [](const std::filesystem::path& companyPath) { return std::make_unique<TpBackOffice>(companyPath); });
  }
  ~PlainCompanyNeighbours() {
    InstallBackOfficeFactory({});
    InstallCompanyNeighbours(nullptr);
  }
  PlainCompanyNeighbours(const PlainCompanyNeighbours&) = delete;
  PlainCompanyNeighbours& operator=(const PlainCompanyNeighbours&) = delete;

 private:
  CompanyNeighbours neighbours_;
};

}  // namespace kelm::test
