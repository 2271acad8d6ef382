/*
 * Simulates short-lived square particles and draws them as one batch of quads. Settings come from
 * a definition dictionary or from setters, and both creation paths pass through init, which fixes
 * the capacity and schedules updates. An update first emits, then ages and moves the living
 * particles, and last may take the node out of its parent. The active flag, elapsed time and
 * emission counter carry emission from one update to the next. Drawing only reads the particles
 * and rebuilds a scratch buffer of quads from them.
 */
#include "engine/widgets/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"
#include "engine/data/PropertyList.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace ze {

namespace {

// Bounds the memory reserved per system: init refuses a larger capacity, while setTotalParticles
// quietly lowers it to this.
constexpr unsigned kMaxParticles = 100000;
constexpr float kPi = 3.14159265358979f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Clamps before scaling, because a colour stepped over time can drift slightly outside 0..1 and
// would wrap in a byte. 0.5 gives 127.5, which rounds to 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255));
}

} // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// ---- creation --------------------------------------------------------------------------

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    RefPtr<Dictionary> definition = PropertyList::readFile(plistFile);
    if (!definition)
        return nullptr; // the reader wrote the trace line
    // Built by hand rather than through makeAutoreleased, since setup goes through
    // initWithDictionary. The creation reference is released on failure and handed to the
    // autorelease pool on success.
    auto* system = new ParticleSystem();
    if (!system->initWithDictionary(*definition, plistFile)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned totalParticles) {
    return makeAutoreleased<ParticleSystem>(totalParticles);
}

bool ParticleSystem::init(unsigned totalParticles) {
    if (!Node::init())
        return false;
    if (totalParticles == 0 || totalParticles > kMaxParticles) {
        log("particles: capacity %u out of range (1..%u)", totalParticles, kMaxParticles);
        return false;
    }
    setTotalParticles(totalParticles);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    scheduleUpdate();
    return true;
}

bool ParticleSystem::initWithDictionary(const Dictionary& d, const std::string& name) {
    // Checked while still signed: cast to unsigned, -1 would become 4294967295. Checking here,
    // before init does so again, also lets the trace line name the definition.
    int capacity = d.intValue("maxParticles");
    if (capacity <= 0 || static_cast<unsigned>(capacity) > kMaxParticles) {
        log("particles: '%s': maxParticles %d out of range (1..%u)", name.c_str(), capacity,
            kMaxParticles);
        return false;
    }
    if (!init(static_cast<unsigned>(capacity)))
        return false;
    file_ = name;
    duration_ = d.floatValue("duration");
    // A negative rate becomes 0, which update treats as emitting nothing while the clock still
    // runs.
    emissionRate_ = std::max(0.0f, d.floatValue("emissionRate"));
    life_ = d.floatValue("life");
    lifeVar_ = d.floatValue("lifeVariance");
    angle_ = d.floatValue("angle");
    angleVar_ = d.floatValue("angleVariance");
    speed_ = d.floatValue("speed");
    speedVar_ = d.floatValue("speedVariance");
    gravity_ = Vec2(d.floatValue("gravityX"), d.floatValue("gravityY"));
    posVar_ =
        Vec2(d.floatValue("sourcePositionVarianceX"), d.floatValue("sourcePositionVarianceY"));
    startSize_ = d.floatValue("startSize");
    startSizeVar_ = d.floatValue("startSizeVariance");
    endSize_ = d.floatValue("endSize");
    endSizeVar_ = d.floatValue("endSizeVariance");
    startSpin_ = d.floatValue("startSpin");
    endSpin_ = d.floatValue("endSpin");
    auto color = [&](const char* prefix) {
        std::string p = prefix;
        return Color4F{d.floatValue(p + "Red"), d.floatValue(p + "Green"), d.floatValue(p + "Blue"),
                       d.floatValue(p + "Alpha")};
    };
    startColor_ = color("startColor");
    startColorVar_ = color("startColorVariance");
    endColor_ = color("endColor");
    endColorVar_ = color("endColorVariance");
    additive_ = d.boolValue("blendAdditive");
    autoRemoveOnFinish_ = d.boolValue("autoRemoveOnFinish");
    // Infinities and NaNs would spread into positions and vertices. An infinite rate would also
    // make the emission interval 0, so the loop in update could never use up its counter.
    for (float value : {duration_, emissionRate_, life_, lifeVar_, angle_, speed_, startSize_,
                        endSize_, gravity_.x, gravity_.y, posVar_.x, posVar_.y}) {
        if (!std::isfinite(value)) {
            log("particles: '%s': a value is not a finite number", name.c_str());
            return false;
        }
    }
    const std::string& picture = d.valueForKey("texture");
    if (!picture.empty()) {
        // A missing picture leaves plain squares; the cache traced the file.
        texture_ = TextureCache::shared().addImage(picture);
    }
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture;
}

