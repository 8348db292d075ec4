// A source of page/ that includes a header of shell/'s top, which page/ does not see.
#include "shell/main_window.h"

int ScreenStateFromPage() { return screenState; }
