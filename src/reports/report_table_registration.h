#pragma once
// The table classes of the reports, registered after the application core's
// (the program adds RegisterReportTableClasses to the subsystems' list before
// the system object starts).
namespace kelm {

class TableSystem;

void RegisterReportTableClasses(TableSystem& system);
// Registers those of them a system of tables does not know yet: for a system
// made without the reports (tests, tools).
void EnsureReportTableClasses(TableSystem& system);

}  // namespace kelm
