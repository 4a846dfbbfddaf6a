// The command interpreter that the launch hands its command lines to.
//
// On Windows a line goes to the C library's system(), and so to the
// platform's own interpreter. Elsewhere there is no such interpreter, and a
// small one of ours runs the few forms that the launch uses:
//
//   if exist NAME COMMAND...   runs COMMAND... when an entry of the current
//                              directory matches NAME
//   ren OLD NEW                renames the one entry that matches OLD to NEW;
//                              never replaces an existing entry
//   del PATTERN                deletes the regular files (and symlinks, as
//                              links) of the current directory that match
//   PROGRAM ARGS...            runs the program, found in the current
//                              directory and then in the folders of PATH,
//                              and waits for it to end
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
// runs with the wine of PATH. A failing command writes one line on standard
// error, such as "TALVOR.EXE: program not found" or
// "ren: DEMO1.TEMP_DMO already exists; DEMO1.DMO left unchanged".
#ifndef AMBERSHORE_PLATFORM_COMMAND_INTERPRETER_H_
#define AMBERSHORE_PLATFORM_COMMAND_INTERPRETER_H_

// Runs one command line and returns when it has finished, the program that
// it starts included. The result is 0 for success and nonzero for failure.
// On Windows it is what system() gives. Elsewhere it is a program's exit
// status, 128 plus the signal number for a program ended by a signal, 127
// for a program that cannot be found or started, and 1 for a built-in that
// failed or a line that is not understood. An empty line, a line of blanks
// and a null line do nothing and give 0.
//
// A program runs inside a signal shield (signal_shield.h): while it runs,
// SIGINT and SIGQUIT are ignored by the caller, as system() does, so that
// Ctrl-C ends the program and not the caller, and a SIGTERM or SIGHUP is
// passed on to it. After a SIGTERM or SIGHUP no program is started ("NAME:
// not started: ..."); the built-ins still run.
int runCommand(const char* commandLine);

#endif  // AMBERSHORE_PLATFORM_COMMAND_INTERPRETER_H_
