// The launcher's entry point: settings, catalogue, menu, launch.
#include "config/catalogue_reader.h"
#include "config/section_reader.h"
#include "launcher/launch_sequence.h"
#include "launcher/selection_menu.h"

namespace {

const char kConfigFile[] = "Ambershore.ini";

// The settings and the catalogue live until the program ends, and the end
// gives their memory back: releasing a large catalogue record by record on
// the way out would only add to the run.
KeyValueList* gSettings = nullptr;
ModificationList* gCatalogue = nullptr;

}  // namespace

int main() {
  gSettings = readSection(kConfigFile, "Settings", false).release();
  // A missing folder setting means the current directory, which is what
  // the empty text stands for.
  const char* modDirectory = findValue("Mod Directory", gSettings);
  if (modDirectory == nullptr) modDirectory = "";
  gCatalogue = readModifications(kConfigFile, "Modifications").release();

  const Modification* chosen = selectModification(*gCatalogue);
  if (chosen != nullptr) launchModification(*chosen, modDirectory);
  return 0;
}
