// Half of a loop of includes, for the test that finds it.
#include "knot/second.h"
