/*
 * Maps drive-letter file specifications onto the one drive "C:", whose root is "/", and lists the
 * files they match. split_file_spec breaks a specification into drive, path, name and extension;
 * resolve_file_spec fills the missing parts from a current directory and defaults, then collapses
 * "\.\" and "\..\"; full_file_spec first asks the file system whether the specification names an
 * existing directory. FileSearch reads every match of a directory at the start of a search and
 * hands them out one per call, and list_files chains all of these into a capped list of names.
 */
#include "ui/dir_listing.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "base/dir_entries.h"
#include "base/text.h"

namespace korva {

namespace {

std::string without_blanks(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

bool has_drive(const std::string& s) { return s.size() >= 2 && s[1] == ':'; }

bool is_separator(char c) { return c == '\\' || c == '/'; }

// The file-system path a specification stands for. False when it names a
// drive other than C:. An empty specification is the working directory.
bool to_native(const std::string& spec, const std::string& work_dir, std::string& out) {
  std::string s = spec;
  if (has_drive(s)) {
    // Only the drive letter is compared, so "c:" passes as well as "C:".
    if (upper_ascii(s.substr(0, 1)) != "C") return false;
    s.erase(0, 2);
  }
  std::replace(s.begin(), s.end(), '\\', '/');
  // "C:" alone becomes empty and so the working directory; "/TMP" is kept as it is; with work_dir
  // "/home", "data/x" becomes "/home/data/x".
  if (s.empty())
    out = work_dir.empty() ? "." : work_dir;
  else if (s[0] == '/' || work_dir.empty() || work_dir == ".")
    out = s;
  else
    out = work_dir + "/" + s;
  return true;
}

// Drive and directories of a specification, as written: everything up to and
// including the last separator, or the drive alone.
std::string directory_part(const std::string& s) {
  const auto cut = s.find_last_of("\\/");
  // "A\B\*.X" gives "A\B\" and "C:DATA" gives "C:".
  if (cut != std::string::npos) return s.substr(0, cut + 1);
  if (has_drive(s)) return s.substr(0, 2);
  return "";
}

}  // namespace

FileSpec split_file_spec(const std::string& spec) {
  const std::string s = upper_ascii(trim_blanks(spec));
  FileSpec f;
  // Returned whole, since the split below would take their dots for an extension.
  if (s == "." || s == "..") {
    f.path = s;
    return f;
  }
  std::size_t pos = 0;
  const auto colon = s.find(':');
  if (colon != std::string::npos) {
    f.drive = s.substr(0, colon + 1);
    pos = colon + 1;
  }
  const auto slash = s.rfind('\\');
  // Only "\" separates here, and only one past the drive counts.
  if (slash != std::string::npos && slash >= pos) {
    f.path = s.substr(pos, slash + 1 - pos);
    pos = slash + 1;
  }
  const auto dot = s.rfind('.');
  std::size_t name_end = s.size();
  if (dot != std::string::npos && dot >= pos) {
    // Extension and name are cut to 3 and 8 characters: "REPORTFINAL.TEXT" gives "REPORTFI" and
    // ".TEX".
    f.extension = s.substr(dot, 4);
    name_end = dot;
  }
  f.name = s.substr(pos, std::min<std::size_t>(name_end - pos, 8));
  return f;
}

int drive_number(const std::string& drive) {
  const std::string d = upper_ascii(trim_blanks(drive));
  if (d.empty()) return kDriveC;
  if (d == "C:") return kDriveC;
  return -1;
}

std::string current_dir(int drive, const std::string& work_dir) {
  // Drive 0 means the current drive, which is always C:; "/home/cases" gives "C:\HOME\CASES\" and
  // "/" gives "C:\".
  if (drive != 0 && drive != kDriveC) return "";
  std::string s = absolute_dir(work_dir);
  if (s.empty()) return "";
  if (s[0] == '/') s.erase(0, 1);
  std::replace(s.begin(), s.end(), '/', '\\');
  return "C:\\" + (s.empty() ? "" : upper_ascii(s) + "\\");
}

int path_kind(const std::string& path, const std::string& work_dir) {
  std::string native;
  if (path.empty() || !to_native(path, work_dir, native)) return -1;
  // Any kind other than missing or file counts as a directory.
  switch (kind_of_path(native)) {
    case PathKind::missing: return -1;
    case PathKind::file: return 0;
    default: return 1;
  }
}

ResolvedSpec resolve_file_spec(const std::string& spec, const std::string& default_name,
                               const std::string& default_ext, const std::string& current,
                               bool names_directory) {
  std::string s = without_blanks(spec);
  std::replace(s.begin(), s.end(), '/', '\\');
  // The appended "\" makes the split take the whole text as path, so the name and extension come
  // from the defaults.
  if (names_directory && !s.empty() && s.back() != '\\') s += '\\';

  FileSpec f = split_file_spec(s);
  if (drive_number(f.drive) == -1) return {"", spec_invalid_drive};
  const FileSpec cur = split_file_spec(current);
  if (f.drive.empty()) f.drive = cur.drive;
  // A path not starting with "\" is relative and goes after the current directory's path.
  if (f.path.empty() || f.path[0] != '\\') f.path = cur.path + f.path;
  if (f.name.empty()) f.name = default_name;
  if (f.extension.empty()) f.extension = default_ext;

  std::string& path = f.path;
  for (auto i = path.find("\\.\\"); i != std::string::npos; i = path.find("\\.\\"))
    path.replace(i, 3, "\\");
  // A "\..\" at the very start would climb above the root. Otherwise the directory before it goes
  // too: "\A\B\..\C\" has i = 4, start = 3, and erasing 5 characters leaves "\A\C\".
  for (auto i = path.find("\\..\\"); i != std::string::npos; i = path.find("\\..\\")) {
    if (i == 0) return {"", spec_invalid_path};
    const auto before = path.rfind('\\', i - 1);
    const std::size_t start = before == std::string::npos ? 0 : before + 1;
    path.erase(start, i + 4 - start);
  }
  return {upper_ascii(f.drive + f.path + f.name + f.extension), spec_ok};
}

ResolvedSpec full_file_spec(const std::string& spec, const std::string& default_name,
                            const std::string& default_ext, const std::string& work_dir) {
  const std::string s = without_blanks(spec);
  // True only for an existing directory written without a trailing separator, such as "cases",
  // which then lists "C:\...\CASES\*.*".
  const bool names_directory =
      !s.empty() && !is_separator(s.back()) && path_kind(s, work_dir) == 1;
  const int drive = drive_number(split_file_spec(s).drive);
  // An unknown drive still gets C:'s directory; resolve_file_spec reports it as invalid anyway.
  return resolve_file_spec(s, default_name, default_ext,
                           current_dir(drive == -1 ? 0 : drive, work_dir), names_directory);
}

int FileSearch::find_file(const std::string& spec, int attributes, FoundFile& out) {
  if (spec.empty()) {
    // Once the matches run out, every further empty spec keeps returning find_no_more_files.
    if (next_ >= matches_.size()) return find_no_more_files;
    out = matches_[next_++];
    return find_ok;
  }
  matches_.clear();
  next_ = 0;

  const std::string dir_spec = directory_part(spec);
  std::string dir;
  // The part after the directory is the pattern; the attribute bits choose whether hidden files
  // and directories are included.
  if (!to_native(dir_spec, work_dir_, dir)) return find_path_not_found;
  const auto entries = matching_entries(dir, spec.substr(dir_spec.size()),
                                        {(attributes & attr_hidden) != 0,
                                         (attributes & attr_directory) != 0});
  if (!entries) return find_path_not_found;
  for (const DirEntry& e : *entries) {
    FoundFile f;
    f.name = e.name;
    f.size = e.size;
    std::tm tm{};
    localtime_r(&e.modified, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%m-%d-%Y", &tm);
    f.date = buf;
    std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
    f.time = buf;
    f.attribute = (e.directory ? attr_directory : 0) | (e.hidden ? attr_hidden : 0) |
                  (e.read_only ? attr_read_only : 0);
    matches_.push_back(std::move(f));
  }
  // A directory without matches leaves `out` untouched.
  if (matches_.empty()) return find_no_more_files;
  out = matches_[next_++];
  return find_ok;
}

FileList list_files(const std::string& pattern, const std::string& work_dir,
                    const std::function<bool(const std::string&)>& accept) {
  FileList list;
  const std::string s = without_blanks(pattern);
  const ResolvedSpec resolved = full_file_spec(s, "*", ".*", work_dir);
  if (resolved.error != spec_ok) {
    list.error = resolved.error;
    list.message = resolved.error == spec_invalid_drive ? "Invalid drive specification"
                                                        : "Invalid path specification";
    return list;
  }
  // The directory as written (file names keep their case), searched for the
  // resolved name and extension.
  const bool names_directory =
      !s.empty() && !is_separator(s.back()) && path_kind(s, work_dir) == 1;
  const std::string dir = names_directory ? s + "\\" : directory_part(s);
  const FileSpec f = split_file_spec(resolved.full);

  FileSearch search(work_dir);
  FoundFile found;
  // Attributes 0: hidden files and directories are not listed.
  int error = search.find_file(dir + f.name + f.extension, 0, found);
  if (error == find_path_not_found) {
    list.error = spec_invalid_path;
    list.message = "Invalid path specification";
    return list;
  }
  // The cap counts only accepted names, and find_no_more_files ends the list without an error.
  while (error == find_ok && static_cast<int>(list.names.size()) < kMaxListedFiles) {
    if (!accept || accept(found.name)) list.names.push_back(found.name);
    error = search.find_file("", 0, found);
  }
  return list;
}

}  // namespace korva
