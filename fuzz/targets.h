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

// The gas data file text. On success the table holds 21..30 gases of finite
// properties and survives being written and read back unchanged.
void gas_file(const std::uint8_t* data, std::size_t size);
// First byte: the help topic (modulo the 14 pages); the rest: the help file.
// The page is read and shown, or the error is shown, and the window stack is
// balanced afterwards.
void help_page(const std::uint8_t* data, std::size_t size);
// First byte: n (modulo 16) operation bytes follow, choosing read_text,
// read_number or read_whole_number in turn; the rest is the text, read until
// it ends or an item is refused.
void item_reader(const std::uint8_t* data, std::size_t size);
// First byte: the size of the gas table (21 + n modulo 10); the rest: a case
// file. A file that reads is written back and reads again the same; applied
// to a case it fills the percentages the table has and only those.
void case_file(const std::uint8_t* data, std::size_t size);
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
