// The browser's data folder is a file system in memory copied to the page's IndexedDB; this starts that
// copy (the page loads the folder back before the game starts).
#pragma once

namespace BrowserFileSync {
// Copies the data folder to IndexedDB in the background. Calls while a copy runs are gathered into one more
// copy after it, so the last state always gets there.
void Persist();
}  // namespace BrowserFileSync
