/*
 * Converts a stored case to an ordered JSON object and back. case_json writes the project texts as
 * UTF-8, the codes by name, the composition as a list of the gases used, and each catalogued entry
 * of the fuel, air and heater sections as a value with the unit text of the case's unit context.
 * It writes the stored results only when one is set. parse_case_json takes the same shape in any
 * key order, with every key optional. It reads the codes first, so the unit context built from
 * them decides which unit text each value must carry; values are then converted to program units
 * and checked against their ranges, and any fault goes through Reader::refuse with the file name
 * and the dotted path of the key.
 */
#include "files/case_json.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>
#include <vector>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/text.h"
#include "files/table_text.h"
#include "model/quantities.h"

namespace korva {

namespace {

using Json = nlohmann::ordered_json;

// The project texts, with the widths of their fields.
struct ProjectText {
  const char* key;
  std::string CaseRecord::*member;
  // The most characters case_text accepts for the field on reading; writing does not check it.
  int width;
};
const ProjectText kProject[] = {{"company", &CaseRecord::company, kTitleWidth},
                                {"engineer", &CaseRecord::engineer, kTitleWidth},
                                {"project_title", &CaseRecord::project_title, kTitleWidth},
                                {"heater_title", &CaseRecord::heater_title, kTitleWidth},
                                {"fuel_title", &CaseRecord::fuel_title, kTitleWidth},
                                {"date", &CaseRecord::case_date, kDateWidth}};

// The ultimate analysis: entered for a solid or liquid fuel, computed for a
// gas one; keys and units are those of the catalogue's results.
struct Weight {
  Q q;
  double CaseRecord::*member;
};
// Written after the composition and read with kPercentRange, so each must lie in 0..100 in the
// program's units, not in the catalogue range of its quantity.
const Weight kWeights[] = {{Q::wt_carbon, &CaseRecord::wt_carbon},
                           {Q::wt_hydrogen, &CaseRecord::wt_hydrogen},
                           {Q::wt_oxygen, &CaseRecord::wt_oxygen},
                           {Q::wt_nitrogen, &CaseRecord::wt_nitrogen},
                           {Q::wt_sulfur, &CaseRecord::wt_sulfur},
                           {Q::wt_water, &CaseRecord::wt_water},
                           {Q::wt_ash, &CaseRecord::wt_ash}};
constexpr Range kPercentRange{0, 100};

// The results of the last heater run that a case file keeps.
struct StoredResult {
  const char* key;
  // A function rather than a member pointer, so one table can reach fields of both r.heater and
  // r.flue; the writer reads through the returned reference and the reader writes through it.
  double& (*slot)(CaseResults&);
};
// Each instantiation, one per HeaterResults member, is a plain function that fits
// StoredResult::slot.
template <double HeaterResults::*M>
double& heater_slot(CaseResults& r) {
  return r.heater.*M;
}
using H = HeaterResults;
// Eleven numbers, which with the fuel flow unit make the twelve values of the case file's six
// heater result lines; a lambda without captures converts to the same function pointer type.
const StoredResult kStoredResults[] = {
    {"loss_total", heater_slot<&H::loss_total>},
    {"prev_loss_sum", heater_slot<&H::prev_loss_sum>},
    {"loss_dry_gas", heater_slot<&H::loss_dry_gas>},
    {"loss_air_h2o", heater_slot<&H::loss_air_h2o>},
    {"loss_fuel_h2o_sens", heater_slot<&H::loss_fuel_h2o_sens>},
    {"loss_fuel_h2o", heater_slot<&H::loss_fuel_h2o>},
    {"h2o_from_air_mol", [](CaseResults& r) -> double& { return r.flue.h2o_air_mol; }},
    {"h2o_from_fuel_mol", [](CaseResults& r) -> double& { return r.flue.h2o_fuel_mol; }},
    {"loss_pct_lhv", heater_slot<&H::loss_pct_lhv>},
    {"loss_pct_hhv", heater_slot<&H::loss_pct_hhv>},
    {"efficiency_lhv", heater_slot<&H::efficiency_lhv>}};
// Kept out of kStoredResults because it holds a unit text, not a number.
constexpr const char* kStoredFuelFlowUnit = "fuel_flow_unit";

// Names of the codes.
template <typename E>
struct Named {
  E value;
  const char* name;  // nullptr: JSON null
};
// An entry with a null name is written as JSON null and matched only by JSON null, so an unset
// fuel type or O2 basis goes out and comes back as null.
const Named<FuelKind> kFuelTypes[] = {
    {FuelKind::unset, nullptr}, {FuelKind::gas, "gas"}, {FuelKind::solid, "solid/liquid"}};
const Named<O2Basis> kBases[] = {
    {O2Basis::unset, nullptr}, {O2Basis::dry, "dry"}, {O2Basis::wet, "wet"}};
// Neither this table nor kLossMethods has an unset entry, so a file that gives those keys must use
// one of the names.
const Named<MeasuredGas> kMeasuredGases[] = {{MeasuredGas::o2, "o2"}, {MeasuredGas::co2, "co2"}};
const Named<LossMethod> kLossMethods[] = {{LossMethod::classic, "classic"},
                                          {LossMethod::enthalpy, "enthalpy"}};
// The codes a unit text read from a file can map to; the air list admits ACFM, the fuel list does
// not.
const FlowUnit kAirFlowUnits[] = {FlowUnit::unset, FlowUnit::scfm, FlowUnit::acfm, FlowUnit::lb_hr};
const FlowUnit kFuelFlowUnits[] = {FlowUnit::unset, FlowUnit::scfm, FlowUnit::lb_hr};

// Takes the air flow unit text of code u from a context in which only the air flow unit is set;
// fuel flow units are named with the same texts.
std::string flow_unit_text(FlowUnit u) {
  UnitContext ctx;
  ctx.air_flow = u;
  return unit_of(Dim::air_flow, ctx).text;
}

// The top-level keys, in the order they are written.
const char* const kTopKeys[] = {"project",      "fuel_type",   "heater_mode", "measured_gas",
                                "flue_o2_basis", "loss_method", "gas_count",   "fuel",
                                "air",          "heater",      "stored_results"};

// A number as a case file holds it: whole numbers as JSON integers.
Json number_json(double v) {
  // Going through the case file's text makes the JSON hold the same rounded value a case file
  // would, and throws for a value that is not finite. Example: 2.0 gives "2", reads back as 2 and
  // is written as the integer 2; 0.1 stays a double; a whole value of 1e15 or more stays a double,
  // so the cast to int64 cannot overflow.
  const std::string text = case_number_text(v);
  double back = 0;
  std::from_chars(text.data(), text.data() + text.size(), back);
  if (std::fabs(back) < 1e15 && back == std::floor(back)) return static_cast<std::int64_t>(back);
  return back;
}

Json value_json(double v, const std::string& unit) {
  return Json{{"value", number_json(v)}, {"unit", unit}};
}

// The catalogued entries of a section, in catalogue order.
std::vector<Q> entries_of(const std::string& section) {
  std::vector<Q> list;
  // Walks every quantity id below Q::count_ and keeps the entries that have a slot and belong to
  // the section, so the list follows catalogue order.
  for (int i = 0; i < static_cast<int>(Q::count_); ++i) {
    const Quantity& q = quantity(static_cast<Q>(i));
    if (q.is_entry() && q.slot && section == q.section) list.push_back(q.id);
  }
  return list;
}

// parse_case_json's section_keys lines up with this order, and index 0 must be "fuel" because only
// that index takes the composition and weight keys.
const char* const kSections[] = {"fuel", "air", "heater"};

// ---- reading

class Reader {
 public:
  // Holds a reference to the file name, so the string passed in must outlive the Reader.
  explicit Reader(const std::string& file) : file_(file) {}

