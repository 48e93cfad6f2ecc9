/*
 * Fills a table of function pointers from a sound library opened at run time, so callers reach the
 * mixer through its members. Load hands the work to LoadOnce, and Make gives out a table only when
 * each symbol was found.
 */
#include "engine/MixerLibrary.h"

MixerLibrary::~MixerLibrary() = default;

const MixerLibrary* MixerLibrary::Load(const std::string& name, std::string& error) {
    return LoadOnce<MixerLibrary>(name, error);
}

std::unique_ptr<MixerLibrary> MixerLibrary::Make(std::unique_ptr<SharedLibrary> library, std::string& error) {
    std::unique_ptr<MixerLibrary> lib(new MixerLibrary());
    lib->_library = std::move(library);
    bool complete = true;
    auto bind = [&](auto& fn, const char* symbol) {
        // Bind stands left of && so that it still runs after an earlier symbol failed.
        complete = lib->_library->Bind(fn, symbol, error) && complete;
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
    bind(lib->QuerySpec, "Mix_QuerySpec");
    bind(lib->SetPostMix, "Mix_SetPostMix");
    // Dropping lib here also releases the library it took over.
    if (!complete)
        return nullptr;
    return lib;
}
