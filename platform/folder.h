// The few things that the interpreter's built-in commands (if exist, ren,
// del) need of a folder, one file per system behind this header. The
// rules of the commands themselves (which names a word means, what may be
// renamed or deleted) are written once, above this layer, and are the same
// on every system; this layer only asks the system.
//
// Every call names its folder, "." for the current directory, and a plain
// name inside it: never empty, ".", ".." or a name holding a separator (the
// callers never pass one). Names are the system's own bytes: on POSIX the
// bytes of the directory entry, on Windows the texts' encoding, UTF-8 or
// the ANSI code page (the layer converts to and from the wide-character
// API; text_encoding_win32.h).
//
// Every call gives a SystemError: 0, or the system's error (errno on POSIX,
// GetLastError() on Windows), among them the two below. Every call is
// checked; none writes anything.
#ifndef AMBERSHORE_PLATFORM_FOLDER_H_
#define AMBERSHORE_PLATFORM_FOLDER_H_

#include <string>
#include <vector>

using SystemError = int;

// No entry bears the name asked for (ENOENT; ERROR_FILE_NOT_FOUND), and an
// entry already bears the name that a rename would give (EEXIST;
// ERROR_ALREADY_EXISTS): the system's own errors, with their own texts.
extern const SystemError kNoSuchEntry;
extern const SystemError kEntryExists;

// What an entry is, as the entry itself says: a link is never followed.
enum class EntryKind {
  kFile,    // a regular file
  kLink,    // a symbolic link, to anything or to nothing; removed as a link
  kFolder,  // a folder (on Windows also a junction)
  kOther,   // a FIFO, a device, a socket and the like
};

struct FolderEntry {
  std::string name;
  EntryKind kind;
  // Windows: the entry's own UTF-16 name where the texts' encoding cannot
  // spell it (a letter that the ANSI code page lacks, a lone surrogate);
  // |name| then stands for it with a '?' for each such character, which
  // only a wildcard matches, as it would match the letter itself. Empty
  // otherwise, and always on POSIX, where names are bytes.
  std::wstring systemName = std::wstring();
};

// Looks up the entry of |folder| named |name|, spelt exactly so (on
// Windows its long name, never its short 8.3 name; an entry that differs
// in letter case is left to a listing, as on POSIX). The folder is never
// listed, so this works in a folder that can be entered but not read.
// Gives 0 with |*kind|, kNoSuchEntry, or the error when the system cannot
// tell.
SystemError lookUpName(const std::string& folder, const std::string& name,
                       EntryKind* kind);

// Appends the entries of |folder| to |entries|, without "." and "..", in the
// order the system lists them (callers sort); every entry, also one whose
// name the texts' encoding cannot spell (FolderEntry::systemName). Gives 0, or
// the error of a listing that could not be made or not finished; the entries
// read before the error are kept.
SystemError listFolder(const std::string& folder,
                       std::vector<FolderEntry>* entries);

// A folder listed again and again, as listFolder lists it, without being
// opened again each time (on Linux one descriptor, opened at the first
// list() that can open it, inherited by a fork, never by a program).
class KeptFolder {
 public:
  explicit KeptFolder(std::string folder);
  ~KeptFolder();
  KeptFolder(const KeptFolder&) = delete;
  KeptFolder& operator=(const KeptFolder&) = delete;

  // The folder's entries as they stand now, appended to |entries|.
  SystemError list(std::vector<FolderEntry>* entries);

 private:
  std::string folder_;
  void* stream_ = nullptr;  // Linux: the folder's DIR, once opened
};

// Renames the entry |from| of |folder| to |to|, never replacing an entry
// that bears the name |to|, also not for a moment: where the system can,
// the refusal and the rename are one step. When |to| names |from| itself
// (the same entry in other letter case, on a file system that folds it),
// this is a change of case and is made. Gives 0, kEntryExists, or another
// error; nothing is changed but by a rename made.
SystemError renameWithoutReplacing(const std::string& folder,
                                   const std::string& from,
                                   const std::string& to);

// Deletes the file or link |entry| of |folder|, as listFolder or
// lookUpName found it (a link as a link; on Windows also a read-only file,
// and one by its systemName). Gives 0 or the error.
SystemError deleteFile(const std::string& folder, const FolderEntry& entry);

// The system's text for |error|, in one line without its line end.
std::string describeSystemError(SystemError error);

#endif  // AMBERSHORE_PLATFORM_FOLDER_H_
