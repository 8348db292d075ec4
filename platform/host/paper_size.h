// The papers of the printer that writes PDF files, and which of them the user's locale uses.
#pragma once

#include "platform/host/printers.h"

namespace host {

// ISO A4 and US Letter, with no margins.
Media A4Paper();
Media LetterPaper();

// The user's paper as libpaper finds it (PAPERSIZE, then the locale's LC_PAPER, then
// /etc/papersize): US Letter for the North American sizes, A4 otherwise and by default.
Media LocalePaper();

}  // namespace host
