#include "shell/command_line.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <cmath>
#include <array>
#include <ctime>
#include <functional>
#include <map>
#include <variant>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/text.h"
#include "calc/chain.h"
#include "calc/heater.h"
#include "calc/flue_gas.h"
#include "calc/flue_o2.h"
#include "calc/sweep.h"
#include "calc/validate.h"
#include "files/case_file.h"
#include "files/case_json.h"
#include "files/case_results.h"
#include "files/enthalpy_file.h"
#include "files/gas_file.h"
#include "files/gas_listing.h"
#include "files/printer_files.h"
#include "files/sweep_table.h"
#include "files/table_text.h"
#include "model/defaults.h"

#ifndef KORVA_VERSION
#define KORVA_VERSION "unknown"
#endif

namespace korva {

namespace {

// A file, a range or a case that cannot be computed: one line for stderr.
struct Failure {
  std::string message;
};
// A wrong command line.
struct UsageError {
  std::string message;
};
// The output cannot be written (a full disk, a closed pipe): the run ends.
struct OutputFailed {};

constexpr const char* kOutputFailed = "cannot write the output";

// Where the command line reads and writes.
struct Io {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  const std::string& dir;

  void say(const std::string& message) const { err << "korva: " << message << '\n'; }
  // Writes text to the output; a write that fails ends the run.
  void put(const std::string& text) const {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw OutputFailed{};
  }
  void finish() const {
    out.flush();
    if (!out) throw OutputFailed{};
  }
};

// Every option of every subcommand; each subcommand uses its part.
struct Options {
  std::vector<std::string> files;
  std::string format;
  std::string gases;
  bool verbose = false;
  std::optional<int> digits;
  std::optional<int> mode;
  std::string fuel = "gas";
  std::string to;
  std::string excess_air, flue_o2, stack_temp;
  std::string method;       // the loss method instead of the stored one
  std::string units = "us";
  std::string shell = "bash";
};

std::string resolve(const std::string& dir, const std::string& path) {
  return !path.empty() && path[0] == '/' ? path : join_path(dir, path);
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Runs `read` and turns its program error, whose message names the file, the
// line and the field, into a failure.
template <typename Read>
auto reading(Read read) {
  try {
    return read();
  } catch (const ProgramError& e) {
    throw Failure{e.what()};
  }
}

NumberStyle number_style(const Options& o) { return NumberStyle{o.digits.value_or(0)}; }

// --units: the system results are printed in.
UnitSystem unit_system(const Options& o) { return o.units == "si" ? UnitSystem::si : UnitSystem::us; }

// --method: the loss method instead of the stored one.
std::optional<LossMethod> loss_method_named(const std::string& name) {
  if (name.empty()) return std::nullopt;
  return name == "enthalpy" ? LossMethod::enthalpy : LossMethod::classic;
}

// A sentence to follow a colon.
std::string small_initial(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}

// ---- gas tables

// Where a gas table comes from: a file (its path and its name for messages)
// or, with an empty path, the built-in table.
struct GasSource {
  std::string path;
  std::string shown;
  std::string where;  // why this one, for --verbose
};

// --gases; else KORVA3.DTA beside the case file, then in the working
// directory; else the built-in table. Each file is read once.
class GasTables {
 public:
  GasTables(const Options& o, const Io& io) : o_(o), io_(io) {}

  GasSource source_for(const std::string& case_file) const {
    if (!o_.gases.empty()) return {resolve(io_.dir, o_.gases), shown_name(o_.gases), "given by --gases"};
    const auto slash = case_file == "-" ? std::string::npos : case_file.rfind('/');
    if (slash != std::string::npos) {
      const std::string beside = case_file.substr(0, slash == 0 ? 1 : slash + 1) + kGasFileName;
      if (exists(resolve(io_.dir, beside)))
        return {resolve(io_.dir, beside), shown_name(beside), "beside the case file"};
    }
    if (exists(resolve(io_.dir, kGasFileName)))
      return {resolve(io_.dir, kGasFileName), kGasFileName, "in the working directory"};
    return {"", "the built-in table", "no KORVA3.DTA beside the case file or in the working directory"};
  }

  const GasTable& load(const GasSource& s) {
    const auto found = tables_.find(s.path);
    if (found != tables_.end()) return found->second;
    GasTable table = builtin_gas_table();
    if (!s.path.empty()) reading([&] { load_gas_database(table, s.path, s.shown); });
    return tables_.emplace(s.path, table).first->second;
  }

  // The table for a case, said on stderr with --verbose.
  const GasTable& for_case(const std::string& case_file, const std::string& shown,
                           GasSource& source) {
    source = source_for(case_file);
    const GasTable& g = load(source);
    if (o_.verbose) io_.say(shown + ": gases of " + source.shown + " (" + source.where + ")");
    return g;
  }

 private:
  const Options& o_;
  const Io& io_;
  std::map<std::string, GasTable> tables_;
};

// ---- reading cases

// A case file is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxCaseSize = 1 << 20;

std::string read_input(std::istream& in) {
  std::string text;
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxCaseSize) throw Failure{"-: standard input is too large for a case"};
  }
  return text;
}

// JSON by its extension, a case file by its own; otherwise JSON when the text
// starts with "{".
bool is_json_case(const std::string& file, const std::string& text) {
  const auto dot = file.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : upper_ascii(file.substr(dot));
  if (ext == ".JSON") return true;
  if (ext == kCaseExtension) return false;
  const auto first = text.find_first_not_of(" \t\r\n");
  return first != std::string::npos && text[first] == '{';
}

// A case as read, and whether it was JSON.
struct ReadCase {
  StoredCase stored;
  bool json = false;
};

ReadCase read_case_as(const std::string& file, const Io& io) {
  const std::string shown = shown_name(file);
  const std::string text =
      file == "-" ? read_input(io.in)
                  : reading([&] { return read_file(resolve(io.dir, file), shown, kMaxCaseSize); });
  ReadCase r;
  r.json = is_json_case(file, text);
  r.stored = reading([&] { return r.json ? parse_case_json(text, shown) : parse_case_file(text, shown); });
  return r;
}

StoredCase read_stored_case(const std::string& file, const Io& io) {
  return read_case_as(file, io).stored;
}

// The file and the case's name for messages: FILE (case "TITLE").
std::string case_name(const std::string& shown, const CaseRecord& c) {
  for (const std::string* title : {&c.heater_title, &c.project_title, &c.fuel_title}) {
    const std::string t = trim_blanks(*title);
    if (!t.empty()) return shown + " (case \"" + text_utf8(t) + "\")";
  }
  return shown;
}

// A case as the program's screens leave it after a retrieve (see
// load_stored_case), in the stored heater mode or --mode, with its gas table.
struct LoadedCase {
  std::string file;
  std::string who;  // for messages
  const GasTable* g = nullptr;
  CaseRecord c;
  CaseResults r;
};

LoadedCase load_case(const std::string& file, const Io& io, GasTables& tables,
                     std::optional<HeaterMode> mode, std::optional<LossMethod> method) {
  LoadedCase x;
  x.file = file;
  const std::string shown = shown_name(file);
  const StoredCase stored = read_stored_case(file, io);
  GasSource source;
  x.g = &tables.for_case(file, shown, source);
  const std::string fault = stored_gases_fault(stored, *x.g);
  if (!fault.empty()) throw Failure{shown + ": " + fault + " (gas table: " + source.shown + ")"};
  load_stored_case(stored, x.c, x.r, x.g->gas_count);
  if (mode) {
    x.c.heater_mode = *mode;
    apply_heater_defaults(x.c);
  }
  if (method) x.c.loss_method = *method;
  x.who = case_name(shown, x.c);
  return x;
}

// Whether a heater run of the case takes the enthalpy method.
bool takes_enthalpy(const CaseRecord& c) {
  return c.heater_mode != HeaterMode::none && c.loss_method == LossMethod::enthalpy;
}

// The enthalpy polynomials, read from the data directory the first time a
// case takes them.
class EnthalpySource {
 public:
  // The polynomials for the case, or a failure saying why there are none.
  const EnthalpyTable* for_case(const CaseRecord& c, const std::string& who) {
    if (!takes_enthalpy(c)) return nullptr;
    if (!data_) data_ = load_installed_enthalpy_data();
    if (!data_->table) throw Failure{who + ": " + small_initial(data_->fault)};
    return data_->get();
  }

