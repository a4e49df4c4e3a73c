#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace k417::test {

// A full disk, as far as this process can tell: no file may grow past the given size while
// the object lives (the file size limit holds for root too, where a read-only folder does not).
class WriteLimit {
  public:
    explicit WriteLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~WriteLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;

  private:
    rlimit saved_{};
    sighandler_t oldHandler_ = nullptr;
};

}  // namespace k417::test
