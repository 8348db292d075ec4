// A child's own book: with book=NAME the pages, the tune, printer.dta and the log live in
// books\NAME of the data folder, which becomes the current directory.
#pragma once

// Letters, digits, '-' and '_', 1 to BOOK_NAME_LIMIT of them.
#define BOOK_NAME_LIMIT 32
int IsBookName(const char* name);

// Opens the book that settings.book names, if any: makes its folder, puts in the pristine book's
// pages and tune where they are missing (nothing the child made is overwritten), and makes it the
// current directory. 1 to go on; 0 after saying why the book cannot be opened.
int OpenNamedBook();
