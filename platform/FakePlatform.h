// Every platform service as a test double, installed as `Services::Instance` while it lives.
#pragma once

#include "platform/MemoryKeyValueStore.h"
#include "platform/Services.h"

class FakePlatform final {
public:
    explicit FakePlatform(std::filesystem::path contentFolder = {}, std::uint64_t seed = 12345)
        : files(std::move(contentFolder)),
          random(seed),
          services({store, clock, random, http, files, breadcrumbs}, seed) {}

    MemoryKeyValueStore store;
    FakeClock clock;
    TempFileSystem files;
    ScriptedRandom random;
    ScriptedHttpClient http;
    RecordingCrashBreadcrumbs breadcrumbs;
    Services services;
};
