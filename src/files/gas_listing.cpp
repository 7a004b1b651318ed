/*
 * Presents a gas table as a fixed-column text table, as CSV lines or as a JSON array.
 * kGasProperties sets which properties the CSV and JSON forms carry, in what order, and under
 * which keys and units; the text table picks its six properties itself. The text and JSON forms
 * walk positions 1 to the clamped gas count, while the CSV row prints whatever position its caller
 * passes.
 */
#include "files/gas_listing.h"

#include <algorithm>

#include "base/format.h"

namespace korva {

// Each k indexes g.prop[i][k]; the order here is the CSV column order and the JSON key order.
const GasProperty kGasProperties[kGasProps] = {
    {prop::mol_weight, "mol_weight", "lb/lb-mole"},
    {prop::crit_press, "critical_pressure", "psia"},
    {prop::crit_temp, "critical_temperature", "R"},
    {prop::k_ratio, "specific_heat_ratio", ""},
    {prop::lhv_scf, "lhv", "BTU/SCF"},
    {prop::carbon_atoms, "carbon_atoms", "per molecule"},
    {prop::hydrogen_atoms, "hydrogen_atoms", "per molecule"},
    {prop::o2_mol, "o2_required_mol", "mole/mole"},
    {prop::air_mol, "air_required_mol", "mole/mole"},
    {prop::co2_mol, "co2_mol", "mole/mole"},
    {prop::h2o_mol, "h2o_mol", "mole/mole"},
    {prop::n2_mol, "n2_mol", "mole/mole"},
    {prop::o2_lb, "o2_required_lb", "lb/lb"},
    {prop::air_lb, "air_required_lb", "lb/lb"},
    {prop::co2_lb, "co2_lb", "lb/lb"},
    {prop::h2o_lb, "h2o_lb", "lb/lb"},
    {prop::n2_lb, "n2_lb", "lb/lb"},
};

namespace {

// Clamps the count so the loops stay within 1..kMaxGases: a count of -3 lists nothing, and a count
// above kMaxGases lists kMaxGases gases.
int gases_of(const GasTable& g) { return std::min(std::max(g.gas_count, 0), kMaxGases); }

// A longer string is kept whole, which pushes the rest of its row to the right.
std::string padded(std::string s, std::size_t width) {
  if (s.size() < width) s += std::string(width - s.size(), ' ');
  return s;
}

}  // namespace

std::string gas_listing_text(const GasTable& g, const std::string& source) {
  std::string out = "Gases of " + source + ": " + std::to_string(gases_of(g)) + "\n\n";
  // Each heading ends in the last column of its values.
  std::string head = "Pos  Name", units;
  // Pads with blanks so the text's last character lands at last_column: "Formula", 7 long, at 29
  // pads the line to 22 and then ends at column 29. A line that is already longer just gets the
  // text added.
  const auto at = [](std::string& line, const std::string& text, std::size_t last_column) {
    line.resize(std::max(line.size(), last_column - text.size()), ' ');
    line += text;
  };
  at(head, "Formula", 29);
  at(head, "Mol Weight", 40);
  at(units, "lb/lb-mole", 40);
  at(head, "LHV", 51);
  at(units, "BTU/SCF", 51);
  at(head, "C", 54);
  at(head, "H", 58);
  at(units, "atoms", 58);
  at(head, "O2 Req'd", 68);
  at(units, "mole/mole", 68);
  at(head, "Air Req'd", 78);
  at(units, "mole/mole", 78);
  out += head + "\n" + units + "\n";
  for (int i = 1; i <= gases_of(g); ++i) {
    const auto p = [&](int k, const char* format) { return format_number(g.prop[i][k], format); };
    // When each number fills its picture, the columns meet the headings: 3 + 2 + 17 + 8 = 30, the
    // mol weight's 10 end at 40, a blank and the LHV's 10 end at 51, then 54, 58, 68 and 78.
    out += format_number(i, "###") + "  " + padded(text_utf8(g.gas_name[i]), 17) +
           padded(text_utf8(g.gas_formula[i]), 8) + p(prop::mol_weight, "######.###") + " " +
           p(prop::lhv_scf, "########.#") + " " + p(prop::carbon_atoms, "##") + " " +
           p(prop::hydrogen_atoms, "###") + " " + p(prop::o2_mol, "#####.###") + " " +
           p(prop::air_mol, "#####.###") + "\n";
  }
  return out;
}

std::string gas_listing_csv_header() {
  std::string line = "position,name,formula";
  for (const GasProperty& p : kGasProperties)
    line += "," + csv_field(std::string(p.key) + (*p.unit ? std::string(" [") + p.unit + "]" : ""));
  return line;
}

// The position is used as given, without the clamp that the text and JSON forms apply.
std::string gas_listing_csv_row(const GasTable& g, int i, const NumberStyle& style) {
  std::string line = std::to_string(i) + "," + csv_field(text_utf8(g.gas_name[i])) + "," +
                     csv_field(text_utf8(g.gas_formula[i]));
  for (const GasProperty& p : kGasProperties) {
    line += ',';
    append_number(line, presented(g.prop[i][p.k], 0, style));
  }
  return line;
}

nlohmann::ordered_json gas_listing_json(const GasTable& g, const NumberStyle& style) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (int i = 1; i <= gases_of(g); ++i) {
    nlohmann::ordered_json gas;
    gas["position"] = i;
    gas["name"] = text_utf8(g.gas_name[i]);
    gas["formula"] = text_utf8(g.gas_formula[i]);
    for (const GasProperty& p : kGasProperties)
      gas[p.key] = {{"value", presented(g.prop[i][p.k], 0, style)}, {"unit", p.unit}};
    list.push_back(gas);
  }
  return list;
}

}  // namespace korva
