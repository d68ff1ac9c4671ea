#include "res/Resources.h"

// The program's image carries icon 128 (Program.rc), which the dialogs load
// by themselves: nothing to hand the window system here.
void UseApplicationIcon() {}
