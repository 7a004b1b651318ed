/*
 * Lists a directory through std::filesystem and stat, keeping entries whose upper-cased name and
 * extension each match the pattern's, then sorts them case-insensitively. kind_of_path,
 * absolute_dir and find_file_any_case answer single questions about a path. Every check goes
 * through stat, so a symbolic link counts as what it points to. An entry whose stat fails, such as
 * a link to nothing, is left out.
 */
#include "base/dir_entries.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "base/text.h"

namespace korva {

namespace {

namespace fs = std::filesystem;

// Name and extension of a file name or pattern, upper case; a name without a
// dot has the extension "." so that the pattern ".*" matches it.
std::pair<std::string, std::string> name_and_ext(const std::string& file_name) {
  // The split is at the last dot and the extension keeps it: "a.b.htr" gives "A.B" and ".HTR", and
  // ".profile" gives "" and ".PROFILE". So a pattern "*" has extension "." and matches only names
  // without a dot.
  const std::string u = upper_ascii(file_name);
  const auto dot = u.rfind('.');
  if (dot == std::string::npos) return {u, "."};
  return {u.substr(0, dot), u.substr(dot)};
}

bool alphabetical(const std::string& a, const std::string& b) {
  // Names equal apart from case fall back to byte order, so "a" and "A" always sort the same way
  // and the comparison stays a strict ordering for std::sort.
  const std::string ua = upper_ascii(a), ub = upper_ascii(b);
  return ua != ub ? ua < ub : a < b;
}

}  // namespace

bool wildcard_match(const std::string& pattern, const std::string& text) {
  // star is the last '*' seen and resume the text position it currently ends at. On a mismatch
  // that star takes one more character and matching restarts after it. Example "A*C" against
  // "ABCBC": the first C matches, then 'B' fails, so the star takes up to the last 'C', and the
  // pattern ends with the text.
  std::size_t p = 0, t = 0, star = std::string::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p, ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left at the end of the pattern match the empty rest of the text.
  return p == pattern.size();
}

std::optional<std::vector<DirEntry>> matching_entries(const std::string& dir,
                                                      const std::string& pattern,
                                                      EntryKinds kinds) {
  const auto [want_name, want_ext] = name_and_ext(pattern);
  std::error_code ec;
  // An empty dir lists the working directory; a directory that cannot be opened gives nullopt
  // rather than an empty list.
  fs::directory_iterator it(dir.empty() ? "." : dir, ec);
  if (ec) return std::nullopt;
  std::vector<DirEntry> found;
  // An error partway through ends the loop and the entries found so far are returned.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    DirEntry e;
    e.name = it->path().filename().string();
    e.hidden = !e.name.empty() && e.name[0] == '.';
    // Hidden entries are dropped before stat, which saves a system call for each one.
    if (e.hidden && !kinds.hidden) continue;
    // stat follows a symbolic link to what it names.
    struct stat st {};
    if (::stat(it->path().c_str(), &st) != 0) continue;
    e.directory = S_ISDIR(st.st_mode);
    // Besides directories, only regular files pass, so FIFOs, sockets and devices are never
    // listed.
    if (e.directory ? !kinds.directories : !S_ISREG(st.st_mode)) continue;
    const auto [have_name, have_ext] = name_and_ext(e.name);
    if (!wildcard_match(want_name, have_name) || !wildcard_match(want_ext, have_ext)) continue;
    e.size = e.directory ? 0 : static_cast<std::uintmax_t>(st.st_size);
    e.modified = st.st_mtime;
    // Only the owner's write bit is tested, not whether this process may write.
    e.read_only = (st.st_mode & S_IWUSR) == 0;
    found.push_back(std::move(e));
  }
  std::sort(found.begin(), found.end(),
            [](const DirEntry& a, const DirEntry& b) { return alphabetical(a.name, b.name); });
  return found;
}

PathKind kind_of_path(const std::string& path) {
  struct stat st {};
  // An empty path counts as missing without calling stat.
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return PathKind::missing;
  return S_ISDIR(st.st_mode) ? PathKind::directory : PathKind::file;
}

std::string absolute_dir(const std::string& dir) {
  std::error_code ec;
  const fs::path abs = fs::absolute(dir.empty() ? "." : dir, ec);
  if (ec) return "";
  // lexically_normal can leave a trailing slash, as for "a/.", which the loop strips while keeping
  // a lone "/".
  std::string s = abs.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string find_file_any_case(const std::string& dir, const std::string& name) {
  const std::string base = dir.empty() ? "." : dir;
  struct stat st {};
  // The exact name is tried first and returned as given, with no directory scan.
  if (::stat((base + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) return name;
  const std::string wanted = upper_ascii(name);
  std::string best;
  std::error_code ec;
  fs::directory_iterator it(base, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (upper_ascii(entry) != wanted) continue;
    if (::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // Of several case variants the bytewise smallest wins, so the answer does not depend on the
    // order the directory yields.
    if (best.empty() || entry < best) best = entry;
  }
  return best;
}

}  // namespace korva
