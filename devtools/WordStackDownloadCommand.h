// The level downloader without a screen (--tool downloader --from N --to M): fetches the range on the real
// network into the data folder's sheet, prints the summary and says by its result how it went.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "wordstack/tools/WordStackLevelDownloader.h"

namespace WordStackDownloadCommand {
// 0: every level saved; 1: some level failed; 2: nothing could start (the range or the address).
int Run(const std::filesystem::path& dataFolder, LevelSite site, int from, int to, std::ostream& out);
}  // namespace WordStackDownloadCommand
