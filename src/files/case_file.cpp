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

namespace korva {

namespace {

// One field of the lines after the fuel percentages: a number, a whole
// number or a text of the case record, with its name in words for messages.
struct Field {
  const char* label;
  double CaseRecord::*number = nullptr;
  int CaseRecord::*whole = nullptr;
  std::string CaseRecord::*text = nullptr;
  int width = 0;  // of a text's field on the screens
};

Field num(const char* label, double CaseRecord::*m) { return {label, m, nullptr, nullptr}; }
Field whole(const char* label, int CaseRecord::*m) { return {label, nullptr, m, nullptr}; }
Field text(const char* label, std::string CaseRecord::*m, int width) {
  return {label, nullptr, nullptr, m, width};
}

// Lines 1-6.
const std::vector<Field>& head_fields() {
  static const std::vector<Field> fields = {
      text("company", &CaseRecord::company, kTitleWidth),
      text("engineer", &CaseRecord::engineer, kTitleWidth),
      text("project title", &CaseRecord::project_title, kTitleWidth),
      text("heater title", &CaseRecord::heater_title, kTitleWidth),
      text("fuel title", &CaseRecord::fuel_title, kTitleWidth),
      text("date", &CaseRecord::case_date, kDateWidth),
  };
  return fields;
}

// Lines 8+n to 20+n, one inner list per line.
const std::vector<std::vector<Field>>& tail_lines() {
  using C = CaseRecord;
  static const std::vector<std::vector<Field>> lines = {
      {whole("fuel type", &C::fuel_type)},
      {num("carbon weight %", &C::wt_carbon), num("hydrogen weight %", &C::wt_hydrogen),
       num("oxygen weight %", &C::wt_oxygen), num("nitrogen weight %", &C::wt_nitrogen),
       num("sulfur weight %", &C::wt_sulfur), num("water weight %", &C::wt_water),
       num("ash weight %", &C::wt_ash)},
      {num("fuel HHV", &C::fuel_hhv), num("fly ash %", &C::fly_ash_pct),
       num("fuel temperature", &C::fuel_temp), num("fuel specific heat", &C::fuel_cp)},
      {num("heat liberated", &C::heat_liberated), num("heat absorbed", &C::heat_absorbed),
       num("stack temperature", &C::stack_temp)},
      {num("air flow", &C::air_flow), text("air flow unit", &C::air_flow_units, kUnitCodeWidth)},
      {num("fuel flow", &C::fuel_flow),
       text("fuel flow unit", &C::fuel_flow_units, kUnitCodeWidth)},
      {num("excess air", &C::excess_air)},
      {num("total loss", &C::loss_total), num("previous loss sum", &C::prev_loss_sum)},
      {num("dry gas loss", &C::loss_dry_gas), num("air moisture loss", &C::loss_air_h2o)},
      {num("fuel water sensible loss", &C::loss_fuel_h2o_sens),
       num("fuel water loss", &C::loss_fuel_h2o)},
      {num("water from air", &C::h2o_air_mol), num("water from fuel", &C::h2o_fuel_mol)},
      {num("loss % of LHV", &C::loss_pct_lhv), num("loss % of HHV", &C::loss_pct_hhv)},
      {num("LHV efficiency", &C::efficiency_lhv), num("HHV efficiency", &C::heater_efficiency)},
  };
  return lines;
}

// Lines added after the first release: a file that ends before them (as those
// written then do) leaves their fields at their start values.
const std::vector<std::vector<Field>>& added_lines() {
  using C = CaseRecord;
  static const std::vector<std::vector<Field>> lines = {
      {num("flue gas O2", &C::flue_o2_pct),
       text("flue gas O2 basis", &C::flue_o2_basis, kUnitCodeWidth)},
  };
  return lines;
}

// Every line after the fuel percentages, first release's first.
std::vector<const std::vector<Field>*> all_tail_lines() {
  std::vector<const std::vector<Field>*> all;
  for (const auto& line : tail_lines()) all.push_back(&line);
  for (const auto& line : added_lines()) all.push_back(&line);
  return all;
}

// The last line: the combustion air the case was computed with, after the
// heater mode.
template <typename Record, typename F>
void for_each_air_item(Record& c, F f) {
  f("air nitrogen volume %", c.air_vol_pct[air::n2]);
  f("air oxygen volume %", c.air_vol_pct[air::o2]);
  f("air carbon dioxide volume %", c.air_vol_pct[air::co2]);
  f("air water vapour volume %", c.air_vol_pct[air::h2o]);
  f("air temperature", c.air_temp);
  f("air relative humidity", c.air_rel_humidity);
  f("air pressure", c.air_pressure);
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) out += c == '"' ? '\'' : (c == '\r' || c == '\n') ? ' ' : c;
  return out + "\"";
}

std::string field_text(const CaseRecord& c, const Field& f) {
  if (f.number) return case_number_text(c.*f.number);
  if (f.whole) return std::to_string(c.*f.whole);
  return quoted(c.*f.text);
}

// Runs read() and adds the field's name to any error it raises.
template <typename Read>
auto read_field(const char* label, Read read) {
  try {
    return read();
  } catch (const ProgramError& e) {
    throw ProgramError(e.number(), std::string(e.what()) + " (" + label + ")", e.address());
  }
}

// A text field as the file holds it, cut to its width on the screens and
// with control bytes made blanks, so that it shows and prints in its place.
std::string read_text_field(ItemReader& in, const Field& f) {
  return fit_to_field(read_field(f.label, [&] { return in.read_text(); }),
                      static_cast<std::size_t>(f.width));
}

// Reads one field of the lines after the fuel percentages into c, checking
// the values a case cannot hold.
void read_tail_field(ItemReader& in, const Field& f, CaseRecord& c, const std::string& file_name) {
  const int at = in.line();
  const auto refuse = [&](const std::string& what) {
    KORVA_ERROR(err_bad_file_data, file_name + " line " + std::to_string(at) + ": " + what);
  };
  if (f.text) {
    c.*f.text = read_text_field(in, f);
    if (f.text == &CaseRecord::flue_o2_basis && !c.flue_o2_basis.empty() &&
        c.flue_o2_basis != "1" && c.flue_o2_basis != "2")
      refuse("flue gas O2 basis \"" + c.flue_o2_basis + "\" is not 1 or 2");
  } else if (f.number) {
    c.*f.number = read_field(f.label, [&] { return in.read_number(); });
  } else {
    c.*f.whole = read_field(f.label, [&] { return in.read_whole_number(); });
    if (f.whole == &CaseRecord::fuel_type && (c.fuel_type < 0 || c.fuel_type > 2))
      refuse("fuel type " + std::to_string(c.fuel_type) + " is not 0, 1 or 2");
  }
}

std::string base_name(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A case file is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxCaseFileSize = 1 << 20;

}  // namespace

std::string case_number_text(double value) {
  if (!std::isfinite(value)) KORVA_ERROR(err_overflow, "A value of the case is not a number");
  if (value == 0) return "0";
  // Significant digits and decimal exponent: the fewest digits, up to 16,
  // that read back as the same double.
  std::string s;  // the last try, as "d.ddde+xx"
  std::string digits;
  int exponent = 0;
  auto take = [&](int precision) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                 precision - 1);
    s.assign(buf, r.ptr);
    const auto e = s.find('e');
    digits.clear();
    for (std::size_t i = 0; i < e; ++i)
      if (s[i] >= '0' && s[i] <= '9') digits += s[i];
    exponent = std::stoi(s.substr(e + 1));
    double back = 0;
    const auto b = std::from_chars(s.data(), s.data() + s.size(), back);
    return b.ec == std::errc() && back == value;
  };
  int precision = 1;
  while (precision < 16 && !take(precision)) ++precision;
  if (precision == 16 && !take(16)) {
    // 16 digits rounded up past the largest double: cut the 17th instead.
    double back = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), back).ec != std::errc() ||
        !std::isfinite(back)) {
      take(17);
      digits.pop_back();
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = value < 0 ? "-" : "";
  const int n = static_cast<int>(digits.size());
  if (exponent >= 0 && exponent < 16) {
    const std::string int_part = digits.substr(0, std::min(n, exponent + 1)) +
                                 std::string(std::max(0, exponent + 1 - n), '0');
    out += int_part;
    if (n > exponent + 1) out += "." + digits.substr(exponent + 1);
  } else if (exponent < 0 && exponent >= -5) {
    out += "0." + std::string(-exponent - 1, '0') + digits;
  } else {
    out += digits.substr(0, 1);
    if (n > 1) out += "." + digits.substr(1);
    const int e = std::abs(exponent);
    out += std::string("E") + (exponent < 0 ? "-" : "+") + (e < 10 ? "0" : "") + std::to_string(e);
  }
  return out;
}

