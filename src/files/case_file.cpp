/*
 * Reads and writes the comma-separated text of a case file and moves a stored case into the live
 * case record. Each field is described once, as a Field holding accessors into a CaseRef, and the
 * same tables drive writing (field_text, line_text), reading (read_tail_field, read_line) and
 * copying (apply_stored_case), so table order is file order. A file holds six titles, the gas
 * count, one volume percentage per gas, the fixed tail lines, then the lines added later, before
 * any of which a file may stop. load_stored_case copies a parsed case into the record and then
 * fills defaults, while stored_gases_fault compares the stored gas names with the gas table.
 */
#include "files/case_file.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/item_reader.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "base/replace_file.h"
#include "base/text.h"
#include "model/defaults.h"

namespace korva {

namespace {

// The case and the results a file is read into or written from.
struct CaseRef {
  CaseRecord& c;
  CaseResults& r;
};

// A code of the file and what it stands for.
struct Code {
  const char* text;
  int value;
};

// The codes of an enum field: its text in the file and the enum's number.
struct CodeField {
  // The table the code is looked up in; a value missing from it can be neither written nor read.
  const std::vector<Code>* codes;
  int (*get)(const CaseRef&);
  void (*set)(const CaseRef&, int);
  bool whole;           // written as a whole number, not a quoted text
  const char* allowed;  // in words, for a refusal
};

// One field of the lines after the fuel percentages: a number, a text or a
// code, with its name in words for messages.
struct Field {
  // The num, text and code helpers below set exactly one of number, text and code; readers and
  // writers use whichever is not null.
  const char* label;
  double& (*number)(const CaseRef&) = nullptr;
  std::string& (*text)(const CaseRef&) = nullptr;
  int width = 0;  // of a text's field on the screens
  const CodeField* code = nullptr;
};

using NumberSlot = double& (*)(const CaseRef&);
Field num(const char* label, NumberSlot slot) { return {label, slot}; }
Field text(const char* label, std::string& (*slot)(const CaseRef&), int width) {
  return {label, nullptr, slot, width};
}
Field code(const char* label, const CodeField& c) { return {label, nullptr, nullptr, 0, &c}; }

// Accessors the Field tables hold: each turns a member pointer into a function returning that
// member of the bound case or results, so one table serves reading, writing and copying.
template <double CaseRecord::*M>
double& entry(const CaseRef& x) {
  return x.c.*M;
}
template <double HeaterResults::*M>
double& heater(const CaseRef& x) {
  return x.r.heater.*M;
}
template <std::string CaseRecord::*M>
std::string& title(const CaseRef& x) {
  return x.c.*M;
}
// K is a position in the combustion air's volume percentages, given by the air:: constants.
template <int K>
double& air_pct(const CaseRef& x) {
  return x.c.air_vol_pct[K];
}

template <typename E>
Code code_of(const char* text, E value) {
  return {text, static_cast<int>(value)};
}

const std::vector<Code> kFuelKinds = {code_of("0", FuelKind::unset), code_of("1", FuelKind::gas),
                                      code_of("2", FuelKind::solid)};
const std::vector<Code> kHeaterModes = {
    code_of("0", HeaterMode::none),      code_of("1", HeaterMode::efficiency),
    code_of("2", HeaterMode::excess_air), code_of("3", HeaterMode::fuel_flow),
    code_of("4", HeaterMode::air_flow),  code_of("5", HeaterMode::flue_o2)};
// The empty text stands for an unset unit: it is written as a quoted empty field and read back as
// unset.
const std::vector<Code> kAirFlowUnits = {code_of("", FlowUnit::unset), code_of("1", FlowUnit::scfm),
                                         code_of("2", FlowUnit::acfm), code_of("3", FlowUnit::lb_hr)};
// Code 2 has no entry here, so a fuel flow unit of that value is refused when written, and a file
// holding 2 is refused when read.
const std::vector<Code> kFuelFlowUnits = {code_of("", FlowUnit::unset), code_of("1", FlowUnit::scfm),
                                          code_of("3", FlowUnit::lb_hr)};
const std::vector<Code> kO2Bases = {code_of("", O2Basis::unset), code_of("1", O2Basis::dry),
                                    code_of("2", O2Basis::wet)};
// Neither this table nor kLossMethods has an unset code, so every case written needs one of these
// values.
const std::vector<Code> kMeasuredGases = {code_of("1", MeasuredGas::o2),
                                          code_of("2", MeasuredGas::co2)};
const std::vector<Code> kLossMethods = {code_of("C", LossMethod::classic),
                                        code_of("E", LossMethod::enthalpy)};

// Whole-number codes are written bare and the others as quoted one-character texts; the allowed
// text ends a refusal, as in "heater mode 7 is not between 0 and 5".
const CodeField kFuelKind{
    &kFuelKinds, [](const CaseRef& x) { return static_cast<int>(x.c.fuel_kind); },
    [](const CaseRef& x, int v) { x.c.fuel_kind = static_cast<FuelKind>(v); }, true,
    "is not 0, 1 or 2"};
const CodeField kHeaterMode{
    &kHeaterModes, [](const CaseRef& x) { return static_cast<int>(x.c.heater_mode); },
    [](const CaseRef& x, int v) { x.c.heater_mode = static_cast<HeaterMode>(v); }, true,
    "is not between 0 and 5"};
const CodeField kAirFlowUnit{
    &kAirFlowUnits, [](const CaseRef& x) { return static_cast<int>(x.c.air_flow_unit); },
    [](const CaseRef& x, int v) { x.c.air_flow_unit = static_cast<FlowUnit>(v); }, false,
    "is not 1, 2 or 3"};
const CodeField kFuelFlowUnit{
    &kFuelFlowUnits, [](const CaseRef& x) { return static_cast<int>(x.r.heater.fuel_flow_unit); },
    [](const CaseRef& x, int v) { x.r.heater.fuel_flow_unit = static_cast<FlowUnit>(v); }, false,
    "is not 1 or 3"};
const CodeField kO2Basis{
    &kO2Bases, [](const CaseRef& x) { return static_cast<int>(x.c.flue_o2_basis); },
    [](const CaseRef& x, int v) { x.c.flue_o2_basis = static_cast<O2Basis>(v); }, false,
    "is not 1 or 2"};
const CodeField kMeasuredGas{
    &kMeasuredGases, [](const CaseRef& x) { return static_cast<int>(x.c.measured_gas); },
    [](const CaseRef& x, int v) { x.c.measured_gas = static_cast<MeasuredGas>(v); }, true,
    "is not 1 or 2"};
const CodeField kLossMethod{
    &kLossMethods, [](const CaseRef& x) { return static_cast<int>(x.c.loss_method); },
    [](const CaseRef& x, int v) { x.c.loss_method = static_cast<LossMethod>(v); }, false,
    "is not C or E"};

using Line = std::vector<Field>;

// Lines 1-6.
const Line& head_fields() {
  using C = CaseRecord;
  // Built on first use and shared by every call; the titles are the file's first six lines, in
  // this order.
  static const Line fields = {
      text("company", title<&C::company>, kTitleWidth),
      text("engineer", title<&C::engineer>, kTitleWidth),
      text("project title", title<&C::project_title>, kTitleWidth),
      text("heater title", title<&C::heater_title>, kTitleWidth),
      text("fuel title", title<&C::fuel_title>, kTitleWidth),
      text("date", title<&C::case_date>, kDateWidth),
  };
  return fields;
}

// Lines 8+n to 20+n.
const std::vector<Line>& tail_lines() {
  using C = CaseRecord;
  using H = HeaterResults;
  // Each inner list is one file line, its fields written comma-separated in this order; the loss
  // and efficiency results are stored beside the inputs.
  static const std::vector<Line> lines = {
      {code("fuel type", kFuelKind)},
      {num("carbon weight %", entry<&C::wt_carbon>),
       num("hydrogen weight %", entry<&C::wt_hydrogen>),
       num("oxygen weight %", entry<&C::wt_oxygen>),
       num("nitrogen weight %", entry<&C::wt_nitrogen>),
       num("sulfur weight %", entry<&C::wt_sulfur>), num("water weight %", entry<&C::wt_water>),
       num("ash weight %", entry<&C::wt_ash>)},
      {num("fuel HHV", entry<&C::fuel_hhv>), num("fly ash %", entry<&C::fly_ash_pct>),
       num("fuel temperature", entry<&C::fuel_temp>),
       num("fuel specific heat", entry<&C::fuel_cp>)},
      {num("heat liberated", entry<&C::heat_liberated>),
       num("heat absorbed", entry<&C::heat_absorbed>),
       num("stack temperature", entry<&C::stack_temp>)},
      {num("air flow", entry<&C::air_flow>), code("air flow unit", kAirFlowUnit)},
      {num("fuel flow", entry<&C::fuel_flow>), code("fuel flow unit", kFuelFlowUnit)},
      {num("excess air", entry<&C::excess_air>)},
      {num("total loss", heater<&H::loss_total>),
       num("previous loss sum", heater<&H::prev_loss_sum>)},
      {num("dry gas loss", heater<&H::loss_dry_gas>),
       num("air moisture loss", heater<&H::loss_air_h2o>)},
      {num("fuel water sensible loss", heater<&H::loss_fuel_h2o_sens>),
       num("fuel water loss", heater<&H::loss_fuel_h2o>)},
      {num("water from air", [](const CaseRef& x) -> double& { return x.r.flue.h2o_air_mol; }),
       num("water from fuel", [](const CaseRef& x) -> double& { return x.r.flue.h2o_fuel_mol; })},
      {num("loss % of LHV", heater<&H::loss_pct_lhv>),
       num("loss % of HHV", heater<&H::loss_pct_hhv>)},
      {num("LHV efficiency", heater<&H::efficiency_lhv>),
       num("HHV efficiency", entry<&C::heater_efficiency>)},
  };
  return lines;
}

// Lines added after the first release. The run line holds the heater mode
// and the combustion air the case was computed with; the method line the
// loss method (classic in older files).
const Line kFlueO2Line = {num("flue gas O2", entry<&CaseRecord::flue_o2_pct>),
                          code("flue gas O2 basis", kO2Basis)};
// Left out of retrieved_lines: apply_stored_run_inputs takes the heater mode and the air from it,
// and only for a file that holds it.
const Line kRunLine = {code("heater mode", kHeaterMode),
                       num("air nitrogen volume %", air_pct<air::n2>),
                       num("air oxygen volume %", air_pct<air::o2>),
                       num("air carbon dioxide volume %", air_pct<air::co2>),
                       num("air water vapour volume %", air_pct<air::h2o>),
                       num("air temperature", entry<&CaseRecord::air_temp>),
                       num("air relative humidity", entry<&CaseRecord::air_rel_humidity>),
                       num("air pressure", entry<&CaseRecord::air_pressure>)};

const Line kMethodLine = {code("loss method", kLossMethod)};
// What a flue gas analyser reads beyond the O2 and the losses beyond the stack.
const Line kAnalyserLine = {code("measured flue gas", kMeasuredGas),
                            num("flue gas CO2", entry<&CaseRecord::flue_co2_pct>),
                            num("flue gas CO ppm", entry<&CaseRecord::flue_co_ppm>),
                            num("carbon in ash %", entry<&CaseRecord::carbon_in_ash_pct>),
                            num("setting loss %", entry<&CaseRecord::setting_loss_pct>)};

// Every line after the fuel percentages that a retrieve takes.
std::vector<const Line*> retrieved_lines() {
  // Omits kRunLine and the gas names, which apply_stored_case does not copy.
  std::vector<const Line*> all;
  for (const Line& line : tail_lines()) all.push_back(&line);
  all.push_back(&kFlueO2Line);
  all.push_back(&kMethodLine);
  all.push_back(&kAnalyserLine);
  return all;
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  // A double quote becomes an apostrophe and a line break a blank, so no text can end its field or
  // line early; e.g. North "A" heater is written as "North 'A' heater".
  for (char c : s) out += c == '"' ? '\'' : (c == '\r' || c == '\n') ? ' ' : c;
  return out + "\"";
}

std::string field_text(const CaseRef& x, const Field& f) {
  // Tried in the order number, text, code; a code whose value is not in its table is refused with
  // bad_file_data rather than written.
  if (f.number) return case_number_text(f.number(x));
  if (f.text) return quoted(f.text(x));
  const int value = f.code->get(x);
  for (const Code& c : *f.code->codes)
    if (c.value == value) return f.code->whole ? c.text : quoted(c.text);
  raise_error(ErrorNumber::bad_file_data, std::string("Cannot store the ") + f.label);
}

// Runs read() and adds the field's name to any error it raises.
template <typename Read>
auto read_field(const char* label, Read read) {
  // Keeps the error's number and address and appends the field's name, e.g. " (fuel HHV)", so the
  // message says which field failed.
  try {
    return read();
  } catch (const ProgramError& e) {
    throw ProgramError(e.number(), std::string(e.what()) + " (" + label + ")", e.address());
  }
}

// A text field as the file holds it, cut to its width on the screens and
// with control bytes made blanks, so that it shows and prints in its place.
std::string read_text_field(ItemReader& in, const char* label, int width) {
  return fit_to_field(read_field(label, [&] { return in.read_text(); }),
                      static_cast<std::size_t>(width));
}

// Reads one field of the lines after the fuel percentages, refusing a code
// the program does not know.
void read_tail_field(ItemReader& in, const Field& f, const CaseRef& x,
                     const std::string& file_name) {
  // The line the field starts on, kept for the refusal message.
  const int at = in.line();
  if (f.text) {
    f.text(x) = read_text_field(in, f.label, f.width);
    return;
  }
  if (f.number) {
    f.number(x) = read_field(f.label, [&] { return in.read_number(); });
    return;
  }
  // Whole-number codes are read as numbers, the others as one-character texts.
  const std::string t =
      f.code->whole ? std::to_string(read_field(f.label, [&] { return in.read_whole_number(); }))
                    : read_text_field(in, f.label, 1);
  // The read code is compared as text: a whole number 3 becomes "3" and matches the fuel-flow
  // heater mode, and an empty text matches only a table with an unset entry.
  for (const Code& c : *f.code->codes)
    if (t == c.text) return f.code->set(x, c.value);
  raise_error(ErrorNumber::bad_file_data, file_name + " line " + std::to_string(at) + ": " + f.label +
                                     " " + (f.code->whole ? t : quoted_as_read(t)) + " " +
                                     f.code->allowed);
}

// Reads the fields of a line, refusing a code the program does not know.
void read_line(ItemReader& in, const Line& line, StoredCase& s, const std::string& file_name) {
  // Binds the stored case so that the field accessors write into it.
  const CaseRef x{s.values, s.results};
  for (const Field& f : line) read_tail_field(in, f, x, file_name);
}

std::string line_text(const Line& line, const StoredCase& s) {
  // The const_cast only lets the shared accessors be used; line_text reads through them and writes
  // nothing.
  const CaseRef x{const_cast<CaseRecord&>(s.values), const_cast<CaseResults&>(s.results)};
  std::string out;
  // Fields are joined by commas, with none before the first or after the last.
  for (std::size_t k = 0; k < line.size(); ++k) out += (k ? "," : "") + field_text(x, line[k]);
  return out;
}

// Positions from 1 to the gas count whose volume % is not zero, ascending; only these gases have
// names stored.
std::vector<int> used_positions(const StoredCase& s) {
  std::vector<int> used;
  for (int i = 1; i <= s.gas_count; ++i)
    if (gas_used(s, i)) used.push_back(i);
  return used;
}

// The names line: one text per gas used, or one empty text for none.
void read_gas_names(ItemReader& in, StoredCase& s, const std::string& file_name) {
  // Every name must lie on this line, and its number goes into each refusal.
  const int line = in.line();
  const auto refuse = [&](const std::string& why) {
    raise_error(ErrorNumber::bad_file_data,
                file_name + " line " + std::to_string(line) + ": " + why);
  };
  const std::vector<int> used = used_positions(s);
  const std::string count_words = std::to_string(used.size()) + " gas" +
                                  (used.size() == 1 ? "" : "es") + " of the composition";
  // With no gas used, the line holds one text, which must be empty.
  if (used.empty()) {
    const std::string t = read_text_field(in, "gas names", kGasNameWidth);
    if (!t.empty()) refuse("gas name " + quoted_as_read(t) + " for a composition of no gas");
  }
  for (std::size_t k = 0; k < used.size(); ++k) {
    // Before each name the reader must still be on the names line; e.g. with gases 2 and 5 used
    // and one name on the line, this refuses "names 1 of the 2 gases of the composition".
    if (in.line() != line || in.at_end())
      refuse("names " + std::to_string(k) + " of the " + count_words);
    const std::string label = "name of gas " + std::to_string(used[k]);
    // A name goes to its gas's position, not its place on the line: with gases 2 and 5 used, the
    // second name is stored at position 5.
    s.gas_names[static_cast<std::size_t>(used[k])] =
        trim_blanks(read_text_field(in, label.c_str(), kGasNameWidth));
  }
  // A further item on the same line means more names than used gases.
  if (in.line() == line && !in.at_end()) refuse("more gas names than the " + count_words);
}

std::string gas_names_text(const StoredCase& s) {
  const std::vector<int> used = used_positions(s);
  // A case with no gas used writes a single empty text, which read_gas_names requires.
  if (used.empty()) return quoted("");
  std::string out;
  for (int i : used) out += (out.empty() ? "" : ",") + quoted(s.gas_names[static_cast<std::size_t>(i)]);
  return out;
}

// The lines added after the first release, in file order (that of
// AddedLine): how each is read and written.
struct AddedLineRow {
  AddedLine id;
  void (*read)(ItemReader&, StoredCase&, const std::string&);
  std::string (*text)(const StoredCase&);
};
// Rows follow the file order of the added lines; parse_case_file reads them in this order and
// stops where the file ends.
const AddedLineRow kAddedLines[] = {
    {AddedLine::flue_o2,
     [](ItemReader& in, StoredCase& s, const std::string& f) { read_line(in, kFlueO2Line, s, f); },
     [](const StoredCase& s) { return line_text(kFlueO2Line, s); }},
    {AddedLine::run,
     [](ItemReader& in, StoredCase& s, const std::string& f) { read_line(in, kRunLine, s, f); },
     [](const StoredCase& s) { return line_text(kRunLine, s); }},
    {AddedLine::method,
     [](ItemReader& in, StoredCase& s, const std::string& f) { read_line(in, kMethodLine, s, f); },
     [](const StoredCase& s) { return line_text(kMethodLine, s); }},
    {AddedLine::gas_names, read_gas_names, gas_names_text},
    {AddedLine::analyser,
     [](ItemReader& in, StoredCase& s, const std::string& f) { read_line(in, kAnalyserLine, s, f); },
     [](const StoredCase& s) { return line_text(kAnalyserLine, s); }},
};
// Adding an AddedLine without a row here fails to compile.
static_assert(sizeof kAddedLines / sizeof kAddedLines[0] == kAddedLineCount,
              "a row for every added line");

// A gas name as the names line and the gas table are compared: without
// blanks at either end, in upper case, with the apostrophe a file holds for
// a double quote.
std::string comparable_name(const std::string& name) {
  // E.g. " methane " and "METHANE" compare equal; the apostrophe step matters because quoted()
  // wrote a table name's double quote as one.
  std::string s = upper_ascii(trim_blanks(name));
  for (char& ch : s)
    if (ch == '"') ch = '\'';
  return s;
}

std::string base_name(const std::string& path) {
  // Only '/' is taken as a separator; the result is the name messages show for the file.
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A case file is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxCaseFileSize = 1 << 20;

}  // namespace

// The text that reads back as the same double, in at most 16 significant digits: plain for
// exponents 0 to 15, as 0.000ddd for exponents -1 to -5, else as d.dddE+xx. E.g. 2500 gives
// "2500", 0.00012 gives "0.00012", 1e-6 gives "1E-06".
std::string case_number_text(double value) {
  // NaN and infinities are refused with an overflow error instead of being written.
  if (!std::isfinite(value)) raise_error(ErrorNumber::overflow, "A value of the case is not a number");
  // Also catches -0, written as "0".
  if (value == 0) return "0";
  // Significant digits and decimal exponent: the fewest digits, up to 16,
  // that read back as the same double.
  std::string s;  // the last try, as "d.ddde+xx"
  std::string digits;
  int exponent = 0;
  // Formats with the given number of significant digits, keeps the digit string and decimal
  // exponent, and reports whether the text parses back to exactly value.
  auto take = [&](int precision) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                 precision - 1);
    s.assign(buf, r.ptr);
    const auto e = s.find('e');
    digits.clear();
    // Takes only the digits before the 'e', dropping sign and decimal point.
    for (std::size_t i = 0; i < e; ++i)
      if (s[i] >= '0' && s[i] <= '9') digits += s[i];
    exponent = std::stoi(s.substr(e + 1));
    double back = 0;
    const auto b = std::from_chars(s.data(), s.data() + s.size(), back);
    return b.ec == std::errc() && back == value;
  };
  int precision = 1;
  while (precision < 16 && !take(precision)) ++precision;
  // When 16 digits do not round-trip, the 16-digit text is kept unless it parses to no finite
  // double.
  if (precision == 16 && !take(16)) {
    // 16 digits rounded up past the largest double: cut the 17th instead.
    double back = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), back).ec != std::errc() ||
        !std::isfinite(back)) {
      // Seventeen digits of such a value parse; dropping the last one truncates instead of
      // rounding up past the largest double.
      take(17);
      digits.pop_back();
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // The digits hold no sign, so the sign of value is put back here.
  std::string out = value < 0 ? "-" : "";
  const int n = static_cast<int>(digits.size());
  // E.g. digits "12345" with exponent 3 give "1234" then ".5"; digits "25" with exponent 3 are
  // padded to "2500".
  if (exponent >= 0 && exponent < 16) {
    const std::string int_part = digits.substr(0, std::min(n, exponent + 1)) +
                                 std::string(std::max(0, exponent + 1 - n), '0');
    out += int_part;
    if (n > exponent + 1) out += "." + digits.substr(exponent + 1);
  } else if (exponent < 0 && exponent >= -5) {
    // Zeros after the point: exponent -4 puts "0.000" before the digits.
    out += "0." + std::string(-exponent - 1, '0') + digits;
  } else {
    out += digits.substr(0, 1);
    if (n > 1) out += "." + digits.substr(1);
    const int e = std::abs(exponent);
    // The exponent keeps at least two digits: 1.5e20 gives "1.5E+20", 1e100 gives "1E+100".
    out += std::string("E") + (exponent < 0 ? "-" : "+") + (e < 10 ? "0" : "") + std::to_string(e);
  }
  return out;
}

