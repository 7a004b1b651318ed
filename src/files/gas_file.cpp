#include "files/gas_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/replace_file.h"
#include "base/text.h"
#include "files/table_text.h"

namespace korva {

namespace {

// Thirty gases of nineteen short lines need a few kilobytes; anything far
// larger is not a gas data file.
constexpr std::size_t kMaxGasFileSize = 1 << 20;

std::string where(const std::string& path, int line) {
  return path + " line " + std::to_string(line) + ": ";
}

// The file's lines, one item each.
class LineReader {
 public:
  LineReader(const std::string& text, const std::string& name) : text_(text), name_(name) {}

  // The next line without its CR LF (or LF) ending.
  const std::string& next_line() {
    if (pos_ >= text_.size())
      raise_error(ErrorNumber::input_past_end, where(name_, line_number_ + 1) + "file ends early");
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) end = text_.size();
    line_.assign(text_, pos_, end - pos_);
    pos_ = end < text_.size() ? end + 1 : end;
    ++line_number_;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return line_;
  }
  int line_number() const { return line_number_; }

  // The line number of the first line after the current one that holds
  // more than blanks (an end-of-file mark, Ctrl-Z, counts as blank); 0 when
  // there is none.
  int next_filled_line() const {
    int line = line_number_ + 1;
    for (std::size_t i = pos_; i < text_.size(); ++i) {
      const char c = text_[i];
      if (c == '\n')
        ++line;
      else if (c != ' ' && c != '\t' && c != '\r' && c != '\x1a')
        return line;
    }
    return 0;
  }

  // A string item: the line without its enclosing double quotes.
  std::string text() {
    std::string s = next_line();
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    if (!s.empty() && s.front() == '"') return s.substr(1);
    return s;
  }

  // A number item: decimal text, blanks around it allowed.
  double number() {
    const std::string& s = next_line();
    const char* first = s.data();
    const char* last = s.data() + s.size();
    while (first < last && (*first == ' ' || *first == '\t')) ++first;
    while (last > first && (last[-1] == ' ' || last[-1] == '\t')) --last;
    if (first < last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
      raise_error(ErrorNumber::overflow, where(name_, line_number()) + "number out of range");
    }
    if (first == last || ec != std::errc() || end != last || !std::isfinite(value)) {
      raise_error(ErrorNumber::type_mismatch, where(name_, line_number()) + "not a number");
    }
    return value;
  }

 private:
  const std::string& text_;
  const std::string& name_;
  std::size_t pos_ = 0;
  std::string line_;
  int line_number_ = 0;
};

}  // namespace

GasTable parse_gas_database(const std::string& text, const std::string& name) {
  LineReader in(text, name);
  const double count = in.number();
  if (!(count >= kCoreGases - 0.5 && count < kMaxGases + 0.5)) {
    raise_error(ErrorNumber::bad_file_data, where(name, 1) + "gas count " + number_text(count) +
                                       " is not between " + std::to_string(kCoreGases) + " and " +
                                       std::to_string(kMaxGases));
  }
  GasTable t;
  t.gas_count = static_cast<int>(std::lround(count));
  for (int i = 1; i <= t.gas_count; ++i) {
    // Names and formulas are shown and printed in fields of their widths.
    t.gas_name[i] = fit_to_field(in.text(), kGasNameWidth, true);
    t.gas_formula[i] = fit_to_field(in.text(), kGasFormulaWidth, true);
    for (int k = 1; k <= kGasProps; ++k) t.prop[i][k] = in.number();
  }
  if (const int extra = in.next_filled_line())
    raise_error(ErrorNumber::bad_file_data, where(name, extra) + "text after the last of " +
                                       std::to_string(t.gas_count) + " gases");
  // The calculations take some core positions for particular gases.
  if (const int i = misplaced_core_gas(t))
    raise_error(ErrorNumber::bad_file_data, where(name, 2 + (i - 1) * (2 + kGasProps)) + "gas " +
                                       std::to_string(i) + " is \"" + t.gas_name[i] + "\", where " +
                                       core_gas_name(i) + " belongs");
  return t;
}

void load_gas_database(GasTable& table, const std::string& path, const std::string& shown_name) {
  const std::string& name = shown_name.empty() ? path : shown_name;
  table = parse_gas_database(read_file(path, name, kMaxGasFileSize), name);
}

std::string gas_database_text(const GasTable& table) {
  std::string s = number_text(table.gas_count) + "\r\n";
  for (int i = 1; i <= table.gas_count; ++i) {
    s += '"' + table.gas_name[i] + "\"\r\n";
    s += '"' + table.gas_formula[i] + "\"\r\n";
    for (int k = 1; k <= kGasProps; ++k) s += number_text(table.prop[i][k]) + "\r\n";
  }
  return s;
}

void save_gas_database(const GasTable& table, const std::string& path) {
  // A table the loader would refuse is never written.
  if (table.gas_count < kCoreGases || table.gas_count > kMaxGases) {
    raise_error(ErrorNumber::bad_file_data, path + ": cannot save a table of " + std::to_string(table.gas_count) + " gases");
  }
  replace_file(path, gas_database_text(table), path);
}

bool ensure_gas_database(const std::string& path, const std::string& template_path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 || errno != ENOENT) return false;
  GasTable table = builtin_gas_table();
  if (!template_path.empty() && ::stat(template_path.c_str(), &st) == 0)
    load_gas_database(table, template_path);
  save_gas_database(table, path);
  return true;
}

}  // namespace korva
