// What a directory holds: the entries whose names match a pattern, the kind
// of a path, and a name looked up regardless of case. The file-system side of
// the case-file listing; the program's file specifications are ui's.
#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace korva {

// '*' matches any run of characters, '?' any one character; other characters
// only themselves.
bool wildcard_match(const std::string& pattern, const std::string& text);

struct DirEntry {
  std::string name;  // as the file system gives it
  std::uintmax_t size = 0;  // 0 for a directory
  std::time_t modified = 0;
  bool directory = false;
  bool hidden = false;  // the name starts with a dot
  bool read_only = false;  // the owner may not write it
};

// Which entries besides the ordinary files a listing takes.
struct EntryKinds {
  bool hidden = false;
  bool directories = false;
};

// The entries of dir whose names match pattern, in alphabetical order
// regardless of case: the ordinary files, and the hidden ones and
// directories when `kinds` asks for them. Name and extension are matched
// apart and regardless of case ("*.HTR" matches "a.htr"); a name without a
// dot has the extension ".", so that ".*" matches it. Nothing when dir
// cannot be read.
std::optional<std::vector<DirEntry>> matching_entries(const std::string& dir,
                                                      const std::string& pattern,
                                                      EntryKinds kinds = {});

enum class PathKind { missing, file, directory };
// What a path names; anything that is neither a directory nor missing counts
// as a file.
PathKind kind_of_path(const std::string& path);

// The absolute form of a directory, without "." and ".." and without a
// trailing "/" (but "/" for the root); empty when the system cannot tell.
std::string absolute_dir(const std::string& dir);

// The name of the ordinary file in `dir` called `name` in any mix of case:
// the exact name when there is one, else the first match alphabetically;
// empty when there is none.
std::string find_file_any_case(const std::string& dir, const std::string& name);

}  // namespace korva
