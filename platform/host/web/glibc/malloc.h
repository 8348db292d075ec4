// glibc's malloc_trim beside the C library's own malloc.h (defined in glibc.cpp).
#pragma once

#include_next <malloc.h>

#ifdef __cplusplus
extern "C" {
#endif
int malloc_trim(size_t pad);
#ifdef __cplusplus
}
#endif
