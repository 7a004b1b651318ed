// File specifications and the listing of existing files: the rules of the
// specifications and the search through the names found. What a directory
// holds is read by base/dir_entries.
//
// Specifications follow the rules of a file system with drive letters,
// "\"-separated directories and names of 8 characters plus an extension of
// 3. Here the whole file system is the single drive "C:" whose root is "/":
// a resolved specification such as "C:\HOME\CASES\*.HTR" stands for
// /home/cases/*.HTR. Resolved forms are upper case and serve for checking
// and showing; the files themselves are reached through the case-preserving
// specification, and names match patterns regardless of case. Both "\" and
// "/" separate directories in the specifications given to these functions.
//
// work_dir arguments name the directory that relative specifications start
// from (the program's working directory); "." is the process's own.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korva {

constexpr int kDriveC = 3;  // the number of the one drive, "C:"

struct FileSpec {
  std::string drive;      // "C:" or empty
  std::string path;       // directories, each followed by "\", or empty
  std::string name;       // at most 8 characters
  std::string extension;  // "." and at most 3 characters, or empty
};

// Splits a specification, made upper case and trimmed, into its four parts.
// "." and ".." alone are a path.
FileSpec split_file_spec(const std::string& spec);

// 3 for "C:" (any case, blanks around allowed) and for an empty text (the
// current drive); -1 for anything else.
int drive_number(const std::string& drive);

// The current directory of a drive (0: the current drive) as a full path:
// "C:\" for the root, "C:\HOME\CASES\" below it. Empty for a drive that does
// not exist or when the system cannot tell.
std::string current_dir(int drive, const std::string& work_dir = ".");

// -1 when the path does not exist, 0 when it names a file, 1 a directory.
int path_kind(const std::string& path, const std::string& work_dir = ".");

enum SpecError { spec_ok = 0, spec_invalid_drive = 1, spec_invalid_path = 2 };

struct ResolvedSpec {
  std::string full;  // drive + path + name + extension, upper case
  int error = spec_ok;
};

// The string rule of resolving: blanks removed, a "\" appended when
// names_directory, the missing parts taken from `current` (a full directory
// such as "C:\DATA\") and the defaults, "\.\" and "\..\" resolved.
ResolvedSpec resolve_file_spec(const std::string& spec, const std::string& default_name,
                               const std::string& default_ext, const std::string& current,
                               bool names_directory);

// Resolves against the file system: the working directory as the current
// directory, and a specification that names a directory taken as one.
ResolvedSpec full_file_spec(const std::string& spec, const std::string& default_name,
                            const std::string& default_ext, const std::string& work_dir = ".");

struct FoundFile {
  std::string name;  // as the file system gives it
  std::uintmax_t size = 0;
  std::string date;  // MM-DD-YYYY of the last change
  std::string time;  // HH:MM:SS
  int attribute = 0;
};

// Search attributes and the attribute bits of FoundFile.
constexpr int attr_read_only = 0x01;
constexpr int attr_hidden = 0x02;
constexpr int attr_directory = 0x10;

enum FindError { find_ok = 0, find_path_not_found = 3, find_no_more_files = 18 };

// One search for the files matching a pattern, in alphabetical order.
class FileSearch {
 public:
  explicit FileSearch(std::string work_dir = ".") : work_dir_(std::move(work_dir)) {}

  // A non-empty spec starts a new search for the ordinary files (plus the
  // hidden ones and directories when `attributes` has their bits) whose names
  // match its last part ("*" and "?" as wildcards, any case) and gives the
  // first; an empty spec gives the next match. Returns find_ok and fills
  // `out`, or an error and leaves `out` as it was.
  int find_file(const std::string& spec, int attributes, FoundFile& out);

 private:
  std::string work_dir_;
  std::vector<FoundFile> matches_;
  std::size_t next_ = 0;
};

constexpr int kMaxListedFiles = 23;

struct FileList {
  std::vector<std::string> names;  // at most kMaxListedFiles
  int error = spec_ok;
  std::string message;  // "Invalid drive specification" / "Invalid path specification"
};

// The names of the existing files matching `pattern`, resolved against the
// working directory with the default name "*" and extension ".*". With
// `accept`, only the names it accepts are listed (and counted).
FileList list_files(const std::string& pattern, const std::string& work_dir = ".",
                    const std::function<bool(const std::string&)>& accept = nullptr);

}  // namespace korva
