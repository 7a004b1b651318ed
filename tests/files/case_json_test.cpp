/*
 * Tests the JSON form of a case: parse_case_json reads JSON text into a StoredCase, case_json
 * writes a StoredCase out as ordered JSON, and case_file_text and parse_case_file join both to the
 * case file format. One test takes a fully set case from file text to JSON and back, and demands
 * the same file bytes and the same JSON. Another shows that keys left out keep their start values.
 * A third feeds a table of bad inputs and compares each refusal message exactly.
 */
#include "files/case_json.h"

#include <gtest/gtest.h>

#include "../support/cases.h"
#include "base/errors.h"

namespace korva {
namespace {

using testing::gas_table_with;
using Json = nlohmann::ordered_json;

// Returns the message of the ProgramError that parse_case_json throws for this text, after
// checking its number is bad_file_data; returns an empty string when the text parses, so a row
// that should be refused shows up as a mismatch against "".
std::string refusal(const std::string& text) {
  try {
    parse_case_json(text, "C.json");
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::bad_file_data) << e.what();
    return e.what();
  }
  return "";
}

// A case with every kind of field set, through JSON and back: the same
// file byte for byte.
TEST(CaseJson, HoldsEverythingACaseFileHolds) {
  // Three gases, the last at position 22; this is the third composition entry checked below.
  CaseRecord c = testing::gas_case({{1, 70.25}, {3, 29.75}, {22, 1e-7}});
  // The company is stored as a code page 437 byte, and the JSON must hold it as UTF-8, so the text
  // is converted on the way out and must convert back for the file bytes to match.
  c.company = "Caf\x82 & Co";  // code page 437 e-acute
  c.case_date = "01-02-2025";
  c.heater_mode = HeaterMode::fuel_flow;
  // This value, 1.0 / 3 and 2.000000000000002 need every significant digit kept, or the
  // byte-for-byte file comparison at the end fails.
  c.air_flow = 1234.5678901234567;
  c.air_flow_unit = FlowUnit::acfm;
  c.flue_o2_basis = O2Basis::wet;
  c.flue_o2_pct = 3.25;
  c.fuel_temp = -40;
  c.wt_ash = 1.0 / 3;
  c.measured_gas = MeasuredGas::co2;
  c.flue_co2_pct = 9.75;
  c.flue_co_ppm = 125;
  c.carbon_in_ash_pct = 6.5;
  c.setting_loss_pct = 1.5;
  // Stored results travel with the case and come out in the "stored_results" section.
  CaseResults r;
  r.heater.loss_total = 98765.4321;
  r.heater.fuel_flow_unit = FlowUnit::scfm;
  r.flue.h2o_fuel_mol = 2.000000000000002;
  // Built with gas_table_with(22), the file names position 22 "USER GAS 22", which the JSON must
  // carry.
  const std::string file = case_file_text(c, r, gas_table_with(22));
  const StoredCase stored = parse_case_file(file, "C.HTR");
  const Json j = case_json(stored);
  EXPECT_EQ(j["project"]["company"], "Caf\xc3\xa9 & Co");
  EXPECT_EQ(j["fuel"]["composition"][2]["gas"], "USER GAS 22");
  EXPECT_EQ(j["heater"]["air_flow"]["unit"], "ACFM");
  EXPECT_EQ(j["heater"]["flue_o2"]["unit"], "vol % wet");
  EXPECT_EQ(j["stored_results"]["fuel_flow_unit"], "SCFM");
  // measured_gas sits at the top level, not under heater.
  EXPECT_EQ(j["measured_gas"], "co2");
  // With the O2 basis set to wet, the CO2 reading takes the wet unit as well, while CO stays in
  // ppm dry.
  EXPECT_EQ(j["heater"]["flue_co2"]["unit"], "vol % wet");
  EXPECT_EQ(j["heater"]["flue_co"]["value"], 125);
  EXPECT_EQ(j["heater"]["flue_co"]["unit"], "ppm dry");
  EXPECT_EQ(j["heater"]["setting_loss"]["unit"], "% of HHV");
  EXPECT_EQ(j["fuel"]["carbon_in_ash"]["unit"], "% of fly ash");
  // The JSON is dumped with an indent of 2 and read back; both the file text and the JSON must
  // match, so a field dropped or rounded in either direction fails here.
  const StoredCase back = parse_case_json(j.dump(2), "C.json");
  EXPECT_EQ(case_file_text(back), file);
  EXPECT_EQ(case_json(back), j);
}

// A case that leaves keys out takes their start values; the gas count
// covers the positions listed.
TEST(CaseJson, KeysLeftOutKeepTheirStartValues) {
  // Only one gas, at position 25, and a heater mode are given; every other key is left out.
  const StoredCase s = parse_case_json(
      R"({"fuel": {"composition": [{"position": 25, "gas": "my gas",
                                    "volume": {"value": 100, "unit": "vol %"}}]},
          "heater_mode": 2})",
      "C.json");
  // The gas count rises to cover position 25, the highest one listed.
  EXPECT_EQ(s.gas_count, 25);
  EXPECT_EQ(s.values.fuel_vol_pct[25], 100);
  EXPECT_EQ(s.gas_names[25], "my gas");
  // Heater mode code 2 reads as excess_air.
  EXPECT_EQ(s.values.heater_mode, HeaterMode::excess_air);
  // Keys left out keep their start values: fuel kind unset, air pressure 0.
  EXPECT_EQ(s.values.fuel_kind, FuelKind::unset);
  EXPECT_EQ(s.values.air_pressure, 0);
  // A gas name in the composition marks the case as holding the gas names line.
  EXPECT_TRUE(s.holds(AddedLine::gas_names));
  // With no composition, the gas count stays at kCoreGases.
  EXPECT_EQ(parse_case_json("{}", "C.json").gas_count, kCoreGases);
}