  // Marked noreturn, so each check below carries on as if it had passed; a message reads like
  // "NAME: fuel.composition[2].position: ...".
  [[noreturn]] void refuse(const std::string& key, const std::string& why) const {
    raise_error(ErrorNumber::bad_file_data, file_ + ": " + key + ": " + why);
  }

  // The JSON text of a value, for a message (escaped to ASCII).
  static std::string shown(const Json& j) {
    // Compact, with non-ASCII escaped; anything over 40 characters is cut to 37 plus "...",
    // keeping the message at 40.
    std::string s = j.dump(-1, ' ', true);
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
  }

  void keys_known(const Json& j, const std::string& key,
                  const std::vector<std::string>& known) const {
    // Each key of j outside `known` is refused with its full path, e.g. "air.foo: not a key of
    // air"; at the top level key is empty and the message says "a case".
    for (const auto& item : j.items())
      if (std::find(known.begin(), known.end(), item.key()) == known.end())
        refuse(path(key, key_text(item.key())), "not a key of " + (key.empty() ? "a case" : key));
  }

  // A key as a message shows it: as it stands when it is a plain name, as
  // a JSON string (escaped to ASCII) otherwise.
  static std::string key_text(const std::string& k) {
    // A key of letters, digits and underscores shows bare; an empty key or one with any other byte
    // shows as a quoted JSON string, so blanks and control bytes in a key become visible.
    const bool plain = !k.empty() && std::all_of(k.begin(), k.end(), [](char ch) {
      return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
    });
    return plain ? k : Json(k).dump(-1, ' ', true);
  }

