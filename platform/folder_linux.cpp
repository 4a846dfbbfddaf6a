#include "platform/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

std::string pathOf(const std::string& folder, const std::string& name) {
  return folder == "." ? name : folder + "/" + name;
}

EntryKind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::kFile;
  if (S_ISLNK(mode)) return EntryKind::kLink;
  if (S_ISDIR(mode)) return EntryKind::kFolder;
  return EntryKind::kOther;
}

// The kind that a listing gives, where it gives one.
bool kindFromListing(unsigned char type, EntryKind* kind) {
  switch (type) {
    case DT_REG:
      *kind = EntryKind::kFile;
      return true;
    case DT_LNK:
      *kind = EntryKind::kLink;
      return true;
    case DT_DIR:
      *kind = EntryKind::kFolder;
      return true;
    case DT_UNKNOWN:
      return false;
    default:
      *kind = EntryKind::kOther;
      return true;
  }
}

bool sameEntry(const std::string& a, const std::string& b) {
  struct stat x;
  struct stat y;
  return lstat(a.c_str(), &x) == 0 && lstat(b.c_str(), &y) == 0 &&
         x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

}  // namespace

const SystemError kNoSuchEntry = ENOENT;
const SystemError kEntryExists = EEXIST;

SystemError lookUpName(const std::string& folder, const std::string& name,
                       EntryKind* kind) {
  struct stat info;
  if (lstat(pathOf(folder, name).c_str(), &info) == 0) {
    *kind = kindOf(info.st_mode);
    return 0;
  }
  // Only these say that there is no such entry; anything else (a folder
  // that cannot be entered, say) leaves it unknown.
  return errno == ENOENT || errno == ENOTDIR ? kNoSuchEntry : errno;
}

namespace {

// Reads the rest of |dir|, the folder |folder|, into |entries|.
SystemError readEntries(DIR* dir, const std::string& folder,
                        std::vector<FolderEntry>* entries) {
  while (true) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) return errno;
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    EntryKind kind;
    if (!kindFromListing(entry->d_type, &kind)) {
      // The listing does not say on every file system; then the entry
      // does. One that went away since it was listed is passed over.
      struct stat info;
      if (lstat(pathOf(folder, name).c_str(), &info) != 0) continue;
      kind = kindOf(info.st_mode);
    }
    entries->push_back(FolderEntry{name, kind});
  }
}

}  // namespace

SystemError listFolder(const std::string& folder,
                       std::vector<FolderEntry>* entries) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return errno;
  const SystemError error = readEntries(dir, folder, entries);
  closedir(dir);
  return error;
}

KeptFolder::KeptFolder(std::string folder) : folder_(std::move(folder)) {}

KeptFolder::~KeptFolder() {
  if (stream_ != nullptr) closedir(static_cast<DIR*>(stream_));
}

// opendir's descriptor is close-on-exec. Going back to the start reads the
// folder anew, as a fresh open would.
SystemError KeptFolder::list(std::vector<FolderEntry>* entries) {
  if (stream_ == nullptr) {
    stream_ = opendir(folder_.c_str());
    if (stream_ == nullptr) return errno;
  } else {
    rewinddir(static_cast<DIR*>(stream_));
  }
  return readEntries(static_cast<DIR*>(stream_), folder_, entries);
}

SystemError renameWithoutReplacing(const std::string& folder,
                                   const std::string& from,
                                   const std::string& to) {
  const std::string source = pathOf(folder, from);
  const std::string target = pathOf(folder, to);
#ifdef RENAME_NOREPLACE
  // The kernel refuses to replace in the same step as the rename, so no
  // other process can slip a file in between.
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(),
                RENAME_NOREPLACE) == 0)
    return 0;
  const int failure = errno;
  // A file system that folds letter case sees a change of case as the
  // entry itself; anything but a missing flag or call is final.
  const bool unsupported =
      failure == EINVAL || failure == ENOSYS || failure == ENOTSUP;
  if (!unsupported && !(failure == EEXIST && sameEntry(source, target)))
    return failure;
#endif
  // Without that help: look first, then rename.
  struct stat info;
  if (lstat(target.c_str(), &info) == 0 && !sameEntry(source, target))
    return kEntryExists;
  return std::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
}

SystemError deleteFile(const std::string& folder, const FolderEntry& entry) {
  return unlink(pathOf(folder, entry.name).c_str()) == 0 ? 0 : errno;
}

std::string describeSystemError(SystemError error) {
  return std::strerror(error);
}