 private:
  std::optional<EnthalpyData> data_;
};

// The one check of a case before anything of it is printed.
void check_case(const std::string& who, const CaseRecord& c, const GasTable& g,
                const EnthalpyTable* enthalpy, UnitSystem units) {
  if (const auto fault = case_fault(c, g, Run::heater, {enthalpy, true, units})) {
    const Quantity& q = quantity(fault->field);
    throw Failure{who + ": " + q.section + "." + q.key + ": " + text_utf8(fault->message)};
  }
}

std::string fault_words(const ProgramError& e) {
  switch (e.number()) {
    case ErrorNumber::division_by_zero: return "division by zero";
    case ErrorNumber::overflow: return "a result too large for a number";
    default: return e.what();
  }
}

// A failing step of the chain, in words.
Failure step_failure(const std::string& who, const StepError& e) {
  return Failure{who + ": " + fault_words(e) + " in the " + step_words(e.step())};
}

// The whole calculation run, as the program runs it before it prints: in
// heater mode none it only sets the flow units and the flue gas flow.
void compute(LoadedCase& x, const EnthalpyTable* enthalpy) {
  try {
    run_case(x.c, x.r, *x.g, Run::heater, enthalpy);
  } catch (const StepError& e) {
    throw step_failure(x.who, e);
  }
}

// Writing a result that divides by zero (an air/fuel ratio with no fuel flow).
template <typename Write>
auto writing(const std::string& who, Write write) {
  try {
    return write();
  } catch (const ProgramError& e) {
    throw Failure{who + ": " + small_initial(e.what())};
  }
}

// --mode N: the heater modes by their numbers.
HeaterMode heater_mode_numbered(int n) {
  const HeaterMode by_number[] = {HeaterMode::none,      HeaterMode::efficiency,
                                  HeaterMode::excess_air, HeaterMode::fuel_flow,
                                  HeaterMode::air_flow,  HeaterMode::flue_o2};
  return by_number[n];
}

// Gas tables give the same CSV columns when their gases have the same names.
bool same_columns(const GasTable& a, const GasTable& b) {
  if (a.gas_count != b.gas_count) return false;
  for (int i = 1; i <= std::min(a.gas_count, kMaxGases); ++i)
    if (a.gas_name[i] != b.gas_name[i]) return false;
  return true;
}

// ---- calc

int run_calc(const Options& o, const Io& io) {
  const NumberStyle style = number_style(o);
  const UnitSystem units = unit_system(o);
  GasTables tables(o, io);
  std::optional<HeaterMode> mode;
  if (o.mode) mode = heater_mode_numbered(*o.mode);
  int status = 0;
  const GasTable* csv_columns = nullptr;  // the table of the CSV header once written
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  try {
    // A --gases table that cannot be read ends the run before any case.
    if (!o.gases.empty()) tables.load(tables.source_for(""));
    // Every case is read first: a CSV names the loss method in a column of
    // its own when one of its cases takes the enthalpy method.
    std::vector<std::variant<LoadedCase, Failure>> cases;
    for (const std::string& file : o.files) {
      try {
        cases.emplace_back(load_case(file, io, tables, mode, loss_method_named(o.method)));
      } catch (const Failure& f) {
        cases.emplace_back(f);
      }
    }
    const bool method_column = std::any_of(cases.begin(), cases.end(), [](const auto& x) {
      const auto* loaded = std::get_if<LoadedCase>(&x);
      return loaded && takes_enthalpy(loaded->c);
    });
    const bool statement_columns = std::any_of(cases.begin(), cases.end(), [](const auto& x) {
      const auto* loaded = std::get_if<LoadedCase>(&x);
      return loaded && has_loss_statement(loaded->c);
    });
    EnthalpySource enthalpy;
    for (std::size_t i = 0; i < o.files.size(); ++i) {
      const std::string& file = o.files[i];
      try {
        if (const auto* f = std::get_if<Failure>(&cases[i])) throw *f;
        LoadedCase& x = std::get<LoadedCase>(cases[i]);
        const EnthalpyTable* table = enthalpy.for_case(x.c, x.who);
        check_case(x.who, x.c, *x.g, table, units);
        compute(x, table);
        const auto json = [&] { return case_results_json(file, x.c, x.r, *x.g, units, style); };
        if (o.format == "json") {
          objects.push_back(writing(x.who, json));
        } else if (o.format == "jsonl") {
          io.put(writing(x.who, json).dump() + "\n");
        } else if (o.format == "csv") {
          if (csv_columns && !same_columns(*csv_columns, *x.g))
            throw Failure{x.who + ": its gas table has other gases than the first case's, which head "
                                  "the CSV columns (--gases names one table for all)"};
          const std::string row = writing(x.who, [&] {
            return case_results_csv_row(file, x.c, x.r, *x.g, units, method_column, style,
                                        statement_columns);
          });
          if (!csv_columns)
            io.put(case_results_csv_header(*x.g, units, method_column, statement_columns) + "\n");
          csv_columns = x.g;
          io.put(row + "\n");
        } else {
          io.put(writing(x.who, [&] { return all_results_text(x.c, x.r, *x.g, units); }));
        }
      } catch (const Failure& f) {
        io.say(f.message);
        status = kExitFailed;
      }
    }
  } catch (const Failure& f) {
    io.say(f.message);
    status = kExitFailed;
  }
  if (o.format == "json") io.put(objects.dump(2) + "\n");
  if (o.format == "csv" && !csv_columns && !o.files.empty()) {
    // No case computed: the header alone, when its table can be read.
    try {
      io.put(case_results_csv_header(tables.load(tables.source_for(o.files[0])), units) + "\n");
    } catch (const Failure&) {
    }
  }
  io.finish();
  return status;
}

// ---- sweep

// The axis of an option, or none when it was left out.
std::optional<SweepAxis> option_axis(const char* option, const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::string fault;
  const auto axis = parse_sweep_axis(text, fault);
  if (!axis) throw UsageError{std::string(option) + " " + text + ": " + fault};
  return axis;
}

// A swept input: its option as given, its range, the entry it sets and how
// a value of the range is that entry in the program's units.
struct SweptInput {
  const char* option;
  const std::string& text;
  std::optional<SweepAxis> axis;
  double CaseRecord::*member;
  Q entry;
  std::function<double(double)> in_program_units;

