#include "engine/render/ParticleSystem.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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

// Where a segment first meets a surface: the fraction along it and the surface normal there,
// facing the side the segment came from.
struct SegmentHit {
    float t = 0;
    Vec3 normal;
};

// The segment a..b entering a collider's outline in world xy. A start inside (or on) the outline is
// not an entry, so a particle resting against a surface after a bounce can leave it freely.
std::optional<SegmentHit> enterOutline(const Shape2D& s, Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    if (s.circle) {
        const Vec2 f = a - s.centre;
        const float c = Vec2::dot(f, f) - s.radius * s.radius;
        const float qa = Vec2::dot(d, d);
        if (c <= 0 || qa < 1e-12f) {
            return std::nullopt;
        }
        const float qb = 2 * Vec2::dot(f, d);
        const float disc = qb * qb - 4 * qa * c;
        if (disc < 0) {
            return std::nullopt;
        }
        const float t = (-qb - std::sqrt(disc)) / (2 * qa);
        if (!(t >= 0 && t <= 1)) {
            return std::nullopt;
        }
        const Vec2 n = (a + d * t - s.centre);
        const float len = n.length();
        return SegmentHit{t, len > 0 ? Vec3(n * (1.0f / len)) : Vec3(d * (-1.0f / std::sqrt(qa)))};
    }
    // Cyrus-Beck clipping against the four edges; the corners may run either way round.
    float area = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 p = s.corners[i], q = s.corners[(i + 1) % 4];
        area += p.x * q.y - q.x * p.y;
    }
    if (std::fabs(area) < 1e-12f) {
        return std::nullopt; // an outline seen edge on has no inside
    }
    float tEnter = 0, tLeave = 1;
    Vec2 enterNormal{};
    bool startInside = true;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 p = s.corners[i], e = s.corners[(i + 1) % 4] - p;
        const Vec2 n = area > 0 ? Vec2{e.y, -e.x} : Vec2{-e.y, e.x}; // outward
        const float dist = Vec2::dot(a - p, n);                      // > 0: outside this edge
        const float rate = Vec2::dot(d, n);
        startInside = startInside && dist <= 0;
        if (std::fabs(rate) < 1e-12f) {
            if (dist > 0) {
                return std::nullopt; // running alongside, outside
            }
            continue;
        }
        const float t = -dist / rate;
        if (rate < 0) {
            if (t > tEnter) {
                tEnter = t;
                enterNormal = n;
            }
        } else {
            tLeave = std::min(tLeave, t);
        }
    }
    if (startInside || tEnter > tLeave || Vec2::dot(enterNormal, enterNormal) == 0) {
        return std::nullopt;
    }
    return SegmentHit{tEnter, Vec3(enterNormal * (1.0f / enterNormal.length()))};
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
    ++clears_;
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
    std::vector<Collider*> colliders;
    if (collision) {
        for (Collider* c : Physics::activeColliders()) {
            if (c->inLayerMask(collisionMask) && (collideWithTriggers || !c->isTrigger)) {
                colliders.push_back(c);
            }
        }
    }
    std::vector<std::pair<std::size_t, Handle<Collider>>> hits;
    const Vec3 gravity{0, -9.81f * gravityModifier * dt, 0};
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        const Vec3 from = p.position;
        p.velocity += gravity;
        p.position += p.velocity * dt;
        p.remainingLifetime -= dt;
        Collider* hit = nullptr;
        if (!colliders.empty() && collide(p, from, colliders, hit)) {
            hits.emplace_back(i, hit);
        }
    }
    // Callbacks run once every particle has moved, so they see the whole step; killed particles
    // (lifetime 0) are still in the list for them and removed right after.
    const std::uint64_t clearsBefore = clears_;
    for (auto& [index, collider] : hits) {
        if (clears_ != clearsBefore) {
            break;
        }
        if (onCollision_ && collider && index < particles_.size()) {
            onCollision_(index, *collider);
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    applyTrigger();
}

bool ParticleSystem::collide(Particle& p, Vec3 from, const std::vector<Collider*>& colliders,
                             Collider*& hit) {
    const bool local = simulationSpace == SimulationSpace::Local;
    const Transform& t = transform();
    const Vec3 a = local ? t.transformPoint(from) : from;
    const Vec3 b = local ? t.transformPoint(p.position) : p.position;
    const Vec3 seg = b - a;
    const float length = seg.length();
    if (!(length > 1e-7f)) {
        return false;
    }
    const Ray ray{a, seg * (1.0f / length)};
    std::optional<SegmentHit> best;
    for (Collider* c : colliders) {
        std::optional<SegmentHit> h;
        // Crossing the collider's plane inside the shape: the ray cast's own test. A start on the
        // plane (distance 0) is leaving it, not hitting it.
        if (auto d = c->intersect(ray); d && *d > 0 && *d <= length) {
            const ColliderFrame f = c->frame();
            Vec3 n = Vec3::cross(f.axisX, f.axisY).normalized();
            h = SegmentHit{*d / length, Vec3::dot(n, seg) > 0 ? n * -1.0f : n};
        } else {
            h = enterOutline(c->worldShape2D(), a.xy(), b.xy());
        }
        // Strictly nearer only, so equal distances keep the hierarchy order, as ray casts do.
        if (h && (!best || h->t < best->t)) {
            best = h;
            hit = c;
        }
    }
    if (!best) {
        return false;
    }
    const Vec3 contact = a + seg * best->t;
    if (collisionResponse == ParticleCollisionResponse::Kill) {
        p.position = local ? t.inverseTransformPoint(contact) : contact;
        p.remainingLifetime = 0;
        return true;
    }
    // Reflect in world space (the local transform may scale or rotate), then bring it back.
    const Vec3 n = best->normal;
    Vec3 v = local ? t.transformPoint(from + p.velocity) - a : p.velocity;
    v = (v - n * (2 * Vec3::dot(v, n))) * bounceDampen;
    // Just off the surface, so the next step starts outside it.
    const Vec3 rest = contact + n * 1e-4f;
    if (local) {
        p.position = t.inverseTransformPoint(rest);
        p.velocity = t.inverseTransformPoint(rest + v) - p.position;
    } else {
        p.position = rest;
        p.velocity = v;
    }
    return true;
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
