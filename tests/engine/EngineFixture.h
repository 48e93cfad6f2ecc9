// A headless engine with the content bundle and fake platform services for each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "platform/FakePlatform.h"
#include "platform/Log.h"

// The engine every headless test runs on: dummy video and audio, the built content bundle, no sound.
inline std::unique_ptr<Engine> MakeHeadlessTestEngine() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EngineOptions o;
    o.headless = true;
    o.bundlePath = GAME_BUNDLE_PATH;
    o.sound = false;
    return std::make_unique<Engine>(o);
}

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(MakeHeadlessTestEngine()) {}

    Scene& scene() { return engine->GetScene(); }
    Node& root() { return scene().Root(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene().Update(Engine::FRAME_STEP);
    }
    // A child of the root with a rect at (x, y) in canvas units, top-left pivot.
    Node& Box(const std::string& name, Rect r, Node* parent = nullptr) {
        Node& n = (parent ? *parent : root()).CreateChild(name);
        n.rect.anchorMin = n.rect.anchorMax = {0, 0};
        n.rect.pivot = {0, 0};
        n.rect.anchoredPosition = {r.x, r.y};
        n.rect.sizeDelta = {r.w, r.h};
        return n;
    }

    FakePlatform platform{GAME_SOURCE_DIR "/content"};
    std::unique_ptr<Engine> engine;
};
