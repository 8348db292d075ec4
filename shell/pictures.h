// The pages as PNG pictures: every page of the book into a folder (--export), and the page shown
// into a file the save dialog asks for (Save as picture, from the print dialog). Each picture is
// named "NN Title.png" and carries the page's title.
#pragma once

#include <string>

#include "platform/winapi.h"

// `folder` as a path from the current folder's, so that it stays where it was when a child's book
// becomes the current folder.
std::string FolderFromHere(const char* folder);

// Writes every page of the book into `folder`, made if missing. Says on standard error what
// could not be read or written. 1 when all were written.
int ExportPictures(const char* folder);

// Asks for a file with the save dialog and writes the page shown into it; tells in a message
// box over `window` when it could not be written. 0 when cancelled or not written.
int SaveShownPicture(HWND window);
