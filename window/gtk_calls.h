// GTK and its libraries, reached by name at run time: the program links them
// only through wxWidgets and needs no GTK headers to build. Off GTK every
// lookup gives null and every call here does nothing.
#pragma once

#include <dlfcn.h>

namespace sumwick {

template <typename Function>
Function* gtkFunction(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

// Adds a style sheet for every widget on the default screen, at the given
// style provider priority; a sheet that does not load is left out.
void addScreenStyle(const char* css, unsigned priority);

}  // namespace sumwick