bool gas_used(const StoredCase& s, int position) {
  // Position 0 and any position beyond the gas count or kMaxGases count as unused, whatever the
  // volume %.
  return position >= 1 && position <= s.gas_count && position <= kMaxGases &&
         s.values.fuel_vol_pct[static_cast<std::size_t>(position)] != 0;
}

StoredCase stored_case(const CaseRecord& c, const CaseResults& r, const GasTable& g) {
  StoredCase s;
  s.gas_count = g.gas_count;
  s.values = c;
  s.results = r;
  // Names are taken from the table at the same position, only for gases with a volume %.
  for (int i = 1; i <= std::min(g.gas_count, kMaxGases); ++i)
    if (gas_used(s, i)) s.gas_names[static_cast<std::size_t>(i)] = g.gas_name[static_cast<std::size_t>(i)];
  return s;
}

std::string case_file_text(const StoredCase& stored) {
  const int gas_count = stored.gas_count;
  // The count is read back as the number of percentages that follow, so it must lie between 1 and
  // kMaxGases.
  if (gas_count < 1 || gas_count > kMaxGases)
    raise_error(ErrorNumber::bad_file_data, "Cannot store a case of " + std::to_string(gas_count) + " gases");
  const CaseRecord& c = stored.values;
  // The writer only reads through the reference.
  const CaseRef x{const_cast<CaseRecord&>(c), const_cast<CaseResults&>(stored.results)};
  std::string s;
  for (const Field& f : head_fields()) s += field_text(x, f) + "\r\n";
  s += std::to_string(gas_count) + "\r\n";
  // Every one of the gas_count percentages is written, zeros included, while names are written
  // only for used gases.
  for (int i = 1; i <= gas_count; ++i) s += case_number_text(c.fuel_vol_pct[i]) + "\r\n";
  for (const Line& line : tail_lines()) s += line_text(line, stored) + "\r\n";
  // A written file holds every added line, so it reads back with all of them.
  for (const AddedLineRow& row : kAddedLines) s += row.text(stored) + "\r\n";
  return s;
}

