#include "engine/render/ParticleSystem.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace hx {

namespace {

std::uint64_t g_seedCounter = 0x9e3779b97f4a7c15ull;

// A white disc fading out towards its rim, shared by every system without a sprite of its own.
std::shared_ptr<Sprite> softDisc() {
    static std::shared_ptr<Sprite> disc = [] {
        constexpr int n = 32;
        auto image = std::make_shared<Image>(n, n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float a = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                image->setPixel(x, y, {1, 1, 1, clamp01(a * 2.0f)});
            }
        }
        return Sprite::fromImage(image, n);
    }();
    return disc;
}

} // namespace

float ParticleSystem::random01() {
    // xorshift64*: small, fast and ours.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
}

void ParticleSystem::awake() {
    rng_ = seed ? seed * 0x9e3779b97f4a7c15ull : (g_seedCounter += 0x632be59bd9b4e019ull);
    if (rng_ == 0) {
        rng_ = 1;
    }
}

void ParticleSystem::start() {
    // Checked at start rather than awake, so code that adds the system can still turn it off.
    if (playOnAwake) {
        play();
    }
}

void ParticleSystem::play() {
    if (!playing_) {
        playing_ = true;
        cycleTime_ = 0;
        emitDebt_ = 0;
        // Bursts at time zero go out at once.
        emitOverCycle(-1.0f, 0.0f);
    }
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) {
        spawn();
    }
}

void ParticleSystem::spawn() {
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) {
        return;
    }
    const float angle = random01() * 2 * kPi;
    Particle p;
    p.velocity = Vec3(std::cos(angle), std::sin(angle), 0) * startSpeed;
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().position();
    }
    p.startLifetime = p.remainingLifetime = std::max(0.001f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::emitOverCycle(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        if (b.time > from && b.time <= to) {
            emit(b.count);
        }
    }
}

void ParticleSystem::setTrigger(Handle<Entity> target, float radius,
                                std::function<void(const Particle&)> onReach) {
    triggerTarget_ = std::move(target);
    triggerRadius_ = radius;
    onReach_ = std::move(onReach);
}

void ParticleSystem::clearTrigger() {
    setTrigger(nullptr, 0, nullptr);
}

void ParticleSystem::applyTrigger() {
    Entity* target = triggerTarget_.get();
    if (!target) {
        return;
    }
    Vec3 at = target->transform().position();
    if (simulationSpace == SimulationSpace::Local) {
        at = transform().inverseTransformPoint(at);
    }
    const float r2 = triggerRadius_ * triggerRadius_;
    std::vector<Particle> reached;
    std::erase_if(particles_, [&](const Particle& p) {
        Vec3 d = p.position - at;
        if (Vec3::dot(d, d) <= r2) {
            reached.push_back(p);
            return true;
        }
        return false;
    });
    // Called after the list is settled, so a callback may touch the particles or the system.
    for (const Particle& p : reached) {
        if (onReach_) {
            onReach_(p);
        }
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) {
        return;
    }
    if (playing_) {
        const float cycle = std::max(0.01f, duration);
        const float before = cycleTime_;
        cycleTime_ += dt;
        emitOverCycle(before, std::min(cycleTime_, cycle));
        emitDebt_ += rateOverTime * (std::min(cycleTime_, cycle) - before);
        // The tolerance keeps rounding from losing a particle that is due (10/s over 0.3 s is 3).
        while (emitDebt_ >= 1.0f - 1e-4f) {
            emitDebt_ -= 1.0f;
            spawn();
        }
        if (cycleTime_ >= cycle) {
            if (looping) {
                cycleTime_ -= cycle;
                emitOverCycle(-1.0f, cycleTime_);
            } else {
                playing_ = false;
            }
        }
    }
    const Vec3 gravity{0, -9.81f * gravityModifier * dt, 0};
    for (Particle& p : particles_) {
        p.velocity += gravity;
        p.position += p.velocity * dt;
        p.remainingLifetime -= dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    applyTrigger();
}

void ParticleSystem::update() {
    simulate(Time::deltaTime());
}

std::shared_ptr<Sprite> ParticleSystem::drawSprite() {
    if (!spriteName.empty() && spriteName != loadedName_) {
        loadedName_ = spriteName;
        sprite_ = Sprites::get(spriteName);
    }
    return sprite_ && sprite_->valid() ? sprite_ : softDisc();
}

void ParticleSystem::emit(DrawList& list, const RenderContext&) {
    if (particles_.empty()) {
        return;
    }
    auto s = drawSprite();
    const float iw = static_cast<float>(s->image->width()), ih = static_cast<float>(s->image->height());
    const Vec2 uvMin{s->x / iw, (s->y + s->h) / ih}, uvMax{(s->x + s->w) / iw, s->y / ih};
    const bool local = simulationSpace == SimulationSpace::Local;
    const WorldPlacement place(transform());
    for (const Particle& p : particles_) {
        const Vec3 c = local ? place.apply(p.position) : p.position;
        const float h = p.size * 0.5f;
        const Vec3 corners[4] = {c + Vec3(-h, -h, 0), c + Vec3(h, -h, 0), c + Vec3(h, h, 0),
                                 c + Vec3(-h, h, 0)};
        Color col = p.color;
        const float life = p.startLifetime > 0 ? clamp01(p.remainingLifetime / p.startLifetime) : 0;
        col.a *= endAlpha + (1.0f - endAlpha) * life;
        list.addQuad(s->image, corners, uvMin, uvMax, col);
    }
}

} // namespace hx
