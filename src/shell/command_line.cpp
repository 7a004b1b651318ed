#include "shell/command_line.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <variant>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/format.h"
#include "base/text.h"
#include "calc/chain.h"
#include "calc/flue_gas.h"
#include "calc/flue_o2.h"
#include "calc/sweep.h"
#include "calc/validate.h"
#include "files/case_file.h"
#include "files/case_results.h"
#include "files/enthalpy_file.h"
#include "files/gas_file.h"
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

// --gases, else KORVA3.DTA in the working directory, else the built-in table.
GasTable load_gases(const std::string& option, const std::string& dir) {
  const std::string name = option.empty() ? kGasFileName : option;
  const std::string path = resolve(dir, name);
  if (option.empty() && !exists(path)) return builtin_gas_table();
  GasTable table;
  reading([&] { load_gas_database(table, path, name); });
  return table;
}

// A stored case as the program's screens leave it: the stored fields and
// results, the stored heater mode (or --mode) and combustion air, and the
// defaults the screens put into fields left at 0.
struct LoadedCase {
  CaseRecord c;
  CaseResults r;
};
LoadedCase load_case(const std::string& path, const std::string& shown, const GasTable& g,
                     std::optional<HeaterMode> mode, std::optional<LossMethod> method) {
  const StoredCase stored = reading([&] { return read_case_file(path, shown); });
  LoadedCase x;
  apply_stored_case(stored, x.c, x.r, g.gas_count);
  apply_stored_run_inputs(stored, x.c);
  if (mode) x.c.heater_mode = *mode;
  if (method) x.c.loss_method = *method;
  apply_comb_air_defaults(x.c);
  apply_heater_defaults(x.c);
  return x;
}

