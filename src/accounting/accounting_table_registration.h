#pragma once
// The table classes of accounting (currencies, rates, bills and coins, then
// the chart and the accounts), registered as one subsystem after the core's.
namespace kelm {

class TableSystem;

void RegisterAccountingTableClasses(TableSystem& system);
// Registers those not registered yet (tests, tools).
void EnsureAccountingTableClasses(TableSystem& system);

}  // namespace kelm
