// Writes one generated configuration file:
//   generate_ini modifications|settings|comments|huge-block COUNT PATH
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/ini_generator.h"

int main(int argc, char** argv) {
  char* end = nullptr;
  // With any other argument count end stays null; the test below checks argc first, so *end is
  // read only after strtol has set it.
  long count = argc == 4 ? std::strtol(argv[2], &end, 10) : -1;
  // Trailing text stops strtol early: "10x" leaves end at the 'x' and is refused, while a count of
  // 0 is accepted.
  if (argc != 4 || *end != '\0' || count < 0) {
    std::fprintf(stderr,
                 "usage: %s modifications|settings|comments|huge-block COUNT "
                 "PATH\n",
                 argv[0]);
    return 2;
  }
  std::string text;
  if (std::strcmp(argv[1], "modifications") == 0) {
    text = catalogueText(count);
  } else if (std::strcmp(argv[1], "settings") == 0) {
    text = settingsText(count);
  } else if (std::strcmp(argv[1], "comments") == 0) {
    text = commentText(count);
  } else if (std::strcmp(argv[1], "huge-block") == 0) {
    text = hugeBlockText(count);
  } else {
    std::fprintf(stderr, "unknown kind %s\n", argv[1]);
    return 2;
  }
  // Status 1 means the file was not written, 2 a bad command line.
  return writeFile(argv[3], text) ? 0 : 1;
}
