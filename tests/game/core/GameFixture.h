#pragma once
// Test support for the game's classes: the engine's headless render fixture
// plus the device stand-ins (a recording speaker, an empty Java side) and a
// game state brought back to its built-in values before each test.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/WornGarments.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/data/SettingsStore.h"
#include "engine/debug/StateRegistry.h"
#include "engine/platform/Jni.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/StandInJniBackend.h"
#include "engine/reader/NodeLoaderLibrary.h"
#include "tests/engine/render/RenderFixture.h"

namespace zb::test {

/// One garment of a hand-made catalogue: its name and its keys as text.
struct GarmentEntry {
    std::string name;
    std::map<std::string, std::string> keys;
};

/// A GL context and renderer (the engine's `RenderFixture`, design size =
/// frame), a scratch directory as asset root and writable path, a
/// recording audio backend, an empty stand-in Java side, and the game state
/// reset to what a fresh launch has.
class GameFixture : public ze::test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        auto audio = std::make_unique<ze::RecordingAudioBackend>();
        audio_ = audio.get();
        ze::AudioEngine::shared().setBackend(std::move(audio));
        auto java = std::make_unique<ze::StandInJniBackend>();
        java_ = java.get();
        ze::Jni::setBackend(std::move(java));
        ze::MessageBox::clearShown();
        ze::SettingsStore::shared().followWritablePath();
        resetGlobals();
    }

    void TearDown() override {
        resetGlobals();
        ze::NodeLoaderLibrary::shared().purge();
        ze::SettingsStore::shared().close();
        RenderFixture::TearDown();
    }

    /// Every field back to its value after initialisation, worn records freed.
    static void resetGlobals() {
        globals* g = globals::sharedGlobals();
        for (int c = 0; c < kCharacterCount; ++c)
            WornGarments(*g, c).clear();
        g->currentCharacter = -1;
        g->selectDressesIndex = 0;
        g->dressProperties = nullptr;
        g->dressKeys = nullptr;
        for (int c = 0; c < kCharacterCount; ++c) {
            for (int& kept : g->unresolvedWornDress[c])
                kept = -1;
            for (int id = 0; id < kMaxDresses; ++id) {
                g->iconDisplay[c][id] = true;
                g->paintedDress[c][id] = "empty";
            }
        }
        g->paintPromptDone = false;
        g->girlDressDisplay = g->boyDressDisplay = g->catDressDisplay = false;
        g->princessDressDisplay = false;
        g->keepStripOffset = false;
        g->showPromotion = true;
        g->stripOffset = 0;
        g->paintMode = kAreaMode;
    }

    /// Makes `garments` the loaded catalogue, in garment-id order.
    static void installCatalogue(std::initializer_list<GarmentEntry> garments) {
        globals* g = globals::sharedGlobals();
        ze::Dictionary* root = ze::Dictionary::create();
        ze::Array* keys = ze::Array::create();
        for (const GarmentEntry& garment : garments) {
            ze::Dictionary* d = ze::Dictionary::create();
            for (const auto& [key, value] : garment.keys)
                d->setObject(ze::Value(value), key);
            root->setObject(ze::Value(d), garment.name);
            keys->addObject(ze::Value(garment.name));
        }
        root->setObject(ze::Value(keys), "displayIndex");
        g->dressProperties = root;
        g->dressKeys = keys;
    }

    ze::test::TraceCapture trace;
    ze::RecordingAudioBackend* audio_ = nullptr; // owned by the audio engine
    ze::StandInJniBackend* java_ = nullptr;      // owned by the JNI support
};

} // namespace zb::test
