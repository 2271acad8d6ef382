// Particle systems: definition files, emission over time, birth area, removal, determinism.

#include <map>

#include "engine/widgets/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

using Definition = std::map<std::string, std::string>;

// Writes each entry as a key and a string element, numbers and booleans included, so the loader
// has to convert them from text. Nothing is escaped: keys and values must not contain < or &.
std::string particlePlist(const Definition& values) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>)";
    for (const auto& [key, value] : values)
        xml += "<key>" + key + "</key><string>" + value + "</string>";
    return xml + "</dict></plist>";
}

// GCC 12 reports -Wrestrict, from inside char_traits once inlined, on the
// key concatenations below: a false report, as the copies never overlap.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
/// Red, opaque, 4-point particles that do not move: 100 per second for 0.5 s,
/// each living 1 s, at most 20 at once.
Definition redSparkles() {
    // At 100 per second the 0.5 s would give 50 particles, so the limit of 20 is reached first,
    // after 0.2 s.
    Definition d = {{"texture", "spark.png"},
                    {"maxParticles", "20"},
                    {"duration", "0.5"},
                    {"emissionRate", "100"},
                    {"life", "1"},
                    {"startSize", "4"},
                    {"endSize", "4"},
                    {"blendAdditive", "false"}};
    // Fills in startColorRed, startColorAlpha, endColorRed and endColorAlpha. Equal start and end
    // values keep the colour constant for life; green and blue are left to the loader's defaults.
    for (const char* phase : {"start", "end"}) {
        std::string p = std::string(phase) + "Color";
        d[p + "Red"] = "1";
        d[p + "Alpha"] = "1";
    }
    return d;
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic pop
#endif

class ParticleSystemTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The definitions name this texture, so it is written before any system is created. Being
        // white, it leaves the colour to the particles.
        writePng("spark.png", solid(8, 8, kWhite));
    }
    ParticleSystem* fromDefinition(const Definition& d) {
        // Each call overwrites the same file, which is why the trace test can expect the name
        // sparkles.plist.
        writeFile("sparkles.plist", particlePlist(d));
        return ParticleSystem::create("sparkles.plist");
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToCapacityForItsDuration) {
    ParticleSystem* system = fromDefinition(redSparkles());
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getTotalParticles(), 20u);
    system->update(0.1f);
    // 0.1 s at 100 per second makes 10, give or take one for rounding.
    EXPECT_NEAR(system->getParticleCount(), 10u, 1u);
    system->update(0.15f);
    // By 0.25 s the rate alone would have made 25.
    EXPECT_EQ(system->getParticleCount(), 20u) << "capped at maxParticles";
    EXPECT_TRUE(system->isActive());
    system->update(0.3f);
    EXPECT_FALSE(system->isActive()) << "0.55 s passed, duration 0.5 s";
    // This brings the total to 1.55 s. The last possible birth is at 0.5 s, so the last death is
    // due by 1.5 s.
    system->update(1.0f);
    EXPECT_EQ(system->getParticleCount(), 0u) << "every particle lived its 1 s";
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // Emission starts over from zero, and 0.05 s is time enough for about 5 births.
    system->update(0.05f);
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesAreBornInsideThePositionVarianceAndDrawInTheirColour) {
    ParticleSystem* system = fromDefinition(redSparkles());
    system->setPosVar(Vec2(12, 6));
    system->setPosition(32, 32);
    // Long enough to fill all 20 places and too short for a particle to die.
    system->update(0.2f);
    Image frame = drawFrame(system);
    int lit = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Color4B c = at(frame, x, y);
            // Dim pixels are background or soft particle edges and say nothing about position.
            if (c.r < 128)
                continue;
            ++lit;
            EXPECT_EQ(c.g, 0);
            // Centre within +-12, +-6 of (32, 32), plus half a particle.
            EXPECT_LE(std::abs(x - 32), 12 + 3) << x << "," << y;
            // Half of the 4-point size is 2, and the third pixel allows for rounding.
            EXPECT_LE(std::abs(y - 32), 6 + 3) << x << "," << y;
        }
    // Without this an empty frame would pass the loop above. One particle covers about 16 pixels,
    // so more than 20 takes several in different places.
    EXPECT_GT(lit, 20);
}

TEST_F(ParticleSystemTest, SameSeedSameSparkles) {
    Definition d = redSparkles();
    // The plain sparkles neither spread nor move, so without these entries the seed would leave no
    // visible trace.
    d["sourcePositionVarianceX"] = "20";
    d["sourcePositionVarianceY"] = "20";
    d["speed"] = "30";
    d["angleVariance"] = "180";
    auto run = [&](std::uint32_t seed) {
        ParticleSystem* system = fromDefinition(d);
        // The seed must be set before the first update, as births draw on it.
        system->setSeed(seed);
        system->setPosition(32, 32);
        // Twelve equal steps make 0.2 s, and every run takes the same steps so that only the seed
        // can differ.
        for (int i = 0; i < 12; ++i)
            system->update(1 / 60.0f);
        return drawFrame(system);
    };
    Image a = run(7), b = run(7), c = run(8);
    EXPECT_TRUE(std::equal(a.data(), a.data() + a.byteSize(), b.data()));
    // Shows that the seed matters; a generator that ignored it could still pass the line above.
    EXPECT_FALSE(std::equal(a.data(), a.data() + a.byteSize(), c.data()));
}

TEST_F(ParticleSystemTest, AutoRemovalTakesTheSystemOffItsParentWhenDone) {
    Definition d = redSparkles();
    d["autoRemoveOnFinish"] = "true";
    ParticleSystem* system = fromDefinition(d);
    EXPECT_TRUE(system->isAutoRemoveOnFinish());
    Node* parent = Node::create();
    parent->addChild(system);
    // Emission ended at 0.5 s, but even the oldest particle lives until 1 s, so the system must
    // stay.
    system->update(0.6f);
    EXPECT_EQ(system->getParent(), parent) << "particles still alive";
    // At 2.1 s in total, every particle is past its end.
    system->update(1.5f);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, DamagedDefinitionsGiveNoSystem) {
    {
        TraceCapture trace;
        // The dict and plist elements are left open, so this is not well-formed XML.
        writeFile("broken.plist", "<plist><dict><key>maxParticles</key>");
        EXPECT_EQ(ParticleSystem::create("broken.plist"), nullptr);
        EXPECT_TRUE(trace.has("plist: cannot parse")) << trace.all();
    }
    {
        Definition d = redSparkles();
        // This file parses well; it is the value that has to be refused, with a message naming the
        // file, the key and the number.
        d["maxParticles"] = "0";
        TraceCapture trace;
        EXPECT_EQ(fromDefinition(d), nullptr);
        EXPECT_TRUE(trace.has("particles: 'sparkles.plist': maxParticles 0 out of range"))
            << trace.all();
    }
}

} // namespace
} // namespace ze::test