  void set(CaseRecord& c, double v) const {
    c.*member = in_program_units ? in_program_units(v) : v;
  }
};

// The one check of a swept case, at the first point, at each range's other
// end and with every range at its end: a fault of a swept entry names its
// option and range, any other the case and the field. The efficiency falls
// with excess air and stack temperature, so a grid whose corners leave heat
// leaves heat at every point.
void check_sweep(const std::string& who, const CaseRecord& c, const GasTable& g,
                 const EnthalpyTable* enthalpy, UnitSystem units,
                 const std::vector<SweptInput>& swept) {
  CaseRecord first = c, all_last = c;
  for (const SweptInput& s : swept)
    if (s.axis) {
      s.set(first, s.axis->from);
      s.set(all_last, s.axis->to);
    }
  const auto check = [&](const CaseRecord& w) {
    const auto fault = case_fault(w, g, Run::heater, {enthalpy, true, units});
    if (!fault) return;
    for (const SweptInput& s : swept)
      if (s.axis && s.entry == fault->field)
        throw Failure{std::string(s.option) + " " + s.text + ": " + text_utf8(fault->message)};
    const Quantity& q = quantity(fault->field);
    throw Failure{who + ": " + q.section + "." + q.key + ": " + text_utf8(fault->message)};
  };
  check(first);
  for (const SweptInput& s : swept) {
    if (!s.axis) continue;
    CaseRecord last = first;
    s.set(last, s.axis->to);
    check(last);
  }
  check(all_last);
}

// The ends of an O2 range that the combustion gas cannot give.
void check_flue_o2(const std::string& text, const SweepAxis& a, const CaseRecord& c,
                   const GasTable& g) {
  for (double o2 : {a.from, a.to}) {
    CaseRecord w = c;
    w.flue_o2_pct = o2;
    const std::string why = flue_o2_refusal(w, g);
    if (!why.empty()) throw Failure{"--o2 " + text + ": " + why};
  }
}

TableFormat table_format(const std::string& name) {
  return name == "json" ? TableFormat::json : name == "jsonl" ? TableFormat::jsonl : TableFormat::csv;
}

int run_sweep(const Options& o, const Io& io) {
  const auto excess_option = option_axis("--excess-air", o.excess_air);
  const auto o2_option = option_axis("--o2", o.flue_o2);
  const auto stack_option = option_axis("--stack-temp", o.stack_temp);
  if (excess_option && o2_option)
    throw UsageError{"--excess-air and --o2: the excess air follows from the O2, sweep one of them"};
  const bool by_flue_o2 = o2_option.has_value();
  // The stack temperatures are given, and printed, in the units chosen.
  UnitContext unit_ctx;
  unit_ctx.system = unit_system(o);
  const Unit temp_unit = unit_of(Dim::temperature, unit_ctx);
  const std::string temp_text = unit_ctx.system == UnitSystem::us ? "F" : "C";
  const auto in_fahrenheit = [&](double t) { return from_unit(t, temp_unit); };
  const std::string& file = o.files.at(0);
  try {
    GasTables tables(o, io);
    LoadedCase x = load_case(file, io, tables, std::nullopt, loss_method_named(o.method));
    const GasTable& g = *x.g;
    CaseRecord& c = x.c;
    c.heater_mode = sweep_heater_mode(c.heater_mode, by_flue_o2);
    apply_heater_defaults(c);
    EnthalpySource enthalpy;
    const EnthalpyTable* table = enthalpy.for_case(c, x.who);
    check_sweep(x.who, c, g, table, unit_ctx.system,
                {{"--excess-air", o.excess_air, excess_option, &CaseRecord::excess_air,
                  Q::excess_air_entered, nullptr},
                 {"--o2", o.flue_o2, o2_option, &CaseRecord::flue_o2_pct, Q::flue_o2_entered,
                  nullptr},
                 {"--stack-temp", o.stack_temp, stack_option, &CaseRecord::stack_temp,
                  Q::stack_temp_entered, in_fahrenheit}});
    // An option left out sweeps the case's own value alone.
    const SweepAxis outer =
        by_flue_o2 ? *o2_option : excess_option.value_or(SweepAxis{c.excess_air, c.excess_air});
    // An axis in the units chosen; the case's own stack temperature as it is.
    const double case_stack_temp = in_unit(c.stack_temp, temp_unit);
    const SweepAxis stack = stack_option.value_or(SweepAxis{case_stack_temp, case_stack_temp});
    const auto stack_temp_at = [&](std::int64_t k) {
      return stack_option ? in_fahrenheit(stack.value(k)) : c.stack_temp;
    };

    // The fuel, the air and the flue gas at the case's excess air first, so
    // that a fault names its step; the flue gas also tells whether it has an
    // acid dew point.
    std::optional<HeaterSweep> computed;
    try {
      computed.emplace(c, g, table);
    } catch (const StepError& e) {
      throw step_failure(x.who, e);
    }
    HeaterSweep& sweep = *computed;
    if (by_flue_o2) check_flue_o2(o.flue_o2, outer, c, g);
    std::vector<SweepColumn> columns =
        sweep_columns(c, sweep.results(), by_flue_o2, unit_ctx.system);
    // The stack temperatures as the grid gives them.
    for (SweepColumn& col : columns)
      if (col.q == Q::stack_temp && stack_option) col.decimals = stack.decimals;
    SweepTable table_out(io.out, table_format(o.format), std::move(columns), file, c.loss_method,
                         number_style(o));
    // A point the calculation refuses ends the table with the points before it.
    const auto refused = [&](const ProgramError& e, const char* words, double v, const double* t) {
      table_out.finish();
      std::string at = (by_flue_o2 ? " at flue gas O2 " : " at excess air ") + number_text(v) + " %";
      if (t) at += ", stack temperature " + number_text(*t) + " " + temp_text;
      return Failure{x.who + ": " + fault_words(e) + " in the " + words + at};
    };
    const std::int64_t n_outer = outer.count(), n_stack = stack.count();
    for (std::int64_t i = 0; i < n_outer; ++i) {
      const double v = outer.value(i);
      try {
        if (by_flue_o2)
          sweep.set_flue_o2(v);
        else
          sweep.set_excess_air(v);
      } catch (const ProgramError& e) {
        throw refused(e, "flue gas calculation", v, nullptr);
      }
      for (std::int64_t k = 0; k < n_stack; ++k) {
        const double t = stack.value(k);
        try {
          table_out.add(sweep.at_stack_temp(stack_temp_at(k)));
        } catch (const ProgramError& e) {
          if (e.number() == ErrorNumber::device_io) throw;  // the output, not the point
          throw refused(e, "heater analysis", v, &t);
        }
      }
    }
    table_out.finish();
    return 0;
  } catch (const Failure& f) {
    io.say(f.message);
    return kExitFailed;
  } catch (const ProgramError& e) {
    if (e.number() == ErrorNumber::device_io) throw OutputFailed{};
    throw;
  }
}

// ---- new

int run_new(const Options& o, const Io& io) {
  GasTables tables(o, io);
  GasSource source;
  const GasTable& g = tables.for_case("-", "new case", source);
  CaseRecord c;
  if (o.fuel == "solid") {
    c.fuel_kind = FuelKind::solid;
    apply_solid_fuel_defaults(c);
  } else {
    c.fuel_kind = FuelKind::gas;
    apply_fuel_gas_defaults(c, g.gas_count);
  }
  apply_comb_air_defaults(c);
  c.heater_mode = heater_mode_numbered(o.mode.value_or(0));
  apply_heater_defaults(c);
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  apply_case_date_default(c, today);
  io.put(case_json(stored_case(c, CaseResults{}, g)).dump(2) + "\n");
  io.finish();
  return 0;
}

// ---- convert

int run_convert(const Options& o, const Io& io) {
  const std::string& file = o.files.at(0);
  try {
    const std::string shown = shown_name(file);
    ReadCase read = read_case_as(file, io);
    StoredCase& s = read.stored;
    // A file stored before the names were kept names the gases of the table
    // it would be computed with.
    if (!s.holds(AddedLine::gas_names)) {
      GasTables tables(o, io);
      GasSource source;
      const GasTable& g = tables.for_case(file, shown, source);
      const std::string fault = stored_gases_fault(s, g);
      if (!fault.empty()) throw Failure{shown + ": " + fault + " (gas table: " + source.shown + ")"};
      for (int i = 1; i <= s.gas_count; ++i)
        if (gas_used(s, i)) s.gas_names[static_cast<std::size_t>(i)] = g.gas_name[i];
    }
    // Without --to: the other format.
    const bool to_json = o.to.empty() ? !read.json : o.to == "json";
    io.put(to_json ? case_json(s).dump(2) + "\n" : reading([&] { return case_file_text(s); }));
    io.finish();
    return 0;
  } catch (const Failure& f) {
    io.say(f.message);
    return kExitFailed;
  }
}

// ---- gases

int run_gases(const Options& o, const Io& io) {
  try {
    GasTables tables(o, io);
    GasSource source;
    const GasTable& g = tables.for_case("-", "gases", source);
    const NumberStyle style = number_style(o);
    const int n = std::min(std::max(g.gas_count, 0), kMaxGases);
    if (o.format == "csv") {
      io.put(gas_listing_csv_header() + "\n");
      for (int i = 1; i <= n; ++i) io.put(gas_listing_csv_row(g, i, style) + "\n");
    } else if (o.format == "json") {
      io.put(gas_listing_json(g, style).dump(2) + "\n");
    } else if (o.format == "jsonl") {
      for (const auto& gas : gas_listing_json(g, style)) io.put(gas.dump() + "\n");
    } else {
      io.put(gas_listing_text(g, source.shown));
    }
    io.finish();
    return 0;
  } catch (const Failure& f) {
    io.say(f.message);
    return kExitFailed;
  }
}

// ---- the subcommands and their options

// Decimal places a number was written with: "0.25" 2, "1.5e-3" 4, "20" 0.
int decimals_of(const std::string& text) {
  const auto e = text.find_first_of("eE");
  const std::string mantissa = text.substr(0, e);
  const auto point = mantissa.find('.');
  int d = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  if (e != std::string::npos) d -= std::atoi(text.c_str() + e + 1);
  return std::max(d, 0);
}

constexpr const char* kModeHelp =
    "heater mode: 0 combustion only, 1 efficiency from the stack temperature, 2 excess air from "
    "the air and fuel flows, 3 fuel flow from the air flow, 4 air flow from the fuel flow, 5 "
    "efficiency from the stack temperature and a measured flue gas (O2 or CO2, with its CO)";

// Options shared by subcommands, one function each.
void gases_option(CLI::App& app, Options& o) {
  app.add_option("--gases", o.gases,
                 "gas property database (default: KORVA3.DTA beside the case file, else in the "
                 "working directory, else the built-in table)")
      ->type_name("FILE");
}
void verbose_option(CLI::App& app, Options& o) {
  app.add_flag("-v,--verbose", o.verbose, "say on standard error which gas table each case takes");
}
void digits_option(CLI::App& app, Options& o) {
  app.add_option("--digits", o.digits,
                 "significant digits of the numbers of JSON and CSV (default: the shortest text "
                 "that reads back as the same number; a dew point to 0.01 F)")
      ->check(CLI::Range(1, 17));
}
void method_option(CLI::App& app, Options& o) {
  app.add_option("--method", o.method,
                 "stack loss method instead of the stored one: classic (heat capacities at the "
                 "stack temperature, a fixed latent heat) or enthalpy (each flue gas species' "
                 "enthalpy from the air to the stack temperature, up to 5840 F)")
      ->check(CLI::IsMember({"classic", "enthalpy"}));
}
void units_option(CLI::App& app, Options& o, const std::string& more) {
  app.add_option("--units", o.units,
                 "us (default): F, psia, BTU, lb, SCF; si: C, kPa, kJ, kg and Nm3 at 0 C and "
                 "101.325 kPa" + more)
      ->check(CLI::IsMember({"us", "si"}));
}
void format_option(CLI::App& app, Options& o, std::vector<std::string> formats,
                   const std::string& help) {
  o.format = formats.front();
  app.add_option("--format", o.format, help)->check(CLI::IsMember(formats));
}

void define_calc(CLI::App& app, Options& o) {
  app.add_option("FILE", o.files, "case files (*.HTR or *.json; - for standard input)")->required();
  format_option(app, o, {"text", "json", "jsonl", "csv"},
                "text: the \"All Results\" report; json: an array of an object per case, with "
                "every input and result and its unit; jsonl: an object per case and line; csv: a "
                "header line and a row per case");
  gases_option(app, o);
  app.add_option("--mode", o.mode, std::string(kModeHelp) + "; instead of the stored one")
      ->check(CLI::Range(0, 5));
  method_option(app, o);
  units_option(app, o, "");
  digits_option(app, o);
  verbose_option(app, o);
}

void define_sweep(CLI::App& app, Options& o) {
  app.add_option("FILE", o.files, "case file (*.HTR or *.json; - for standard input)")
      ->required()
      ->expected(1);
  app.add_option("--excess-air", o.excess_air, "FROM:TO:STEP in %");
  app.add_option("--o2", o.flue_o2,
                 "FROM:TO:STEP of measured flue gas O2 in %, on the case's basis (dry unless it "
                 "says wet): heater mode 5, the excess air found from each");
  app.add_option("--stack-temp", o.stack_temp, "FROM:TO:STEP in F (C with --units si)");
  format_option(app, o, {"csv", "json", "jsonl"},
                "csv: a header line and a row per point; json: an object with the file, the units "
                "and the points; jsonl: an object per point and line");
  gases_option(app, o);
  method_option(app, o);
  units_option(app, o, "; the stack temperatures too");
  digits_option(app, o);
  verbose_option(app, o);
}

void define_new(CLI::App& app, Options& o) {
  app.add_option("--fuel", o.fuel, "gas: the default natural gas; solid: the typical coal")
      ->check(CLI::IsMember({"gas", "solid"}));
  app.add_option("--mode", o.mode, kModeHelp)->check(CLI::Range(0, 5));
  gases_option(app, o);
  verbose_option(app, o);
}

void define_convert(CLI::App& app, Options& o) {
  app.add_option("FILE", o.files, "a case file (*.HTR) or a case as JSON (*.json); - for standard input")
      ->required()
      ->expected(1);
  app.add_option("--to", o.to, "json or htr (default: the other format)")
      ->check(CLI::IsMember({"json", "htr"}));
  gases_option(app, o);
  verbose_option(app, o);
}

void define_gases(CLI::App& app, Options& o) {
  format_option(app, o, {"text", "csv", "json", "jsonl"},
                "text: the main properties; csv, json and jsonl: every property with its unit");
  app.add_option("--gases", o.gases,
                 "gas property database (default: KORVA3.DTA in the working directory, else the "
                 "built-in table)")
      ->type_name("FILE");
  digits_option(app, o);
  verbose_option(app, o);
}

void define_completion(CLI::App& app, Options& o) {
  app.add_option("SHELL", o.shell, "the shell")->check(CLI::IsMember({"bash"}));
}

int run_completion(const Options&, const Io& io) {
  io.put(bash_completion_script());
  io.finish();
  return 0;
}

struct Subcommand {
  const char* name;
  const char* description;
  void (*define)(CLI::App&, Options&);
  int (*run)(const Options&, const Io&);
};

const Subcommand kSubcommands[] = {
    {"calc",
     "Computes each case as its stored heater mode names (mode 0: the combustion only) and "
     "prints the results.",
     define_calc, run_calc},
    {"sweep",
     "Runs the case's heater analysis over a grid of excess air (or measured flue gas O2) and "
     "stack temperature and prints a row per point: the swept inputs, the flue gas O2 dry and "
     "wet, the efficiency on the HHV and the LHV, the losses, the dew points and, in modes 3 and "
     "4, the fuel or air flow. Over excess air a case in mode 1, 3 or 4 keeps its mode and any "
     "other runs in mode 1; over O2 it runs in mode 5. An option left out keeps the case's own "
     "value.",
     define_sweep, run_sweep},
    {"new", "Prints a new case with its defaults as JSON, to edit and compute.", define_new,
     run_new},
    {"convert",
     "Prints a case file as JSON, or a case as JSON as a case file, the same case either way.",
     define_convert, run_convert},
    {"gases", "Lists the gas table: positions, names, formulas and properties.", define_gases,
     run_gases},
    {"completion", "Prints a bash completion script for korva.", define_completion,
     run_completion},
};

constexpr std::size_t kSubcommandCount = sizeof kSubcommands / sizeof kSubcommands[0];

// The whole command line, each subcommand with options of its own; returns
// the subcommands' apps in table order.
std::vector<CLI::App*> define_app(CLI::App& app, std::array<Options, kSubcommandCount>& options) {
  app.set_version_flag("--version", std::string("korva ") + KORVA_VERSION);
  app.require_subcommand(1);
  std::vector<CLI::App*> subs;
  for (std::size_t k = 0; k < kSubcommandCount; ++k) {
    CLI::App* sub = app.add_subcommand(kSubcommands[k].name, kSubcommands[k].description);
    kSubcommands[k].define(*sub, options[k]);
    subs.push_back(sub);
  }
  return subs;
}

constexpr const char* kAppDescription =
    "KORVA, combustion and fired heater analysis. Without arguments it starts the full-screen "
    "program; with a subcommand it computes cases (*.HTR, or JSON) and prints their results.";

// The values an option takes, for completion: the members of its set, or a
// file name; empty for anything else.
std::string completion_words(CLI::Option* opt) {
  if (opt->get_type_name() == "FILE") return "@file";
  for (int i = 0;; ++i) {
    try {
      const std::string d = opt->get_validator(i)->get_description();
      if (d.size() > 2 && d.front() == '{' && d.back() == '}') {
        std::string words = d.substr(1, d.size() - 2);
        for (char& ch : words)
          if (ch == ',') ch = ' ';
        return words;
      }
    } catch (const CLI::OptionNotFound&) {
      return "";
    }
  }
}

}  // namespace

