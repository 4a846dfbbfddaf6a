// Standard input saved to a file of its own, since the checker reads a
// catalogue three times and standard input can be read only once.
#ifndef AMBERSHORE_CHECKER_STANDARD_INPUT_COPY_H_
#define AMBERSHORE_CHECKER_STANDARD_INPUT_COPY_H_

#include <string>

// Reads standard input to its end, byte for byte, into a new temporary
// file, which the destructor removes.
class StandardInputCopy {
 public:
  StandardInputCopy();
  ~StandardInputCopy();

  StandardInputCopy(const StandardInputCopy&) = delete;
  StandardInputCopy& operator=(const StandardInputCopy&) = delete;

  // The copy's path; empty when it could not be made.
  const std::string& path() const { return path_; }
  // Why it could not be made.
  const std::string& problem() const { return problem_; }

 private:
  std::string path_;
  std::string problem_;
};

#endif  // AMBERSHORE_CHECKER_STANDARD_INPUT_COPY_H_
