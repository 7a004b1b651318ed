// The gas data file shared by KORVAs running in one directory. A table is
// read from the file whole (it is only ever replaced whole), and a change is
// made under a lock on the file, to the table the file holds at that moment,
// so that no program's change is lost to another's.
#pragma once
#include <functional>
#include <string>

#include "model/gas_table.h"

namespace korva {

// How long a change waits for another program's change to the file.
constexpr int kGasLockWaitMs = 10000;

// The table the file at path holds now; `otherwise` when there is no file.
// A damaged file throws a ProgramError, as load_gas_database does.
GasTable reread_gas_database(const std::string& path, const GasTable& otherwise);

// Under an exclusive lock on the file at path: reads the table it holds
// (`otherwise` when there is none) and hands it to change, which returns true
// when it changed the table; the changed table is then written (through a
// temporary file renamed into place) before the lock is let go. Returns the
// table the file holds afterwards. Any failure throws a ProgramError and
// leaves the file as it was.
GasTable change_gas_database(const std::string& path, const GasTable& otherwise,
                             const std::function<bool(GasTable&)>& change,
                             int lock_wait_ms = kGasLockWaitMs);

}  // namespace korva
