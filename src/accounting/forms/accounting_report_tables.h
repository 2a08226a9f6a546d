#pragma once
// What the report framework asks of the accounts by name: the master tables
// of the scopings and of the grouping reports (currencies, chart, branches,
// auxiliary accounts, categories, properties, zones, salesmen, routes), and
// the company's default currency for the currency selectors. The program
// registers them once at start.
namespace kelm {

void RegisterAccountingReportTables();

}  // namespace kelm
