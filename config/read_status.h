// How far a reader got through its file: the whole of it, or not, and why.
#ifndef AMBERSHORE_CONFIG_READ_STATUS_H_
#define AMBERSHORE_CONFIG_READ_STATUS_H_

#include <string>

struct ReadStatus {
  // kNotRegular: a FIFO, a device or a folder, which is never read, so
  // that nothing can block or go on forever.
  enum Outcome { kWhole, kCannotOpen, kReadError, kNotRegular };
  Outcome outcome = kWhole;
  int error = 0;  // errno of the failure
};

// "PATH: cannot open: REASON", "PATH: read error: REASON" or "PATH: not a
// regular file" (no line end), or the empty text for kWhole.
std::string describeReadStatus(const char* path, const ReadStatus& status);

#endif  // AMBERSHORE_CONFIG_READ_STATUS_H_
