// Running a stretch of a test without the power of root to write through
// permission bits, so that a read-only file or directory refuses a write
// under root (as CI runs) just as it does for any user.
#pragma once
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace korva::testing {

// While it lives, the calling thread works without the capabilities that
// override file permissions (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH and
// CAP_FOWNER) in its effective set; they stay permitted and come back
// when it goes. For a user without them it changes nothing.
class WithoutFileOverrides {
 public:
  WithoutFileOverrides() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    header_.pid = 0;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct without[2];
    std::memcpy(without, saved_, sizeof saved_);
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      without[cap / 32].effective &= ~(1u << (cap % 32));
    dropped_ = ::syscall(SYS_capset, &header_, without) == 0;
  }
  ~WithoutFileOverrides() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
  }
  WithoutFileOverrides(const WithoutFileOverrides&) = delete;
  WithoutFileOverrides& operator=(const WithoutFileOverrides&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

}  // namespace korva::testing