  // An empty parent gives the key alone, so top-level keys get no leading dot.
  static std::string path(const std::string& key, const std::string& sub) {
    return key.empty() ? sub : key + "." + sub;
  }

  void need_object(const Json& j, const std::string& key) const {
    if (!j.is_object()) refuse(key, shown(j) + " is not an object");
  }

  double number(const Json& j, const std::string& key) const {
    // Integer and floating JSON numbers are both accepted; a value that is not finite as a double
    // is refused.
    if (!j.is_number()) refuse(key, shown(j) + " is not a number");
    const double v = j.get<double>();
    if (!std::isfinite(v)) refuse(key, shown(j) + " is out of range");
    return v;
  }

  int whole(const Json& j, const std::string& key, int low, int high) const {
    // A JSON float such as 3.0 is refused even when whole; the range is checked on the 64-bit
    // value before it narrows to int.
    if (!j.is_number_integer()) refuse(key, shown(j) + " is not a whole number");
    const auto v = j.get<std::int64_t>();
    if (v < low || v > high)
      refuse(key, shown(j) + " is not between " + std::to_string(low) + " and " + std::to_string(high));
    return static_cast<int>(v);
  }

  std::string string(const Json& j, const std::string& key) const {
    if (!j.is_string()) refuse(key, shown(j) + " is not a text");
    return j.get<std::string>();
  }

  // A text in the case's character set, fitting `width` characters.
  std::string case_text(const Json& j, const std::string& key, int width, bool ascii_only) const {
    // Each UTF-8 sequence becomes one byte of the case character set: a sequence utf8_sequence
    // rejects (length 0) or a character without a byte there is refused, as is any byte above 127
    // when ascii_only is set. Since refuse does not return, a length of 0 never leaves the loop
    // stuck.
    const std::string utf8 = string(j, key);
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
      char32_t code = 0;
      const std::size_t n = utf8_sequence(utf8, i, code);
      const int byte = n ? unicode_to_cp437(code) : -1;
      if (byte < 0 || (ascii_only && byte > 127))
        refuse(key, shown(j) + " holds a character a case file cannot hold");
      // Checked on the converted byte, so a character that maps to a control byte is refused too.
      if (byte < 32 || byte == 127) refuse(key, shown(j) + " holds a control character");
      // A case file puts its texts in double quotes, so one inside a text could not be stored.
      if (byte == '"') refuse(key, shown(j) + " holds a double quote, which a case file cannot hold");
      out += static_cast<char>(byte);
      i += n;
    }
    // The width counts converted bytes, one per character: "Müller" is six characters though its
    // UTF-8 takes seven bytes.
    if (static_cast<int>(out.size()) > width)
      refuse(key, shown(j) + " is longer than " + std::to_string(width) + " characters");
    return out;
  }

  // {"value": v, "unit": u}: the value and the unit text.
  std::pair<double, std::string> value_and_unit(const Json& j, const std::string& key) const {
    // Both keys are required and no other is allowed; the value must be a finite number and the
    // unit a text.
    need_object(j, key);
    keys_known(j, key, {"value", "unit"});
    if (!j.contains("value")) refuse(key, "no \"value\"");
    if (!j.contains("unit")) refuse(key, "no \"unit\"");
    return {number(j["value"], key + ".value"), string(j["unit"], key + ".unit")};
  }

  // A value that must be in `unit`, within `range`, in the program's units.
  double value_in(const Json& j, const std::string& key, const Unit& unit, const Range& range) const {
    const auto [shown_value, unit_text] = value_and_unit(j, key);
    // The unit text must match exactly; a different spelling or case of the same unit is refused.
    if (unit_text != unit.text)
      refuse(key, "unit " + quoted_as_read(unit_text) + " is not " + quoted_as_read(unit.text));
    // Converted to the program's units before the range check, since the range is kept in those;
    // the message converts the value and the bound back into the file's unit.
    const double v = from_unit(shown_value, unit);
    const auto with_unit = [&](double x) {
      return case_number_text(in_unit(x, unit)) + (unit.text.empty() ? "" : " " + unit.text);
    };
    if (v < range.min) refuse(key, with_unit(v) + " is below " + with_unit(range.min));
    if (v > range.max) refuse(key, with_unit(v) + " is above " + with_unit(range.max));
    return v;
  }

