#pragma once
// What the report framework asks of the accounts by name: the master tables
// of the scopings and of the grouping reports (currencies, chart, branches,
// auxiliary accounts, categories, properties and their values, zones,
// salesmen, routes), the order in which the scopings of the chart, the
// grouping accounts and the properties search them, and the company's
// default currency for the currency selectors. The program registers them
// once at start.
namespace kelm {

void RegisterAccountingReportTables();

}  // namespace kelm
