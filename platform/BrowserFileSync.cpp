// The copy of the data folder to IndexedDB, done by the page's script (web/pre.js).
#include "platform/BrowserFileSync.h"

#include <emscripten.h>

void BrowserFileSync::Persist() {
    EM_ASM({
        if (Module.wordgamePersist)
            Module.wordgamePersist();
    });
}
