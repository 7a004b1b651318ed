// libFuzzer entry for the key_decoder target (see targets.h).
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korva::fuzz::key_decoder(data, size);
  return 0;
}
