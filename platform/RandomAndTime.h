// The shared helpers that read the clock or draw random numbers, on the platform services.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Utils.h"
#include "platform/Services.h"

namespace WordSearch::Utils {

inline std::int64_t GetCurrentUtcLong() {
    return Services::Get().Clock().UtcNowMs();
}
inline std::int64_t GetCurrentLocalTimeMilliseconds() {
    return Services::Get().Clock().LocalNowMs();
}
inline DateTime GetCurrentUtc() {
    return ConvertMillisecondsToTime(GetCurrentUtcLong());
}
inline DateTime GetCurrentLocalTime() {
    return ConvertMillisecondsToTime(GetCurrentLocalTimeMilliseconds());
}

// A letter of `possibleCharacters` (of a to z when empty) at a uniform index of the shared source.
inline char RandomCharacter(std::string_view possibleCharacters = {}) {
    const std::string_view from = possibleCharacters.empty() ? allCharacters : possibleCharacters;
    return from[static_cast<std::size_t>(Services::Get().Random().Range(0, static_cast<int>(from.size())))];
}

// Fisher-Yates on the given generator: while n > 1, k in [0, n), n -= 1, swap k and n.
template <class T>
void ShuffleWith(SeededRandom& rng, std::vector<T>& list) {
    std::size_t n = list.size();
    while (n > 1) {
        const auto k = static_cast<std::size_t>(rng.Next(static_cast<int>(n)));
        --n;
        using std::swap;
        swap(list[k], list[n]);
    }
}

template <class T>
void Shuffle(std::vector<T>& list) {
    ShuffleWith(Services::Get().WordSearchRng(), list);
}

// Uniform in [0, bound) on the shared source; 0 when bound <= 0. Bounds that fit an int take one draw of the
// int range, so scripted draws and seeded sequences stay as they were; larger ones (weight sums past 2^31)
// build 63 bits from three draws and reject the incomplete last stripe.
inline std::int64_t RandomBelow(std::int64_t bound) {
    if (bound <= 0)
        return 0;
    IRandom& random = Services::Get().Random();
    if (bound <= std::numeric_limits<int>::max())
        return random.Range(0, static_cast<int>(bound));
    constexpr int BITS = 21;
    constexpr std::uint64_t RANGE = std::uint64_t{1} << (3 * BITS);
    const std::uint64_t span = static_cast<std::uint64_t>(bound);
    const std::uint64_t limit = RANGE - RANGE % span;
    std::uint64_t r = 0;
    do {
        r = 0;
        for (int i = 0; i < 3; ++i)
            r = (r << BITS) | static_cast<std::uint64_t>(random.Range(0, 1 << BITS));
    } while (r >= limit);
    return static_cast<std::int64_t>(r % span);
}

// Item i with probability weight(i) / total; the list must not be empty (all weights 0 gives the last item).
template <class T>
const T& GetRandomRewardByWeight(const std::vector<T>& items) {
    std::int64_t total = 0;
    for (const auto& item : items)
        total += item.weight;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        const std::int64_t r = RandomBelow(total);
        if (r < items[i].weight)
            return items[i];
        total -= items[i].weight;
    }
    return items.back();
}

}  // namespace WordSearch::Utils

namespace WordStack::Utils {
template <class T>
void Shuffle(std::vector<T>& list) {
    WordSearch::Utils::ShuffleWith(Services::Get().WordStackRng(), list);
}
}  // namespace WordStack::Utils
