// The services whose real form differs between the desktop and the browser, made in one place so that the
// rest of the game never asks which it runs on.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/IHttpClient.h"
#include "platform/IKeyValueStore.h"
#include "platform/ILocalNotificationService.h"

namespace SystemPlatform {
// The saved game: SQLite in the data folder; in the browser the folder lives in the page's IndexedDB and
// is written there after every flush. Null, with `error` saying why, when it cannot be opened at all.
std::unique_ptr<IKeyValueStore> OpenStore(const std::filesystem::path& path, std::string& error);
// HTTP GET: curl on the desktop; the browser build has no network at run time.
std::unique_ptr<IHttpClient> MakeHttpClient();
// Reminders: a schedule file on the desktop; the browser has none and says so.
std::unique_ptr<ILocalNotificationService> MakeNotifications(const std::filesystem::path& scheduleFile);
}  // namespace SystemPlatform
