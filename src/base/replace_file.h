// Replacing a file so that it is never seen half-written: the new text goes
// to a temporary file in the same directory, is flushed to disk, and only
// then renamed over the old file.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace korva {

// The temporary name replace_file writes first: path + "." + process id + ".tmp".
std::string replacement_temp_path(const std::string& path);

// Writes text to path through replacement_temp_path(path). A file already
// at path keeps its permission bits. On failure throws a ProgramError whose
// message starts with shown_name; the old file is then as it was and the
// temporary file is gone. before_rename, when given, runs once the text is
// on disk and just before the rename (tests stop the process there).
void replace_file(const std::string& path, const std::string& text, const std::string& shown_name,
                  const std::function<void()>& before_rename = {});

// Removes what replace_file left behind in dir when its process was killed
// outright: the files NAME.<pid>.tmp whose NAME is_ours accepts and whose
// process no longer runs. Returns the names removed.
std::vector<std::string> remove_stale_replacements(
    const std::string& dir, const std::function<bool(const std::string&)>& is_ours);

}  // namespace korva
