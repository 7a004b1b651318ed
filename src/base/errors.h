// Program errors and the two ways out of the main loop. Every failure of file
// or printer I/O and every arithmetic fault is thrown as a ProgramError and
// caught in one place, the shell's main loop, which shows the error window.
#pragma once
#include <stdexcept>
#include <string>

namespace korva {

// Error numbers shown in the error window. 53 and 64 have fixed meanings for
// the case-file dialogs; the others follow the classic runtime numbering.
enum class ErrorNumber : int {
  none = 0,
  illegal_value = 5,  // an input the calculations cannot use
  overflow = 6,
  division_by_zero = 11,
  type_mismatch = 13,   // a file item that is not a number
  device_timeout = 24,  // a printer that takes nothing: not ready
  bad_file_data = 50,   // a file whose contents are out of range
  internal = 51,        // an unforeseen failure inside the program
  file_not_found = 53,
  device_io = 57,
  disk_full = 61,
  input_past_end = 62,  // a file that ends early
  bad_file_name = 64,
  permission_denied = 70,
  path_access = 75,
  path_not_found = 76,
};

// Where an error is raised: the source file and line of the call. As a
// default argument it takes the caller's.
struct SourceSite {
  const char* file;
  int line;
  SourceSite(const char* f = __builtin_FILE(), int l = __builtin_LINE()) : file(f), line(l) {}
};

// The address an error window shows: the number of the source file among the
// program's sources (1 and up; 0 for a file outside them) times 10000, plus
// the line. No two places share one.
int error_address(const SourceSite& site);

class ProgramError : public std::runtime_error {
 public:
  // message: the error in words, shown as an extra line in the error window.
  // address: where the error arose (error_address).
  ProgramError(ErrorNumber number, const std::string& message, int address)
      : std::runtime_error(message), number_(number), address_(address) {}
  ErrorNumber number() const { return number_; }
  // The number as the error window shows it.
  int code() const { return static_cast<int>(number_); }
  int address() const { return address_; }

 private:
  ErrorNumber number_;
  int address_;
};

// Thrown to end the program (quit question answered "X", "Quit Program",
// SIGTERM/SIGHUP). Caught by main(), which restores the terminal.
struct QuitProgram {
  int exit_code = 0;
};

[[noreturn]] inline void raise_error(ErrorNumber number, const std::string& message,
                                     SourceSite site = SourceSite()) {
  throw ProgramError(number, message, error_address(site));
}

// Maps an errno value from a failed file operation to an error number.
ErrorNumber error_number_for_errno(int errno_value);

}  // namespace korva
