// The key-value store of every persisted record: texts and integers, has, delete, and flush to commit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class IKeyValueStore {
public:
    virtual ~IKeyValueStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::optional<std::string> FindString(std::string_view key) const = 0;
    virtual std::optional<std::int64_t> FindInt(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, std::int64_t value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Makes every write so far durable; false (and a logged error naming the file) when it could not.
    virtual bool Flush() = 0;

    std::string GetString(std::string_view key, std::string_view fallback = {}) const {
        auto v = FindString(key);
        return v ? *v : std::string(fallback);
    }
    std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const {
        return FindInt(key).value_or(fallback);
    }
};
