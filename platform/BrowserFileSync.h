// The browser's data folder is a file system in memory copied to the page's IndexedDB; this starts that
// copy (the page loads the folder back before the game starts).
#pragma once

namespace BrowserFileSync {
// Queues the files of the data folder that changed since the last copy for IndexedDB, at once (the page
// may be closing).
void Persist();
}  // namespace BrowserFileSync