void ParticleSystem::setTotalParticles(unsigned count) {
    totalParticles_ = std::min(count, kMaxParticles);
    // Both buffers get their full size here, so emitting and drawing up to the capacity does not
    // reallocate.
    particles_.reserve(totalParticles_);
    quads_.reserve(totalParticles_);
    if (particles_.size() > totalParticles_)
        particles_.resize(totalParticles_);
}

// ---- emission ----------------------------------------------------------------------------

void ParticleSystem::resetSystem() {
    // The random generator is not reseeded, so a restarted run differs from the previous one
    // unless setSeed is called as well.
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// The state must never be 0, because xorshift would then return 0 forever; setSeed replaces a 0
// seed by 1 for this reason.
float ParticleSystem::randomMinus1To1() {
    // xorshift32: small, fast and the same on every platform.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // Maps the 32-bit state onto -1..1: a state near 0 gives about -1, one near 2^31 about 0, and
    // the largest gives 1.
    return static_cast<float>(random_) / 2147483647.5f - 1.0f;
}

void ParticleSystem::addParticle() {
    Particle p{};
    // The lifetime is drawn first because the rates below divide by it. With life 1 and variance 2
    // it may come out as -0.5; such a particle is dropped, though update still counts it as
    // emitted.
    p.timeToLive = life_ + lifeVar_ * randomMinus1To1();
    if (p.timeToLive <= 0)
        return;
    p.position = Vec2(posVar_.x * randomMinus1To1(), posVar_.y * randomMinus1To1());
    float direction = (angle_ + angleVar_ * randomMinus1To1()) * kPi / 180.0f;
    float speed = speed_ + speedVar_ * randomMinus1To1();
    p.velocity = Vec2(std::cos(direction) * speed, std::sin(direction) * speed);
    float startSize = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
    float endSize = std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
    p.size = startSize;
    // Change per second, so that the end value is reached at death: from 32 to 8 over 2 seconds is
    // -12. Colour and rotation work the same way.
    p.deltaSize = (endSize - startSize) / p.timeToLive;
    auto vary = [&](const Color4F& base, const Color4F& variance) {
        return Color4F{clamp01(base.r + variance.r * randomMinus1To1()),
                       clamp01(base.g + variance.g * randomMinus1To1()),
                       clamp01(base.b + variance.b * randomMinus1To1()),
                       clamp01(base.a + variance.a * randomMinus1To1())};
    };
    // Both ends are clamped to 0..1 before the rates are taken, so the colour moves between two
    // valid colours.
    Color4F start = vary(startColor_, startColorVar_);
    Color4F end = vary(endColor_, endColorVar_);
    p.color = start;
    p.deltaColor = {(end.r - start.r) / p.timeToLive, (end.g - start.g) / p.timeToLive,
                    (end.b - start.b) / p.timeToLive, (end.a - start.a) / p.timeToLive};
    p.rotation = startSpin_;
    p.deltaRotation = (endSpin_ - startSpin_) / p.timeToLive;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        float interval = 1.0f / emissionRate_;
        // Time is not saved up while the system is full; otherwise a burst would follow as soon as
        // places became free.
        if (particles_.size() < totalParticles_)
            emitCounter_ += dt;
        // The remainder carries over to the next update. At 100 per second and a dt of 0.035,
        // three particles are emitted and about 0.005 seconds stay in the counter.
        while (particles_.size() < totalParticles_ && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ > duration_)
            stopSystem();
    } else if (active_) {
        // Without a rate the clock must still advance, or a system with a finite duration would
        // never stop and never remove itself.
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ > duration_)
            stopSystem();
    }

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        // Particles emitted above are aged by the full dt too, so one whose life is shorter than
        // the step dies before it is drawn.
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order among particles does not matter: swap the last one in.
            p = particles_.back();
            // The index stays put, so the particle moved into this place gets its own step on the
            // next pass.
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity acts within the same step: from rest with
        // gravity -100 and dt 0.1, velocity becomes -10 and the particle moves by -1.
        p.velocity += gravity_ * dt;
        p.position += p.velocity * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Waits for both the end of emission and the last death; an active system may be empty for a
    // moment between two particles.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        RefPtr<ParticleSystem> keep = this; // removal may drop the last other owner
        unscheduleUpdate();
        removeFromParent(true);
    }
}

