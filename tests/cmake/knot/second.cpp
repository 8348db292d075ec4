// The other half of the loop.
#include "knot/first.h"
