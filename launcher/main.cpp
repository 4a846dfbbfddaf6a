// The launcher's entry point: settings, catalogue, menu, launch.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "config/line_reader.h"
#include "config/readers.h"
#include "foundation/game_folder.h"
#include "launcher/deletion_notice.h"
#include "launcher/launch_by_name.h"
#include "launcher/launch_options.h"
#include "launcher/launch_sequence.h"
#include "launcher/selection_menu.h"
#include "platform/console.h"
#include "platform/launch_lock.h"
#include "platform/launch_processes.h"
#include "platform/player_text.h"
#include "platform/signal_shield.h"

namespace {

// Two launches in one folder would interleave their renames and the
// deletion of *.dmo, and lose the game's demo files; so would a launch
// without the lock. Gives true when the lock was asked for (|asked|; else
// |err| says why) and nobody else holds the folder; false after saying why.
bool lockAllows(bool asked, LockHolder holder, const std::string& err) {
  if (!asked) {
    std::cout << "ERROR: This folder cannot be locked; nothing was changed.\n";
    std::cerr << err << "\n";
    return false;
  }
  switch (holder) {
    case LockHolder::kNobody:
      return true;
    case LockHolder::kALauncher:
      std::cout << "ERROR: Another launch is running in this folder.\n";
      break;
    case LockHolder::kProgramsOfAnEarlierLaunch:
      std::cout << "ERROR: Another launch is running in this folder.\n";
      std::cerr << "ambershore: no launcher runs here, but a program that an "
                   "earlier launch started is still running; the folder is "
                   "free once it has ended\n";
      break;
  }
  return false;
}

bool takeLock(LaunchLock* lock) {
  LockHolder holder = LockHolder::kNobody;
  std::string err;
  const bool asked = lock->take(kConfigFileName, &holder, &err);
  return lockAllows(asked, holder, err);
}

// Said before the menu, so that a player does not choose for nothing. No
// lock is kept: the launch takes it when it starts, and is refused then if
// another launch has begun in the meantime.
bool folderIsFree() {
  LockHolder holder = LockHolder::kNobody;
  std::string err;
  const bool asked = LaunchLock::probe(kConfigFileName, &holder, &err);
  return lockAllows(asked, holder, err);
}

// Names the player's own files that the clean-up will delete, if any.
void tellDeletions(const FolderListing& listing, DeletionMoment moment) {
  const std::string notice =
      deletionNotice(filesTheCleanUpDeletes(listing, moment), moment);
  if (!notice.empty()) std::cerr << notice << "\n";
}

// Launches |chosen| under |lock|, which the caller has taken; for --launch,
// which shows no menu before it, names first the files that the clean-up will
// delete. From the first command to the last the launcher is not ended
// half-way, so the game's demo files always get their names back; the launch
// is the program's last work, so Ctrl-C stays ignored to the end.
int launch(const LaunchPlatform& platform, const LaunchLock& lock,
           const Modification& chosen, const char* modDirectory, bool byName) {
  if (byName) tellDeletions(platform.list(), DeletionMoment::kBeforeLaunch);
  const SignalShieldToProgramEnd shield;
  int status = kLaunchFailed;
  std::string cutShort;
  std::string problem;
  const auto launchWith = [&platform, &chosen,
                           modDirectory](LaunchProcesses& processes) {
    for (const std::string& line : processes.problems())
      std::cerr << line << "\n";
    return launchModification(chosen, modDirectory,
                              withPrograms(platform, &processes));
  };
  if (!runLaunch(launchWith, &status, &cutShort, &problem)) {
    std::cerr << problem << "\n";
    status = kLaunchFailed;
  } else if (!cutShort.empty()) {
    std::cerr << cutShortLine(platform.list(), cutShort) << "\n";
  }
  // The launcher's own hold kept the folder meanwhile; but a program that
  // outlives a launcher ended by force keeps the next launch out only
  // through the lock that it inherited.
  if (!lock.inheritedLockHeld()) {
    std::cerr << "ambershore: a program of the launch unlocked the folder's "
                 "lock that it inherited; a program that outlives its "
                 "launcher would then not keep the next launch out\n";
    status = kLaunchFailed;
  }
  return status;
}

int restore(const LaunchPlatform& platform, LaunchLock* lock) {
  if (!takeLock(lock)) return kLaunchFailed;
  tellDeletions(platform.list(), DeletionMoment::kBeforeRestore);
  const SignalShieldToProgramEnd shield;
  return restoreInterruptedLaunch(platform);
}

// Says, once, that the file could not be read whole.
void reportReading(const ReadStatus& settings, const ReadStatus& catalogue) {
  const ReadStatus& first =
      settings.outcome != ReadStatus::kWhole ? settings : catalogue;
  if (first.outcome != ReadStatus::kWhole)
    std::cerr << describeReadStatus(kConfigFileName, first) << "\n";
}

void writeNames(const ModificationList& catalogue, std::ostream& out) {
  for (int32_t i = 0; i < catalogue.count(); ++i)
    out << catalogue.at(i)->name() << "\n";
}

int run(int argc, char** argv) {
  useConsoleText();
  LaunchOptions options;
  std::string err;
  const bool good =
      parseLaunchOptions(commandLineArguments(argc, argv), &options, &err);
  for (const std::string& unknown : options.unknown)
    std::cerr << unknownOptionLine(unknown) << "\n";
  if (!good) {
    std::cerr << "ambershore: " << err << "\n";
    return kStatusUsage;
  }
  // One for the whole run: the folder that it lists is opened once.
  const LaunchPlatform platform = platformLaunch();
  LaunchLock lock;
  switch (options.action) {
    case LaunchOptions::kHelp:
      std::cout << launchHelp();
      return 0;
    case LaunchOptions::kVersion:
      std::cout << "ambershore " AMBERSHORE_VERSION "\n";
      return 0;
    case LaunchOptions::kRestore:
      return restore(platform, &lock);
    case LaunchOptions::kMenu:
      if (!folderIsFree()) return kLaunchFailed;
      break;
    case LaunchOptions::kLaunch:
      // Nothing waits for the player before this launch: its lock is taken
      // at once, and held to its end.
      if (!takeLock(&lock)) return kLaunchFailed;
      break;
    case LaunchOptions::kList:
      break;
  }

  // Every text from here on is the catalogue's, in its encoding.
  useTextEncodingOf(kConfigFileName);
  // The settings and the catalogue live until the program ends and are
  // never released on purpose: the end of the program gives their memory
  // back, and releasing a large catalogue record by record on the way out
  // would only add to the run. They are static, so that a leak checker sees
  // them held to the end.
  ReadStatus settingsRead;
  static const KeyValueList* const settings =
      readSection(kConfigFileName, kSettingsSection, AllowDuplicates::kNo,
                  nullptr, &settingsRead)
          .release();
  // A missing folder setting means the current directory, which is what
  // the empty text stands for.
  const char* modDirectory = findValue(kModDirectoryKey, settings);
  if (modDirectory == nullptr) modDirectory = "";
  // A list is for a script: the reader's error lines go apart from it.
  std::ostream& readerErrors =
      options.action == LaunchOptions::kList ? std::cerr : std::cout;
  ReadStatus catalogueRead;
  // For a name that is not found, the blocks left out are worth knowing.
  std::vector<std::string> rejected;
  const ReadObserver watch = rejectedNamesObserver(&rejected);
  static const ModificationList* const catalogue =
      readModifications(
          kConfigFileName, kModificationsSection, readerErrors,
          options.action == LaunchOptions::kLaunch ? &watch : nullptr,
          &catalogueRead)
          .release();
  reportReading(settingsRead, catalogueRead);
  const bool readWhole = settingsRead.outcome == ReadStatus::kWhole &&
                         catalogueRead.outcome == ReadStatus::kWhole;
  // A file read whole that gives nothing to launch: the checker says why.
  if (catalogue->count() == 0 && readWhole)
    std::cerr << "ambershore: " << kConfigFileName
              << " lists no modification to launch; ambershore-check "
              << kConfigFileName << " says why\n";

  // A script must not take a list or a name that was looked for in part
  // of the file, or in none, for the catalogue's; the problem is said
  // above.
  if (options.action == LaunchOptions::kList) {
    writeNames(*catalogue, std::cout);
    return readWhole ? 0 : kLaunchFailed;
  }
  if (options.action == LaunchOptions::kLaunch) {
    if (!readWhole) return kLaunchFailed;
    const Modification* named = findByName(*catalogue, options.name);
    if (named == nullptr) {
      std::cerr << nameNotFoundLine(options.name, *catalogue, rejected) << "\n";
      return kStatusUsage;
    }
    return launch(platform, lock, *named, modDirectory, true);
  }

  // A player who leaves the menu and starts the game directly would play
  // with the modification's demo files in place of the game's.
  const FolderListing here = platform.list();
  const std::string aside = leftAsideLine(here);
  if (!aside.empty()) std::cerr << aside << "\n";
  tellDeletions(here, DeletionMoment::kBeforeMenu);
  const Modification* chosen = selectModification(*catalogue, stdin, std::cout,
                                                  standardOutputConsoleSize);
  if (chosen == nullptr) return 0;
  if (!takeLock(&lock)) return kLaunchFailed;
  return launch(platform, lock, *chosen, modDirectory, false);
}

// A console window that closes with the launcher would take an error with
// it: where the console holds it open (console.h), one line says so, and
// Enter (or the end of the input) lets it close.
void holdConsoleOnError(bool failed) {
  if (!failed || !holdsConsoleOpen(consoleAtEnd(failed))) return;
  std::printf("%s\n", kConsoleHoldLine);
  std::fflush(stdout);
  int c;
  do {
    c = std::getchar();
  } while (c != '\n' && c != EOF);
}

// What the signal shield could not set up or put back: a line on standard
// error, where it comes.
void writeShieldProblem(const std::string& problem) {
  std::cerr << problem << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  tellShieldProblemsTo(writeShieldProblem);
  const int status = run(argc, argv);
  holdConsoleOnError(status != 0);
  return status;
}
