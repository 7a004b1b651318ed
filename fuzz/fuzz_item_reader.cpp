// libFuzzer entry for the item_reader target (see targets.h).
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korva::fuzz::item_reader(data, size);
  return 0;
}
