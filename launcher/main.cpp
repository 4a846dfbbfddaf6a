// The launcher's entry point: settings, catalogue, menu, launch.
#include <cstdio>
#include <string>

#include "config/catalogue_reader.h"
#include "config/section_reader.h"
#include "launcher/launch_sequence.h"
#include "launcher/selection_menu.h"
#include "platform/console_hold.h"
#include "platform/launch_lock.h"

namespace {

const char kConfigFile[] = "Ambershore.ini";

int run() {
  // The settings and the catalogue live until the program ends and are
  // never released on purpose: the end of the program gives their memory
  // back, and releasing a large catalogue record by record on the way out
  // would only add to the run. They are static, so that a leak checker sees
  // them held to the end.
  static const KeyValueList* const settings =
      readSection(kConfigFile, "Settings", AllowDuplicates::kNo).release();
  // A missing folder setting means the current directory, which is what
  // the empty text stands for.
  const char* modDirectory = findValue("Mod Directory", settings);
  if (modDirectory == nullptr) modDirectory = "";
  static const ModificationList* const catalogue =
      readModifications(kConfigFile, "Modifications").release();

  const Modification* chosen = selectModification(*catalogue);
  if (chosen == nullptr) return 0;

  // Two launches in one folder would interleave their renames and the
  // deletion of *.dmo, and lose the game's demo files.
  LaunchLock lock;
  std::string problem;
  switch (lock.take(kConfigFile, &problem)) {
    case LaunchLock::kTaken:
      break;
    case LaunchLock::kBusy:
      std::fputs("ERROR: Another launch is running in this folder.\n", stdout);
      return 1;
    case LaunchLock::kUnavailable:
      std::fprintf(stderr, "%s\n", problem.c_str());
      break;
  }
  launchModification(*chosen, modDirectory);
  return 0;
}

}  // namespace

int main() {
  const int status = run();
  // A window that closes with the launcher would take an error with it.
  holdConsoleOnError(status != 0);
  return status;
}
