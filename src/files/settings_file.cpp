/*
 * Reads and writes the settings file, a text of name=value lines in which only "units" is
 * recognised. parse_settings checks the text line by line, and read_settings falls back to default
 * Settings on any read or parse failure, explaining it in note. write_settings writes the text
 * settings_text builds.
 */
#include "files/settings_file.h"

#include "base/errors.h"
#include "base/file_io.h"
#include "base/replace_file.h"
#include "base/text.h"

namespace korva {

namespace {

// A settings file is a few short lines.
constexpr std::size_t kMaxSettingsFileSize = 4096;

// upper_ascii makes the match case-blind, so "si" and "Si" both give SI.
std::optional<UnitSystem> unit_system_named(const std::string& value) {
  const std::string v = upper_ascii(value);
  if (v == "US") return UnitSystem::us;
  if (v == "SI") return UnitSystem::si;
  return std::nullopt;
}

}  // namespace

std::string settings_text(const Settings& s) {
  return std::string("units=") + unit_system_name(s.units) + "\n";
}

std::optional<Settings> parse_settings(const std::string& text, std::string& fault) {
  Settings s;
  std::size_t line_number = 0;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', from);
    // A last line without LF runs to the end of the text.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    from = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = trim_blanks(line);
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(line_number);
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      fault = where + " is not name=value";
      return std::nullopt;
    }
    const std::string name = trim_blanks(line.substr(0, eq));
    const std::string value = trim_blanks(line.substr(eq + 1));
    if (name != "units") continue;
    const std::optional<UnitSystem> units = unit_system_named(value);
    if (!units) {
      fault = where + ": units must be US or SI";
      return std::nullopt;
    }
    s.units = *units;
  }
  return s;
}

Settings read_settings(const std::string& path, std::string& note) {
  note.clear();
  std::string text;
  try {
    text = read_file(path, kSettingsFileName, kMaxSettingsFileSize);
  } catch (const ProgramError& e) {
    // A missing file is the normal first run, so it leaves note empty.
    if (e.number() != ErrorNumber::file_not_found) note = e.what();
    return {};
  }
  std::string fault;
  const std::optional<Settings> s = parse_settings(text, fault);
  if (!s) {
    note = std::string(kSettingsFileName) + ": " + fault;
    return {};
  }
  return *s;
}

void write_settings(const std::string& path, const Settings& s) {
  replace_file(path, settings_text(s), kSettingsFileName);
}

}  // namespace korva
