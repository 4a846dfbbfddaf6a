// Standard input from a pipe, as `type FILE | ambershore-check -` gives it:
// the writer's end closing is the input's end, not a failure.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "checker/check_run.h"

namespace {

TEST(StandardInputCopyWin32Test, APipeIsCopiedToItsEndByteForByte) {
  // More than one read's worth, with the CRs and the Ctrl-Z that text mode
  // would take.
  std::string bytes = "[Settings]\r\nMod Directory: MODS/\r\n\x1A";
  while (bytes.size() < 200000) bytes += "; a comment line\r\n";
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
  std::thread feeder([&] {
    std::size_t done = 0;
    while (done < bytes.size()) {
      DWORD written = 0;
      if (!WriteFile(writer, bytes.data() + done,
                     static_cast<DWORD>(bytes.size() - done), &written,
                     nullptr))
        break;
      done += written;
    }
    CloseHandle(writer);
  });
  HANDLE saved = GetStdHandle(STD_INPUT_HANDLE);
  ASSERT_TRUE(SetStdHandle(STD_INPUT_HANDLE, reader));
  std::string problem;
  bool made = false;
  std::string copied;
  {
    StandardInputCopy copy;
    made = copy.make(&problem);
    std::ifstream file(copy.path(), std::ios::binary);
    copied.assign(std::istreambuf_iterator<char>(file),
                  std::istreambuf_iterator<char>());
  }
  SetStdHandle(STD_INPUT_HANDLE, saved);
  feeder.join();
  CloseHandle(reader);
  EXPECT_TRUE(made) << problem;
  EXPECT_EQ(problem, "");
  EXPECT_EQ(copied.size(), bytes.size());
  EXPECT_TRUE(copied == bytes);
}

}  // namespace
