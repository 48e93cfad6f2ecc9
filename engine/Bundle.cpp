// Content bundle on PhysFS.
#include "engine/Bundle.h"

#include <physfs.h>

#include <cassert>

#include "platform/Log.h"

// Mounts archives into one PhysFS tree and reads whole files from it into strings. PhysFS state is
// global, so one instance starts it, records what it mounted and shuts it down. Until a Mount
// succeeds, Exists, Read and List report nothing.
Bundle* Bundle::Instance = nullptr;

namespace {
// Call it straight after the failing call: fetching the code also clears it in PhysFS.
std::string LastError() {
    return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
}
}  // namespace

Bundle::Bundle() {
    assert(Instance == nullptr && "one bundle at a time");
    Instance = this;
    // PhysFS asks for the program's path where the system cannot tell it (the browser); the bundle is
    // mounted by its full path, so the folder it derives from this one is never used.
    if (!PHYSFS_isInit() && !PHYSFS_init("/wordgame"))
        Log::Errorf("Bundle: PhysFS cannot start: {}", LastError());
}

Bundle::~Bundle() {
    for (const auto& path : _mounted)
        PHYSFS_unmount(path.c_str());
    if (PHYSFS_isInit())
        PHYSFS_deinit();
    if (Instance == this)
        Instance = nullptr;
}

bool Bundle::Mount(const std::string& path) {
    // Mounted at the root and appended to the search path: when two archives hold the same file,
    // the one mounted first wins.
    if (!PHYSFS_mount(path.c_str(), "/", 1)) {
        Log::Errorf("Bundle: cannot open {}: {}", path, LastError());
        return false;
    }
    _mounted.push_back(path);
    _loaded = true;
    return true;
}

bool Bundle::Exists(const std::string& path) const {
    PHYSFS_Stat st;
    // Folders do not count, so Read never tries to open one.
    return _loaded && PHYSFS_stat(path.c_str(), &st) && st.filetype == PHYSFS_FILETYPE_REGULAR;
}

std::optional<std::string> Bundle::Read(const std::string& path) const {
    if (!Exists(path))
        return std::nullopt;
    PHYSFS_File* f = PHYSFS_openRead(path.c_str());
    if (!f)
        return std::nullopt;
    const PHYSFS_sint64 length = PHYSFS_fileLength(f);
    std::string data;
    if (length > 0) {
        data.resize(static_cast<std::size_t>(length));
        const PHYSFS_sint64 got = PHYSFS_readBytes(f, data.data(), static_cast<PHYSFS_uint64>(length));
        // Partial content is dropped rather than returned; an empty file, by contrast, gives an
        // empty string and not nullopt.
        if (got != length) {
            Log::Errorf("Bundle: short read of {}", path);
            PHYSFS_close(f);
            return std::nullopt;
        }
    }
    PHYSFS_close(f);
    return data;
}

std::vector<std::string> Bundle::List(const std::string& folder) const {
    std::vector<std::string> out;
    if (!_loaded)
        return out;
    // Entries are bare names within the folder, not full paths, and the array ends with a null
    // pointer.
    char** list = PHYSFS_enumerateFiles(folder.c_str());
    for (char** i = list; i && *i; ++i)
        out.emplace_back(*i);
    PHYSFS_freeList(list);
    return out;
}
