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

// The entries of |folder| that |word| names. A word without wildcards
// names the entry spelt exactly so, when there is one, which is found
// without listing the folder (so a folder that can be entered but not read
// still works); only when there is none does it name the entries equal to
// it but for the letters A-Z. A word with '*' or '?' names every entry that
// it matches (matchesWildcard). A word that is no plain name, once its
// wildcards are taken as letters, names nothing. Gives them in |*entries|,
// sorted by name, byte for byte; false, with why in |*err|, when the folder
// had to be listed and could not be listed whole: |*entries| then holds
// those found before the error, and none found does not mean there is none.
bool findEntries(const std::string& folder, const std::string& word,
                 std::vector<FolderEntry>* entries, std::string* err);

// What says, without its line end, that a folder could not be listed whole
// for |error|, as the look for a name and the steps of a launch say it.
std::string unreadFolder(SystemError error);

// The entries of |listing|, a folder's listing, that |word| names by the
// rule of findEntries, sorted by name; the folder itself is not asked.
std::vector<FolderEntry> entriesNamed(const std::vector<FolderEntry>& listing,
                                      const std::string& word);

// Those of them that "del |word|" deletes, as deletableEntries finds them.
std::vector<FolderEntry> deletableNamed(const std::vector<FolderEntry>& listing,
                                        const std::string& word);

// The entries that "del |word|" deletes in |folder|: those of findEntries
// that are files, and links (deleted as links). A folder, a FIFO or a
// device is left alone. Fails as findEntries fails.
bool deletableEntries(const std::string& folder, const std::string& word,
                      std::vector<FolderEntry>* entries, std::string* err);

#endif  // AMBERSHORE_PLATFORM_NAME_LOOKUP_H_
