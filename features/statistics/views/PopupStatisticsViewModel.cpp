// Fills the statistics popup's rows from the statistics manager.
#include "features/statistics/views/PopupStatisticsViewModel.h"

#include <string>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "features/statistics/StatisticsManager.h"
#include "foundation/Utils.h"
#include "platform/Log.h"
#include "shell/LocalizationManager.h"

namespace {
// Copies the statistics record into named text nodes of the popup. Awake wires the close button
// and the manager's OnChanged event, Init does the first fill, and from then on each change runs
// Refresh, which rewrites all rows through SetValue. The popup keeps no counts of its own, so the
// manager must exist before Awake runs. A row whose node or text is absent is logged and skipped,
// and the other rows are still filled.
void SetValue(Node& root, const char* name, const std::string& value) {
    Node* n = root.Find(name);
    Text* text = n ? n->GetComponent<Text>() : nullptr;
    if (!text) {
        Log::Errorf("PopupStatisticsPrefab lacks its value {}", name);
        return;
    }
    text->SetText(value);
}

std::string Count(std::int64_t n) {
    return WordSearch::Utils::FormatThousands(n);
}
}  // namespace

void PopupStatisticsViewModel::Awake() {
    BasePopupViewModel::Awake();
    Node* n = GetNode().Find("StatisticsCloseButton");
    if (Button* close = n ? n->GetComponent<Button>() : nullptr)
        _subs += close->OnClick.Subscribe([this] { Close(false); });
    else
        Log::Error("PopupStatisticsPrefab lacks its StatisticsCloseButton");
    _subs += StatisticsManager::Get().OnChanged.Subscribe([this] { Refresh(); });
}

// Needed because OnChanged reports later changes only; without this the rows would keep the
// prefab's text until the next count.
void PopupStatisticsViewModel::Init(const ViewData&) {
    Refresh();
}

void PopupStatisticsViewModel::Refresh() {
    const StatisticsDataModel& d = StatisticsManager::Get().Data();
    Node& root = GetNode();
    auto wins = [&](GameMode mode) {
        const auto i = static_cast<std::size_t>(ToInt(mode));
        // A mode beyond the stored array shows 0 instead of reading past its end.
        return Count(i < d.WordSearchWins.size() ? d.WordSearchWins[i] : 0);
    };
    const std::string none = LocalizationManager::Get().GetLocalizedValue("Stats_None");
    SetValue(root, "WinsNormalValue", wins(GameMode::NORMAL));
    SetValue(root, "WinsButterflyValue", wins(GameMode::BUTTERFLY));
    SetValue(root, "WinsTimePerWordValue", wins(GameMode::TIME_PER_WORD));
    SetValue(root, "WinsTimePerLevelValue", wins(GameMode::TIME_PER_LEVEL));
    SetValue(root, "WinsHiddenLetterValue", wins(GameMode::HIDDEN_LETTER));
    SetValue(root, "WinsTimeChallengeValue", wins(GameMode::TIME_CHALLENGE));
    SetValue(root, "WinsWordStackValue", Count(d.WordStackWins));
    SetValue(root, "WordsFoundValue", Count(d.WordsFound));
    SetValue(root, "BonusWordsValue", Count(d.BonusWords));
    // Works on a copy, so the record keeps the word as it was found. Only a to z are shifted ('q',
    // 113, becomes 81, 'Q'); other bytes, such as those of accented UTF-8 letters, pass through
    // unchanged.
    std::string longest = d.LongestWord;
    for (char& c : longest)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    SetValue(root, "LongestWordValue", longest.empty() ? none : longest);
    // Zero stands for no time challenge won yet and shows the "none" text; 84500 ms is passed on
    // as 84.5 seconds.
    SetValue(root, "BestTimeValue",
             d.BestTimeChallengeMs > 0 ? WordSearch::Utils::FormatMinutesSeconds(
                                             static_cast<double>(d.BestTimeChallengeMs) / 1000.0)
                                       : none);
    SetValue(root, "DaysPlayedValue", Count(d.DaysPlayed));
    SetValue(root, "CurrentStreakValue", Count(d.CurrentStreak));
    SetValue(root, "BestStreakValue", Count(d.BestStreak));
}
