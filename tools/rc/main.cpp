// The resource compiler: quillo_rc [--wasm] SCRIPT FILE-FOLDER ASSEMBLER-OUT TABLE-OUT
// DEPFILE-OUT [REGISTRATION-FUNCTION]. Reads the resource script that windres also reads and writes
// what embeds its resources; with a function name, the table registers when kernel::NAME() is
// called; with --wasm, the assembler file is WebAssembly's (the web build).
#include <cstdio>
#include <string>

#include "tools/rc/output.h"
#include "tools/rc/script.h"

int main(int argc, char** argv) {
  const char* program = argv[0];
  const bool wasm = argc > 1 && std::string(argv[1]) == "--wasm";
  if (wasm) {
    --argc;
    ++argv;
  }
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr,
                 "usage: %s [--wasm] SCRIPT FILE-FOLDER ASSEMBLER-OUT TABLE-OUT DEPFILE-OUT "
                 "[REGISTRATION-FUNCTION]\n",
                 program);
    return 2;
  }
  const rc::OutputPaths paths{argv[1], argv[2], argv[3], argv[4], argv[5], argc == 7 ? argv[6] : "",
                              wasm};
  rc::Script script;
  std::string error;
  if (!rc::ParseScriptFile(paths.script, paths.fileFolder, script, error) ||
      !rc::WriteOutputs(script, paths, error)) {
    std::fprintf(stderr, "%s: %s\n", paths.script.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
