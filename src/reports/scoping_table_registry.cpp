#include "reports/scoping_table_registry.h"

#include <array>
#include <map>
#include <mutex>
#include <string>

#include "data/custom_table.h"

namespace kelm {

namespace {

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, TScopingTableFactory, std::less<>>& Factories() {
  static std::map<std::string, TScopingTableFactory, std::less<>> factories;
  return factories;
}

std::array<TScopingSearchOrder, kReportScopingTableCount>& SearchOrders() {
  static std::array<TScopingSearchOrder, kReportScopingTableCount> orders;
  return orders;
}

TScopingTableFactory FactoryOf(TReportScopingTable value) {
  std::lock_guard lock(RegistryMutex());
  const auto it = Factories().find(ScopeLookupInfo(value).TableClass);
  return it == Factories().end() ? TScopingTableFactory{} : it->second;
}

}  // namespace

void RegisterScopingTableClass(std::string_view tableClass, TScopingTableFactory factory) {
  std::lock_guard lock(RegistryMutex());
  if (factory)
    Factories()[std::string(tableClass)] = std::move(factory);
  else if (const auto it = Factories().find(tableClass); it != Factories().end())
    Factories().erase(it);
}

std::unique_ptr<TpCustomTable> CreateScopingLookupTable(TReportScopingTable value, TpTableOwner& owner) {
  const TScopingTableFactory factory = FactoryOf(value);
  return factory ? factory(owner) : nullptr;
}

std::unique_ptr<TpCustomTable> CreateRegisteredTable(std::string_view tableClass, TpTableOwner& owner) {
  TScopingTableFactory factory;
  {
    std::lock_guard lock(RegistryMutex());
    const auto it = Factories().find(tableClass);
    if (it != Factories().end()) factory = it->second;
  }
  return factory ? factory(owner) : nullptr;
}

void RegisterScopingSearchOrder(TReportScopingTable value, TScopingSearchOrder order) {
  std::lock_guard lock(RegistryMutex());
  SearchOrders()[value] = std::move(order);
}

void SetScopingSearchOrder(TReportScopingTable value, TpCustomTable& table, const TScopeSearchOptions& options) {
  TScopingSearchOrder order;
  {
    std::lock_guard lock(RegistryMutex());
    order = SearchOrders()[value];
  }
  if (order)
    order(table, options);
  else if (value == stbSuppliers)
    table.SetOrderPrimary();  // a usual supplier may be a parent account
  else
    table.SetOrderSelection();
}

bool ScopingTableClassRegistered(TReportScopingTable value) { return static_cast<bool>(FactoryOf(value)); }

ScopingTableClassGuard::ScopingTableClassGuard(std::string_view tableClass, TScopingTableFactory factory)
    : tableClass_(tableClass) {
  RegisterScopingTableClass(tableClass, std::move(factory));
}

ScopingTableClassGuard::~ScopingTableClassGuard() { RegisterScopingTableClass(tableClass_, {}); }

}  // namespace kelm