// ---- drawing -----------------------------------------------------------------------------

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& t) {
    if (particles_.empty())
        return;
    // Plain squares count as premultiplied, so their colours are multiplied by alpha below and
    // need the matching blend function.
    bool premultiplied = !texture_ || texture_->hasPremultipliedAlpha();
    GLProgram* program = GLProgram::standard(!texture_ ? StandardProgram::PositionColor
                                             : texture_->getPixelFormat() == PixelFormat::A8
                                                 ? StandardProgram::PositionTextureA8Color
                                                 : StandardProgram::PositionTextureColor);
    if (!program)
        return;
    // GL_ONE adds the source colour unscaled, which is right only because premultiplied colours
    // already contain their alpha. This choice and the scale in the loop must agree.
    BlendFunc blend = premultiplied ? (additive_ ? BlendFunc{GL_ONE, GL_ONE} : kBlendPremultiplied)
                                    : (additive_ ? kBlendAdditive : kBlendStraightAlpha);
    float opacity = getDisplayedOpacity() / 255.0f;

    quads_.clear();
    for (const Particle& p : particles_) {
        float alpha = clamp01(p.color.a) * opacity;
        // Premultiplied colour also carries the node's opacity: white at alpha 1 under an opacity
        // of 0.5 becomes 0.5 in every channel. Straight colour leaves both to the blend function.
        float scale = premultiplied ? alpha : 1.0f;
        QuadVertex v;
        v.r = toByte(p.color.r * scale);
        v.g = toByte(p.color.g * scale);
        v.b = toByte(p.color.b * scale);
        v.a = toByte(alpha);
        float half = p.size * 0.5f;
        // Clockwise spin in a y-up space.
        float radians = p.rotation * kPi / 180.0f;
        float c = std::cos(radians) * half, s = std::sin(radians) * half;
        auto corner = [&](QuadVertex& out, float x, float y, float u, float tv) {
            out = v;
            // At 90 degrees c is 0 and s is half, so corner (-1, -1) lands at (-half, +half):
            // bottom left turns to top left, which is clockwise.
            Vec2 local(p.position.x + x * c + y * s, p.position.y - x * s + y * c);
            Vec2 world = t.apply(local);
            out.x = world.x;
            out.y = world.y;
            out.u = u;
            out.v = tv;
        };
        Quad quad;
        // The lower corners take v = 1 and the upper ones v = 0, as texture rows run downwards
        // while the node's y axis points up.
        corner(quad.bl, -1, -1, 0, 1);
        corner(quad.br, 1, -1, 1, 1);
        corner(quad.tl, -1, 1, 0, 0);
        corner(quad.tr, 1, 1, 1, 0);
        quads_.push_back(quad);
    }
    renderer.drawQuads(quads_.data(), quads_.size(), texture_.get(), program, blend);
}

} // namespace ze
