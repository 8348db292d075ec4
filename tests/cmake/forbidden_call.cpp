// A source of page/ that declares by hand, and calls into, shell/'s top, which page/ does not link.
extern int screenState;

int ScreenStateFromPage() { return screenState; }