// Anything a case file cannot hold is refused, naming the key.
TEST(CaseJson, RefusesNamingTheKey) {
  // Builds a {"value", "unit"} pair from raw number text, e.g. value("-1", "ppm dry") gives
  // {"value": -1, "unit": "ppm dry"}.
  const auto value = [](const char* v, const char* unit) {
    return std::string(R"({"value": )") + v + R"(, "unit": ")" + unit + "\"}";
  };
  // Each row pairs an input with its whole expected message: the file name, with a line number for
  // syntax errors, then the key path in dots and [index] form, with odd keys quoted and escaped.
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"[]", "C.json: (top): a case is a JSON object, not []"},
      {"{\n\"fuel_type\": \"gas\",\n}", "C.json line 3: not JSON: syntax error while parsing object key - unexpected '}'; expected string literal"},
      {R"({"fuel_typ": "gas"})", "C.json: fuel_typ: not a key of a case"},
      {R"({"gas_count": 2e400})", "C.json: not JSON: number overflow parsing '2e400'"},
      {R"({"air": {"n2 \u001b[2J": 1}})", "C.json: air.\"n2 \\u001b[2J\": not a key of air"},
      {R"({"fuel_type": "coal"})", "C.json: fuel_type: \"coal\" is not one of null, \"gas\", \"solid/liquid\""},
      {R"({"heater_mode": 6})", "C.json: heater_mode: 6 is not between 0 and 5"},
      {R"({"heater_mode": 1.5})", "C.json: heater_mode: 1.5 is not a whole number"},
      {R"({"flue_o2_basis": "damp"})", "C.json: flue_o2_basis: \"damp\" is not one of null, \"dry\", \"wet\""},
      {R"({"measured_gas": "co"})", "C.json: measured_gas: \"co\" is not one of \"o2\", \"co2\""},
      {"{\"heater\": {\"flue_co\": " + value("-1", "ppm dry") + "}}",
       "C.json: heater.flue_co: -1 ppm dry is below 0 ppm dry"},
      {R"({"gas_count": 31})", "C.json: gas_count: 31 is not between 1 and 30"},
      {R"({"air": {"temperature": 80}})", "C.json: air.temperature: 80 is not an object"},
      {R"({"air": {"temperature": {"value": 80}}})", "C.json: air.temperature: no \"unit\""},
      {R"({"air": {"temperature": {"value": "hot", "unit": "F"}}})",
       "C.json: air.temperature.value: \"hot\" is not a number"},
      {R"({"air": {"temperature": {"value": 80, "unit": "F", "note": 1}}})",
       "C.json: air.temperature.note: not a key of air.temperature"},
      {"{\"air\": {\"temperature\": " + value("26.7", "C") + "}}",
       "C.json: air.temperature: unit \"C\" is not \"F\""},
      {"{\"air\": {\"temperature\": " + value("-500", "F") + "}}",
       "C.json: air.temperature: -500 F is below -459.67 F"},
      {"{\"air\": {\"relative_humidity\": " + value("100.5", "%") + "}}",
       "C.json: air.relative_humidity: 100.5 % is above 100 %"},
      {"{\"heater\": {\"air_flow\": " + value("10", "m3/h") + "}}",
       "C.json: heater.air_flow: unit \"m3/h\" is not \"SCFM\", \"ACFM\", \"lb/hr\" or \"\""},
      {"{\"heater\": {\"fuel_flow\": " + value("10", "lb/hr") + "}, \"fuel_type\": \"gas\"}",
       "C.json: heater.fuel_flow: unit \"lb/hr\" is not \"SCFM\""},
      {"{\"heater\": {\"flue_o2\": " + value("3", "vol % wet") + "}}",
       "C.json: heater.flue_o2: unit \"vol % wet\" is not \"vol % dry\""},
      {"{\"fuel\": {\"carbon\": " + value("120", "wt %") + "}}",
       "C.json: fuel.carbon: 120 wt % is above 100 wt %"},
      {R"({"fuel": {"composition": {}}})", "C.json: fuel.composition: {} is not an array"},
      {"{\"fuel\": {\"composition\": [{\"position\": 0, \"gas\": \"X\", \"volume\": " +
           value("1", "vol %") + "}]}}",
       "C.json: fuel.composition[0].position: 0 is not between 1 and 30"},
      {"{\"fuel\": {\"composition\": [{\"position\": 1, \"volume\": " + value("1", "vol %") + "}]}}",
       "C.json: fuel.composition[0]: no \"gas\""},
      {"{\"fuel\": {\"composition\": [{\"position\": 1, \"gas\": \"A\", \"volume\": " +
           value("1", "vol %") + "}, {\"position\": 1, \"gas\": \"B\", \"volume\": " +
           value("1", "vol %") + "}]}}",
       "C.json: fuel.composition[1].position: position 1 is listed twice"},
      {"{\"fuel\": {\"composition\": [{\"position\": 1, \"gas\": \"M\\u00c9THANE\", \"volume\": " +
           value("1", "vol %") + "}]}}",
       "C.json: fuel.composition[0].gas: \"M\\u00c9THANE\" holds a character a case file cannot hold"},
      {"{\"fuel\": {\"composition\": [{\"position\": 22, \"gas\": \"X\", \"volume\": " +
           value("1", "vol %") + "}]}, \"gas_count\": 21}",
       "C.json: gas_count: 21 is below the position 22 the composition lists"},
      {R"({"project": {"company": "ACME \"Best\""}})",
       "C.json: project.company: \"ACME \\\"Best\\\"\" holds a double quote, which a case file cannot hold"},
      {R"({"project": {"date": "the fourteenth of March"}})",
       "C.json: project.date: \"the fourteenth of March\" is longer than 10 characters"},
      {R"({"project": {"company": "\u001b[2J"}})",
       "C.json: project.company: \"\\u001b[2J\" holds a control character"},
      {R"({"project": {"company": "\u263a \u20ac"}})",
       "C.json: project.company: \"\\u263a \\u20ac\" holds a character a case file cannot hold"},
      {R"({"stored_results": {"loss_total": null}})",
       "C.json: stored_results.loss_total: null is not a number"},
  };
  // EXPECT rather than ASSERT lets every row report, and the input is printed to show which row
  // failed.
  for (const auto& c : cases) EXPECT_EQ(refusal(c.text), c.message) << c.text;
}

}  // namespace
}  // namespace korva