std::string case_file_text(const CaseRecord& c, int gas_count) {
  if (gas_count < 1 || gas_count > kMaxGases)
    KORVA_ERROR(err_bad_file_data, "Cannot store a case of " + std::to_string(gas_count) + " gases");
  std::string s;
  for (const Field& f : head_fields()) s += field_text(c, f) + "\r\n";
  s += std::to_string(gas_count) + "\r\n";
  for (int i = 1; i <= gas_count; ++i) s += case_number_text(c.fuel_vol_pct[i]) + "\r\n";
  for (const auto* line : all_tail_lines()) {
    for (std::size_t k = 0; k < line->size(); ++k)
      s += (k ? "," : "") + field_text(c, (*line)[k]);
    s += "\r\n";
  }
  s += std::to_string(c.heater_mode);
  for_each_air_item(c, [&s](const char*, const double& v) { s += "," + case_number_text(v); });
  return s + "\r\n";
}

StoredCase parse_case_file(const std::string& text, const std::string& file_name) {
  ItemReader in(text, file_name);
  StoredCase stored;
  CaseRecord& c = stored.values;
  auto where = [&](int line) { return file_name + " line " + std::to_string(line) + ": "; };

  for (const Field& f : head_fields()) c.*f.text = read_text_field(in, f);

  const int count_line = in.line();
  const double count = read_field("gas count", [&] { return in.read_number(); });
  if (!(count >= 0.5 && count < kMaxGases + 0.5))
    KORVA_ERROR(err_bad_file_data, where(count_line) + "gas count " + case_number_text(count) +
                                       " is not between 1 and " + std::to_string(kMaxGases));
  stored.gas_count = static_cast<int>(std::lround(count));
  for (int i = 1; i <= stored.gas_count; ++i) {
    const std::string label = "volume % of gas " + std::to_string(i);
    c.fuel_vol_pct[i] = read_field(label.c_str(), [&] { return in.read_number(); });
  }

  for (const auto& line : tail_lines())
    for (const Field& f : line) read_tail_field(in, f, c, file_name);
  for (const auto& line : added_lines())
    for (const Field& f : line) {
      if (in.no_items_left()) return stored;
      read_tail_field(in, f, c, file_name);
    }
  if (in.no_items_left()) return stored;
  const int mode_line = in.line();
  c.heater_mode = read_field("heater mode", [&] { return in.read_whole_number(); });
  if (c.heater_mode < 0 || c.heater_mode > kLastHeaterMode)
    KORVA_ERROR(err_bad_file_data, where(mode_line) + "heater mode " + std::to_string(c.heater_mode) +
                                       " is not between 0 and " + std::to_string(kLastHeaterMode));
  for_each_air_item(c, [&](const char* label, double& v) {
    v = read_field(label, [&] { return in.read_number(); });
  });
  return stored;
}

