#include "settings/SettingsFile.h"
void LoadSettings() {}
SaveResult SaveSettings() { return {false, "not yet"}; }
