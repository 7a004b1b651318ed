/*
 * Reads and writes the gas property database as text with one item per line. The file holds the
 * gas count, then for each gas its quoted name, its quoted formula and kGasProps numbers.
 * load_gas_database reads it through ItemReader, which counts lines so that each error names the
 * file and the line. It takes the new table only once all of it has been read. save_gas_database
 * writes the same layout with CR LF endings to a temporary file, syncs it and renames it over the
 * old one. ensure_gas_database writes the built-in table when no file exists.
 */
#include "gasdb/gas_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>

#include "shell/errors.h"

namespace korva {

namespace {

std::string where(const std::string& path, int line) {
  return path + " line " + std::to_string(line) + ": ";
}

class ItemReader {
 public:
  explicit ItemReader(const std::string& path) : path_(path), in_(path, std::ios::binary) {
    struct stat st {};
    // A directory is reported as EISDIR when the file is opened, not later as a read error.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      KORVA_ERROR(error_number_for_errno(EISDIR), path + ": " + std::strerror(EISDIR));
    }
    if (!in_) {
      // errno is saved before the message is built, which could change it.
      const int e = errno;
      KORVA_ERROR(error_number_for_errno(e), path + ": " + std::strerror(e));
    }
  }

  // The next line without its CR LF (or LF) ending.
  const std::string& next_line() {
    if (!std::getline(in_, line_)) {
      // At the end of the file the error names the line that was expected, one past the last one
      // read.
      if (in_.bad()) KORVA_ERROR(err_device_io, where(path_, line_number_ + 1) + "read error");
      KORVA_ERROR(err_input_past_end, where(path_, line_number_ + 1) + "file ends early");
    }
    ++line_number_;
    // Dropping the CR makes CR LF and LF files read alike.
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return line_;
  }
  int line_number() const { return line_number_; }

  // A string item: the line without its enclosing double quotes.
  std::string text() {
    std::string s = next_line();
    // "\"AB\"" gives AB. A line with only an opening quote loses just that quote. An unquoted line
    // is taken whole.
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
    // from_chars refuses a leading '+', so one is skipped. "+-5" keeps its plus and so fails as
    // not a number.
    if (first < last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
      KORVA_ERROR(err_overflow, where(path_, line_number()) + "number out of range");
    }
    // isfinite also refuses "inf" and "nan", which from_chars accepts.
    if (first == last || ec != std::errc() || end != last || !std::isfinite(value)) {
      KORVA_ERROR(err_type_mismatch, where(path_, line_number()) + "not a number");
    }
    return value;
  }

 private:
  std::string path_;
  std::ifstream in_;
  std::string line_;
  int line_number_ = 0;
};

std::string number_text(double v) {
  char buf[64];
  // Shortest text that reads back as the same double.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// "a/b" gives "a", "/b" gives "/", and "b" gives ".".
std::string dir_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

[[noreturn]] void raise_io(const std::string& path, const char* what, int e) {
  KORVA_ERROR(error_number_for_errno(e), path + ": " + what + ": " + std::strerror(e));
}

void write_all(int fd, const std::string& text, const std::string& path) {
  const char* p = text.data();
  std::size_t left = text.size();
  // write may take only part of the text. The loop resumes after the bytes written and retries on
  // EINTR.
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      raise_io(path, "cannot write", errno);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

std::string gas_database_text(const GasTable& table) {
  // The layout mirrors load_gas_database: count, then name, formula and properties for gases
  // 1..gas_count.
  std::string s = number_text(table.gas_count) + "\r\n";
  for (int i = 1; i <= table.gas_count; ++i) {
    s += '"' + table.gas_name[i] + "\"\r\n";
    s += '"' + table.gas_formula[i] + "\"\r\n";
    for (int k = 1; k <= kGasProps; ++k) s += number_text(table.prop[i][k]) + "\r\n";
  }
  return s;
}

}  // namespace

void load_gas_database(GasTable& table, const std::string& path) {
  ItemReader in(path);
  const double count = in.number();
  // The count may lie within 0.5 of the allowed range. For example, 21.4 rounds to 21.
  if (!(count >= kCoreGases - 0.5 && count < kMaxGases + 0.5)) {
    KORVA_ERROR(err_bad_file_data, where(path, 1) + "gas count " + number_text(count) +
                                       " is not between " + std::to_string(kCoreGases) + " and " +
                                       std::to_string(kMaxGases));
  }
  // A fresh table is filled, so a read error leaves `table` as it was.
  GasTable t;
  t.gas_count = static_cast<int>(std::lround(count));
  for (int i = 1; i <= t.gas_count; ++i) {
    t.gas_name[i] = in.text();
    t.gas_formula[i] = in.text();
    for (int k = 1; k <= kGasProps; ++k) t.prop[i][k] = in.number();
  }
  table = std::move(t);
}

void save_gas_database(const GasTable& table, const std::string& path) {
  // A table the loader would refuse is never written.
  if (table.gas_count < kCoreGases || table.gas_count > kMaxGases) {
    KORVA_ERROR(err_bad_file_data,
                path + ": cannot save a table of " + std::to_string(table.gas_count) + " gases");
  }
  const std::string text = gas_database_text(table);
  // The temporary file sits beside the target, so the rename stays within one file system. The
  // process id keeps concurrent savers apart.
  const std::string tmp = path + "." + std::to_string(::getpid()) + ".tmp";
  // O_EXCL refuses an existing file or symlink instead of writing through it.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) {  // left behind by an earlier process of the same id
    ::unlink(tmp.c_str());
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  if (fd < 0) raise_io(path, "cannot create a temporary file", errno);
  try {
    struct stat old {};
    // The old file's permission bits carry over. A new file gets 0666 less the umask.
    if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    write_all(fd, text, path);
    if (::fsync(fd) != 0) raise_io(path, "cannot write", errno);
    const int fd_closing = fd;
    // fd is cleared before close, so the catch block never closes it twice.
    fd = -1;
    if (::close(fd_closing) != 0) raise_io(path, "cannot write", errno);
    // rename swaps the files in one step, so a reader sees either the old table or the new one.
    if (::rename(tmp.c_str(), path.c_str()) != 0) raise_io(path, "cannot replace", errno);
  } catch (...) {
    // On any failure the temporary file is removed and the error passed on, leaving the old file
    // as it was.
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    throw;
  }
  // Make the rename itself durable; a file system that cannot sync a
  // directory has still renamed the file.
  const int dir = ::open(dir_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

bool ensure_gas_database(const std::string& path) {
  struct stat st {};
  // A stat failure other than ENOENT, such as a denied permission, writes nothing and returns
  // false.
  if (::stat(path.c_str(), &st) == 0 || errno != ENOENT) return false;
  save_gas_database(builtin_gas_table(), path);
  return true;
}

}  // namespace korva
