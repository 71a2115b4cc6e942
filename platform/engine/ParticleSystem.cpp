/*
 * Simulates a particle emitter that is itself a scene node. Settings come from a property list or
 * from setters, and initialisation sizes a pool whose first m_particleCount slots are the live
 * particles, in no lasting order. While the node is on stage, the scheduled update runs a step
 * that first emits, then checks the duration, then ages and moves the live slots. Each particle
 * gets its random values and rates of change at birth, so a step only integrates them. Positions
 * are kept as offsets from a birth point and turned into node space on request.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "android/log.h"
#include "engine/FileUtils.h"
#include "engine/InitCreate.h"
#include "engine/ResourcePath.h"

namespace engine {

namespace {

const char* kTag = "engine";

// -1 .. 1 from the system's generator.
float randomMinus1To1() { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) * 2.0f - 1.0f; }

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// A missing key and a NaN or infinite value both give the fallback, so neither reaches the
// arithmetic of the simulation.
float number(const ValueMap& d, const char* key, float fallback = 0) {
  auto it = d.find(key);
  if (it == d.end()) return fallback;
  float v = it->second.asFloat();
  return std::isfinite(v) ? v : fallback;
}

// Whole numbers from the file, clamped so no conversion overflows.
int integer(const ValueMap& d, const char* key, int fallback) {
  // The value passes through a float, so whole numbers are exact only up to 16777216.
  float v = number(d, key, static_cast<float>(fallback));
  return static_cast<int>(std::clamp(v, -2e9f, 2e9f));
}

Color4F colour(const ValueMap& d, const char* prefix) {
  std::string p(prefix);
  return Color4F(number(d, (p + "Red").c_str()), number(d, (p + "Green").c_str()), number(d, (p + "Blue").c_str()),
                 number(d, (p + "Alpha").c_str()));
}

// Every channel draws its own random number, so the hue varies as well as the brightness. Clamping
// keeps both ends of a particle's fade within 0 to 1.
Color4F variedColour(const Color4F& base, const Color4F& var) {
  return Color4F(clamp01(base.r + var.r * randomMinus1To1()), clamp01(base.g + var.g * randomMinus1To1()),
                 clamp01(base.b + var.b * randomMinus1To1()), clamp01(base.a + var.a * randomMinus1To1()));
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  return createInitialised<ParticleSystem>([&](ParticleSystem* p) { return p->initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int total) {
  return createInitialised<ParticleSystem>([&](ParticleSystem* p) { return p->initWithTotalParticles(total); });
}

bool ParticleSystem::init() { return initWithTotalParticles(150); }

bool ParticleSystem::initWithFile(const std::string& plistFile) {
  FileUtils* files = FileUtils::getInstance();
  std::string full = files->fullPathForFilename(plistFile);
  if (full.empty()) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "particles: %s not found", plistFile.c_str());
    return false;
  }
  ValueMap dict = files->getValueMapFromFile(full);
  if (dict.empty()) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "particles: %s is not a property list", full.c_str());
    return false;
  }
  // Stored before the dictionary is read, because the error message there names this file.
  m_plistFile = full;
  return initWithDictionary(dict, folderOfPath(full));
}

// Both callers ask before they change anything, so a refused total leaves the pool and the live
// count as they were.
bool ParticleSystem::totalInRange(int total) {
  if (total > 0 && total <= kMaxTotalParticles) return true;
  __android_log_print(ANDROID_LOG_ERROR, kTag, "particles: %d particles is out of range", total);
  return false;
}

bool ParticleSystem::initWithTotalParticles(int total) {
  if (!totalInRange(total)) return false;
  if (!Node::init()) return false;
  m_totalParticles = total;
  m_particles.assign(static_cast<size_t>(total), Particle());
  m_particleCount = 0;
  m_active = true;
  m_elapsed = 0;
  m_emitCounter = 0;
  m_positionType = PositionType::FREE;
  m_mode = Mode::GRAVITY;
  m_autoRemoveOnFinish = false;
  return true;
}

bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& folder) {
  if (d.find("maxParticles") == d.end()) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "particles: %s has no maxParticles",
                        m_plistFile.empty() ? "dictionary" : m_plistFile.c_str());
    return false;
  }
  // Must come before the other settings are read: it puts mode and position type back to their
  // defaults, which the dictionary then overrides. A maxParticles of 0 fails here.
  if (!initWithTotalParticles(integer(d, "maxParticles", 0))) return false;

  m_angle = number(d, "angle");
  m_angleVar = number(d, "angleVariance");
  m_duration = number(d, "duration", DURATION_INFINITY);
  m_blendFunc.src = static_cast<unsigned>(integer(d, "blendFuncSource", gl::ONE));
  m_blendFunc.dst = static_cast<unsigned>(integer(d, "blendFuncDestination", gl::ONE_MINUS_SRC_ALPHA));
  m_startColor = colour(d, "startColor");
  m_startColorVar = colour(d, "startColorVariance");
  m_endColor = colour(d, "finishColor");
  m_endColorVar = colour(d, "finishColorVariance");
  m_startSize = number(d, "startParticleSize");
  m_startSizeVar = number(d, "startParticleSizeVariance");
  m_endSize = number(d, "finishParticleSize");
  m_endSizeVar = number(d, "finishParticleSizeVariance");
  // The source position moves the node itself; particles are then born around the node's origin,
  // spread by the variance.
  setPosition(number(d, "sourcePositionx"), number(d, "sourcePositiony"));
  m_posVar = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
  m_startSpin = number(d, "rotationStart");
  m_startSpinVar = number(d, "rotationStartVariance");
  m_endSpin = number(d, "rotationEnd");
  m_endSpinVar = number(d, "rotationEndVariance");
  int mode = integer(d, "emitterType", 0);
  if (mode != 0 && mode != 1) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "particles: unknown emitterType %d", mode);
    return false;
  }
  m_mode = mode == 0 ? Mode::GRAVITY : Mode::RADIUS;
  int positionType = integer(d, "positionType", 0);
  // An unknown position type is tolerated and leaves FREE from the initialisation above, whereas
  // an unknown emitter type fails the load.
  if (positionType >= 0 && positionType <= 2) m_positionType = static_cast<PositionType>(positionType);

  m_gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
  m_speed = number(d, "speed");
  m_speedVar = number(d, "speedVariance");
  m_radialAccel = number(d, "radialAcceleration");
  m_radialAccelVar = number(d, "radialAccelVariance");
  m_tangentialAccel = number(d, "tangentialAcceleration");
  m_tangentialAccelVar = number(d, "tangentialAccelVariance");
  auto dirIt = d.find("rotationIsDir");
  m_rotationIsDir = dirIt != d.end() && dirIt->second.asBool();

  // The file's maximum radius is where a particle starts and the minimum where it ends, so by
  // default particles travel inwards: 100 to 0 over a life of 2 s is -50 a second.
  m_startRadius = number(d, "maxRadius");
  m_startRadiusVar = number(d, "maxRadiusVariance");
  m_endRadius = number(d, "minRadius");
  m_endRadiusVar = number(d, "minRadiusVariance");
  m_rotatePerSecond = number(d, "rotatePerSecond");
  m_rotatePerSecondVar = number(d, "rotatePerSecondVariance");

  m_life = number(d, "particleLifespan");
  m_lifeVar = number(d, "particleLifespanVariance");
  // The editor's files give no rate: the pool refills once per lifetime.
  m_emissionRate = m_life > 0 ? static_cast<float>(m_totalParticles) / m_life : 0;
  (void)folder;
  return true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// Undoes what onEnter scheduled. The pool is left alone, so live particles stand still off stage
// and carry on after the next enter.
void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void ParticleSystem::setTotalParticles(int total) {
  if (!totalInRange(total)) return;
  m_totalParticles = total;
  m_particles.resize(static_cast<size_t>(total));
  // Shrinking drops the particles in the cut-off tail, and the live count must follow so that step
  // never indexes past the pool.
  m_particleCount = std::min(m_particleCount, total);
}

// Live particles vanish at once. Their slots need no clearing, since initParticle overwrites a
// slot before it counts as live.
void ParticleSystem::resetSystem() {
  m_active = true;
  m_elapsed = 0;
  m_emitCounter = 0;
  m_particleCount = 0;
}

// Only emission ends here; particles already born live out their time in later steps.
void ParticleSystem::stopSystem() {
  m_active = false;
  m_elapsed = m_duration;
  m_emitCounter = 0;
}

bool ParticleSystem::addParticle() {
  if (isFull()) return false;
  initParticle(m_particles[static_cast<size_t>(m_particleCount)]);
  ++m_particleCount;
  return true;
}

void ParticleSystem::initParticle(Particle& p) {
  // The slot may still hold a dead particle. Some fields below are written only in certain modes,
  // so the rest must start from the defaults.
  p = Particle();
  p.timeToLive = std::max(0.0f, m_life + m_lifeVar * randomMinus1To1());
  p.pos = m_sourcePosition + Vec2(m_posVar.x * randomMinus1To1(), m_posVar.y * randomMinus1To1());
  // A particle with no life lasts one step: spread its changes over a tiny
  // time instead of dividing by zero.
  const float life = std::max(p.timeToLive, 1e-6f);

  Color4F start = variedColour(m_startColor, m_startColorVar);
  Color4F end = variedColour(m_endColor, m_endColorVar);
  p.color = start;
  p.deltaColor =
      Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life);

  float startSize = std::max(0.0f, m_startSize + m_startSizeVar * randomMinus1To1());
  p.size = startSize;
  // With the marker value the size change keeps its default and no end size is drawn.
  if (m_endSize != START_SIZE_EQUAL_TO_END_SIZE) {
    float endSize = std::max(0.0f, m_endSize + m_endSizeVar * randomMinus1To1());
    p.deltaSize = (endSize - startSize) / life;
  }

  float startSpin = m_startSpin + m_startSpinVar * randomMinus1To1();
  float endSpin = m_endSpin + m_endSpinVar * randomMinus1To1();
  p.rotation = startSpin;
  p.deltaRotation = (endSpin - startSpin) / life;

  if (m_positionType == PositionType::FREE)
    p.startPos = convertToWorldSpace(Vec2::ZERO);
  else if (m_positionType == PositionType::RELATIVE)
    p.startPos = m_position;

  // Angles in the file are counter-clockwise degrees from the x axis.
  float a = degreesToRadians(m_angle + m_angleVar * randomMinus1To1());
  if (m_mode == Mode::GRAVITY) {
    float speed = m_speed + m_speedVar * randomMinus1To1();
    p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
    p.radialAccel = m_radialAccel + m_radialAccelVar * randomMinus1To1();
    p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * randomMinus1To1();
    // Negated because node rotation runs clockwise while atan2 runs counter-clockwise: a particle
    // heading straight up, (0, 1), gets -90.
    if (m_rotationIsDir) p.rotation = -radiansToDegrees(std::atan2(p.dir.y, p.dir.x));
  } else {
    float startRadius = m_startRadius + m_startRadiusVar * randomMinus1To1();
    float endRadius = m_endRadius == START_RADIUS_EQUAL_TO_END_RADIUS
                          ? startRadius
                          : m_endRadius + m_endRadiusVar * randomMinus1To1();
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) / life;
    p.angle = a;
    // Despite its name the field holds radians per second, as step adds it directly to an angle in
    // radians.
    p.degreesPerSecond = degreesToRadians(m_rotatePerSecond + m_rotatePerSecondVar * randomMinus1To1());
  }
}

void ParticleSystem::update(float dt) { step(dt); }

void ParticleSystem::step(float dt) {
  if (dt < 0 || !std::isfinite(dt)) return;
  if (m_active && m_emissionRate > 0) {
    // This is the time between births, not a frequency: 100 particles living 2 s give 50 a second,
    // so 0.02 s. At 60 steps a second the first step collects 0.0167 s and emits nothing; the
    // second reaches 0.0333 s, emits one and keeps 0.0133 s.
    const double rate = 1.0 / m_emissionRate;
    if (!isFull()) m_emitCounter += dt;
    // The tolerance keeps sums of 1/60 s from missing a due particle.
    while (!isFull() && m_emitCounter >= rate - 1e-7) {
      addParticle();
      m_emitCounter -= rate;
    }
    // Time spent with a full pool is not saved up, otherwise the first free slots would be filled
    // in a burst.
    if (isFull()) m_emitCounter = 0;
  }
  if (m_active) {
    m_elapsed += dt;
    // Checked after emission, so the step that crosses the duration still emits its particles.
    if (m_duration != DURATION_INFINITY && m_elapsed > m_duration + 1e-7) stopSystem();
  }

  int i = 0;
  while (i < m_particleCount) {
    Particle& p = m_particles[static_cast<size_t>(i)];
    p.timeToLive -= dt;
    if (p.timeToLive > 0) {
      if (m_mode == Mode::GRAVITY) {
        Vec2 radial;
        // At the exact origin there is no outward direction; radial stays zero and only gravity
        // acts.
        if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos.getNormalized();
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_gravity;
        // Velocity changes before position, so the new speed already counts in this step. From
        // rest, gravity of -100 over 0.1 s gives a speed of -10 and a move of -1.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
      } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The position is rebuilt from angle and radius, replacing the one set at birth. The minus
        // signs put the particle opposite its angle: angle 0 with radius 10 lies at (-10, 0).
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
      }
      p.color.r += p.deltaColor.r * dt;
      p.color.g += p.deltaColor.g * dt;
      p.color.b += p.deltaColor.b * dt;
      p.color.a += p.deltaColor.a * dt;
      p.size = std::max(0.0f, p.size + p.deltaSize * dt);
      p.rotation += p.deltaRotation * dt;
      ++i;
    } else {
      // The last live particle takes the dead one's place.
      if (i != m_particleCount - 1) p = m_particles[static_cast<size_t>(m_particleCount - 1)];
      // The index stays put so that the particle just moved in gets its own update in this step.
      // With 5 live and slot 1 dead, slot 4 is copied to slot 1, the count becomes 4 and slot 1 is
      // processed again.
      --m_particleCount;
    }
  }

  if (!m_active && m_particleCount == 0 && m_autoRemoveOnFinish && m_parent) {
    unscheduleUpdate();
    // Has to stay the last action of the step: the parent releases its child on removal, which may
    // destroy this object.
    removeFromParentAndCleanup(true);
  }
}

// FREE particles keep their place in the world when the emitter moves, and RELATIVE ones keep it
// in the parent's space. For example, a RELATIVE particle born at x 100 with offset 5 is at 5 +
// 100 - 130 = -25 once the emitter stands at 130. GROUPED particles move with the emitter, so
// their offset is already the answer.
Vec2 ParticleSystem::particlePositionInNode(const Particle& p) const {
  switch (m_positionType) {
    case PositionType::FREE: return convertToNodeSpace(p.startPos + p.pos);
    case PositionType::RELATIVE: return p.pos + p.startPos - m_position;
    case PositionType::GROUPED: break;
  }
  return p.pos;
}

}  // namespace engine
