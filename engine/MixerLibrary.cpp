#include "engine/MixerLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace {
std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}
// Loaded libraries live as long as the process; a failure is not kept, so a later device tries again.
std::map<std::string, std::unique_ptr<MixerLibrary>>& Libraries() {
    static std::map<std::string, std::unique_ptr<MixerLibrary>> loaded;
    return loaded;
}
}  // namespace

// The library stays mapped after the handle closes (RTLD_NODELETE): code it registered to run at exit, and
// the leak checker's view of the process, still find it there.
void MixerLibrary::Closer::operator()(void* handle) const {
    dlclose(handle);
}

MixerLibrary::~MixerLibrary() = default;

const MixerLibrary* MixerLibrary::Load(const std::string& name, std::string& error) {
    const std::lock_guard lock(Mutex());
    auto& loaded = Libraries();
    if (auto it = loaded.find(name); it != loaded.end())
        return it->second.get();

    std::unique_ptr<MixerLibrary> lib(new MixerLibrary());
    lib->_handle.reset(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!lib->_handle) {
        const char* why = dlerror();
        error = "cannot load " + name + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    bool complete = true;
    auto bind = [&](auto& fn, const char* symbol) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib->_handle.get(), symbol));
        if (!fn && complete) {
            complete = false;
            error = name + " has no " + symbol;
        }
    };
    bind(lib->OpenAudio, "Mix_OpenAudio");
    bind(lib->CloseAudio, "Mix_CloseAudio");
    bind(lib->AllocateChannels, "Mix_AllocateChannels");
    bind(lib->LoadWAV_RW, "Mix_LoadWAV_RW");
    bind(lib->FreeChunk, "Mix_FreeChunk");
    bind(lib->PlayChannelTimed, "Mix_PlayChannelTimed");
    bind(lib->HaltChannel, "Mix_HaltChannel");
    bind(lib->Pause, "Mix_Pause");
    bind(lib->Resume, "Mix_Resume");
    bind(lib->Playing, "Mix_Playing");
    bind(lib->Volume, "Mix_Volume");
    bind(lib->MasterVolume, "Mix_MasterVolume");
    if (!complete)
        return nullptr;
    return loaded.emplace(name, std::move(lib)).first->second.get();
}
