// libFuzzer entry for the help_page target (see targets.h).
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korva::fuzz::help_page(data, size);
  return 0;
}