void apply_stored_case(const StoredCase& stored, CaseRecord& c, int table_gas_count) {
  const CaseRecord& v = stored.values;
  for (const Field& f : head_fields()) c.*f.text = v.*f.text;
  const int positions = std::min(stored.gas_count, table_gas_count);
  for (int i = 1; i <= kMaxGases; ++i) c.fuel_vol_pct[i] = i <= positions ? v.fuel_vol_pct[i] : 0;
  for (const auto* line : all_tail_lines())
    for (const Field& f : *line) {
      if (f.number) c.*f.number = v.*f.number;
      if (f.whole) c.*f.whole = v.*f.whole;
      if (f.text) c.*f.text = v.*f.text;
    }
}

void apply_stored_run_inputs(const StoredCase& stored, CaseRecord& c) {
  const CaseRecord& v = stored.values;
  c.heater_mode = v.heater_mode;
  c.air_vol_pct = v.air_vol_pct;
  c.air_temp = v.air_temp;
  c.air_rel_humidity = v.air_rel_humidity;
  c.air_pressure = v.air_pressure;
}

std::string bad_case_name_reason(const std::string& name) {
  if (name.find_first_of("/\\") != std::string::npos) return "A file name cannot hold \"/\" or \"\\\"";
  if (name.find_first_of("*?") != std::string::npos) return "A file name cannot hold \"*\" or \"?\"";
  for (unsigned char ch : name) {
    if (ch < 32 || ch == 127) return "A file name cannot hold control characters";
    if (ch > 127) return "A file name can hold only ASCII characters";
  }
  if (!name.empty() && name.find_first_not_of('.') == std::string::npos)
    return "A file name cannot be only dots";
  return "";
}

void write_case_file(const std::string& path, const CaseRecord& c, int gas_count) {
  replace_file(path, case_file_text(c, gas_count), base_name(path));
}

StoredCase read_case_file(const std::string& path, const std::string& shown_name) {
  return parse_case_file(read_file(path, shown_name, kMaxCaseFileSize), shown_name);
}

}  // namespace korva
