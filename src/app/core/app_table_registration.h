#pragma once
// The table classes of the application core, registered after the table
// framework's own, in their fixed order.
namespace kelm {

class TableSystem;

void RegisterAppTableClasses(TableSystem& system);

}  // namespace kelm
