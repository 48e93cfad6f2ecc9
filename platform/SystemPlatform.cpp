// The desktop's and the browser's forms of the services that differ between them.
#include "platform/SystemPlatform.h"

#include "platform/SqliteKeyValueStore.h"

#ifdef __EMSCRIPTEN__
#include "platform/BrowserFileSync.h"
#include "platform/BrowserLocalNotificationService.h"
#include "platform/OfflineHttpClient.h"
#include "platform/PersistingKeyValueStore.h"
#else
#include "platform/CurlHttpClient.h"
#endif

namespace SystemPlatform {

// Picks at compile time, by __EMSCRIPTEN__, the implementation behind each service interface and
// hands the caller sole ownership of it. The store is SQLite in both builds; the browser wraps it
// and passes a callback that persists its files.
std::unique_ptr<IKeyValueStore> OpenStore(const std::filesystem::path& path, std::string& error) {
    auto store = SqliteKeyValueStore::Open(path, error);
#ifdef __EMSCRIPTEN__
    if (store)
        return std::make_unique<PersistingKeyValueStore>(std::move(store),
                                                         [] { BrowserFileSync::Persist(); });
#endif
    // Null when Open failed, with its reason in `error`; the browser build reaches this line only
    // then, since a null store is not wrapped.
    return store;
}

std::unique_ptr<IHttpClient> MakeHttpClient() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<OfflineHttpClient>("the browser build has no network");
#else
    return std::make_unique<CurlHttpClient>();
#endif
}

std::unique_ptr<ILocalNotificationService> MakeNotifications(const std::filesystem::path& scheduleFile) {
#ifdef __EMSCRIPTEN__
    (void)scheduleFile;
    return std::make_unique<BrowserLocalNotificationService>();
#else
    return std::make_unique<FileLocalNotificationService>(scheduleFile);
#endif
}

}  // namespace SystemPlatform
