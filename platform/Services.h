// The platform services the game runs on, reached through `Services::Instance`; the composition root
// (the app, or a test's FakePlatform) owns the implementations and this table of references.
#pragma once

#include "platform/CrashBreadcrumbs.h"
#include "platform/FileSystem.h"
#include "platform/IClock.h"
#include "platform/IHttpClient.h"
#include "platform/IKeyValueStore.h"
#include "platform/Random.h"
#include "platform/Required.h"

class Services final {
public:
    struct Table {
        IKeyValueStore& store;
        IClock& clock;
        IRandom& random;
        IHttpClient& http;
        FileSystem& files;
        ICrashBreadcrumbs& breadcrumbs;
    };
    // `seed` seeds the two generators of the shuffles (WordSearch::Utils and WordStack::Utils).
    Services(Table table, std::uint64_t seed);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    static Services* Instance;

    static Services& Get() { return RequireInstance(Instance, "Services"); }

    IKeyValueStore& Store() const { return _t.store; }
    IClock& Clock() const { return _t.clock; }
    IRandom& Random() const { return _t.random; }
    IHttpClient& Http() const { return _t.http; }
    FileSystem& Files() const { return _t.files; }
    ICrashBreadcrumbs& Breadcrumbs() const { return _t.breadcrumbs; }

    SeededRandom& WordSearchRng() { return _wordSearchRng; }
    SeededRandom& WordStackRng() { return _wordStackRng; }

private:
    Table _t;
    SeededRandom _wordSearchRng;
    SeededRandom _wordStackRng;
};
