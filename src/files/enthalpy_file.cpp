/*
 * Parses the enthalpy data file into a table of per-species polynomials. parse_enthalpy_file walks
 * the text line by line, skips blank lines, demands the header as the first non-blank line, and
 * hands every later line to a Parser. The Parser files each row by species and range, and later
 * assembles and checks each species from its two rows. read_enthalpy_file adds reading from disk
 * under a size cap. load_enthalpy_data turns any ProgramError into a fault sentence instead of
 * throwing.
 */
#include "files/enthalpy_file.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/format.h"
#include "base/text.h"
#include "files/help_file.h"

namespace korva {

namespace {

// Ten short lines; anything far larger is not this file.
constexpr std::size_t kMaxEnthalpyFileSize = 1 << 20;

// The header is compared after each field is trimmed, so blanks around commas pass, but the names,
// their order and their case must match exactly.
constexpr const char* kHeader = "species,t_low_K,t_mid_K,t_high_K,range,a1,a2,a3,a4,a5,a6";
// A species' index is its position here; the first field is upper-cased before the search, so
// "co2" matches CO2.
constexpr const char* kSpeciesNames[kSpeciesCount] = {"N2", "O2", "CO2", "H2O", "SO2"};
constexpr const char* kNumberNames[] = {"t_low_K", "t_mid_K", "t_high_K", "a1", "a2",
                                        "a3",      "a4",      "a5",       "a6"};

// The temperatures the enthalpy method needs, K.
constexpr double kNeededLowK = 300;
constexpr double kNeededHighK = 3500;
// The two ranges of a species meet at t_mid within this, J/mol: a tenth of
// the accuracy the method claims. A damaged coefficient breaks far more.
constexpr double kJoinTolerance = 10;
// The heat capacities of the flue gas species lie between these multiples
// of R over the whole range.
constexpr double kLowestCpOverR = 2.5, kHighestCpOverR = 12;

// One field per comma plus one, each trimmed: "a, ,b," gives "a", "", "b", "". When no comma is
// left, substr with npos takes the rest of the line.
std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> fields;
  for (std::size_t from = 0;;) {
    const auto comma = line.find(',', from);
    fields.push_back(trim_blanks(line.substr(from, comma - from)));
    if (comma == std::string::npos) return fields;
    from = comma + 1;
  }
}

// Counts as blank only spaces, tabs, carriage returns and 0x1A bytes.
bool blank(const std::string& line) {
  return line.find_first_not_of(" \t\r\x1a") == std::string::npos;
}

// Rows read so far, by species and range.
struct Row {
  // seen catches a species and range given twice; line is kept so later messages can point at the
  // row.
  bool seen = false;
  int line = 0;
  double t_low = 0, t_mid = 0, t_high = 0;
  EnthalpyCoefficients a{};
};

// Cp/R = a1 + a2 t + a3 t² + a4 t³ + a5 t⁴ in Horner form; a6 is only used for the enthalpy.
double cp_over_r(const EnthalpyCoefficients& a, double t) {
  return a[0] + t * (a[1] + t * (a[2] + t * (a[3] + t * a[4])));
}

class Parser {
 public:
  explicit Parser(const std::string& name) : name_(name) {}

  [[noreturn]] void fail(ErrorNumber n, int line, const std::string& what) const {
    raise_error(n, name_ + (line ? " line " + std::to_string(line) : "") + ": " + what);
  }

  double number(const std::string& text, const char* field, int line) const {
    double v = 0;
    // from_chars rejects a leading '+', so it is skipped here. The whole text must be consumed and
    // the value must be finite, so "12x", "" and "inf" fail.
    const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(first, text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() ||
        !std::isfinite(v))
      fail(ErrorNumber::type_mismatch, line,
           "\"" + fit_to_field(text, 20) + "\" is not a number (" + field + ")");
    return v;
  }

  void row(const std::string& line_text, int line) {
    const std::vector<std::string> f = split_fields(line_text);
    if (f.size() != 11)
      fail(ErrorNumber::bad_file_data, line,
           std::to_string(f.size()) + " fields where 11 belong (" + kHeader + ")");
    int s = 0;
    while (s < kSpeciesCount && upper_ascii(f[0]) != kSpeciesNames[s]) ++s;
    if (s == kSpeciesCount)
      fail(ErrorNumber::bad_file_data, line,
           "species \"" + fit_to_field(f[0], 20) + "\" is not N2, O2, CO2, H2O or SO2");
    const std::string range = upper_ascii(f[4]);
    if (range != "LOW" && range != "HIGH")
      fail(ErrorNumber::bad_file_data, line,
           "range \"" + fit_to_field(f[4], 20) + "\" is not low or high");
    // The second index is 0 for the low range and 1 for the high range.
    Row& r = rows_[s][range == "HIGH"];
    if (r.seen)
      fail(ErrorNumber::bad_file_data, line,
           std::string(kSpeciesNames[s]) + " " + f[4] + " is given twice (line " +
               std::to_string(r.line) + ")");
    r.seen = true;
    r.line = line;
    double v[9];
    // Fields 1 to 3 give the temperatures, and fields 5 to 10 give a1 to a6 (field 4, the range,
    // is skipped). For example, k = 3 reads f[5] as a1.
    for (int k = 0; k < 9; ++k) v[k] = number(f[k < 3 ? k + 1 : k + 2], kNumberNames[k], line);
    r.t_low = v[0];
    r.t_mid = v[1];
    r.t_high = v[2];
    for (int k = 0; k < 6; ++k) r.a[k] = v[k + 3];
  }

