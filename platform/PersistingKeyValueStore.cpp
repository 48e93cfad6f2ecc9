// The store whose flushes are made durable by a further step.
#include "platform/PersistingKeyValueStore.h"

PersistingKeyValueStore::PersistingKeyValueStore(std::unique_ptr<IKeyValueStore> store,
                                                 std::function<void()> persist)
    : _store(std::move(store)), _persist(std::move(persist)) {}

PersistingKeyValueStore::~PersistingKeyValueStore() {
    // The wrapped store flushes as it closes; what it wrote must reach the durable copy too.
    Flush();
}

bool PersistingKeyValueStore::Flush() {
    const bool ok = _store->Flush();
    // A flush the file refused changed nothing there: the last copy is still current.
    if (ok && _persist)
        _persist();
    return ok;
}
