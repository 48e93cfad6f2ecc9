// In-memory key-value store for tests; counts flushes so tests can see when the game saves.
#pragma once

#include <map>
#include <variant>

#include "platform/IKeyValueStore.h"

// Keeps each value as either a string or a 64-bit integer in one map, so setting a key replaces
// the old value even when the type changes. Writes are readable at once; Flush stores nothing,
// only adds to its count and reports success. The two finders treat a value of the other type
// differently: an integer can be read as text, but text is not read as an integer.
class MemoryKeyValueStore final : public IKeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return _values.contains(std::string(key)); }
    std::optional<std::string> FindString(std::string_view key) const override;
    std::optional<std::int64_t> FindInt(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override {
        _values[std::string(key)] = std::string(value);
    }
    void SetInt(std::string_view key, std::int64_t value) override { _values[std::string(key)] = value; }
    void DeleteKey(std::string_view key) override { _values.erase(std::string(key)); }
    bool Flush() override {
        ++_flushCount;
        return true;
    }

    int FlushCount() const { return _flushCount; }

private:
    std::map<std::string, std::variant<std::string, std::int64_t>> _values;
    int _flushCount = 0;
};

// After SetInt("coins", 7) this gives "7"; an absent key gives nullopt.
inline std::optional<std::string> MemoryKeyValueStore::FindString(std::string_view key) const {
    auto it = _values.find(std::string(key));
    if (it == _values.end())
        return std::nullopt;
    if (auto* s = std::get_if<std::string>(&it->second))
        return *s;
    return std::to_string(std::get<std::int64_t>(it->second));
}

// Text is not parsed: after SetString("coins", "7") the result is nullopt, the same as for an
// absent key.
inline std::optional<std::int64_t> MemoryKeyValueStore::FindInt(std::string_view key) const {
    auto it = _values.find(std::string(key));
    if (it == _values.end())
        return std::nullopt;
    if (auto* i = std::get_if<std::int64_t>(&it->second))
        return *i;
    return std::nullopt;
}
