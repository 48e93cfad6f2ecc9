#include "platform/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

// The library stays mapped after the handle closes (RTLD_NODELETE): code it registered to run at exit (the
// TLS libraries do), and the leak checker's view of the process, still find it there.
void CurlLibrary::Closer::operator()(void* handle) const {
    dlclose(handle);
}

CurlLibrary::~CurlLibrary() {
    if (global_cleanup)
        global_cleanup();
}

const CurlLibrary* CurlLibrary::Load(const std::string& name, std::string& error) {
    static std::mutex mutex;
    // Loaded libraries live as long as the process, as curl's global state does; a failure is not kept, so a
    // later request tries again.
    static std::map<std::string, std::unique_ptr<CurlLibrary>> loaded;
    const std::lock_guard lock(mutex);
    if (auto it = loaded.find(name); it != loaded.end())
        return it->second.get();

    std::unique_ptr<CurlLibrary> lib(new CurlLibrary());
    lib->_handle.reset(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!lib->_handle) {
        const char* why = dlerror();
        error = "cannot load " + name + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    bool complete = true;
    auto bind = [&](auto& fn, const char* symbol) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib->_handle.get(), symbol));
        if (!fn && complete) {
            complete = false;
            error = name + " has no " + symbol;
        }
    };
    bind(lib->global_init, "curl_global_init");
    bind(lib->global_cleanup, "curl_global_cleanup");
    bind(lib->easy_init, "curl_easy_init");
    bind(lib->easy_setopt, "curl_easy_setopt");
    bind(lib->easy_getinfo, "curl_easy_getinfo");
    bind(lib->easy_cleanup, "curl_easy_cleanup");
    bind(lib->easy_strerror, "curl_easy_strerror");
    bind(lib->multi_init, "curl_multi_init");
    bind(lib->multi_add_handle, "curl_multi_add_handle");
    bind(lib->multi_remove_handle, "curl_multi_remove_handle");
    bind(lib->multi_perform, "curl_multi_perform");
    bind(lib->multi_info_read, "curl_multi_info_read");
    bind(lib->multi_cleanup, "curl_multi_cleanup");
    bind(lib->slist_append, "curl_slist_append");
    bind(lib->slist_free_all, "curl_slist_free_all");
    if (!complete) {
        lib->global_cleanup = nullptr;
        return nullptr;
    }
    if (const CURLcode code = lib->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        error = name + " cannot start: " + lib->easy_strerror(code);
        lib->global_cleanup = nullptr;
        return nullptr;
    }
    return loaded.emplace(name, std::move(lib)).first->second.get();
}
