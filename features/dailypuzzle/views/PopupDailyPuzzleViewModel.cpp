// Fills the daily puzzle's popup from its manager and starts the puzzle.
#include "features/dailypuzzle/views/PopupDailyPuzzleViewModel.h"

#include <chrono>
#include <string>

#include "engine/Button.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "platform/Log.h"
#include "profile/NewPlayerInventory.h"
#include "profile/PrizeBoxManager.h"
#include "shell/LocalizationManager.h"
#include "shell/ScreenManager.h"

namespace {
// Draws the daily puzzle's state into the popup's named nodes and starts the puzzle when play is
// pressed. Init stores rewards that were just paid, if the opener passed them, and calls Refresh,
// which rebuilds every text and calendar cell from the manager's record; the manager's OnChanged
// event leads to the same Refresh. ComponentOf looks up a node's component by name and returns
// null after logging when it is absent, so callers test the result and a missing part leaves the
// rest of the popup working.
template <class T>
T* ComponentOf(Node& root, const std::string& name) {
    Node* n = root.Find(name);
    T* c = n ? n->GetComponent<T>() : nullptr;
    if (!c)
        Log::Errorf("PopupDailyPuzzlePrefab lacks {}", name);
    return c;
}

std::string Localized(std::string_view key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}

// "{0}" of a localised text, never throwing on a bad text.
std::string Format(std::string_view key, const std::string& value) {
    const std::string pattern = Localized(key);
    try {
        // The pattern is known only at run time, so fmt cannot check it during compilation and
        // throws on a malformed one. "{0} days" with "5" gives "5 days"; a bad pattern is shown as
        // it stands.
        return fmt::format(fmt::runtime(pattern), value);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}

// Joins the items as quantity and localised name, separated by commas; an empty list gives an
// empty string. The name's key is built from the enum's name, so renaming a CommodityType value
// also needs a new text key.
std::string RewardText(const std::vector<RewardItemModel>& items) {
    std::string text;
    for (const RewardItemModel& item : items) {
        if (!text.empty())
            text += ", ";
        text += std::to_string(item.quantity) + " " +
                Localized(std::string("Commodity_") + std::string(EnumName(item.type)));
    }
    return text;
}

// Indexed by month minus one, as the calendar type counts months from 1.
constexpr const char* MONTH_KEYS[] = {"Month_1", "Month_2", "Month_3", "Month_4",  "Month_5",  "Month_6",
                                      "Month_7", "Month_8", "Month_9", "Month_10", "Month_11", "Month_12"};
}  // namespace

void PopupDailyPuzzleViewModel::Awake() {
    BasePopupViewModel::Awake();
    if (auto* close = ComponentOf<Button>(GetNode(), "DailyCloseButton"))
        _subs += close->OnClick.Subscribe([this] { Close(false); });
    if (auto* play = ComponentOf<Button>(GetNode(), "DailyPlayButton"))
        _subs += play->OnClick.Subscribe([this] { OnPlayClick(); });
    // A solve recorded while the popup exists redraws it without reopening.
    _subs += DailyPuzzleManager::Get().OnChanged.Subscribe([this] { Refresh(); });
}

void PopupDailyPuzzleViewModel::Init(const ViewData& data) {
    // Without reward data _paid stays empty, and Refresh then shows the prize on offer or the text
    // for a finished day.
    if (auto paid = DataAt<std::vector<RewardItemModel>>(data, 0))
        _paid = *paid;
    Refresh();
}

void PopupDailyPuzzleViewModel::OnPlayClick() {
    // Checked again here because Refresh only dims the button when today is solved; it stays
    // clickable.
    if (IsClosing() || !DailyPuzzleManager::Get().CanPlayToday())
        return;
    PlaySfx(AudioID::BUTTON_CLICK);
    Close(false);
    // The DailyPuzzlePlay value after type and mode is what marks this game as the daily puzzle
    // and not an ordinary one.
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME,
                                      {GameType::WORD_SEARCH, GameMode::NORMAL, DailyPuzzlePlay{}});
}

