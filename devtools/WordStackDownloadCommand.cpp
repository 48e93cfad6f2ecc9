// Running one download range to its end, polling the network between waits.
#include "devtools/WordStackDownloadCommand.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "platform/SystemPlatform.h"

namespace WordStackDownloadCommand {

int Run(const std::filesystem::path& dataFolder, LevelSite site, int from, int to, std::ostream& out) {
    const auto client = SystemPlatform::MakeHttpClient();
    IHttpClient& http = *client;
    WordStackLevelDownloader downloader(http, dataFolder,
                                        WordStackLevelDownloader::Settings::FromEnvironment());
    if (!downloader.DownloadRange(site, from, to)) {
        out << "Nothing fetched: the range must be two levels above 0, and the site needs its address "
               "(WORDGAME_WS_LEVEL_URL, WORDGAME_SECOND_SITE_URL)\n";
        return 2;
    }
    // Each request ends by the client's own time-out at the latest.
    while (downloader.IsBusy()) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto& summary = *downloader.LastSummary();
    out << summary.Describe() << "\n";
    return summary.Failed() == 0 ? 0 : 1;
}

}  // namespace WordStackDownloadCommand
