/*
 * Words a ReadStatus for a message: the path, what went wrong and, for a failed open or read, the
 * system's text for the stored errno.
 */
#include "config/read_status.h"

#include <cstring>

std::string describeReadStatus(const char* path, const ReadStatus& status) {
  const char* what = nullptr;
  switch (status.outcome) {
    case ReadStatus::kWhole:
      return std::string();
    case ReadStatus::kCannotOpen:
      what = ": cannot open: ";
      break;
    case ReadStatus::kReadError:
      what = ": read error: ";
      break;
    case ReadStatus::kNotRegular:
      // Leaves before strerror, as this outcome is told without an errno.
      return std::string(path != nullptr ? path : "") + ": not a regular file";
  }
  return std::string(path != nullptr ? path : "") + what +
         std::strerror(status.error);
}