StoredCase parse_case_file(const std::string& text, const std::string& file_name) {
  ItemReader in(text, file_name);
  StoredCase stored;
  const CaseRef x{stored.values, stored.results};
  // The six titles come first, each cut to its screen width.
  for (const Field& f : head_fields()) f.text(x) = read_text_field(in, f.label, f.width);

  const int count_line = in.line();
  const double count = read_field("gas count", [&] { return in.read_number(); });
  // Accepts counts that round to 1 to kMaxGases: 2.6 becomes 3, while 0.4 and a NaN fail the test
  // and are refused.
  if (!(count >= 0.5 && count < kMaxGases + 0.5))
    raise_error(ErrorNumber::bad_file_data, file_name + " line " + std::to_string(count_line) +
                                       ": gas count " + case_number_text(count) +
                                       " is not between 1 and " + std::to_string(kMaxGases));
  stored.gas_count = static_cast<int>(std::lround(count));
  for (int i = 1; i <= stored.gas_count; ++i) {
    const std::string label = "volume % of gas " + std::to_string(i);
    stored.values.fuel_vol_pct[i] = read_field(label.c_str(), [&] { return in.read_number(); });
  }

  // The tail fields are read in table order, with the same code checks as the added lines.
  for (const Line& line : tail_lines())
    for (const Field& f : line) read_tail_field(in, f, x, file_name);
  // added_lines counts the added lines present, in kAddedLines order; a file ending right after
  // the tail lines leaves it 0.
  stored.added_lines = 0;
  for (const AddedLineRow& row : kAddedLines) {
    // The file may end before any added line; fields of the lines not read keep the StoredCase's
    // initial values.
    if (in.no_items_left()) return stored;
    row.read(in, stored, file_name);
    ++stored.added_lines;
  }
  // Nothing may follow the last added line.
  if (!in.no_items_left())
    raise_error(ErrorNumber::bad_file_data, file_name + " line " +
                                                std::to_string(in.next_item_line()) +
                                                ": text after the last line of a case file");
  return stored;
}

