// Where the copy of standard input is made: in TMPDIR, or in /tmp where
// TMPDIR is not set or is empty (an empty one taken as it is would put the
// copy in /, where only root may write).
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "checker/check_run.h"

namespace {

// Sets TMPDIR to |value| (unset for none) for its lifetime.
class TemporaryFolderVariable {
 public:
  explicit TemporaryFolderVariable(const std::optional<std::string>& value) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    if (value)
      setenv("TMPDIR", value->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  ~TemporaryFolderVariable() {
    if (old_)
      setenv("TMPDIR", old_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> old_;
};

// Makes the file |path| standard input for its lifetime.
class InputFrom {
 public:
  explicit InputFrom(const std::string& path) : saved_(dup(STDIN_FILENO)) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ok_ = fd >= 0 && dup2(fd, STDIN_FILENO) == STDIN_FILENO;
    if (fd >= 0) close(fd);
  }
  ~InputFrom() {
    if (saved_ >= 0) {
      dup2(saved_, STDIN_FILENO);
      close(saved_);
    } else {
      close(STDIN_FILENO);
    }
  }
  bool ok() const { return ok_; }

 private:
  int saved_;
  bool ok_ = false;
};

std::string contentOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file),
                     std::istreambuf_iterator<char>());
}

TEST(StandardInputCopyPosixTest, IsMadeInTmpdirOrElseInTmp) {
  char folderTemplate[] = "/tmp/ambershore-copy-test-XXXXXX";
  ASSERT_NE(mkdtemp(folderTemplate), nullptr);
  const std::string folder = folderTemplate;
  const std::string input = folder + "/input";
  const std::string bytes = "[Settings]\nMod Directory: MODS/\n\x1A\r\n";
  {
    std::ofstream file(input, std::ios::binary);
    file << bytes;
  }
  struct Case {
    std::optional<std::string> tmpdir;
    std::string folder;  // where the copy must be
  } const cases[] = {
      {folder, folder},
      {std::nullopt, "/tmp"},
      {std::string(), "/tmp"},
  };
  for (const Case& c : cases) {
    const std::string what = c.tmpdir ? "TMPDIR=" + *c.tmpdir : "no TMPDIR";
    TemporaryFolderVariable variable(c.tmpdir);
    InputFrom from(input);
    ASSERT_TRUE(from.ok()) << what;
    std::string path;
    {
      StandardInputCopy copy;
      std::string err;
      EXPECT_TRUE(copy.make(&err)) << what;
      EXPECT_EQ(err, "") << what;
      path = copy.path();
      const std::string start = c.folder + "/ambershore-check-";
      EXPECT_EQ(path.compare(0, start.size(), start), 0)
          << what << ": " << path;
      EXPECT_EQ(path.size(), start.size() + 6) << what << ": " << path;
      EXPECT_TRUE(contentOf(path) == bytes) << what;
    }
    EXPECT_NE(access(path.c_str(), F_OK), 0) << what << ": " << path;
  }
  unlink(input.c_str());
  EXPECT_EQ(rmdir(folder.c_str()), 0) << folder;
}

TEST(StandardInputCopyPosixTest, SaysWhyNoCopyCanBeMade) {
  const TemporaryFolderVariable variable(
      std::string("/nonexistent-ambershore-folder"));
  StandardInputCopy copy;
  std::string err;
  EXPECT_FALSE(copy.make(&err));
  EXPECT_EQ(err, "cannot make a temporary file: No such file or directory");
  EXPECT_EQ(copy.path(), "");
}

}  // namespace
