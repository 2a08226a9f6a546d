#pragma once
// The table classes of accounting (currencies, rates, bills and coins, then
// the chart and the accounts), registered as one subsystem after the core's.
namespace kelm {

class TableSystem;

void RegisterAccountingTableClasses(TableSystem& system);
// Registers those not registered yet (tests, tools).
void EnsureAccountingTableClasses(TableSystem& system);
// The accounting tables whose records carry per-branch export flags, for the
// branch table to reset (branch_flag_fields.h); both registrations call it.
void RegisterAccountingBranchFlagFields();

}  // namespace kelm
