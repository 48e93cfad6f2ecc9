// The downloader screen: inputs and buttons on the downloader model, and what it reports.
#include "devtools/WordStackLevelDownloaderViewModel.h"

#include <fmt/format.h>

#include "devtools/DebugBind.h"
#include "devtools/DebugInputField.h"
#include "devtools/DebugKeypad.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "platform/Services.h"

namespace {
// An empty address names the setting to fill in: "Site 2: not set (WORDGAME_SECOND_SITE_URL)".
std::string AddressLine(const char* site, const std::string& address, const char* setting) {
    return fmt::format("{}: {}", site, address.empty() ? fmt::format("not set ({})", setting) : address);
}
}  // namespace

void WordStackLevelDownloaderViewModel::Awake() {
    Node& screen = GetNode();
    // Read once and used for both the downloader and the address lines, so the screen shows the
    // addresses the downloader was given.
    const auto settings = WordStackLevelDownloader::Settings::FromEnvironment();
    // Must exist before the subscriptions below, which attach to its events.
    _downloader = std::make_unique<WordStackLevelDownloader>(Services::Get().Http(),
                                                             Services::Get().Files().DataFolder(), settings);
    fromInputField = DebugBind::Part<DebugInputField>(screen, "FromInput");
    toInputField = DebugBind::Part<DebugInputField>(screen, "ToInput");
    _progressText = DebugBind::Part<Text>(screen, "ProgressText");
    _resultsText = DebugBind::Part<Text>(screen, "ResultsText");
    if (auto* first = DebugBind::Part<Text>(screen, "FirstSiteText"))
        first->SetText(
            AddressLine("Site 1", settings.WORD_STACK_DOWNLOAD_LEVEL_URL, "WORDGAME_WS_LEVEL_URL"));
    if (auto* second = DebugBind::Part<Text>(screen, "SecondSiteText"))
        second->SetText(
            AddressLine("Site 2", settings.SECOND_SITE_DOWNLOAD_LEVEL_URL, "WORDGAME_SECOND_SITE_URL"));
    _subs += DebugBind::OnClick(screen, "FirstSiteButton", [this] { OnClickFirstSite(); });
    _subs += DebugBind::OnClick(screen, "SecondSiteButton", [this] { OnClickSecondSite(); });
    _subs += _downloader->OnLevelDone.Subscribe([this](const auto& result) { OnLevelDone(result); });
    _subs += _downloader->OnRangeDone.Subscribe([this](const auto& summary) { OnRangeDone(summary); });
    // The first field gets the focus at once, so a range can be typed without picking a field.
    if (auto* keypad = screen.GetComponent<DebugKeypad>())
        keypad->Focus(fromInputField);
    if (_progressText)
        _progressText->SetText("Type a range of levels and pick a site");
}

WordStackLevelDownloaderViewModel::~WordStackLevelDownloaderViewModel() {
    _subs.Clear();  // before the downloader they listen to
}

void WordStackLevelDownloaderViewModel::OnClickFirstSite() {
    StartRange(true);
}

void WordStackLevelDownloaderViewModel::OnClickSecondSite() {
    StartRange(false);
}

// Passes the typed text to the downloader as it is and learns from the result whether a range
// began. From then on the screen is driven by the two events: one per level, one at the end.
void WordStackLevelDownloaderViewModel::StartRange(bool firstSite) {
    // A tap during a running range is ignored, and that range goes on.
    if (_downloader->IsBusy())
        return;
    // A missing field counts as empty text.
    const std::string from = fromInputField ? fromInputField->GetText() : "";
    const std::string to = toInputField ? toInputField->GetText() : "";
    const bool started = firstSite ? _downloader->WordStackDownloadLevelInRange(from, to)
                                   : _downloader->SecondSiteDownloadLevelInRange(from, to);
    if (!started && _progressText) {
        // The downloader only says that it did not start, so the numbers are read again to choose
        // the message. Both above 0 leaves the address as the reason given; 3 and 0 bring "Wrong
        // input from 3 to 0". Without a progress text this block is skipped, and `ShowProgress`
        // returns for the same lack.
        const int a = WordStackLevelDownloader::ReadNumber(from),
                  b = WordStackLevelDownloader::ReadNumber(to);
        _progressText->SetText(a > 0 && b > 0 ? "That site has no address: set it and start again"
                                              : fmt::format("Wrong input from {} to {}", a, b));
        return;
    }
    ShowProgress();
}

void WordStackLevelDownloaderViewModel::OnLevelDone(const WordStackLevelDownloader::LevelResult& result) {
    _results.push_back(result.saved ? fmt::format("Level {}: saved", result.level)
                                    : fmt::format("Level {}: {}", result.level, result.error));
    // Keeps the newest RESULT_LINES entries: the ninth result pushes out the first. The list is
    // not emptied between ranges, so lines of an earlier range stay until newer ones displace
    // them.
    while (_results.size() > RESULT_LINES)
        _results.pop_front();
    ShowResults();
    ShowProgress();
}

// Replaces the "Fetching" line with the final tallies; the per-level lines below stay as they are.
void WordStackLevelDownloaderViewModel::OnRangeDone(const WordStackLevelDownloader::Summary& summary) {
    if (_progressText)
        _progressText->SetText(fmt::format("Levels {} to {}: {} saved, {} failed", summary.from, summary.to,
                                           summary.Saved(), summary.Failed()));
}

void WordStackLevelDownloaderViewModel::ShowProgress() {
    // Empty while no range runs, in which case the text on show is kept.
    const auto& running = _downloader->Running();
    if (!running || !_progressText)
        return;
    // The level is the start of the range plus the entries in `levels` so far: from 10 with 3
    // entries, the line names level 13.
    _progressText->SetText(fmt::format("Fetching level {} of {} to {}",
                                       running->from + static_cast<int>(running->levels.size()),
                                       running->from, running->to));
}

void WordStackLevelDownloaderViewModel::ShowResults() {
    if (!_resultsText)
        return;
    std::string text;
    // The break goes before each line except the first, so three results give two breaks and no
    // blank line at the end.
    for (const auto& line : _results)
        text += (text.empty() ? "" : "\n") + line;
    _resultsText->SetText(text);
}
