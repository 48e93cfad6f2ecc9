// The localisation table: texts by key from "Localization/EN", and safe formatting of localised formats.
#pragma once

#include <fmt/args.h>
#include <fmt/format.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include "platform/Required.h"

class LocalizationManager final {
public:
    static constexpr const char* missingTextString = "Localized text not found";
    static constexpr const char* DEFAULT_RESOURCE = "Localization/EN";

    LocalizationManager();
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    static LocalizationManager* Instance;

    static LocalizationManager& Get() { return RequireInstance(Instance, "LocalizationManager"); }

    // Replaces the table with the entries of the content resource `name` (a JSON file "<name>.json").
    void LoadLocalizedText(const std::string& name);
    // Same, from a document already read (tests, tools).
    void LoadFromText(const std::string& text, const std::string& name);
    const std::string& GetLocalizedValue(std::string_view key) const;
    bool GetIsReady() const { return isReady; }
    std::size_t Count() const { return localizedText.size(); }

    // Widths and precisions of a localised format may not exceed this: "{0:666666662}" would build a text of
    // that many characters.
    static constexpr int MAX_FORMAT_WIDTH = 100;

    // Substitutes the arguments into a localised format ("{0}"); a text that does not fit its arguments, or
    // asks for a width or precision above MAX_FORMAT_WIDTH or taken from an argument, is returned as it is
    // and logged, never thrown.
    template <class... A>
    static std::string Format(const std::string& format, const A&... args) {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        (store.push_back(args), ...);
        return FormatStored(format, store);
    }

    // Why `format` may not be formatted (a width, precision or argument-given size out of bounds); nothing
    // when it may.
    static std::optional<std::string> FormatProblem(std::string_view format);

private:
    static std::string FormatStored(const std::string& format,
                                    const fmt::dynamic_format_arg_store<fmt::format_context>& args);

    std::map<std::string, std::string, std::less<>> localizedText;
    bool isReady = false;
};
