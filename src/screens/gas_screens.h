// Adding a user gas to the database and deleting one (F2 and F3). A changed
// table is written to gas_file before it is taken into memory. Another KORVA
// in the same directory may change the file too: each screen first takes
// the table the file holds (saying what another program changed), and a
// change is written under a lock on the file, only onto the table the user
// has seen; the fuel's percentages follow their gases by name. Both have a
// help page of their own; a failure is reported with the help of the screen
// they interrupted.
#pragma once
#include <string>

#include "model/case_record.h"
#include "model/gas_table.h"
#include "model/quantities.h"
#include "ui/ui.h"

namespace korva {

// The new gas's critical pressure and temperature and heating value are
// entered in the units of `units` and kept in the gas table's own.
void add_gas_screen(Ui& ui, GasTable& gases, CaseRecord& c, const std::string& gas_file,
                    UnitSystem units = UnitSystem::us);
void delete_gas_screen(Ui& ui, GasTable& gases, CaseRecord& c, const std::string& gas_file);

}  // namespace korva