void apply_stored_case(const StoredCase& stored, CaseRecord& c, CaseResults& r,
                       int table_gas_count) {
  // A copy, because the field accessors take non-const references.
  StoredCase from = stored;
  const CaseRef source{from.values, from.results};
  const CaseRef target{c, r};
  for (const Field& f : head_fields()) f.text(target) = f.text(source);
  // Percentages past the gas table's count or the stored count become 0; e.g. 12 stored gases into
  // a 10-gas table keep positions 1 to 10.
  const int positions = std::min(stored.gas_count, table_gas_count);
  for (int i = 1; i <= kMaxGases; ++i)
    c.fuel_vol_pct[i] = i <= positions ? stored.values.fuel_vol_pct[i] : 0;
  // Copies each retrieved field through its own accessor; the run line is left to
  // apply_stored_run_inputs and the gas names are not copied.
  for (const Line* line : retrieved_lines())
    for (const Field& f : *line) {
      if (f.number) f.number(target) = f.number(source);
      if (f.text) f.text(target) = f.text(source);
      if (f.code) f.code->set(target, f.code->get(source));
    }
}

void apply_stored_run_inputs(const StoredCase& stored, CaseRecord& c) {
  // A file without the run line leaves the current heater mode and air as they are.
  if (!stored.holds(AddedLine::run)) return;
  const CaseRecord& v = stored.values;
  c.heater_mode = v.heater_mode;
  // An all-zero air block counts as no air stored, and the current air is kept.
  const bool holds_air = air_vol_sum(v) != 0 || v.air_temp != 0 || v.air_rel_humidity != 0 ||
                         v.air_pressure != 0;
  if (!holds_air) return;
  c.air_vol_pct = v.air_vol_pct;
  c.air_temp = v.air_temp;
  c.air_rel_humidity = v.air_rel_humidity;
  c.air_pressure = v.air_pressure;
}

