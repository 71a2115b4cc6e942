#pragma once
// The particle emitter of the particle editor's property lists, without its
// picture: emission, life and motion of every particle. ParticleSystemQuad
// adds the texture and draws each particle as a quad.
//
// Two modes: gravity (speed along an angle, gravity, radial and tangential
// acceleration) and radius (particles circle the emitter while their radius
// moves from a start to an end value). Randomness comes from the C
// library's rand(), the system's generator: srand() makes a run repeatable.
//
// The system steps in update(), scheduled while it is on stage. When its
// duration is over it stops emitting; with auto-remove on, it removes itself
// (with cleanup) once its last particle died. Position types: FREE particles
// stay where they were emitted in the world, RELATIVE ones move with the
// parent but not with the emitter, GROUPED ones move with the emitter.
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Value.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  enum class Mode { GRAVITY, RADIUS };
  enum class PositionType { FREE, RELATIVE, GROUPED };
  static constexpr float DURATION_INFINITY = -1;
  static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
  static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1;
  // Bound on "maxParticles" for files from outside.
  static constexpr int kMaxTotalParticles = 100000;

  struct Particle {
    Vec2 pos;       // relative to the emitter, in node space
    Vec2 startPos;  // where the emitter was (world for FREE, parent for RELATIVE)
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees, clockwise
    float timeToLive = 0;
    // gravity mode
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // radius mode
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
  };

  // From a property list file, or null with one log line.
  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithTotalParticles(int total);

  ParticleSystem();
  bool init() override;
  bool initWithFile(const std::string& plistFile);
  // `folder` is where file names in the dictionary are looked for first.
  virtual bool initWithDictionary(const ValueMap& dictionary, const std::string& folder);
  virtual bool initWithTotalParticles(int total);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  // Starts over: emitting again from time 0, every live particle gone.
  void resetSystem();
  // Stops emitting; live particles finish their lives.
  void stopSystem();
  bool isActive() const { return m_active; }
  bool isFull() const { return m_particleCount >= m_totalParticles; }
  int getParticleCount() const { return m_particleCount; }
  // The live particles are the first getParticleCount() entries.
  const std::vector<Particle>& getParticles() const { return m_particles; }
  int getTotalParticles() const { return m_totalParticles; }
  // Drops live particles beyond the new total.
  virtual void setTotalParticles(int total);
  // Seconds since the last reset.
  float getElapsed() const { return m_elapsed; }

  // Where a particle is drawn, in this node's space.
  Vec2 particlePositionInNode(const Particle& p) const;

  // ---- properties (the property list's values) ----
  Mode getEmitterMode() const { return m_mode; }
  void setEmitterMode(Mode mode) { m_mode = mode; }
  PositionType getPositionType() const { return m_positionType; }
  void setPositionType(PositionType type) { m_positionType = type; }
  bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
  void setAutoRemoveOnFinish(bool on) { m_autoRemoveOnFinish = on; }
  const BlendFunc& getBlendFunc() const { return m_blendFunc; }
  virtual void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }

  float getDuration() const { return m_duration; }
  void setDuration(float d) { m_duration = d; }
  float getEmissionRate() const { return m_emissionRate; }
  void setEmissionRate(float rate) { m_emissionRate = rate; }
  float getLife() const { return m_life; }
  void setLife(float v) { m_life = v; }
  float getLifeVar() const { return m_lifeVar; }
  void setLifeVar(float v) { m_lifeVar = v; }
  float getAngle() const { return m_angle; }
  void setAngle(float v) { m_angle = v; }
  float getAngleVar() const { return m_angleVar; }
  void setAngleVar(float v) { m_angleVar = v; }
  const Vec2& getSourcePosition() const { return m_sourcePosition; }
  void setSourcePosition(const Vec2& v) { m_sourcePosition = v; }
  const Vec2& getPosVar() const { return m_posVar; }
  void setPosVar(const Vec2& v) { m_posVar = v; }

  float getStartSize() const { return m_startSize; }
  void setStartSize(float v) { m_startSize = v; }
  float getStartSizeVar() const { return m_startSizeVar; }
  void setStartSizeVar(float v) { m_startSizeVar = v; }
  float getEndSize() const { return m_endSize; }
  void setEndSize(float v) { m_endSize = v; }
  float getEndSizeVar() const { return m_endSizeVar; }
  void setEndSizeVar(float v) { m_endSizeVar = v; }
  const Color4F& getStartColor() const { return m_startColor; }
  void setStartColor(const Color4F& c) { m_startColor = c; }
  const Color4F& getStartColorVar() const { return m_startColorVar; }
  void setStartColorVar(const Color4F& c) { m_startColorVar = c; }
  const Color4F& getEndColor() const { return m_endColor; }
  void setEndColor(const Color4F& c) { m_endColor = c; }
  const Color4F& getEndColorVar() const { return m_endColorVar; }
  void setEndColorVar(const Color4F& c) { m_endColorVar = c; }
  float getStartSpin() const { return m_startSpin; }
  void setStartSpin(float v) { m_startSpin = v; }
  float getStartSpinVar() const { return m_startSpinVar; }
  void setStartSpinVar(float v) { m_startSpinVar = v; }
  float getEndSpin() const { return m_endSpin; }
  void setEndSpin(float v) { m_endSpin = v; }
  float getEndSpinVar() const { return m_endSpinVar; }
  void setEndSpinVar(float v) { m_endSpinVar = v; }

  // gravity mode
  const Vec2& getGravity() const { return m_gravity; }
  void setGravity(const Vec2& g) { m_gravity = g; }
  float getSpeed() const { return m_speed; }
  void setSpeed(float v) { m_speed = v; }
  float getSpeedVar() const { return m_speedVar; }
  void setSpeedVar(float v) { m_speedVar = v; }
  float getRadialAccel() const { return m_radialAccel; }
  void setRadialAccel(float v) { m_radialAccel = v; }
  float getRadialAccelVar() const { return m_radialAccelVar; }
  void setRadialAccelVar(float v) { m_radialAccelVar = v; }
  float getTangentialAccel() const { return m_tangentialAccel; }
  void setTangentialAccel(float v) { m_tangentialAccel = v; }
  float getTangentialAccelVar() const { return m_tangentialAccelVar; }
  void setTangentialAccelVar(float v) { m_tangentialAccelVar = v; }
  bool getRotationIsDir() const { return m_rotationIsDir; }
  void setRotationIsDir(bool v) { m_rotationIsDir = v; }

  // radius mode
  float getStartRadius() const { return m_startRadius; }
  void setStartRadius(float v) { m_startRadius = v; }
  float getStartRadiusVar() const { return m_startRadiusVar; }
  void setStartRadiusVar(float v) { m_startRadiusVar = v; }
  float getEndRadius() const { return m_endRadius; }
  void setEndRadius(float v) { m_endRadius = v; }
  float getEndRadiusVar() const { return m_endRadiusVar; }
  void setEndRadiusVar(float v) { m_endRadiusVar = v; }
  float getRotatePerSecond() const { return m_rotatePerSecond; }
  void setRotatePerSecond(float v) { m_rotatePerSecond = v; }
  float getRotatePerSecondVar() const { return m_rotatePerSecondVar; }
  void setRotatePerSecondVar(float v) { m_rotatePerSecondVar = v; }

 protected:
  // Logs totals out of range.
  static bool totalInRange(int total);
  // One step of the simulation.
  void step(float dt);
  bool addParticle();
  void initParticle(Particle& p);

  std::vector<Particle> m_particles;
  int m_particleCount = 0;
  int m_totalParticles = 0;
  bool m_active = true;
  double m_elapsed = 0;
  double m_emitCounter = 0;
  std::string m_plistFile;

  Mode m_mode = Mode::GRAVITY;
  PositionType m_positionType = PositionType::FREE;
  bool m_autoRemoveOnFinish = false;
  BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

  float m_duration = DURATION_INFINITY;
  float m_emissionRate = 0;
  float m_life = 0, m_lifeVar = 0;
  float m_angle = 0, m_angleVar = 0;
  Vec2 m_sourcePosition, m_posVar;
  float m_startSize = 0, m_startSizeVar = 0, m_endSize = 0, m_endSizeVar = 0;
  Color4F m_startColor, m_endColor;
  Color4F m_startColorVar{0, 0, 0, 0}, m_endColorVar{0, 0, 0, 0};
  float m_startSpin = 0, m_startSpinVar = 0, m_endSpin = 0, m_endSpinVar = 0;

  Vec2 m_gravity;
  float m_speed = 0, m_speedVar = 0;
  float m_radialAccel = 0, m_radialAccelVar = 0;
  float m_tangentialAccel = 0, m_tangentialAccelVar = 0;
  bool m_rotationIsDir = false;

  float m_startRadius = 0, m_startRadiusVar = 0, m_endRadius = 0, m_endRadiusVar = 0;
  float m_rotatePerSecond = 0, m_rotatePerSecondVar = 0;
};

}  // namespace engine
