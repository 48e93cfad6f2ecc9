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
    // The shared source, or the one a RandomScope put in its place.
    IRandom& Random() const { return _randomOverride ? *_randomOverride : _t.random; }
    IHttpClient& Http() const { return _t.http; }
    FileSystem& Files() const { return _t.files; }
    ICrashBreadcrumbs& Breadcrumbs() const { return _t.breadcrumbs; }

    SeededRandom& WordSearchRng() { return _wordSearchRng; }
    SeededRandom& WordStackRng() { return _wordStackRng; }

    // While it lives, every draw of the shared source comes from `source` instead: a board that must be
    // the same for everyone (the daily puzzle) is laid by the generator's own rules on a seeded source.
    class RandomScope final {
    public:
        RandomScope(Services& services, IRandom& source)
            : _services(services), _previous(services._randomOverride) {
            services._randomOverride = &source;
        }
        ~RandomScope() { _services._randomOverride = _previous; }
        RandomScope(const RandomScope&) = delete;
        RandomScope& operator=(const RandomScope&) = delete;

    private:
        Services& _services;
        IRandom* _previous;
    };

private:
    Table _t;
    SeededRandom _wordSearchRng;
    SeededRandom _wordStackRng;
    IRandom* _randomOverride = nullptr;  // non-owning: set by a RandomScope
};
