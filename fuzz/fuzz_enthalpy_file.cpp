// libFuzzer entry for the enthalpy_file target (see targets.h).
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korva::fuzz::enthalpy_file(data, size);
  return 0;
}