std::string bash_completion_script() {
  CLI::App app{kAppDescription, "korva"};
  std::array<Options, kSubcommandCount> options;
  const std::vector<CLI::App*> subs = define_app(app, options);
  std::string names, alternatives;
  for (const Subcommand& s : kSubcommands) {
    names += std::string(names.empty() ? "" : " ") + s.name;
    alternatives += std::string(alternatives.empty() ? "" : "|") + s.name;
  }
  std::string script =
      "# bash completion for korva, written by `korva completion bash` from its own options\n"
      "_korva() {\n"
      "  local cur prev sub i\n"
      "  cur=\"${COMP_WORDS[COMP_CWORD]}\"\n"
      "  prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
      "  sub=\"\"\n"
      "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
      "    case \"${COMP_WORDS[i]}\" in\n"
      "      " + alternatives + ") sub=\"${COMP_WORDS[i]}\"; break;;\n"
      "    esac\n"
      "  done\n"
      "  case \"$sub\" in\n"
      "    \"\")\n"
      "      COMPREPLY=($(compgen -W \"" + names + " --help --version\" -- \"$cur\"));;\n";
  for (std::size_t k = 0; k < subs.size(); ++k) {
    std::string options = "--help -h";
    std::string values;  // case arms for the options that take a value
    bool files = false;
    for (CLI::Option* opt : subs[k]->get_options()) {
      if (opt->get_lnames().empty() && opt->get_snames().empty()) {
        files = files || opt->get_name() == "FILE";
        continue;
      }
      std::vector<std::string> flags;
      for (const std::string& l : opt->get_lnames()) flags.push_back("--" + l);
      for (const std::string& s : opt->get_snames()) flags.push_back("-" + s);
      for (const std::string& f : flags)
        if (f != "--help" && f != "-h") options += " " + f;
      if (opt->get_expected_max() == 0 || opt->get_type_size() == 0) continue;
      std::string arm;
      for (const std::string& f : flags) arm += (arm.empty() ? "" : "|") + f;
      const std::string words = completion_words(opt);
      values += "        " + arm + ") " +
                (words == "@file"  ? std::string("COMPREPLY=($(compgen -f -- \"$cur\"))")
                 : words.empty()   ? std::string("COMPREPLY=()")
                                   : "COMPREPLY=($(compgen -W \"" + words + "\" -- \"$cur\"))") +
                "; return;;\n";
    }
    script += "    " + std::string(kSubcommands[k].name) + ")\n      case \"$prev\" in\n" + values +
              "      esac\n      if [[ \"$cur\" == -* ]]; then\n        COMPREPLY=($(compgen -W \"" +
              options + "\" -- \"$cur\"))\n      else\n        COMPREPLY=(" +
              (files ? "$(compgen -f -- \"$cur\")" : "") + ")\n      fi;;\n";
  }
  script +=
      "  esac\n"
      "}\n"
      "complete -o filenames -F _korva korva\n";
  return script;
}

