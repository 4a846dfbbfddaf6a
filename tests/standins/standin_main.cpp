// The entry point of the game's and the archive tool's stand-ins: their
// arguments as their C runtime split them, in UTF-8.
#include <filesystem>

#include "standin.h"

#ifdef _WIN32
// Linked with -municode: the C runtime splits the wide command line.
int wmain(int argc, wchar_t** argv) {
  standin::Arguments arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(std::filesystem::path(argv[i]).u8string());
  return standinMain(arguments);
}
#else
int main(int argc, char** argv) {
  return standinMain(standin::Arguments(argv + 1, argv + argc));
}
#endif
