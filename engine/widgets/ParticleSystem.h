#pragma once
// Particle emitters: sparkles and bursts, from a definition file or code.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/scene/Node.h"

namespace ze {

class Dictionary;
class Texture2D;

/// A node that emits textured square particles.
///
/// Each particle is born at the node's origin plus a random point of the
/// birth rectangle (±`posVar`), flies at `speed` in direction `angle`
/// (degrees, 0 = right, counter-clockwise), is pulled by `gravity`, and
/// changes size, spin and colour linearly from birth to death over its
/// `life`; every value has a variance (value ± variance x uniform(-1, 1)).
/// Particles live in the node's space, so they move with it. Emission runs
/// `duration` seconds (-1: forever) at `emissionRate` per second, at most
/// `totalParticles` alive at once. With auto-removal, the system removes
/// itself from its parent once emission ended and the last particle died.
///
/// Randomness comes from the system's own generator, seeded with a fixed
/// value (`setSeed` changes it), so a run repeats exactly and the game's
/// random choices are not disturbed. Updates run on the scheduler while the
/// node is running; drawing is one batch.
class ParticleSystem : public Node {
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);

public:
    /// A system from a particle definition file (keys: see the asset
    /// formats). Null with one trace line when the file is missing or
    /// damaged. Emission starts at once. Autoreleased.
    static ParticleSystem* create(const std::string& plistFile);
    /// An idle-looking system configured in code: `totalParticles` capacity,
    /// everything else zero, duration -1, no texture (particles draw as
    /// plain squares until one is set). Null for a capacity of 0. Autoreleased.
    static ParticleSystem* createWithTotalParticles(unsigned totalParticles);

    using Node::init;
    bool init(unsigned totalParticles);
    /// Configures from a definition dictionary; `name` labels trace lines.
    [[nodiscard]] bool initWithDictionary(const Dictionary& definition, const std::string& name);

    // ---- emission --------------------------------------------------------------------------

    /// Kills every particle and starts emitting again from time 0.
    void resetSystem();
    /// Stops emitting; living particles finish their lives.
    void stopSystem();
    /// True while emitting.
    bool isActive() const { return active_; }
    /// Particles alive now.
    unsigned getParticleCount() const { return static_cast<unsigned>(particles_.size()); }
    bool isFull() const { return particles_.size() >= totalParticles_; }

    // ---- configuration --------------------------------------------------------------------

    void setTotalParticles(unsigned count);
    unsigned getTotalParticles() const { return totalParticles_; }
    /// Seconds of emission; -1 emits forever.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    /// Particles per second.
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getEmissionRate() const { return emissionRate_; }
    void setLife(float seconds) { life_ = seconds; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    void setAngle(float degrees) { angle_ = degrees; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    /// Points per second.
    void setSpeed(float speed) { speed_ = speed; }
    void setSpeedVar(float speed) { speedVar_ = speed; }
    /// Points per second squared.
    void setGravity(Vec2 gravity) { gravity_ = gravity; }
    /// Half extent of the birth rectangle, points.
    void setPosVar(Vec2 variance) { posVar_ = variance; }
    Vec2 getPosVar() const { return posVar_; }
    /// Side of a particle, points.
    void setStartSize(float size) { startSize_ = size; }
    void setStartSizeVar(float size) { startSizeVar_ = size; }
    void setEndSize(float size) { endSize_ = size; }
    void setEndSizeVar(float size) { endSizeVar_ = size; }
    /// Degrees, clockwise, at birth and at death.
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    /// Colours 0..1 (straight alpha).
    void setStartColor(Color4F color) { startColor_ = color; }
    void setStartColorVar(Color4F color) { startColorVar_ = color; }
    void setEndColor(Color4F color) { endColor_ = color; }
    void setEndColorVar(Color4F color) { endColorVar_ = color; }
    /// The particle picture (retained); null draws plain squares.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    /// Additive (true) or normal alpha blending.
    void setBlendAdditive(bool additive) { additive_ = additive; }
    bool isBlendAdditive() const { return additive_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    /// Restarts the system's random generator from `seed`.
    void setSeed(std::uint32_t seed) { random_ = seed ? seed : 1; }

    /// Advances emission and particles by `dt` seconds (the scheduler calls it).
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    /// The definition file, for state dumps.
    std::string describePicture() const override { return file_; }

protected:
    ParticleSystem();
    ~ParticleSystem() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Color4F color;
        Color4F deltaColor;
        float size;
        float deltaSize;
        float rotation;
        float deltaRotation;
        float timeToLive;
    };

    void addParticle();
    float randomMinus1To1();

    std::vector<Particle> particles_;
    std::vector<Quad> quads_; // scratch for drawing, sized to the capacity
    RefPtr<Texture2D> texture_;
    std::string file_;
    unsigned totalParticles_ = 0;
    float duration_ = -1;
    float emissionRate_ = 0;
    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    Vec2 gravity_;
    Vec2 posVar_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float startSpin_ = 0, endSpin_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    bool additive_ = false;
    bool autoRemoveOnFinish_ = false;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::uint32_t random_ = 0x2545f491u;
};

} // namespace ze
