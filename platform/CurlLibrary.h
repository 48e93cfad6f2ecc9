// libcurl, loaded the first time a request is made. A run that never goes online (no configuration address
// set, no downloader) does not load curl and the TLS stack it brings, which costs about 9 MB of resident
// memory before the first request.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

#include "platform/SharedLibrary.h"

class CurlLibrary final {
public:
    // The library of that name, loaded and globally initialised once per process; null when it cannot be
    // loaded (then `error` says why). Later calls return the same library.
    static const CurlLibrary* Load(const std::string& name, std::string& error);

    // Binds the functions of an opened library (use Load); null when one is missing, with `error` saying
    // which.
    static std::unique_ptr<CurlLibrary> Make(std::unique_ptr<SharedLibrary> library, std::string& error);

    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_global_cleanup) global_cleanup = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;

private:
    CurlLibrary() = default;

    std::unique_ptr<SharedLibrary> _library;
};
