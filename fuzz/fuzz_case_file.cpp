// libFuzzer entry for the case_file target (see targets.h).
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korva::fuzz::case_file(data, size);
  return 0;
}
