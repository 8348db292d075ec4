// A source of page/ that reaches past the floor into shell/'s top, which page/ does not link.
#include "shell/main_window.h"

int ScreenStateFromPage() { return screenState; }
