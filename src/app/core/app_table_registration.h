#pragma once
// The table classes of the application core, registered after the table
// framework's own, in their fixed order, then those of the subsystems built
// above the core (reports, ...), which the program adds before the system
// object starts: the core cannot name their classes.
namespace kelm {

class TableSystem;

void RegisterAppTableClasses(TableSystem& system);

// A subsystem's registration of its table classes.
using SubsystemTableRegistration = void (*)(TableSystem& system);
// Adds one, once (adding it again changes nothing); they run in the order added.
void AddSubsystemTableRegistration(SubsystemTableRegistration registration);

}  // namespace kelm
