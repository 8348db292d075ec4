// A source of page/ that includes a header of shell/'s top, which page/ does not see.
#include "shell/program_state.h"

int ScreenStateFromPage() { return screenState; }
