// The level downloader's own screen (the development option --tool downloader): the two site addresses as
// set, the range inputs, a fetch button per site, the progress and the result of each level.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "foundation/Event.h"
#include "wordstack/tools/WordStackLevelDownloader.h"

class DebugInputField;
class Text;

class WordStackLevelDownloaderViewModel final : public Component {
public:
    static constexpr std::size_t RESULT_LINES = 8;

    void Awake() override;
    ~WordStackLevelDownloaderViewModel() override;

    void OnClickFirstSite();
    void OnClickSecondSite();
    WordStackLevelDownloader* Downloader() const { return _downloader.get(); }

private:
    void StartRange(bool firstSite);
    void OnLevelDone(const WordStackLevelDownloader::LevelResult& result);
    void OnRangeDone(const WordStackLevelDownloader::Summary& summary);
    void ShowProgress();
    void ShowResults();

    std::unique_ptr<WordStackLevelDownloader> _downloader;
    DebugInputField* fromInputField = nullptr;  // components of the screen's nodes
    DebugInputField* toInputField = nullptr;
    Text* _progressText = nullptr;
    Text* _resultsText = nullptr;
    std::deque<std::string> _results;  // the newest last
    SubscriptionBag _subs;
};