std::optional<SweepAxis> parse_sweep_axis(const std::string& text, std::string& fault) {
  std::vector<std::string> parts;
  for (std::size_t from = 0;;) {
    const auto colon = text.find(':', from);
    parts.push_back(text.substr(from, colon - from));
    if (colon == std::string::npos) break;
    from = colon + 1;
  }
  if (parts.size() != 3) {
    fault = "expected FROM:TO:STEP";
    return std::nullopt;
  }
  double v[3];
  for (int i = 0; i < 3; ++i) {
    const std::string& p = parts[i];
    const char* first = p.data() + (!p.empty() && p[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(first, p.data() + p.size(), v[i]);
    if (p.empty() || r.ec != std::errc() || r.ptr != p.data() + p.size() || !std::isfinite(v[i])) {
      fault = quoted_as_read(p) + " is not a number";
      return std::nullopt;
    }
  }
  SweepAxis axis{v[0], v[1], v[2], std::max(decimals_of(parts[0]), decimals_of(parts[2]))};
  if (axis.decimals > 15) axis.decimals = -1;
  if (const char* f = sweep_axis_fault(axis)) {
    fault = f;
    return std::nullopt;
  }
  return axis;
}

int run_command_line(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::string& dir, std::istream& in) {
  CLI::App app{kAppDescription, "korva"};
  std::array<Options, kSubcommandCount> options;
  const std::vector<CLI::App*> subs = define_app(app, options);
  const Io io{in, out, err, dir};
  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
    for (std::size_t k = 0; k < subs.size(); ++k) {
      if (!subs[k]->parsed()) continue;
      const Options& o = options[k];
      if (o.digits && o.format == "text")
        throw UsageError{"--digits: the text report has its own formats; give --format json, jsonl or csv"};
      return kSubcommands[k].run(o, io);
    }
    return kExitUsage;
  } catch (const CLI::Success& e) {
    return app.exit(e, out, err);  // --help, --version
  } catch (const CLI::ParseError& e) {
    err << "korva: " << e.what() << '\n';
    return kExitUsage;
  } catch (const UsageError& e) {
    err << "korva: " << e.message << '\n';
    return kExitUsage;
  } catch (const Failure& f) {
    err << "korva: " << f.message << '\n';
    return kExitFailed;
  } catch (const OutputFailed&) {
    err << "korva: " << kOutputFailed << '\n';
    return kExitFailed;
  }
}

}  // namespace korva
