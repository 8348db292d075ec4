// A source of a program folder that includes FORBIDDEN_HEADER, a header the folder does not see.
#include FORBIDDEN_HEADER
