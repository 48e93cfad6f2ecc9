// A recording stand-in for the resource analytics the inventory reports every gain and spending to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "profile/ResourceAnalytics.h"

struct Tracked {
    bool source;
    CommodityType type;
    std::int32_t amount;
    std::int32_t balance;
    std::string context;
};

class RecordingResources final : public IResourceAnalytics {
public:
    RecordingResources() : _previous(Instance) { Instance = this; }
    ~RecordingResources() override { Instance = _previous; }
    void TrackResourceSource(CommodityType t, std::int32_t a, std::int32_t b, std::string_view c) override {
        events.push_back({true, t, a, b, std::string(c)});
    }
    void TrackResourceSink(CommodityType t, std::int32_t a, std::int32_t b, std::string_view c) override {
        events.push_back({false, t, a, b, std::string(c)});
    }
    std::vector<Tracked> events;

private:
    IResourceAnalytics* _previous;  // restored on destruction: a test may record inside a fixture's
};
