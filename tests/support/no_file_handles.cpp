#include "tests/support/no_file_handles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

NoFileHandlesLeft::NoFileHandlesLeft() {
  getrlimit(RLIMIT_NOFILE, &old_);
  rlimit low = old_;
  low.rlim_cur = 64;
  setrlimit(RLIMIT_NOFILE, &low);
  for (int descriptor; (descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
    taken_.push_back(descriptor);
  }
  exhausted_ = errno == EMFILE;
}

NoFileHandlesLeft::~NoFileHandlesLeft() {
  for (int descriptor : taken_) close(descriptor);
  setrlimit(RLIMIT_NOFILE, &old_);
}
