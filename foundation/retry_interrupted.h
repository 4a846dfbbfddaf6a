// A system call that a signal interrupted before it did anything is made
// again: |call| is called until it gives something other than -1 with
// errno EINTR, and its last result is given. Safe between fork and exec.
#ifndef AMBERSHORE_FOUNDATION_RETRY_INTERRUPTED_H_
#define AMBERSHORE_FOUNDATION_RETRY_INTERRUPTED_H_

#include <cerrno>

template <typename Call>
auto retryInterrupted(Call call) -> decltype(call()) {
  decltype(call()) result;
  do {
    result = call();
  } while (result == -1 && errno == EINTR);
  return result;
}

#endif  // AMBERSHORE_FOUNDATION_RETRY_INTERRUPTED_H_