void load_stored_case(const StoredCase& stored, CaseRecord& c, CaseResults& r,
                      int table_gas_count) {
  apply_stored_case(stored, c, r, table_gas_count);
  apply_stored_run_inputs(stored, c);
  // Defaults are filled last, on the case as the stored values left it.
  apply_comb_air_defaults(c);
  apply_heater_defaults(c);
}

std::string stored_gases_fault(const StoredCase& stored, const GasTable& g) {
  // A solid fuel has no gas composition to check, so there is no fault.
  if (stored.values.fuel_kind == FuelKind::solid) return "";
  for (int i = 1; i <= std::min(stored.gas_count, kMaxGases); ++i) {
    if (!gas_used(stored, i)) continue;
    const std::string& name = stored.gas_names[static_cast<std::size_t>(i)];
    const std::string gas = "gas " + std::to_string(i);
    // An empty stored name skips the name comparison below.
    const std::string named = name.empty() ? "" : " " + quoted_as_read(name);
    // Positions are checked in order and the first fault found is returned; "" means none.
    if (i > g.gas_count)
      return gas + named + " (" + case_number_text(stored.values.fuel_vol_pct[i]) +
             " volume %) is beyond the gas table, which holds " + std::to_string(g.gas_count) +
             " gases";
    const std::string& table_name = g.gas_name[static_cast<std::size_t>(i)];
    if (!name.empty() && comparable_name(name) != comparable_name(table_name))
      return gas + " is" + named + " in the case but " + quoted_as_read(table_name) +
             " in the gas table";
  }
  return "";
}

std::string bad_case_name_reason(const std::string& name) {
  // Returns the first reason found, or "" for an acceptable name; an empty name is accepted here.
  if (name.find_first_of("/\\") != std::string::npos) return "A file name cannot hold \"/\" or \"\\\"";
  if (name.find_first_of("*?") != std::string::npos) return "A file name cannot hold \"*\" or \"?\"";
  for (unsigned char ch : name) {
    if (ch < 32 || ch == 127) return "A file name cannot hold control characters";
    if (ch > 127) return "A file name can hold only ASCII characters";
  }
  // Names such as "." and ".." are refused.
  if (!name.empty() && name.find_first_not_of('.') == std::string::npos)
    return "A file name cannot be only dots";
  return "";
}

void write_case_file(const std::string& path, const StoredCase& s) {
  // The base name is what messages show for the file.
  replace_file(path, case_file_text(s), base_name(path));
}

StoredCase read_case_file(const std::string& path, const std::string& shown_name) {
  // kMaxCaseFileSize is passed to read_file as the size limit; messages name shown_name, not path.
  return parse_case_file(read_file(path, shown_name, kMaxCaseFileSize), shown_name);
}

}  // namespace korva
