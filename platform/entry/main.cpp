// The process entry: carries out the program's launch plan, then runs WinMain as Windows would
// start a GUI program, once its display is open.
#include "platform/entry/launch_plan.h"
#include "platform/host/display.h"
#include "platform/kernel/lock_folder.h"
#include "platform/kernel/resource_language.h"
#include "platform/user/host_input.h"
#include "platform/winapi.h"

int main(int argc, char** argv) {
  entry::LaunchPlan plan = entry::PlanLaunch(argc, argv);
  // Before anything is looked up in the resources, the launcher's own texts too.
  const uint16_t language = plan.language ? kernel::LanguageOfLocaleName(*plan.language) : 0;
  if (language != 0) kernel::UseLanguage(language);
  kernel::NameLockFolder(plan.lockFolder);
  if (plan.runWithoutDisplay) return plan.runWithoutDisplay();
  // A Windows program always has a desktop; here it may have no display to reach, which the
  // pictures written without a window do not need.
  if (plan.needsDisplay && !host::OpenDisplay()) return 1;
  host::SetSessionEndHandler(user::EndSession);
  return WinMain(GetModuleHandleA(nullptr), nullptr, &plan.commandLine[0], SW_SHOWDEFAULT);
}
