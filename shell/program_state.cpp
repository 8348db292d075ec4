/*
 * Holds the state that the shell's files share, at its starting values.
 */
#include "shell/program_state.h"

int screenState = SCREEN_INTRO_UNPAINTED;

int parentQuitting = 0;

HWND sharedMainWindow SHARED_SECTION_VARIABLE = 0;
