// The command interpreter that the launch hands its command lines to.
//
// A small interpreter of ours runs the few forms that the launch uses. Its
// built-in commands are the same on every system (name_lookup.h over
// folder.h); a program is started in the system's own way
// (program_runner.h): looked up by this interpreter and started by the
// path found, with no shell between (on Windows by CreateProcessW with the
// line as written, which the program's C runtime splits itself; a batch
// file through cmd.exe, and only with a line that cmd.exe would not act
// on).
// The forms:
//
//   if exist NAME COMMAND...   runs COMMAND... when an entry of the current
//                              directory matches NAME
//   ren OLD NEW                renames the one entry that matches OLD to NEW;
//                              never replaces an existing entry
//   del PATTERN                deletes the regular files (and symlinks, as
//                              links) of the current directory that match
//   PROGRAM ARGS...            runs the program and waits for it to end;
//                              on POSIX it is found in the current
//                              directory and then in the folders of PATH
//                              (program_lookup.h)
//
// The line is split into words at spaces and tabs and nothing else is
// special: no quoting, variables, wildcard expansion, redirection, pipes or
// command separators, so text taken from the configuration file can only
// ever be a word of the command that the line names. Built-in names and
// file names match without regard to the case of A-Z; '*' and '?' are
// wildcards in NAME, PATTERN and OLD (see command_words.h); OLD must match
// exactly one entry, and NEW is a plain name. A name without wildcards
// means first the entry spelt exactly so, which is found without reading
// the folder (so a folder that can be entered but not read still works);
// only when there is none does it mean the entries equal to it but for
// letter case. Entries are only ever looked for in the current directory: a
// name holding '/' matches nothing, and a program name holding '/' is not
// found. A program is looked up the same way, spelt exactly first, in each
// folder in turn. A file that the kernel cannot start (ENOEXEC) runs with
// /bin/sh, as execvp() does; one that begins with "MZ", a Windows program,
// runs with the wine of PATH. A failing command is told by one line, such
// as "TALVOR.EXE: program not found" or
// "ren: DEMO1.TEMP_DMO already exists; DEMO1.DMO left unchanged".
#ifndef AMBERSHORE_PLATFORM_COMMAND_INTERPRETER_H_
#define AMBERSHORE_PLATFORM_COMMAND_INTERPRETER_H_

#include <string>

// What one command line did, told apart as the launch needs it.
struct CommandResult {
  enum Kind {
    kDone,         // a built-in did its work, or a program ran to its end
    kNothingToDo,  // "if exist" found nothing, or "del" found no file that
                   // it deletes
    kFailed,       // a built-in could not do its work, or the line is not
                   // understood
    kNotStarted,   // a program that could not be found or started
  };
  Kind kind = kDone;
  // kDone for a program: its exit status, or 128 plus the number of the
  // signal that ended it (on Windows its exit code).
  int programStatus = 0;
  // For kFailed and kNotStarted, and for a "del" with nothing to delete:
  // the lines that say why, each with its line end, for the caller to
  // write ("TALVOR.EXE: program not found\n").
  std::string problem;
};

// Runs one command line and returns when it has finished, the program that
// it starts included; writes nothing of its own (the program writes what
// it writes). An empty line, a line of blanks and a null line do nothing
// and give kDone.
//
// A program runs inside a signal shield (signal_shield.h): while it runs,
// SIGINT and SIGQUIT are ignored by the caller, as system() does, so that
// Ctrl-C ends the program and not the caller, and a SIGTERM or SIGHUP is
// passed on to it. After a SIGTERM or SIGHUP no program is started
// (kNotStarted, "NAME: not started: ..."); the built-ins still run.
CommandResult runCommandLine(const char* commandLine);

#endif  // AMBERSHORE_PLATFORM_COMMAND_INTERPRETER_H_
