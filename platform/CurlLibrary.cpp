/*
 * Turns an opened shared library into a table of curl function pointers, so callers reach curl
 * through this object. Make binds each symbol, then runs curl's global initialisation, and hands
 * out the object only when both steps succeeded. The destructor pairs that initialisation with
 * curl's global cleanup.
 */
#include "platform/CurlLibrary.h"

CurlLibrary::~CurlLibrary() {
    if (global_cleanup)
        global_cleanup();
}

const CurlLibrary* CurlLibrary::Load(const std::string& name, std::string& error) {
    return LoadOnce<CurlLibrary>(name, error);
}

std::unique_ptr<CurlLibrary> CurlLibrary::Make(std::unique_ptr<SharedLibrary> library, std::string& error) {
    std::unique_ptr<CurlLibrary> lib(new CurlLibrary());
    lib->_library = std::move(library);
    bool complete = true;
    auto bind = [&](auto& fn, const char* symbol) {
        // Bind stands left of &&, so the remaining symbols are still tried after one is missing,
        // while complete stays false from the first miss on.
        complete = lib->_library->Bind(fn, symbol, error) && complete;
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
        // This pointer may already be bound; clearing it keeps the destructor from cleaning up a
        // curl that was never initialised.
        lib->global_cleanup = nullptr;
        return nullptr;
    }
    if (const CURLcode code = lib->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        error = std::string("curl cannot start: ") + lib->easy_strerror(code);
        lib->global_cleanup = nullptr;
        return nullptr;
    }
    return lib;
}
