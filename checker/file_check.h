// The file as a whole, before its lines: whether it can be opened, and
// whether its bytes are text that the launcher's line reader can split.
#ifndef AMBERSHORE_CHECKER_FILE_CHECK_H_
#define AMBERSHORE_CHECKER_FILE_CHECK_H_

#include <string>

#include "checker/findings.h"

// Whether the file at |path| can be opened for reading; when not, says why
// (the readers say nothing of a file they cannot open).
bool checkFileOpens(const std::string& path, Findings& findings);

// Whether the file's bytes are lines the launcher can read; a UTF-16 file
// and one whose lines end in CR alone get one error that names the cause
// and how to save the file instead, and nothing more is worth saying.
bool checkFileEncoding(const std::string& path, Findings& findings);

// Whether the file's bytes are all well-formed UTF-8 (ASCII alone is): its
// texts can then be shown as letters. False where it cannot be read.
bool fileIsUtf8(const std::string& path);

#endif  // AMBERSHORE_CHECKER_FILE_CHECK_H_
