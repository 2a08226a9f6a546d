#include "app/core/back_office.h"

#include <system_error>
#include <utility>

#include "foundation/errors.h"
#include "foundation/uninstalled_default.h"

namespace kelm {

TpBackOffice::TpBackOffice(std::filesystem::path companyPath) : companyPath_(std::move(companyPath)) {
  std::error_code ec;
  if (!std::filesystem::is_directory(companyPath_, ec))
    throw TpExceptionRuntime("back-office: company folder [" + companyPath_.string() + "] not found");
}

namespace {
TpBackOfficeFactory& Factory() {
  static TpBackOfficeFactory factory;
  return factory;
}
}  // namespace

void InstallBackOfficeFactory(TpBackOfficeFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<TpBackOffice> CreateBackOffice(const std::filesystem::path& companyPath) {
  if (Factory()) return Factory()(companyPath);
  ReportUninstalledDefault("TpBackOfficeFactory");
  return std::make_unique<TpBackOffice>(companyPath);
}

}  // namespace kelm
