/*
 * Resolves a command word to folder entries along two parallel paths: findEntries asks the folder
 * itself, entriesNamed picks from a listing the caller already holds. Both refuse a word that is
 * no plain name, try the exact spelling, then match and sort. The deletable variants filter the
 * result of one path each, so a change to the matching in one path must be made in the other too.
 */
#include "platform/name_lookup.h"

#include <algorithm>

#include "platform/command_words.h"

namespace {

// Whether "del" deletes an entry of this kind.
bool isDeletable(EntryKind kind) {
  return kind == EntryKind::kFile || kind == EntryKind::kLink;
}

// Compares bytes, so capitals come first: "Demo2.Dmo" sorts before "demo1.dmo".
bool byName(const FolderEntry& a, const FolderEntry& b) {
  return a.name < b.name;
}

}  // namespace

bool isPlainName(const std::string& name) {
#ifdef _WIN32
  const char* const kSeparators = "/\\:";
#else
  const char* const kSeparators = "/";
#endif
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(kSeparators) == std::string::npos;
}

bool findEntries(const std::string& folder, const std::string& word,
                 std::vector<FolderEntry>* entries, std::string* err) {
  entries->clear();
  // Success with no entries: "../x" ends here, before the folder is touched, and |*err| stays as
  // it was.
  if (!isPlainName(word)) return true;
  if (!hasWildcard(word.c_str())) {
    EntryKind kind = EntryKind::kOther;
    // An error here is not an answer: the listing below may still give one.
    if (lookUpName(folder, word, &kind) == 0) {
      entries->push_back(FolderEntry{word, kind});
      return true;
    }
  }
  std::vector<FolderEntry> listed;
  const SystemError error = listFolder(folder, &listed);
  // Runs even when |error| is set, so that a partial listing still yields its matches.
  for (FolderEntry& entry : listed) {
    if (matchesWildcard(word.c_str(), entry.name.c_str()))
      entries->push_back(std::move(entry));
  }
  // So that the outcome never depends on the order in which the folder
  // lists its entries.
  std::sort(entries->begin(), entries->end(), byName);
  if (error == 0) return true;
  *err = unreadFolder(error);
  return false;
}

std::string unreadFolder(SystemError error) {
  return "cannot read the folder: " + describeSystemError(error);
}

std::vector<FolderEntry> entriesNamed(const std::vector<FolderEntry>& listing,
                                      const std::string& word) {
  std::vector<FolderEntry> named;
  if (!isPlainName(word)) return named;
  if (!hasWildcard(word.c_str())) {
    for (const FolderEntry& entry : listing)
      if (entry.name == word) return {entry};
  }
  // Reached by a word without wildcards too: "DEMO2.DMO" then gives both "Demo2.Dmo" and
  // "demo2.dmo".
  for (const FolderEntry& entry : listing)
    if (matchesWildcard(word.c_str(), entry.name.c_str()))
      named.push_back(entry);
  std::sort(named.begin(), named.end(), byName);
  return named;
}

std::vector<FolderEntry> deletableNamed(const std::vector<FolderEntry>& listing,
                                        const std::string& word) {
  std::vector<FolderEntry> named = entriesNamed(listing, word);
  // remove_if keeps the order of what stays, so the result needs no second sort.
  named.erase(
      std::remove_if(named.begin(), named.end(),
                     [](const FolderEntry& e) { return !isDeletable(e.kind); }),
      named.end());
  return named;
}

bool deletableEntries(const std::string& folder, const std::string& word,
                      std::vector<FolderEntry>* entries, std::string* err) {
  // The kind is tested only after the name is settled: an exact match that is a folder is dropped,
  // with no second look for a file in other letter case.
  const bool listed = findEntries(folder, word, entries, err);
  entries->erase(
      std::remove_if(entries->begin(), entries->end(),
                     [](const FolderEntry& e) { return !isDeletable(e.kind); }),
      entries->end());
  return listed;
}
