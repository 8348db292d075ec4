// What glibc and the linker give an ELF executable and a wasm module lacks. The module handle is
// the address of this byte (module.cpp); no loaded file backs the module's pages, so there are no
// read-only segments whose pages could be released (resources.cpp); and a wasm memory only grows,
// so no heap can be given back to the system.
#include <link.h>
#include <malloc.h>

extern "C" {

char __executable_start;

int dl_iterate_phdr(int (*)(dl_phdr_info*, size_t, void*), void*) { return 0; }

int malloc_trim(size_t) { return 0; }
}