  template <typename E, std::size_t N>
  E named(const Json& j, const std::string& key, const Named<E> (&names)[N]) const {
    std::string allowed;
    for (const Named<E>& n : names) {
      if (n.name ? j.is_string() && j.get<std::string>() == n.name : j.is_null()) return n.value;
      allowed += std::string(allowed.empty() ? "" : ", ") + (n.name ? "\"" + std::string(n.name) + "\"" : "null");
    }
    refuse(key, shown(j) + " is not one of " + allowed);
  }

 private:
  const std::string& file_;
};

// The line of a byte offset, from 1.
int line_of(const std::string& text, std::size_t byte) {
  byte = std::min(byte, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(byte), '\n'));
}

}  // namespace

// The order of the statements below fixes the key order written, since the ordered JSON type keeps
// insertion order.
Json case_json(const StoredCase& s) {
  const CaseRecord& c = s.values;
  Json j;
  Json& project = j["project"] = Json::object();
  for (const ProjectText& t : kProject) project[t.key] = text_utf8(c.*t.member);
  // A code with no table entry writes no key; an unset fuel type is written as null.
  for (const auto& n : kFuelTypes)
    if (n.value == c.fuel_kind) j["fuel_type"] = n.name ? Json(n.name) : Json(nullptr);
  // Written as its integer, which parse_case_json takes back within 0..5.
  j["heater_mode"] = static_cast<int>(c.heater_mode);
  for (const auto& n : kMeasuredGases)
    if (n.value == c.measured_gas) j["measured_gas"] = n.name;
  for (const auto& n : kBases)
    if (n.value == c.flue_o2_basis) j["flue_o2_basis"] = n.name ? Json(n.name) : Json(nullptr);
  for (const auto& n : kLossMethods)
    if (n.value == c.loss_method) j["loss_method"] = n.name;
  j["gas_count"] = s.gas_count;

  Json& fuel = j["fuel"] = Json::object();
  Json& composition = fuel["composition"] = Json::array();
  // Only positions whose gas is used are listed, each with its stored name and volume %; a
  // position at 0 % is left out, and gas_count still carries the count.
  for (int i = 1; i <= s.gas_count; ++i)
    if (gas_used(s, i))
      composition.push_back(Json{{"position", i},
                                 {"gas", text_utf8(s.gas_names[static_cast<std::size_t>(i)])},
                                 {"volume", value_json(c.fuel_vol_pct[static_cast<std::size_t>(i)],
                                                       "vol %")}});
  // Built from the record, so each unit text follows its codes, such as the air flow unit; reading
  // builds the same context before it checks units.
  const UnitContext ctx = unit_context(c);
  for (const Weight& w : kWeights)
    fuel[quantity(w.q).key] = value_json(c.*w.member, unit_of(quantity(w.q).dim, ctx).text);
  // "fuel" already holds the composition and weights, so it is kept; "air" and "heater" start as
  // empty objects.
  for (const char* section : kSections) {
    Json& out = j[section];
    if (out.is_null()) out = Json::object();
    for (Q id : entries_of(section)) {
      const Quantity& q = quantity(id);
      const Unit u = unit_of(q.dim, ctx);
      // Written as a case file holds it, in the catalogue's unit.
      out[q.key] = value_json(in_unit(q.entry(c), u), u.text);
    }
  }

  // A copy, because the slots hand out non-const references.
  CaseResults r = s.results;
  // The block is written only when the fuel flow unit is set or some stored number is not 0;
  // without it, reading leaves the results as a new StoredCase holds them.
  bool any = r.heater.fuel_flow_unit != FlowUnit::unset;
  for (const StoredResult& k : kStoredResults) any = any || k.slot(r) != 0;
  if (any) {
    Json& stored = j["stored_results"] = Json::object();
    for (const StoredResult& k : kStoredResults) stored[k.key] = number_json(k.slot(r));
    stored[kStoredFuelFlowUnit] = flow_unit_text(r.heater.fuel_flow_unit);
  }
  return j;
}

