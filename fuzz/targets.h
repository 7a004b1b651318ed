// Fuzz targets for every reader of outside input. Each takes raw bytes and
// either returns (the input was loaded or refused with a clean ProgramError)
// or throws Finding when the reader broke one of its promises. Any other
// exception, a crash, a hang or a sanitizer report is a finding too.
//
// The libFuzzer programs (fuzz_NAME.cpp) call these; the test suite replays
// the committed corpora fuzz/corpus/NAME/ through the same functions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace korva::fuzz {

struct Finding : std::logic_error {
  using std::logic_error::logic_error;
};

// The gas, help and case targets write the bytes as the file they stand for
// into a scratch working directory, and the program's own loader takes it
// from there into the program's state: through the file-opening code with
// its size cap, so that a refused file must leave that state as it was.
//
// The gas data file. On success the table holds 21..30 gases of finite
// properties, names and formulas fit their fields, and the table survives
// being written and read back unchanged.
void gas_file(const std::uint8_t* data, std::size_t size);
// First byte: the help topic (modulo the pages); the rest: the help file. F1
// shows the page of the file, or the error with the page read before kept,
// and the interrupted screen goes on with the window stack balanced.
void help_page(const std::uint8_t* data, std::size_t size);
// First byte: n (modulo 16) operation bytes follow, choosing read_text,
// read_number or read_whole_number in turn; the rest is the text, read until
// it ends or an item is refused.
void item_reader(const std::uint8_t* data, std::size_t size);
// First byte: the size of the gas table (21 + n modulo 10); the rest: a case
// file, retrieved through the load dialog. A file loaded fills the
// percentages the table has and only those, with texts that fit their fields,
// and is written back and reads again the same.
void case_file(const std::uint8_t* data, std::size_t size);
// The enthalpy data file. On success every polynomial reaches the method's
// range with finite enthalpies over it, and a case computes to a finite
// efficiency; a refused file is said in words.
void enthalpy_file(const std::uint8_t* data, std::size_t size);

// A case as JSON. A case read survives every way back: as JSON, and through
// a case file, the same case; one refused fails with a ProgramError naming
// the file.
void json_case(const std::uint8_t* data, std::size_t size);
// First byte: bit 0 UTF-8 input, bits 1-7 flush the decoder after every n-th
// byte (0: only at the end); the rest are the bytes a terminal sent.
void key_decoder(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;
  void (*run)(const std::uint8_t* data, std::size_t size);
};
// Every target, by the name of its corpus directory.
extern const Target kTargets[];
extern const std::size_t kTargetCount;

}  // namespace korva::fuzz
