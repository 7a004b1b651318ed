// The input screens that fill the case record. Each puts the help topic of
// its screen in force; it stays in force after the screen closes, until the
// scope around the caller ends (so a calculation that fails right after an
// input screen is reported with that screen's help), except after the
// project screen, which leaves a topic without a page (F1 then shows the
// page read last).
#pragma once
#include <ctime>
#include <string>

#include "model/case_record.h"
#include "model/enthalpy_table.h"
#include "model/gas_table.h"
#include "screens/entry_screen.h"
#include "ui/ui.h"

namespace korva {

// Titles of the case; an empty date becomes today's date (system clock).
void project_info_screen(Ui& ui, CaseRecord& c);
// The same with the date taken as `today`.
void project_info_screen(Ui& ui, CaseRecord& c, const std::tm& today);
void fuel_gas_screen(Ui& ui, CaseRecord& c, const GasTable& g);
// The screens with numbers that have units show them, and take them, in the
// units of `units` (the program's own by default); the case keeps its own.
void solid_fuel_screen(Ui& ui, CaseRecord& c, const EntryUnits& units = {});
void comb_air_screen(Ui& ui, CaseRecord& c, const EntryUnits& units = {});
// The operating data of the heater analysis chosen in heater_mode (1 to 5),
// and the loss method. A case that cannot be computed is refused in words,
// back at the field to mend; so is the enthalpy method when `no_enthalpy`
// says why it cannot be used (its data file is missing or damaged), or with
// a stack temperature beyond its range. The trial run that finds a case
// leaving no heat uses `enthalpy`.
void heater_data_screen(Ui& ui, CaseRecord& c, const GasTable& g, const EntryUnits& units = {},
                        const std::string& no_enthalpy = "",
                        const EnthalpyTable* enthalpy = nullptr);

}  // namespace korva
