// A headless engine with the content bundle and fake platform services for each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "platform/FakePlatform.h"
#include "platform/Log.h"

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineOptions o;
        o.headless = true;
        o.bundlePath = GAME_BUNDLE_PATH;
        o.sound = false;
        engine = std::make_unique<Engine>(o);
    }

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
