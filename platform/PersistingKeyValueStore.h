// A key-value store that hands every flush on to a further step that makes it durable (in the browser the
// save file lives in memory until the page's IndexedDB takes a copy of it).
#pragma once

#include <functional>
#include <memory>

#include "platform/IKeyValueStore.h"

class PersistingKeyValueStore final : public IKeyValueStore {
public:
    // `persist` runs after each flush that the store took.
    PersistingKeyValueStore(std::unique_ptr<IKeyValueStore> store, std::function<void()> persist);
    ~PersistingKeyValueStore() override;
    PersistingKeyValueStore(const PersistingKeyValueStore&) = delete;
    PersistingKeyValueStore& operator=(const PersistingKeyValueStore&) = delete;

    bool HasKey(std::string_view key) const override { return _store->HasKey(key); }
    std::optional<std::string> FindString(std::string_view key) const override {
        return _store->FindString(key);
    }
    std::optional<std::int64_t> FindInt(std::string_view key) const override { return _store->FindInt(key); }
    void SetString(std::string_view key, std::string_view value) override { _store->SetString(key, value); }
    void SetInt(std::string_view key, std::int64_t value) override { _store->SetInt(key, value); }
    void DeleteKey(std::string_view key) override { _store->DeleteKey(key); }
    bool Flush() override;

private:
    std::unique_ptr<IKeyValueStore> _store;
    std::function<void()> _persist;
};
