#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hx {

class Collider;
class Entity;

// One live particle. Positions and velocities are in the system's simulation space (world, or the
// object's local space); game code may read and change them freely between frames.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float remainingLifetime = 0;
    float startLifetime = 0;
    float size = 0.1f;
    Color color = Color::white();
};

struct ParticleBurst {
    float time = 0; // seconds into the cycle
    int count = 10;
    HX_FIELDS(time, count)
};

enum class SimulationSpace { Local, World };
HX_ENUM_NAMES(SimulationSpace, Local, World)

// What a particle does when its step crosses a collider.
enum class ParticleCollisionResponse { Kill, Bounce };
HX_ENUM_NAMES(ParticleCollisionResponse, Kill, Bounce)

// Emits, moves and draws particles as sprites (a soft disc unless spriteName says otherwise).
// Simulation runs in update(): emission over time and bursts within a cycle of `duration` seconds
// (repeated when looping), then motion with gravity (9.81 * gravityModifier down the y axis), ageing
// and the trigger. With `collision` on, each particle's move in a step is tested as a segment against
// the colliders on the `collisionMask` layers (see simulate()). Directions are random in the xy plane.
// Randomness comes from the system's own generator, never from the game's, so effects cannot change a
// replayable run.
class ParticleSystem : public Renderer {
    HX_COMPONENT(ParticleSystem)
public:
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.2f;
    Color startColor = Color::white();
    float gravityModifier = 0;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // Particles fade to this alpha factor over their life (1: no fade).
    float endAlpha = 1.0f;
    std::string spriteName;
    std::uint32_t seed = 0; // 0: a different sequence for every system
    bool collision = false;
    std::uint32_t collisionMask = 0xffffffffu; // layer bits, as Physics::raycast takes them
    bool collideWithTriggers = false;
    ParticleCollisionResponse collisionResponse = ParticleCollisionResponse::Kill;
    // Bounce: the reflected velocity is multiplied by this (1 keeps the speed, 0 stops dead).
    float bounceDampen = 0.5f;
    HX_FIELDS_EXTEND(Renderer, duration, looping, playOnAwake, startLifetime, startSpeed, startSize,
                     startColor, gravityModifier, maxParticles, rateOverTime, bursts, simulationSpace,
                     endAlpha, spriteName, seed, collision, collisionMask, collideWithTriggers,
                     collisionResponse, bounceDampen)

    void play();
    // Stops emitting; live particles run out their lives.
    void stop();
    void clear();
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    // Emits `count` particles now, playing or not.
    void emit(int count);

    std::span<Particle> particles() { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }

    // A particle that comes within `radius` of the target's position is killed and `onReach` fires with it.
    void setTrigger(Handle<Entity> target, float radius, std::function<void(const Particle&)> onReach);
    void clearTrigger();

    // Fires once per collision, after the step's movement, with the particle's index in particles()
    // (a killed particle is still there during the call and gone after it) and the collider hit.
    // The callback may emit, clear or change particles; hits of particles cleared by then are dropped.
    using CollisionCallback = std::function<void(std::size_t index, Collider& hit)>;
    void setCollisionCallback(CollisionCallback onCollision) { onCollision_ = std::move(onCollision); }

    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    // Advances the simulation by `dt` seconds (update() calls it with the frame's delta).
    // Collision: the segment from a particle's old to its new world position hits a collider where
    // it crosses the collider's plane inside the shape (Physics::raycast) or, for movement within
    // the plane (the usual 2D case, where a ray parallel to the shape never hits), where it enters
    // the shape's outline projected onto world xy, z ignored as for triggers. A particle starting
    // inside an outline is not stopped by it. The nearest hit counts; Kill removes the particle,
    // Bounce puts it at the contact and reflects its velocity about the surface, times bounceDampen.
    void simulate(float dt);

    void awake() override;
    void start() override;
    void update() override;
    void emit(DrawList& list, const RenderContext& context) override;

private:
    float random01();
    void spawn();
    void emitOverCycle(float from, float to);
    void applyTrigger();
    // Tests the particle's move from `from` (simulation space); true when it hit something.
    bool collide(Particle& p, Vec3 from, const std::vector<Collider*>& colliders, Collider*& hit);
    std::shared_ptr<Sprite> drawSprite();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    std::uint64_t rng_ = 0;
    Handle<Entity> triggerTarget_;
    float triggerRadius_ = 0;
    std::function<void(const Particle&)> onReach_;
    CollisionCallback onCollision_;
    std::uint64_t clears_ = 0; // tells collision hits from before a clear() in a callback
    std::shared_ptr<Sprite> sprite_;
    std::string loadedName_;
};

} // namespace hx
