// For the tests: a system call that fails, as on a kernel or file system
// that lacks it, so that what the product does then can be seen.
#ifndef AMBERSHORE_PLATFORM_TEST_REFUSED_CALL_H_
#define AMBERSHORE_PLATFORM_TEST_REFUSED_CALL_H_

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>

#include <cstddef>
#include <vector>

// Makes every later system call |number| of this process fail with |error|;
// with |firsts|, only those whose first argument is one of them (its low
// half, on a little-endian machine). A filter cannot be taken back, so this
// is for a child process only.
inline bool refuseCall(long number, const std::vector<unsigned>& firsts,
                       int error) {
  const auto size = static_cast<unsigned char>(firsts.size());
  const struct sock_filter allow = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
  const struct sock_filter refuse = BPF_STMT(
      BPF_RET | BPF_K,
      SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA));
  // Another call goes to |allow|, past the arguments' checks.
  std::vector<struct sock_filter> filter = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 0,
               static_cast<unsigned char>(size == 0 ? 1 : size + 1)),
  };
  if (size == 0) {
    filter.push_back(refuse);
  } else {
    filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
                              offsetof(struct seccomp_data, args)));
    for (unsigned char i = 0; i < size; ++i)
      filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, firsts[i],
                                static_cast<unsigned char>(size - i), 0));
  }
  filter.push_back(allow);
  if (size != 0) filter.push_back(refuse);
  struct sock_fprog program = {static_cast<unsigned short>(filter.size()),
                               filter.data()};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

#endif  // AMBERSHORE_PLATFORM_TEST_REFUSED_CALL_H_
