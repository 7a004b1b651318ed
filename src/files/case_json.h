// A case as JSON, for scripts: everything a case file holds, with the keys
// and units of the inputs that `korva calc --format json` prints.
//
//   {"project": {"company": "", ..., "date": ""},
//    "fuel_type": "gas" | "solid/liquid" | null (not chosen: computed as gas),
//    "heater_mode": 0..5,
//    "flue_o2_basis": "dry" | "wet" | null (not chosen: dry),
//    "gas_count": 1..30 (the gas table's positions the case was made with),
//    "fuel": {"composition": [{"position": 1, "gas": "METHANE",
//                              "volume": {"value": 83.19, "unit": "vol %"}}, ...],
//             "carbon": {"value": 0, "unit": "wt %"}, ... "ash",
//             then the fuel's catalogued entries ("hhv", "fly_ash", ...)},
//    "air": {the catalogued entries of the combustion air},
//    "heater": {the catalogued entries of the heater; the unit of "air_flow"
//               is its unit code: "", "SCFM", "ACFM" or "lb/hr"},
//    "stored_results": {the heater results a case file keeps from its last
//                       run, plain numbers, and "fuel_flow_unit"}}
//
// The composition lists the positions whose volume % is not 0. Every key may
// be left out (its field keeps its start value, 0 or empty; "gas_count" then
// covers the positions listed, at least the 21 core gases); "stored_results"
// is written only when a run left any.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "files/case_file.h"

namespace korva {

// The case as JSON. Numbers are those a case file would hold (at most 16
// significant digits), so that a case file converted to JSON and back is the
// same file byte for byte, and JSON from here survives the way back too.
nlohmann::ordered_json case_json(const StoredCase& s);

// Reads a case from JSON text. Anything the case file format cannot hold is
// refused with a ProgramError "FILE: KEY: why" naming the key (as a path,
// e.g. fuel.composition[2].volume): text that is not JSON (naming the line),
// an unknown key, a value of the wrong type, a unit other than the
// catalogue's for the case, a number outside its entry's range, a text the
// case's character set cannot hold or longer than its field.
StoredCase parse_case_json(const std::string& text, const std::string& file_name);

}  // namespace korva
