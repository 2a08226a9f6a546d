#pragma once
// Where the quantity editor gets its drop-down forms: the stock document
// forms make the form that collects sets, sizes and colours, batches, expiry
// dates, rolls or serial numbers for a quantity. The stock subsystem
// installs its maker at start-up; until then no drop-down opens (the neutral
// answer, reported as an uninstalled default).
namespace kelm {

class TCustomGetDropForm;
class TCustomGetQuantity;
enum class TQuantityDropForm;

class QuantityDropForms {
 public:
  virtual ~QuantityDropForms() = default;
  // The form of the kind, owned by the editor; none when there is no such form.
  virtual TCustomGetDropForm* CreateQuantityDropForm(TQuantityDropForm kind, TCustomGetQuantity& editor) {
    (void)kind, (void)editor;
    return nullptr;
  }
};

// The maker in use; never null. nullptr restores the neutral one. The caller
// keeps ownership and must outlive its installation.
void InstallQuantityDropForms(QuantityDropForms* forms);
QuantityDropForms& InstalledQuantityDropForms();

}  // namespace kelm
