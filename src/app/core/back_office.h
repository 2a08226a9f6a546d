#pragma once
// The back-office exchange object of one company: present while the company
// exchanges documents with the back office or the point-of-sale interface.
// The exchange subsystem derives its own from it (import, error and archive
// folders) and installs a factory; this base only binds the company folder.
#include <filesystem>
#include <functional>
#include <memory>

namespace kelm {

class TpBackOffice {
 public:
  // Raises TpExceptionRuntime when the company folder is not there.
  explicit TpBackOffice(std::filesystem::path companyPath);
  virtual ~TpBackOffice() = default;
  TpBackOffice(const TpBackOffice&) = delete;
  TpBackOffice& operator=(const TpBackOffice&) = delete;

  const std::filesystem::path& CompanyPath() const { return companyPath_; }

 private:
  std::filesystem::path companyPath_;
};

// Makes the back-office object of a company folder; raises when it cannot be set up.
using TpBackOfficeFactory = std::function<std::unique_ptr<TpBackOffice>(const std::filesystem::path& companyPath)>;

// The factory in use (the base object, reported as an uninstalled default,
// until the exchange subsystem installs its own); an empty factory restores
// the base one.
void InstallBackOfficeFactory(TpBackOfficeFactory factory);
std::unique_ptr<TpBackOffice> CreateBackOffice(const std::filesystem::path& companyPath);

}  // namespace kelm
