// Reading and writing whole files through one descriptor each, with every
// failure raised as a ProgramError that names the file.
#pragma once
#include <cstddef>
#include <string>

#include "base/errors.h"

namespace korva {

// dir/name; a name alone for the working directory ("" or ".").
std::string join_path(const std::string& dir, const std::string& name);

// Reads a whole regular file. The file is opened once and checked on that
// descriptor: anything but a regular file (a directory, FIFO or device) and
// a file larger than max_size are refused, so a read never blocks or runs
// out of memory. Messages start with shown_name.
std::string read_file(const std::string& path, const std::string& shown_name,
                      std::size_t max_size);

// Writes all bytes to fd, going on after interrupted or short writes.
void write_all(int fd, const std::string& bytes, const std::string& shown_name);

// Raises the ProgramError for a failed file operation: "name: what: reason".
[[noreturn]] void raise_file_error(const std::string& shown_name, const char* what, int errno_value,
                                   SourceSite site = SourceSite());

}  // namespace korva