  // One species from its two rows, checked as a whole.
  SpeciesPolynomials species(int s) const {
    const std::string who = kSpeciesNames[s];
    const Row& low = rows_[s][0];
    const Row& high = rows_[s][1];
    for (const Row* r : {&low, &high})
      if (!r->seen)
        fail(ErrorNumber::bad_file_data, 0,
             who + " " + (r == &low ? "low" : "high") + " range is missing");
    // Both rows must state bit-identical temperatures; no rounding is allowed.
    if (low.t_low != high.t_low || low.t_mid != high.t_mid || low.t_high != high.t_high)
      fail(ErrorNumber::bad_file_data, high.line,
           who + ": the temperatures differ from those of line " + std::to_string(low.line));
    SpeciesPolynomials p{low.t_low, low.t_mid, low.t_high, low.a, high.a};
    // Requires t_low < t_mid < t_high, t_low at most 300 K and t_high at least 3500 K. For
    // example, 200/1000/6000 passes, but 350/1000/6000 fails.
    if (!(p.t_low < p.t_mid && p.t_mid < p.t_high) || p.t_low > kNeededLowK ||
        p.t_high < kNeededHighK)
      fail(ErrorNumber::bad_file_data, low.line,
           who + " covers " + format_plain(p.t_low, 2) + " to " + format_plain(p.t_mid, 2) +
               " to " + format_plain(p.t_high, 2) + " K; the enthalpy method needs " +
               format_plain(kNeededLowK, 0) + " to " + format_plain(kNeededHighK, 0) + " K");
    // H/R of each range at the temperature where they meet.
    const auto h = [&p](const EnthalpyCoefficients& a) {
      const double t = p.t_mid;
      // H/R = a6 + a1 t + a2 t²/2 + a3 t³/3 + a4 t⁴/4 + a5 t⁵/5, evaluated at t_mid for each
      // range's coefficients.
      return a[5] + t * (a[0] + t * (a[1] / 2 + t * (a[2] / 3 + t * (a[3] / 4 + t * a[4] / 5))));
    };
    const double jump = kGasConstant * std::fabs(h(p.low) - h(p.high));
    // Written as a negated comparison so that a NaN jump also fails.
    if (!(jump <= kJoinTolerance))
      fail(ErrorNumber::bad_file_data, high.line,
           who + ": the two ranges differ by " + format_plain(jump, 0) + " J/mol at " +
               format_plain(p.t_mid, 2) + " K, where they meet: a coefficient is damaged");
    // Samples every 100 K from t_low, with the last step clamped so that t_high itself is checked.
    // For example, 200 to 6000 K gives 200, 300, …, 6000. Points at or above t_mid use the
    // high-range coefficients.
    for (double t = p.t_low;; t = std::fmin(t + 100, p.t_high)) {
      const bool in_low = t < p.t_mid;
      const double cp = cp_over_r(in_low ? p.low : p.high, t);
      if (!(cp >= kLowestCpOverR && cp <= kHighestCpOverR))
        fail(ErrorNumber::bad_file_data, in_low ? low.line : high.line,
             who + ": a heat capacity of " + format_plain(cp * kGasConstant, 2) + " J/(mol K) at " +
                 format_plain(t, 0) + " K is no gas's: a coefficient is damaged");
      if (t >= p.t_high) break;
    }
    return p;
  }

 private:
  std::string name_;
  Row rows_[kSpeciesCount][2];
};

}  // namespace

EnthalpyTable parse_enthalpy_file(const std::string& text, const std::string& name) {
  Parser parser(name);
  bool header = false;
  int line = 0;
  // Blank lines still advance the line counter, so messages match the file's physical lines. A
  // final newline adds no empty line, because the loop stops when from reaches the end.
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(from, end - from);
    from = end + 1;
    ++line;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (blank(l)) continue;
    if (header) {
      parser.row(l, line);
      continue;
    }
    std::string joined;
    for (const std::string& f : split_fields(l)) joined += (joined.empty() ? "" : ",") + f;
    if (joined != kHeader)
      parser.fail(ErrorNumber::bad_file_data, line,
                  "the first line is not the header " + std::string(kHeader));
    header = true;
  }
  // Reached only when no non-blank line exists. A file holding only the header gets through here
  // and fails in species() with "range is missing".
  if (!header) parser.fail(ErrorNumber::input_past_end, 0, "the file is empty");
  EnthalpyTable t;
  // Species are checked in table order, and the first fault throws, so only one problem is
  // reported at a time.
  for (int s = 0; s < kSpeciesCount; ++s) t.species[s] = parser.species(s);
  return t;
}

EnthalpyTable read_enthalpy_file(const std::string& path, const std::string& shown_name) {
  return parse_enthalpy_file(read_file(path, shown_name, kMaxEnthalpyFileSize), shown_name);
}

EnthalpyData load_enthalpy_data(const std::string& dir) {
  EnthalpyData d;
  // With no data directory, nothing is read; the returned table stays empty and the fault explains
  // why.
  if (dir.empty()) {
    d.fault = std::string("The enthalpy method needs its data file ") + kEnthalpyFileName +
              ", which is not in the program's data directory.";
    return d;
  }
  const std::string path = join_path(dir, kEnthalpyFileName);
  // Only ProgramError is turned into a fault; any other exception propagates. On success, fault
  // stays empty.
  try {
    d.table = read_enthalpy_file(path, path);
  } catch (const ProgramError& e) {
    d.fault = std::string("The enthalpy method cannot use its data file: ") + e.what();
  }
  return d;
}

EnthalpyData load_installed_enthalpy_data() {
  return load_enthalpy_data(installed_data_dir(kEnthalpyFileName));
}

}  // namespace korva