// The file and the case's name for messages: FILE (case "TITLE").
std::string case_name(const std::string& shown, const CaseRecord& c) {
  for (const std::string* title : {&c.heater_title, &c.project_title, &c.fuel_title}) {
    const std::string t = trim_blanks(*title);
    if (!t.empty()) return shown + " (case \"" + t + "\")";
  }
  return shown;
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

// A sentence to follow a colon.
std::string small_initial(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}

// Whether a heater run of the case takes the enthalpy method.
bool takes_enthalpy(const CaseRecord& c) {
  return c.heater_mode != HeaterMode::none && c.loss_method == LossMethod::enthalpy;
}

// --method: the loss method instead of the stored one.
std::optional<LossMethod> loss_method_named(const std::string& name) {
  if (name.empty()) return std::nullopt;
  return name == "enthalpy" ? LossMethod::enthalpy : LossMethod::classic;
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

// The whole calculation run, as the program runs it before it prints: in
// heater mode none it only sets the flow units and the flue gas flow.
void compute(LoadedCase& x, const GasTable& g, const std::string& who, EnthalpySource& enthalpy) {
  const EnthalpyTable* table = enthalpy.for_case(x.c, who);
  try {
    run_case(x.c, x.r, g, Run::heater, table);
  } catch (const StepError& e) {
    throw step_failure(who, e);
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

// ---- calc

// --units: the system results are printed in.
UnitSystem unit_system_option(const std::string& text) {
  return text == "si" ? UnitSystem::si : UnitSystem::us;
}

struct CalcOptions {
  std::vector<std::string> files;
  std::string format = "text";
  std::string gases;
  std::optional<int> mode;
  std::string method;
  std::string units = "us";
};

// --mode N: the heater modes by their numbers.
HeaterMode heater_mode_numbered(int n) {
  const HeaterMode by_number[] = {HeaterMode::none,      HeaterMode::efficiency,
                                  HeaterMode::excess_air, HeaterMode::fuel_flow,
                                  HeaterMode::air_flow,  HeaterMode::flue_o2};
  return by_number[n];
}

int run_calc(const CalcOptions& o, std::ostream& out, std::ostream& err, const std::string& dir) {
  const GasTable g = load_gases(o.gases, dir);
  const UnitSystem units = unit_system_option(o.units);
  std::optional<HeaterMode> mode;
  if (o.mode) mode = heater_mode_numbered(*o.mode);
  // Every case is read first: a CSV names the loss method in a column of its
  // own when one of its cases takes the enthalpy method.
  std::vector<std::variant<LoadedCase, Failure>> cases;
  for (const std::string& file : o.files) {
    try {
      cases.emplace_back(load_case(resolve(dir, file), file, g, mode, loss_method_named(o.method)));
    } catch (const Failure& f) {
      cases.emplace_back(f);
    }
  }
  const bool method_column = std::any_of(cases.begin(), cases.end(), [](const auto& x) {
    const auto* loaded = std::get_if<LoadedCase>(&x);
    return loaded && takes_enthalpy(loaded->c);
  });

  EnthalpySource enthalpy;
  int status = 0;
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  if (o.format == "csv") out << case_results_csv_header(g, units, method_column) << '\n';
  for (std::size_t i = 0; i < o.files.size(); ++i) {
    const std::string& file = o.files[i];
    try {
      if (const auto* f = std::get_if<Failure>(&cases[i])) throw *f;
      LoadedCase& x = std::get<LoadedCase>(cases[i]);
      const std::string who = case_name(file, x.c);
      compute(x, g, who, enthalpy);
      if (o.format == "json")
        objects.push_back(
            writing(who, [&] { return case_results_json(file, x.c, x.r, g, units); }));
      else if (o.format == "csv")
        out << writing(who, [&] {
          return case_results_csv_row(file, x.c, x.r, g, units, method_column);
        })
            << '\n';
      else
        out << writing(who, [&] { return all_results_text(x.c, x.r, g, units); });
    } catch (const Failure& f) {
      err << "korva: " << f.message << '\n';
      status = kExitFailed;
    }
  }
  if (o.format == "json" && !objects.empty())
    out << (o.files.size() == 1 ? objects[0] : objects).dump(2) << '\n';
  return status;
}

// ---- sweep

struct SweepOptions {
  std::string file;
  std::string excess_air;
  std::string flue_o2;
  std::string stack_temp;
  std::string format = "csv";
  std::string gases;
  std::string method;
  std::string units = "us";
};

// The axis of an option, or none when it was left out.
std::optional<SweepAxis> option_axis(const char* option, const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::string fault;
  const auto axis = parse_sweep_axis(text, fault);
  if (!axis) throw UsageError{std::string(option) + " " + text + ": " + fault};
  return axis;
}

// A range the calculation cannot take.
void check_physical(const char* option, const std::string& text,
                    const std::optional<SweepAxis>& a, double lowest, const char* why) {
  if (a && a->from < lowest) throw Failure{std::string(option) + " " + text + ": " + why};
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

int run_sweep(const SweepOptions& o, std::ostream& out, std::ostream& err, const std::string& dir) {
  const auto excess_option = option_axis("--excess-air", o.excess_air);
  const auto o2_option = option_axis("--o2", o.flue_o2);
  const auto stack_option = option_axis("--stack-temp", o.stack_temp);
  if (excess_option && o2_option)
    throw UsageError{"--excess-air and --o2: the excess air follows from the O2, sweep one of them"};
  const bool by_flue_o2 = o2_option.has_value();
  // The stack temperatures are given, and printed, in the units chosen.
  const UnitSystem units = unit_system_option(o.units);
  UnitContext unit_ctx;
  unit_ctx.system = units;
  const Unit temp_unit = unit_of(Dim::temperature, unit_ctx);
  const std::string temp_text = units == UnitSystem::us ? "F" : "C";
  try {
    check_physical("--excess-air", o.excess_air, excess_option, 0,
                   "excess air below 0 % is not complete combustion");
    const double absolute_zero = in_unit(-459.67, temp_unit);
    check_physical("--stack-temp", o.stack_temp, stack_option, absolute_zero,
                   ("a stack temperature below absolute zero (" + format_plain(absolute_zero, 2) +
                    " " + temp_text + ")")
                       .c_str());
    const GasTable g = load_gases(o.gases, dir);
    CaseRecord c =
        load_case(resolve(dir, o.file), o.file, g, std::nullopt, loss_method_named(o.method)).c;
    c.heater_mode = sweep_heater_mode(c.heater_mode, by_flue_o2);
    apply_heater_defaults(c);
    // An option left out sweeps the case's own value alone.
    const SweepAxis outer =
        by_flue_o2 ? *o2_option : excess_option.value_or(SweepAxis{c.excess_air, c.excess_air});
    // An axis in the units chosen; the case's own stack temperature as it is.
    const double case_stack_temp = in_unit(c.stack_temp, temp_unit);
    const SweepAxis stack = stack_option.value_or(SweepAxis{case_stack_temp, case_stack_temp});
    const auto stack_temp_at = [&](std::int64_t k) {
      return stack_option ? from_unit(stack.value(k), temp_unit) : c.stack_temp;
    };

    const std::string who = case_name(o.file, c);
    // The hottest stack within the loss method's range.
    CaseRecord hottest = c;
    hottest.stack_temp = stack_option ? from_unit(stack.to, temp_unit) : c.stack_temp;
    if (const auto fault = loss_method_fault(hottest, Run::heater))
      throw Failure{(stack_option && fault->field == Q::stack_temp_entered
                         ? "--stack-temp " + o.stack_temp
                         : who) +
                    ": " + fault->message};
    EnthalpySource enthalpy;
    const EnthalpyTable* table = enthalpy.for_case(c, who);
    // The fuel, the air and the flue gas at the case's excess air first, so
    // that a fault names its step; the flue gas also tells whether it has an
    // acid dew point.
    std::optional<HeaterSweep> computed;
    try {
      computed.emplace(c, g, table);
    } catch (const StepError& e) {
      throw step_failure(who, e);
    }
    HeaterSweep& sweep = *computed;
    if (by_flue_o2) check_flue_o2(o.flue_o2, outer, c, g);
    std::vector<SweepColumn> columns = sweep_columns(c, sweep.results(), by_flue_o2, units);
    // The stack temperatures as the grid gives them.
    for (SweepColumn& col : columns)
      if (col.q == Q::stack_temp && stack_option) col.decimals = stack.decimals;
    SweepTable table_out(out, o.format == "json" ? TableFormat::json : TableFormat::csv,
                         std::move(columns), o.file, c.loss_method);
    // A point the calculation refuses ends the table with the points before it.
    const auto refused = [&](const ProgramError& e, const char* words, double v, const double* t) {
      table_out.finish();
      std::string at = (by_flue_o2 ? " at flue gas O2 " : " at excess air ") + number_text(v) + " %";
      if (t) at += ", stack temperature " + number_text(*t) + " " + temp_text;
      return Failure{who + ": " + fault_words(e) + " in the " + words + at};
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
    err << "korva: " << f.message << '\n';
    return kExitFailed;
  } catch (const ProgramError& e) {  // the output could not be written
    err << "korva: " << e.what() << '\n';
    return kExitFailed;
  }
}

// Decimal places a number was written with: "0.25" 2, "1.5e-3" 4, "20" 0.
int decimals_of(const std::string& text) {
  const auto e = text.find_first_of("eE");
  const std::string mantissa = text.substr(0, e);
  const auto point = mantissa.find('.');
  int d = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  if (e != std::string::npos) d -= std::atoi(text.c_str() + e + 1);
  return std::max(d, 0);
}

}  // namespace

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
      fault = "\"" + p + "\" is not a number";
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
                     const std::string& dir) {
  CLI::App app{"KORVA, combustion and fired heater analysis. Without arguments it starts the "
               "full-screen program; with a subcommand it computes stored cases (*.HTR) and "
               "prints their results.",
               "korva"};
  app.set_version_flag("--version", std::string("korva ") + KORVA_VERSION);
  app.require_subcommand(1);
  const std::string gases_help =
      "gas property database (default: KORVA3.DTA in the working directory, else the built-in "
      "table)";

  CalcOptions calc;
  CLI::App* calc_cmd = app.add_subcommand(
      "calc",
      "Computes each case as its stored heater mode names (mode 0: the combustion only) and "
      "prints the results.");
  calc_cmd->add_option("FILE", calc.files, "case files")->required();
  calc_cmd
      ->add_option("--format", calc.format,
                   "text: the \"All Results\" report; json: every input and result with its unit, "
                   "an object per case (an array for several files); csv: a header line and a row "
                   "per case")
      ->check(CLI::IsMember({"text", "json", "csv"}));
  calc_cmd->add_option("--gases", calc.gases, gases_help);
  calc_cmd
      ->add_option("--mode", calc.mode,
                   "heater mode instead of the stored one: 0 combustion only, 1 efficiency from "
                   "the stack temperature, 2 excess air from the air and fuel flows, 3 fuel flow "
                   "from the air flow, 4 air flow from the fuel flow, 5 efficiency from the stack "
                   "temperature and a measured flue gas O2")
      ->check(CLI::Range(0, 5));
  const std::string method_help =
      "stack loss method instead of the stored one: classic (heat capacities at the stack "
      "temperature, a fixed latent heat) or enthalpy (each flue gas species' enthalpy from the "
      "air to the stack temperature, up to 5840 F)";
  calc_cmd->add_option("--method", calc.method, method_help)
      ->check(CLI::IsMember({"classic", "enthalpy"}));
  const std::string units_help =
      "us (default): F, psia, BTU, lb, SCF; si: C, kPa, kJ, kg and Nm3 at 0 C and 101.325 kPa";
  calc_cmd->add_option("--units", calc.units, units_help)
      ->check(CLI::IsMember({"us", "si"}));

  SweepOptions sweep;
  CLI::App* sweep_cmd = app.add_subcommand(
      "sweep",
      "Runs the case's heater analysis over a grid of excess air (or measured flue gas O2) and "
      "stack temperature and prints a row per point: the swept inputs, the flue gas O2 dry and "
      "wet, the efficiency on the HHV and the LHV, the losses and the dew points. Over excess "
      "air a case in mode 1, 3 or 4 keeps its mode and any other runs in mode 1; over O2 it "
      "runs in mode 5. An option left out keeps the case's own value.");
  sweep_cmd->add_option("FILE", sweep.file, "case file")->required();
  sweep_cmd->add_option("--excess-air", sweep.excess_air, "FROM:TO:STEP in %");
  sweep_cmd->add_option("--o2", sweep.flue_o2,
                        "FROM:TO:STEP of measured flue gas O2 in %, on the case's basis (dry "
                        "unless it says wet): heater mode 5, the excess air found from each");
  sweep_cmd->add_option("--stack-temp", sweep.stack_temp, "FROM:TO:STEP in F (C with --units si)");
  sweep_cmd->add_option("--format", sweep.format, "csv (a header line and a row per point) or json")
      ->check(CLI::IsMember({"csv", "json"}));
  sweep_cmd->add_option("--gases", sweep.gases, gases_help);
  sweep_cmd->add_option("--method", sweep.method, method_help)
      ->check(CLI::IsMember({"classic", "enthalpy"}));
  sweep_cmd->add_option("--units", sweep.units, units_help + "; the stack temperatures too")
      ->check(CLI::IsMember({"us", "si"}));

  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
    if (calc_cmd->parsed()) return run_calc(calc, out, err, dir);
    return run_sweep(sweep, out, err, dir);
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
  }
}

}  // namespace korva
