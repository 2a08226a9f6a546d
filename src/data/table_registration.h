#pragma once
// The registration of every table class of the program, once at start-up,
// in one fixed order: within each company the registers follow it, and the
// maintenance tools walk them in it.
namespace kelm {

class TableSystem;

// Registers every class of the list, in list order; a class registered
// twice raises "PTbl: TableClass %s already registered".
void RegisterTableClasses(TableSystem& system);

}  // namespace kelm
