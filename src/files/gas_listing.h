// The gas table as a listing for `korva gases`: positions, names, formulas
// and properties, as a text table, CSV or JSON.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "files/table_text.h"
#include "model/gas_table.h"

namespace korva {

// A property of the table: its number k of gas_prop(i, k), its key in CSV
// and JSON and its unit.
struct GasProperty {
  int k;
  const char* key;
  const char* unit;
};
extern const GasProperty kGasProperties[kGasProps];

// A table headed by a line naming where it came from, a row per gas with
// the molecular weight, the lower heating value, the atoms per molecule and
// the O2 and air each mole needs.
std::string gas_listing_text(const GasTable& g, const std::string& source);
// A header line and a row per gas, with every property; without line ends.
std::string gas_listing_csv_header();
std::string gas_listing_csv_row(const GasTable& g, int position, const NumberStyle& style);
// An array of one object per gas: "position", "name", "formula" and every
// property as {"value": v, "unit": u}.
nlohmann::ordered_json gas_listing_json(const GasTable& g, const NumberStyle& style);

}  // namespace korva