// Parses the whole text first; a library error becomes a bad_file_data error naming the file, and
// for a syntax fault the line.
StoredCase parse_case_json(const std::string& text, const std::string& file_name) {
  Json j;
  try {
    j = Json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The library's words without its prefix; whatever it quotes of the
    // text escaped.
    std::string why = e.what();
    // The description is the text after the first ": " that follows "column"; without such a place
    // only "not JSON" is shown. A reported byte of 0 counts as offset 0.
    const auto colon = why.find(": ", why.find("column"));
    why = colon == std::string::npos ? "not JSON" : "not JSON: " + why.substr(colon + 2);
    raise_error(ErrorNumber::bad_file_data,
                file_name + " line " + std::to_string(line_of(text, e.byte ? e.byte - 1 : 0)) +
                    ": " + shown_name(why));
  } catch (const nlohmann::json::exception& e) {
    // A number beyond the range of a double, which the library refuses
    // without a place.
    std::string why = e.what();
    const auto bracket = why.find("] ");
    if (bracket != std::string::npos) why = why.substr(bracket + 2);
    raise_error(ErrorNumber::bad_file_data, file_name + ": not JSON: " + shown_name(why));
  }
  // Refers to file_name, which lives for the whole call.
  const Reader in(file_name);
  if (!j.is_object()) in.refuse("(top)", "a case is a JSON object, not " + Reader::shown(j));
  in.keys_known(j, "", {std::begin(kTopKeys), std::end(kTopKeys)});

  StoredCase s;
  // A JSON case counts as holding every added line, so holds() is true for each of them.
  s.added_lines = kAddedLineCount;
  CaseRecord& c = s.values;
  // The codes come before any section because the unit context is built from the record; a missing
  // key leaves its start value.
  if (j.contains("fuel_type")) c.fuel_kind = in.named(j["fuel_type"], "fuel_type", kFuelTypes);
  if (j.contains("measured_gas"))
    c.measured_gas = in.named(j["measured_gas"], "measured_gas", kMeasuredGases);
  if (j.contains("flue_o2_basis"))
    c.flue_o2_basis = in.named(j["flue_o2_basis"], "flue_o2_basis", kBases);
  if (j.contains("loss_method"))
    c.loss_method = in.named(j["loss_method"], "loss_method", kLossMethods);
  if (j.contains("heater_mode"))
    c.heater_mode = static_cast<HeaterMode>(in.whole(j["heater_mode"], "heater_mode", 0, 5));

  // Each project text is optional; a present one is checked for characters and width, with
  // non-ASCII case characters allowed.
  if (j.contains("project")) {
    const Json& project = j["project"];
    in.need_object(project, "project");
    std::vector<std::string> keys;
    for (const ProjectText& t : kProject) keys.push_back(t.key);
    in.keys_known(project, "project", keys);
    for (const ProjectText& t : kProject)
      if (project.contains(t.key))
        c.*t.member = in.case_text(project[t.key], std::string("project.") + t.key, t.width, false);
  }

  // Every section's keys: the catalogued entries, and the fuel's composition
  // and analysis.
  std::vector<std::string> section_keys[3];
  // Index k follows kSections; only fuel, index 0, also takes the composition and weight keys.
  for (int k = 0; k < 3; ++k)
    for (Q id : entries_of(kSections[k])) section_keys[k].push_back(quantity(id).key);
  section_keys[0].push_back("composition");
  for (const Weight& w : kWeights) section_keys[0].push_back(quantity(w.q).key);

  // The highest position the composition lists, whatever its volume.
  int highest = 0;
  for (int k = 0; k < 3; ++k) {
    const std::string section = kSections[k];
    if (!j.contains(section)) continue;
    const Json& sec = j[section];
    in.need_object(sec, section);
    in.keys_known(sec, section, section_keys[k]);
    // A first pass that only learns the air flow unit code from its unit text, because the context
    // the values are checked against depends on it; the value itself is read in the second pass.
    if (section == "heater" && sec.contains("air_flow")) {
      // Its unit is the air flow's unit code.
      const auto [v, unit] = in.value_and_unit(sec["air_flow"], "heater.air_flow");
      bool known = false;
      for (FlowUnit u : kAirFlowUnits)
        if (flow_unit_text(u) == unit) c.air_flow_unit = u, known = true;
      if (!known)
        in.refuse("heater.air_flow", "unit " + quoted_as_read(unit) +
                                         " is not \"SCFM\", \"ACFM\", \"lb/hr\" or \"\"");
      (void)v;
    }
  }
  // Built only once all codes are known; from here on each value must carry the unit text of this
  // context.
  const UnitContext ctx = unit_context(c);
  for (int k = 0; k < 3; ++k) {
    const std::string section = kSections[k];
    if (!j.contains(section)) continue;
    const Json& sec = j[section];
    for (Q id : entries_of(section)) {
      const Quantity& q = quantity(id);
      if (!sec.contains(q.key)) continue;
      // A present entry is checked against its catalogue unit and range and written through its
      // slot; an absent one keeps its start value.
      q.slot(c) = in.value_in(sec[q.key], Reader::path(section, q.key), unit_of(q.dim, ctx), q.range);
    }
    if (section != "fuel") continue;
    for (const Weight& w : kWeights) {
      const Quantity& q = quantity(w.q);
      if (sec.contains(q.key))
        c.*w.member = in.value_in(sec[q.key], Reader::path(section, q.key), unit_of(q.dim, ctx),
                                  kPercentRange);
    }
    if (!sec.contains("composition")) continue;
    const Json& list = sec["composition"];
    if (!list.is_array()) in.refuse("fuel.composition", Reader::shown(list) + " is not an array");
    std::set<int> seen;
    // Entries may come in any order; each needs all three keys, a position in 1..kMaxGases not
    // seen before, an ASCII gas name of at most kGasNameWidth characters and a volume of 0..100
    // "vol %".
    for (std::size_t n = 0; n < list.size(); ++n) {
      const std::string key = "fuel.composition[" + std::to_string(n) + "]";
      const Json& gas = list[n];
      in.need_object(gas, key);
      in.keys_known(gas, key, {"position", "gas", "volume"});
      for (const char* need : {"position", "gas", "volume"})
        if (!gas.contains(need)) in.refuse(key, std::string("no \"") + need + "\"");
      const int i = in.whole(gas["position"], key + ".position", 1, kMaxGases);
      if (!seen.insert(i).second) in.refuse(key + ".position", "position " + std::to_string(i) + " is listed twice");
      s.gas_names[static_cast<std::size_t>(i)] =
          in.case_text(gas["gas"], key + ".gas", kGasNameWidth, true);
      Unit vol_pct;
      vol_pct.text = "vol %";
      c.fuel_vol_pct[static_cast<std::size_t>(i)] =
          in.value_in(gas["volume"], key + ".volume", vol_pct, kPercentRange);
      highest = std::max(highest, i);
    }
  }

  // Without a gas_count key the count covers the highest listed position and at least kCoreGases:
  // positions 2 and 14 give max(14, kCoreGases).
  s.gas_count = std::max(highest, kCoreGases);
  if (j.contains("gas_count")) {
    s.gas_count = in.whole(j["gas_count"], "gas_count", 1, kMaxGases);
    // An explicit count may exceed every listed position but not fall below one: a gas_count of 10
    // with position 12 listed is refused.
    if (s.gas_count < highest)
      in.refuse("gas_count", std::to_string(s.gas_count) + " is below the position " +
                                 std::to_string(highest) + " the composition lists");
  }
  // Names stay only where a gas is used, as a case file keeps them.
  for (int i = 1; i <= kMaxGases; ++i)
    if (!gas_used(s, i)) s.gas_names[static_cast<std::size_t>(i)].clear();

  // Each number may be any finite value, with no range; a missing key keeps its start value.
  if (j.contains("stored_results")) {
    const Json& stored = j["stored_results"];
    in.need_object(stored, "stored_results");
    std::vector<std::string> keys = {kStoredFuelFlowUnit};
    for (const StoredResult& k : kStoredResults) keys.push_back(k.key);
    in.keys_known(stored, "stored_results", keys);
    for (const StoredResult& k : kStoredResults)
      if (stored.contains(k.key))
        k.slot(s.results) = in.number(stored[k.key], std::string("stored_results.") + k.key);
    // Only the codes of kFuelFlowUnits are accepted, so the ACFM code the air flow takes is
    // refused here.
    if (stored.contains(kStoredFuelFlowUnit)) {
      const std::string key = std::string("stored_results.") + kStoredFuelFlowUnit;
      const std::string unit = in.string(stored[kStoredFuelFlowUnit], key);
      bool known = false;
      for (FlowUnit u : kFuelFlowUnits)
        if (flow_unit_text(u) == unit) s.results.heater.fuel_flow_unit = u, known = true;
      if (!known) in.refuse(key, quoted_as_read(unit) + " is not \"SCFM\", \"lb/hr\" or \"\"");
    }
  }
  return s;
}

}  // namespace korva
