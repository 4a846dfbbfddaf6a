// Which entries of a folder a word of the interpreter's built-in commands
// means: the one rule by which "if exist", "ren" and "del" find their
// entries, and by which the checker predicts what a launch does with the
// files it finds. The same on every system, over platform/folder.h.
#ifndef AMBERSHORE_PLATFORM_NAME_LOOKUP_H_
#define AMBERSHORE_PLATFORM_NAME_LOOKUP_H_

#include <string>
#include <vector>

#include "platform/folder.h"

// A name that can only be an entry of a folder itself: not empty, not "."
// or "..", and without a '/' (nor, on Windows, a '\\' or ':').
bool isPlainName(const std::string& name);

struct NameMatches {
  std::vector<FolderEntry> entries;  // sorted by name, byte for byte
  // The error of a listing that was needed and failed, else 0: then the
  // entries may be incomplete, and none found does not mean there is none.
  SystemError listError = 0;
};

// The entries of |folder| that |word| names. A word without wildcards
// names the entry spelt exactly so, when there is one, which is found
// without listing the folder (so a folder that can be entered but not read
// still works); only when there is none does it name the entries equal to
// it but for the letters A-Z. A word with '*' or '?' names every entry that
// it matches (matchesWildcard). A word that is no plain name, once its
// wildcards are taken as letters, names nothing.
NameMatches findEntries(const std::string& folder, const std::string& word);

// The entries of |listing|, a folder's listing, that |word| names by the
// rule of findEntries, sorted by name; the folder itself is not asked.
std::vector<FolderEntry> entriesNamed(const std::vector<FolderEntry>& listing,
                                      const std::string& word);

// Those of them that "del |word|" deletes, as deletableEntries finds them.
std::vector<FolderEntry> deletableNamed(const std::vector<FolderEntry>& listing,
                                        const std::string& word);

// Whether some entry of the current directory answers to |word|, as "if
// exist" finds it; a folder that cannot be read answers with the name spelt
// exactly only.
bool nameAnswers(const std::string& word);

// The entries that "del |word|" deletes in |folder|: those of findEntries
// that are files, and links (deleted as links). A folder, a FIFO or a
// device is left alone.
NameMatches deletableEntries(const std::string& folder,
                             const std::string& word);

#endif  // AMBERSHORE_PLATFORM_NAME_LOOKUP_H_
