#pragma once
// Whether a company applies VAT, and whether its taxation groups say which
// kind of item they apply to (Lebanese installations that do not post VAT
// by the traditional method). The company object answers by default; tests
// install their own setting.
namespace kelm {

class CompanyContext;

class VatSetting {
 public:
  virtual ~VatSetting() = default;
  virtual bool SubjectToVAT(const CompanyContext& company) const;
  virtual bool GroupsApplyOnItemType(const CompanyContext& company) const;
};

// The setting in use; never null. nullptr restores the company object's
// answers; the caller keeps ownership.
void InstallVatSetting(const VatSetting* setting);
const VatSetting& InstalledVatSetting();

}  // namespace kelm
