// Runs a program with one kind of system call failing, as on a full disk
// or a file system without locks:
//
//   standin_fault SYSCALL ERROR PROGRAM [ARGUMENT...]
//
// SYSCALL is "rename" (every rename call: rename, renameat, renameat2),
// "flock", "getdents64" (the reading of a folder's entries, which
// readdir() makes; an opendir() still works) or "clone" (every call that
// makes a process: fork, vfork, clone, clone3); ERROR is ENOSPC, ENOLCK,
// EIO or EAGAIN. The failure holds for PROGRAM and
// everything it starts (a seccomp filter, which cannot be taken back).
#include <errno.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<unsigned> callsOf(const char* name) {
  if (std::strcmp(name, "flock") == 0) return {__NR_flock};
  if (std::strcmp(name, "getdents64") == 0) {
    std::vector<unsigned> calls = {__NR_getdents64};
#ifdef __NR_getdents
    calls.push_back(__NR_getdents);
#endif
    return calls;
  }
  if (std::strcmp(name, "clone") == 0) {
    std::vector<unsigned> calls = {__NR_clone};
#ifdef __NR_clone3
    calls.push_back(__NR_clone3);
#endif
#ifdef __NR_fork
    calls.push_back(__NR_fork);
    calls.push_back(__NR_vfork);
#endif
    return calls;
  }
  if (std::strcmp(name, "rename") == 0) {
    std::vector<unsigned> calls = {__NR_renameat, __NR_renameat2};
#ifdef __NR_rename
    calls.push_back(__NR_rename);
#endif
    return calls;
  }
  return {};
}

int errorOf(const char* name) {
  if (std::strcmp(name, "ENOSPC") == 0) return ENOSPC;
  if (std::strcmp(name, "ENOLCK") == 0) return ENOLCK;
  if (std::strcmp(name, "EIO") == 0) return EIO;
  if (std::strcmp(name, "EAGAIN") == 0) return EAGAIN;
  return 0;
}

bool failCalls(const std::vector<unsigned>& calls, int error) {
  std::vector<sock_filter> filter;
  filter.push_back(
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)));
  for (unsigned call : calls) {
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
    filter.push_back(BPF_STMT(
        BPF_RET | BPF_K,
        SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)));
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  sock_fprog program = {static_cast<unsigned short>(filter.size()),
                        filter.data()};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s SYSCALL ERROR PROGRAM [ARGUMENT...]\n",
                 argv[0]);
    return 2;
  }
  const std::vector<unsigned> calls = callsOf(argv[1]);
  const int error = errorOf(argv[2]);
  if (calls.empty() || error == 0) {
    std::fprintf(stderr, "%s: unknown call %s or error %s\n", argv[0], argv[1],
                 argv[2]);
    return 2;
  }
  // LeakSanitizer lists /proc/self/task at exit to stop the threads before
  // it looks for leaks, from a process of its own, and gives up when no
  // folder can be listed or no process made; a sanitized PROGRAM is then
  // checked without it.
  if (std::strcmp(argv[1], "getdents64") == 0 ||
      std::strcmp(argv[1], "clone") == 0) {
    const char* const options = std::getenv("ASAN_OPTIONS");
    const std::string withoutLeaks =
        std::string(options != nullptr ? options : "") + ":detect_leaks=0";
    if (setenv("ASAN_OPTIONS", withoutLeaks.c_str(), 1) != 0) {
      std::fprintf(stderr, "%s: cannot set ASAN_OPTIONS: %s\n", argv[0],
                   std::strerror(errno));
      return 2;
    }
  }
  if (!failCalls(calls, error)) {
    std::fprintf(stderr, "%s: cannot install the filter: %s\n", argv[0],
                 std::strerror(errno));
    return 2;
  }
  execvp(argv[3], argv + 3);
  std::fprintf(stderr, "%s: cannot run %s: %s\n", argv[0], argv[3],
               std::strerror(errno));
  return 127;
}
