// Opens the configuration file for reading, but only a regular file: a
// FIFO would block the open, a device such as /dev/zero would never end,
// and a folder is no file. One file per system behind this header.
#ifndef AMBERSHORE_CONFIG_REGULAR_FILE_H_
#define AMBERSHORE_CONFIG_REGULAR_FILE_H_

#include <cstdio>
#include <memory>

#include "config/read_status.h"

// Closes a file that is only read, so that closing it can lose nothing.
struct InputFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<std::FILE, InputFileCloser>;

// The file at |path|, opened for reading in binary mode, or null with
// |status| saying why: kCannotOpen with the error number, or kNotRegular.
// The open never waits, whatever the file is.
std::FILE* openRegularFile(const char* path, ReadStatus* status);

#endif  // AMBERSHORE_CONFIG_REGULAR_FILE_H_
