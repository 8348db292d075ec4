// What the resource compiler writes: an assembler file that embeds every file of the script with
// .incbin, a C++ file with the table of resources (kernel::ResourceEntry) and the string-table
// blocks, and a Ninja depfile that lists the script and every embedded file.
#pragma once

#include <string>

#include "tools/rc/script.h"

namespace rc {

struct OutputPaths {
  std::string script;      // for the depfile
  std::string fileFolder;  // where the script's file names are looked up
  std::string assembler;
  std::string table;
  std::string depfile;
  // The function in namespace kernel that registers the table when called, for a table that a
  // library looks its resources up in; empty: the table registers itself before main runs.
  std::string registration;
  bool wasm = false;  // the assembler file in WebAssembly's form, not ELF's
};

// False, with the reason in `error`, when a file of the script cannot be read or is not what its
// type needs, or when an output cannot be written.
bool WriteOutputs(const Script& script, const OutputPaths& paths, std::string& error);

}  // namespace rc
