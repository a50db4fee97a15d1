#pragma once

#include <string>

// The address of a function in a loaded library, found in the library file's full symbol
// table (local symbols too), as a debugger finds it: the bundles export only their host
// entries. Null when the library is not loaded or its file has no such function.
void* FindLibraryFunction(const std::string& path, const char* name);
