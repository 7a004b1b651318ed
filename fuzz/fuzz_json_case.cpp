// libFuzzer entry for the json_case target (see targets.h).
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korva::fuzz::json_case(data, size);
  return 0;
}
