#include "platform/SharedLibrary.h"

#include <dlfcn.h>

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string& name, std::string& error) {
#ifdef __EMSCRIPTEN__
    // A page links everything it runs into its one module: there is nothing to load (and dlopen stops it).
    error = "cannot load " + name + ": the browser build loads no libraries";
    return nullptr;
#endif
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* why = dlerror();
        error = "cannot load " + name + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, name));
}

SharedLibrary::~SharedLibrary() {
    dlclose(_handle);
}

void* SharedLibrary::Symbol(const char* symbol) const {
    return dlsym(_handle, symbol);
}
