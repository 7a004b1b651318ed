// The settings file "KORVA.CFG" in the working directory: what the user chose
// that outlasts a run. A line per setting, "name=value"; today one:
// "units=US" or "units=SI". Written only when a setting changes.
#pragma once
#include <optional>
#include <string>

#include "model/quantities.h"

namespace korva {

inline constexpr const char* kSettingsFileName = "KORVA.CFG";

struct Settings {
  UnitSystem units = UnitSystem::us;
};

// The text of a settings file.
std::string settings_text(const Settings& s);
// The settings a file's text holds, the defaults for those it leaves out.
// Lines of names it does not know are passed over (a later release may
// write them); a line that is not "name=value", or a value a setting cannot
// take, makes the text no settings file: nothing, and why in `fault`.
std::optional<Settings> parse_settings(const std::string& text, std::string& fault);

// The settings of the file at path: the defaults when there is none. A file
// that cannot be read or is damaged is not used: the defaults, and why in
// `note` (empty otherwise).
Settings read_settings(const std::string& path, std::string& note);
// Writes the settings to path by replace-by-rename; throws a ProgramError
// naming the file when it cannot.
void write_settings(const std::string& path, const Settings& s);

}  // namespace korva
