// The launcher's entry point: settings, catalogue, menu, launch.
#include "config/catalogue_reader.h"
#include "config/section_reader.h"
#include "launcher/launch_sequence.h"
#include "launcher/selection_menu.h"

namespace {

const char kConfigFile[] = "Ambershore.ini";

}  // namespace

int main() {
  OwnedList<KeyValue> settings = readSection(kConfigFile, "Settings", false);
  // A missing folder setting means the current directory, which is what
  // the empty text stands for.
  const char* modDirectory = findValue("Mod Directory", settings.get());
  if (modDirectory == nullptr) modDirectory = "";
  OwnedList<Modification> catalogue =
      readModifications(kConfigFile, "Modifications");

  const Modification* chosen = selectModification(*catalogue);
  if (chosen != nullptr) launchModification(*chosen, modDirectory);
  return 0;
}