// Can be called repeatedly: it sets both states of whatever may change, such as a cell being shown
// or hidden, so nothing from an earlier call lingers.
void PopupDailyPuzzleViewModel::Refresh() {
    using namespace std::chrono;
    const DailyPuzzleManager& puzzles = DailyPuzzleManager::Get();
    const DailyPuzzleDataModel& d = puzzles.Data();
    Node& root = GetNode();
    const bool canPlay = puzzles.CanPlayToday();
    // Built from the manager's UTC day, so the month shown and the highlighted day follow the same
    // clock as the record and not the device's time zone.
    const year_month_day today{sys_days{days{puzzles.Today()}}};
    const int year = static_cast<int>(today.year());
    const unsigned month = static_cast<unsigned>(today.month());

    if (auto* t = ComponentOf<Text>(root, "MonthText"))
        t->SetText(Localized(MONTH_KEYS[month - 1]) + " " + std::to_string(year));
    if (auto* t = ComponentOf<Text>(root, "StreakText"))
        t->SetText(Format("Daily_Streak", std::to_string(d.CurrentStreak)));
    if (auto* t = ComponentOf<Text>(root, "BestStreakText"))
        t->SetText(Format("Daily_BestStreak", std::to_string(d.BestStreak)));
    if (auto* t = ComponentOf<Text>(root, "RewardText")) {
        // Rewards just paid take precedence, since today is then solved and the text for a
        // finished day would hide what the player received.
        if (!_paid.empty()) {
            t->SetText(Format("Daily_Paid", RewardText(_paid)));
        } else {
            const PrizeBoxModel* box =
                PrizeBoxManager::Get().GetBox(CurrentConfig().DAILY_PUZZLE_PRIZEBOX_ID);
            std::vector<RewardItemModel> shown;
            // Previews the first entry at its minimum quantity, without opening the box. With no
            // box or an empty one, the list stays empty and the text is formatted with an empty
            // reward.
            if (box && !box->data.items.empty())
                shown.push_back({box->data.items.front().type, box->data.items.front().minQuantity, box});
            t->SetText(canPlay ? Format("Daily_Reward", RewardText(shown)) : Localized("Daily_Done"));
        }
    }
    if (auto* label = ComponentOf<Text>(root, "DailyPlayButton/Label"))
        label->SetText(Localized(canPlay ? "Daily_Play" : "Daily_Tomorrow"));
    if (auto* play = ComponentOf<Image>(root, "DailyPlayButton"))
        play->color.a = canPlay ? 1.f : 0.45f;

    // The calendar: Monday-first weeks, solved days marked, today outlined.
    const sys_days first{year_month_day{today.year(), today.month(), std::chrono::day{1}}};
    // Counts the empty cells before the 1st. c_encoding gives Sunday 0 to Saturday 6, and adding 6
    // modulo 7 turns that into Monday 0 to Sunday 6. February 2024 starts on a Thursday: (4 + 6) %
    // 7 = 3.
    const int lead = static_cast<int>((weekday{first}.c_encoding() + 6) % 7);
    // Taken from the calendar library, so leap years are covered: February 2024 gives 29.
    const int length = static_cast<int>(
        static_cast<unsigned>(year_month_day_last{today.year(), month_day_last{today.month()}}.day()));
    const std::vector<int> solved = puzzles.SolvedDaysOfMonth(year, month);
    // At most 6 leading cells and 31 days are needed, 37 in all, so any month fits in the 42
    // cells.
    for (int cell = 0; cell < CALENDAR_CELLS; ++cell) {
        const std::string name = "Calendar/Cell" + std::to_string(cell);
        Node* node = root.Find(name);
        if (!node) {
            Log::Errorf("PopupDailyPuzzlePrefab lacks {}", name);
            continue;
        }
        // With 3 leading cells, cell 0 gives -2 and is hidden, cell 3 gives the 1st, and in a
        // 29-day month cell 31 is the last one shown.
        const int dayOfMonth = cell - lead + 1;
        const bool inMonth = dayOfMonth >= 1 && dayOfMonth <= length;
        node->SetActive(inMonth);
        if (!inMonth)
            continue;
        const bool done = std::find(solved.begin(), solved.end(), dayOfMonth) != solved.end();
        const bool isToday = dayOfMonth == static_cast<int>(static_cast<unsigned>(today.day()));
        if (auto* text = node->Find("Day") ? node->Find("Day")->GetComponent<Text>() : nullptr) {
            text->SetText(std::to_string(dayOfMonth));
            text->color = done ? Colors::WHITE : Color::Rgb255(0x2E, 0x2B, 0x4F);
        }
        // Solved is tested before today, so once today's puzzle is done its cell turns green and
        // loses the yellow of the current day.
        if (auto* image = node->GetComponent<Image>())
            image->color = done ? Color::Rgb255(0x17, 0x80, 0x4A)
                                : (isToday ? Color::Rgb255(255, 220, 140) : Color::Rgb255(242, 244, 250));
        if (Node* mark = node->Find("Solved"))
            mark->SetActive(done);
    }
}
