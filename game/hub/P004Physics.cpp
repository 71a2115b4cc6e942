// The claw machine's physical side: the world, the walls, the claw rig and
// its joints, the six toys, the step once a frame with the copy of body
// positions to their nodes, the chute test and the motor sound.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Common.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ProcessState.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/PhysicsLoader.h"
#include "game/hub/Numbered.h"
#include "game/hub/P004.h"

using engine::Vec2;

namespace {

const char* const kShapeFiles[] = {
    "game/03_minigame/p004/toys_shape.plist",
    "game/03_minigame/p004/props_shape.plist",
    "game/03_minigame/p004/machine_shape.plist",
};
// The order matters to other code: getToyType returns the index plus one, so "boom" is 1, "light"
// is 2 and "magnet" is 3. kPropLooks and kPropSkeletons are read at that number minus one, and
// checkIsClampProp switches on it. Reordering one table means reordering them all.
const char* const kProps[] = {"boom", "light", "magnet"};
constexpr uint16_t kCategory = 1;
constexpr uint16_t kMask = 0xFFFF;
constexpr uint16_t kRigGroup = 0xFFFF;  // -1: the rig's parts never collide with each other

struct PropLook {
  const char* animation;
  Vec2 position;
  float scale;
  float rotation;
};
const PropLook kPropLooks[] = {
    {"aniIdle", Vec2(58, 51), 1.0f, 0},
    {"aniLight", Vec2(64, 10), 0.8f, 0},
    {"aniIdle", Vec2(30, 33), 0.75f, 90},
};
const char* const kPropSkeletons[] = {
    "game/skeleton/p004/boom/boom",
    "game/skeleton/p004/light/light",
    "game/skeleton/p004/magnet/magnet",
};

// Takes node-world points and gives Box2D metres. updateBodyPosition and carriageX multiply by the
// same kPtmRatio on the way back, so the two directions must keep using one ratio.
b2Vec2 metres(const Vec2& points) { return b2Vec2(points.x / P004::kPtmRatio, points.y / P004::kPtmRatio); }

}  // namespace

// Static, so the turn of the props outlives a single scene: the next machine in the same process
// moves on to the next prop instead of drawing at random again.
int P004::s_nextPropIndex = 0;
bool P004::s_propIndexChosen = false;
namespace {
// The value is never read. Its initialiser is there for the side effect of registering
// resetForTests under the name "P004".
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("P004", &P004::resetForTests);
}  // namespace

// Gives 1 to 3 for a prop and 0 for anything else. Doll keys are three-digit numbers such as
// "007", so they match no prop name and callers use 0 to mean a doll.
int P004::getToyType(const std::string& key) {
  for (int i = 0; i < 3; ++i)
    if (key == kProps[i]) return i + 1;
  return 0;
}

