// Program errors and the two ways out of the main loop. Every failure of file
// or printer I/O and every arithmetic fault is thrown as a ProgramError and
// caught in one place, the shell's main loop, which shows the error window.
#pragma once
#include <stdexcept>
#include <string>

namespace korva {

// Error numbers shown in the error window. 53 and 64 have fixed meanings for
// the case-file dialogs; the others follow the classic runtime numbering.
enum ErrorNumber : int {
  err_illegal_value = 5,        // an input the calculations cannot use
  err_overflow = 6,
  err_division_by_zero = 11,
  err_type_mismatch = 13,       // a file item that is not a number
  err_device_timeout = 24,      // a printer that takes nothing: not ready
  err_bad_file_data = 50,       // a file whose contents are out of range
  err_internal = 51,            // an unforeseen failure inside the program
  err_device_io = 57,
  err_disk_full = 61,
  err_input_past_end = 62,      // a file that ends early
  err_file_not_found = 53,
  err_bad_file_name = 64,
  err_permission_denied = 70,
  err_path_access = 75,
  err_path_not_found = 76,
};

class ProgramError : public std::runtime_error {
 public:
  // message: the error in words, shown as an extra line in the error window.
  // address: a number that locates where the error arose (a source line).
  ProgramError(int number, const std::string& message, int address)
      : std::runtime_error(message), number_(number), address_(address) {}
  int number() const { return number_; }
  int address() const { return address_; }

 private:
  int number_;
  int address_;
};

// Thrown to end the program (quit question answered "X", "Quit Program",
// SIGTERM/SIGHUP). Caught by main(), which restores the terminal.
struct QuitProgram {
  int exit_code = 0;
};

[[noreturn]] inline void raise_error(int number, const std::string& message, int address) {
  throw ProgramError(number, message, address);
}

// Maps an errno value from a failed file operation to an error number.
int error_number_for_errno(int errno_value);

}  // namespace korva

#define KORVA_ERROR(number, message) ::korva::raise_error((number), (message), __LINE__)
