// Wall clock (UTC and local, as millisecond stamps) and the duration of the current frame.
#pragma once

#include <cstdint>

class IClock {
public:
    virtual ~IClock() = default;
    // Milliseconds since 1970-01-01 UTC.
    virtual std::int64_t UtcNowMs() const = 0;
    // The local wall-clock date and time counted as if it were UTC.
    virtual std::int64_t LocalNowMs() const = 0;

    // Seconds of the frame being run; the frame loop sets it (a fixed step headless).
    float DeltaTime() const { return _deltaTime; }
    void SetDeltaTime(float seconds) { _deltaTime = seconds; }

private:
    float _deltaTime = 1.0f / 60.0f;
};

// The device zone's offset from UTC at the UTC stamp `utcMs` (the TZ setting; daylight saving included).
std::int64_t SystemZoneOffsetMs(std::int64_t utcMs);

class SystemClock final : public IClock {
public:
    std::int64_t UtcNowMs() const override;
    std::int64_t LocalNowMs() const override;
};

// Settable clock for tests and the headless driver. Its local time is UTC plus a set offset, or, once
// FollowSystemZone is called, plus the device zone's offset at the clock's own time (the headless game
// runs in the zone of TZ as the device does).
class FakeClock final : public IClock {
public:
    explicit FakeClock(std::int64_t utcMs = 1'766'448'000'000, std::int64_t localOffsetMs = 0)
        : _utcMs(utcMs), _localOffsetMs(localOffsetMs) {}
    std::int64_t UtcNowMs() const override { return _utcMs; }
    std::int64_t LocalNowMs() const override {
        return _utcMs + (_systemZone ? SystemZoneOffsetMs(_utcMs) : _localOffsetMs);
    }

    void SetUtcMs(std::int64_t utcMs) { _utcMs = utcMs; }
    void SetLocalOffsetMs(std::int64_t offsetMs) {
        _localOffsetMs = offsetMs;
        _systemZone = false;
    }
    void FollowSystemZone() { _systemZone = true; }
    void AdvanceMs(std::int64_t ms) { _utcMs += ms; }
    // Keeps the part of a millisecond it could not add, so 60 frames of 1/60 s make one second.
    void AdvanceSeconds(double s) {
        _fractionMs += s * 1000.0;
        const auto whole = static_cast<std::int64_t>(_fractionMs);
        _utcMs += whole;
        _fractionMs -= static_cast<double>(whole);
    }

private:
    std::int64_t _utcMs;
    std::int64_t _localOffsetMs;
    bool _systemZone = false;
    double _fractionMs = 0;
};