// Null for a body without a node: the walls are never linked, and unlink clears the pointer of a
// toy that has left play. Callers use that null to ignore such bodies.
VHSprite* P004::spriteOfBody(const b2Body* body) {
  return body ? reinterpret_cast<VHSprite*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

b2Body* P004::bodyOfNode(const engine::Node* node) {
  return node ? static_cast<b2Body*>(node->getUserData()) : nullptr;
}

// The link runs both ways and holds plain pointers, so neither side keeps the other alive. Whoever
// destroys a linked body must call unlink first, or the node would go on pointing at freed memory.
void P004::link(b2Body* body, engine::Node* node) {
  body->GetUserData().pointer = reinterpret_cast<uintptr_t>(node);
  if (node) node->setUserData(body);
}

// The node is looked up through the body's pointer, so its side has to be cleared before that
// pointer is set to 0. Null is accepted, and a second call on the same body changes nothing.
void P004::unlink(b2Body* body) {
  if (!body) return;
  if (engine::Node* node = spriteOfBody(body)) node->setUserData(nullptr);
  body->GetUserData().pointer = 0;
}

Vec2 P004::worldPositionOf(engine::Node* node) const {
  engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Horizontal place of the carriage in points, in the space of "machine_area", so it can be
// compared with that layer's width and with limits such as kLeftLimit and kHomeX. It is 0 when the
// carriage or the area is absent.
float P004::carriageX() const {
  if (!carriageBody || !machineArea) return 0;
  const b2Vec2 p = carriageBody->GetPosition();
  return machineArea->convertToNodeSpace(Vec2(p.x * kPtmRatio, p.y * kPtmRatio)).x;
}

b2Body* P004::createBody(b2BodyType type, const Vec2& worldPoints, float angle) {
  b2BodyDef def;
  def.type = type;
  def.position = metres(worldPoints);
  def.angle = angle;
  def.allowSleep = true;
  def.awake = true;
  def.enabled = true;
  def.fixedRotation = false;
  def.bullet = false;
  def.gravityScale = 1;
  return world->CreateBody(&def);
}

// Builds one static body with edges at the left, the right and the bottom, and leaves the top open
// so the claw can come down into it. The corners go through world space, so the layer's own place
// and scale count. A null layer still gives a body, only without edges.
b2Body* P004::createWalls(engine::Node* layer) {
  b2BodyDef def;
  b2Body* body = world->CreateBody(&def);
  if (!layer) return body;
  const engine::Size size = layer->getContentSize();
  const Vec2 a = layer->convertToWorldSpace(Vec2(0, 0));
  const Vec2 b = layer->convertToWorldSpace(Vec2(size.width, size.height));
  const Vec2 walls[3][2] = {{Vec2(a.x, a.y), Vec2(a.x, b.y)}, {Vec2(b.x, a.y), Vec2(b.x, b.y)}, {a, Vec2(b.x, a.y)}};
  for (const auto& wall : walls) {
    b2EdgeShape edge;
    edge.SetTwoSided(metres(wall[0]), metres(wall[1]));
    b2FixtureDef fixture;
    // A pointer to a local shape is enough here, because CreateFixture makes its own copy of the
    // shape.
    fixture.shape = &edge;
    fixture.density = 0;
    body->CreateFixture(&fixture);
  }
  return body;
}

void P004::initBox2d() {
  world = std::make_unique<b2World>(b2Vec2(0, -10));
  world->SetAllowSleeping(true);
  world->SetContinuousPhysics(true);
  world->SetContactListener(this);

  physicsLoader = PhysicsLoader::getInstance();
  physicsLoader->reset();
  for (const char* file : kShapeFiles) physicsLoader->addShapesWithFile(file);

  machineArea = sceneJson->getSubLayer("machine_area");
  boxLayer = sceneJson->getSubLayer("box");
  groundBody = createWalls(machineArea);
  boxBody = createWalls(boxLayer);

  struct Part {
    const char* sprite;
    const char* shape;
    b2BodyType type;
    uint16_t group;
    b2Body** body;
  };
  // The carriage is kinematic: it follows the velocity it is given and no load can push it. The
  // other four parts are dynamic and hang from it through the joints below. Each row's last entry
  // is the member to fill, which stays null when the layout lacks the sprite.
  const Part parts[] = {
      {"point", "point", b2_kinematicBody, 0, &carriageBody},
      {"claw", "claw", b2_dynamicBody, kRigGroup, &clawBody},
      {"main2", "main2", b2_dynamicBody, kRigGroup, &headBody},
      {"hook1", "hook001", b2_dynamicBody, kRigGroup, &hook1Body},
      {"hook2", "hook002", b2_dynamicBody, kRigGroup, &hook2Body},
  };
  for (const Part& part : parts) {
    VHSprite* sprite = sceneJson->getSubSprite(part.sprite);
    if (!sprite) {
      vhlog::error("%s: %s %s", "initBox2d", "the layout has no", part.sprite);
      continue;
    }
    b2Body* body = createBody(part.type, worldPositionOf(sprite), 0);
    physicsLoader->addFixturesToBody(body, part.shape, kCategory, kMask, part.group);
    link(body, sprite);
    *part.body = body;
  }
  clawSprite = sceneJson->getSubSprite("claw");
  if (headBody) headBody->SetAngularDamping(0.5f);
  // The joints need all five bodies. Stopping here leaves the joint pointers unset by this method,
  // which is why later steps test them before use.
  if (!carriageBody || !clawBody || !headBody || !hook1Body || !hook2Body) return;

  b2PrismaticJointDef slide;
  // Body A is the claw, body B the carriage, and the axis points down. Translation is B relative
  // to A along that axis, so when the claw hangs 2 metres below its start the carriage is 2 metres
  // above it and the translation is -2. Hence 0 is the upper limit, a negative motor speed lowers
  // the claw and a positive one lifts it.
  slide.Initialize(clawBody, carriageBody, clawBody->GetWorldCenter(), b2Vec2(0, -1));
  slide.collideConnected = false;
  slide.enableLimit = true;
  slide.lowerTranslation = kSlideLowestMetres;
  slide.upperTranslation = 0;
  slide.enableMotor = true;
  slide.maxMotorForce = kSlideForce;
  slide.motorSpeed = 0;
  clawSlideJoint = static_cast<b2PrismaticJoint*>(world->CreateJoint(&slide));

  b2RevoluteJointDef head;
  head.Initialize(headBody, clawBody, headBody->GetWorldCenter());
  head.collideConnected = false;
  head.enableLimit = true;
  head.lowerAngle = -kHeadLimit;
  head.upperAngle = kHeadLimit;
  head.enableMotor = true;
  head.maxMotorTorque = kHeadTorque;
  // A motor with target speed 0 works as friction: it resists swinging with at most kHeadTorque,
  // and the limits stop the head at kHeadLimit to either side.
  head.motorSpeed = 0;
  headJoint = static_cast<b2RevoluteJoint*>(world->CreateJoint(&head));

  // The hook is body A and the head body B, so the joint angle grows when the hook turns clockwise
  // against the head. The pivot is the position of the hook's own sprite.
  auto hook = [&](b2Body* body, const char* sprite, float lower, float upper, bool motor) {
    b2RevoluteJointDef def;
    def.Initialize(body, headBody, metres(worldPositionOf(sceneJson->getSubSprite(sprite))));
    def.collideConnected = false;
    def.enableLimit = true;
    def.lowerAngle = lower;
    def.upperAngle = upper;
    def.enableMotor = motor;
    def.maxMotorTorque = kHookTorque;
    def.motorSpeed = 0;
    return static_cast<b2RevoluteJoint*>(world->CreateJoint(&def));
  };
  // The two ranges mirror each other, so opening is positive for hook 1 and negative for hook 2.
  // Hook 2 starts with its motor off, and updateStepMoving reads that as a sign that the claw has
  // not been opened yet.
  hook1Joint = hook(hook1Body, "hook1", -kHeadLimit, kHookOpenLimit, true);
  hook2Joint = hook(hook2Body, "hook2", -kHookOpenLimit, kHeadLimit, false);

  // Seeded with the starting places, so the first frame does not count as movement and start the
  // motor sound.
  lastCarriageX = carriageBody->GetPosition().x;
  lastClawY = clawSprite ? clawSprite->getPositionY() : 0;
}

void P004::initToys() {
  std::vector<std::string> keys;
  for (int i = 1; i <= kDollCount; ++i) keys.push_back(numbered("%03i", i));
  KXUtils::shuffleStrings(keys);
  // The first set-up of the run starts the turn at a random prop.
  if (!s_propIndexChosen) {
    s_nextPropIndex = VHUtils::randomInt(3);
    s_propIndexChosen = true;
  }
  // Moves the turn on and wraps it: after index 2 comes (2 + 1) % 3 = 0, which is "boom". The prop
  // then goes in at one of the first kToyCount places, so the loop below meets exactly one prop
  // and dolls everywhere else.
  s_nextPropIndex = (s_nextPropIndex + 1) % 3;
  keys.insert(keys.begin() + VHUtils::randomInt(kToyCount), kProps[s_nextPropIndex]);

  int dolls = 0;
  for (int k = 1; k <= kToyCount; ++k) {
    const std::string& key = keys[k - 1];
    VHSprite* toy = sceneJson->getSubSprite(numbered("toy_%03i", k));
    if (!toy) {
      vhlog::error("%s: %s %d", "initToys", "the layout has no toy place", k);
      continue;
    }
    toy->loadSpriteTexture(("game/03_minigame/p004/items/" + key + ".png").c_str(), false, true);
    toy->setUserString(key);
    toy->setUserTag(kToyUserTag);
    toy->setVisible(true);
    // Node rotation is in degrees and runs against the body angle, which is in radians; hence the
    // minus sign here and the matching one in updateBodyPosition.
    b2Body* body = createBody(b2_dynamicBody, worldPositionOf(toy), -toy->getRotation() * kRadiansPerDegree);
    physicsLoader->addFixturesToBody(body, key, kCategory, kMask, 0);
    link(body, toy);
    ++toysLeft;

    const int type = getToyType(key);
    if (type != 0) {
      if (VHSkeletonAnimation* prop = VHSkeletonAnimation::createWithFile(kPropSkeletons[type - 1])) {
        const PropLook& look = kPropLooks[type - 1];
        prop->playAnimation(look.animation, true, 0);
        prop->setPosition(look.position);
        prop->setScale(look.scale);
        prop->setRotation(look.rotation);
        toy->addChild(prop, 0, "prop");
      }
      // Only the skeleton shows: the toy sprite is clear and keeps its
      // opacity to itself.
      toy->setCascadeOpacityEnabled(false);
      toy->setOpacity(0);
      propSprite = toy;
      // A prop takes no further part in the set-up: it counts in toysLeft but is neither a target
      // nor in machineDolls, the list from which the magnet picks.
      continue;
    }
    ++dolls;
    // The first kTargetCount dolls become the wanted ones; the keys were shuffled, so the choice
    // is random. A selected icon means still wanted: checkCatchedToy clears the mark and gameEnd
    // counts the cleared ones.
    if (dolls <= kTargetCount) {
      if (VHSprite* icon = sceneJson->getSubSprite(numbered("icon_%03i", dolls))) {
        icon->setUserString(key);
        icon->loadSpriteTexture(("game/03_minigame/p004/icon/" + key + ".png").c_str(), false, true);
        icon->setIsSelected(true);
      }
    }
    machineDolls.emplace_back(toy);
  }
  Common::sound.play("P004:021");
}

// Steps the world, then copies each awake body to its node. magnetPull also calls this with 0 to
// bring a doll it has just moved into line at once.
void P004::updateBodyPosition(float dt) {
  if (!world) return;
  world->Step(dt, kVelocityIterations, kPositionIterations);

  std::vector<engine::RefPtr<VHSprite>> inChute;
  bool moved = false;
  for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
    VHSprite* node = spriteOfBody(body);
    if (!node || !body->IsAwake()) continue;
    const b2Vec2 p = body->GetPosition();
    // Inside this loop the name world means the body's position in points and hides the member
    // that holds the physics world.
    const Vec2 world(p.x * kPtmRatio, p.y * kPtmRatio);
    engine::Node* parent = node->getParent();
    node->setPosition(parent ? parent->convertToNodeSpace(world) : world);
    node->setRotation(-body->GetAngle() * kDegreesPerRadian);

    if (static_cast<int>(node->getUserTag()) == kToyUserTag && boxLayer) {
      const Vec2 inBox = boxLayer->convertToNodeSpace(world);
      const engine::Size size = boxLayer->getContentSize();
      // No test against 0: the walls keep toys from lying left of or below the chute.
      if (inBox.x < size.width && inBox.y < size.height) inChute.emplace_back(node);
    }
  }
  // The stored place changes only when the threshold is passed, so a slow creep adds up over
  // several frames and still counts as movement in the end.
  if (carriageBody && std::fabs(carriageBody->GetPosition().x - lastCarriageX) > kCarriageMoveMetres) {
    moved = true;
    lastCarriageX = carriageBody->GetPosition().x;
  }
  if (clawSprite && std::fabs(clawSprite->getPositionY() - lastClawY) > kClawMovePoints) {
    moved = true;
    lastClawY = clawSprite->getPositionY();
  }

  if (moved) {
    lastMoveTime = VHUtils::millisecond();
    if (!Common::sound.isPlaying(kMotorSound)) Common::sound.play(kMotorSound);
  } else if (Common::sound.isPlaying(kMotorSound) && VHUtils::millisecond() - lastMoveTime > kMotorQuietMs) {
    Common::sound.stop(kMotorSound);
  }

  // Dropping waits until the walk is over, because it destroys bodies and would break the list
  // being walked.
  for (const auto& toy : inChute) dropToy(toy.get(), true);
}

void P004::BeginContact(b2Contact*) {}
void P004::PreSolve(b2Contact*, const b2Manifold*) {}
void P004::PostSolve(b2Contact*, const b2ContactImpulse*) {}
