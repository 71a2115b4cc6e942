// KXUtils: the voice throttle, heading by motion, the white scene-change
// fade, shuffles, skeleton animation queues and sprites on bones, and the
// album photo.
#include <algorithm>
#include <cstdarg>
#include <random>

#include "app/Common.h"
#include "app/KXUtils.h"
#include "app/KXUtilsState.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "skeleton/AnimationState.h"

using engine::Node;
using engine::Vec2;
using kxutils::logBadInput;

namespace {

// Compared with "greater than", so three characters is the shortest key that can hold back a new
// voice.
constexpr size_t kVoiceKeyMinLength = 2;  // longer keys can be busy
// A shorter interval, 0 included, turns the throttle off for that call.
constexpr float kVoiceThrottleMinSeconds = 0.01f;
constexpr float kHeadingTickSeconds = 0.05f;
constexpr int kFadeLayerZOrder = 100;
constexpr int kFadeLayerTouchPriority = -9999;
constexpr float kFadeSeconds = 0.5f;
constexpr int kActionAlbumPhotoPath = 17;
constexpr int kActionAlbumSaved = 34;

// The minimal-standard generator, seeded afresh from the wall clock's
// nanoseconds (low 32 bits, modulo its modulus; never 0).
std::minstd_rand0 freshGenerator() {
  const uint32_t low = static_cast<uint32_t>(engine::Clock::wallNanos());
  // The modulus is 2^31 - 1, so 4294967295 becomes 1, while 2147483647 becomes 0 and is then
  // raised to 1. A purely multiplicative generator could never leave state 0.
  uint32_t seed = low % 2147483647u;
  if (seed == 0) seed = 1;
  return std::minstd_rand0(seed);
}

// One pass: for i from 1 up, swap element i with one drawn from 0 ... i.
template <typename T>
void shuffle(std::vector<T>& items) {
  // One generator serves the whole pass; seeding again for each draw would tie the draws to the
  // clock.
  std::minstd_rand0 generator = freshGenerator();
  // Starting at 1 leaves empty and single-element lists untouched. For three items the draws have
  // 2 * 3 = 6 outcomes, one for each possible order. The drawn index may be i itself, and then the
  // element stays where it is.
  for (size_t i = 1; i < items.size(); ++i) {
    std::uniform_int_distribution<size_t> pick(0, i);
    std::swap(items[i], items[pick(generator)]);
  }
}

// The base is the angle of motion at which the node ends up unrotated, since the tick sets base
// minus motion angle. With 90, a move straight up gives 90 - 90 = 0; with 0, a move along positive
// x gives 0.
float baseAngleOf(int side) {
  switch (side) {
    case kDirectionLeft: return 0;
    case kDirectionRight: return 180;
    case kDirectionTop: return 90;
    case kDirectionBottom: return -90;
    default: logBadInput("updateAngleWhenMove", "side outside 0 to 3 takes 0 degrees"); return 0;
  }
}

// Seconds an entry has left to play: its end less its current time.
float remaining(const skeleton::TrackEntry* entry) { return entry->end() - entry->time(); }

}  // namespace

// ------------------------------------------------------------ voices

bool KXUtils::playVoice(const std::string& key, float delay, float minInterval) {
  // A reference into the shared state, so the assignment below is what the next call sees.
  std::string& last = kxutils::state().lastVoiceKey;
  // All voices share one throttle key, so a different voice is also refused within the interval.
  // The interval goes in as milliseconds: 0.5 becomes 500. Below the minimum, canClick is not
  // called at all.
  if (minInterval >= kVoiceThrottleMinSeconds && !canClick(kVoiceThrottleKey, static_cast<int64_t>(minInterval * 1000)))
    return false;
  // The test looks at the voice started last, not at the one asked for: while that one plays,
  // every new voice is refused.
  const bool busy = last.size() > kVoiceKeyMinLength && Common::sound.isPlaying(last);
  if (busy) return false;
  // Recorded only after both checks, so a refused call does not replace the key of the voice still
  // playing.
  last = key;
  Common::sound.play(key, 0, delay, false, nullptr, 1.0f);
  return true;
}

// ------------------------------------------------------------ heading

void KXUtils::updateAngleWhenMove(Node* node, const std::string& key, int side, float duration) {
  if (!node) return logBadInput("updateAngleWhenMove", "null node");
  // Stored before the first tick, which would otherwise measure from a position left by an earlier
  // call under this key, or from a default entry.
  kxutils::state().lastPositions[key] = node->getPosition();
  const float base = baseAngleOf(side);
  // Ends the turning begun by an earlier call, so that two repeats never set the rotation of one
  // node with different bases.
  node->stopActionByTag(kHeadingActionTag);
  // The extra tick covers the end of the motion: 1 second gives 1 / 0.05 + 1 = 21 ticks, and a
  // duration of 0 still gives one.
  const float ticks = duration / kHeadingTickSeconds + 1;
  // Written as a negated comparison so that NaN is refused along with negative durations, before
  // the cast to unsigned.
  if (!(ticks >= 1)) return logBadInput("updateAngleWhenMove", "no time to turn in");
  const unsigned n = static_cast<unsigned>(ticks);
  // The key is copied because the closure outlives the call. The plain node pointer is enough, as
  // the action runs on that same node.
  auto tick = engine::CallFunc::create([node, key, base] {
    Vec2& last = kxutils::state().lastPositions[key];
    const Vec2 p = node->getPosition();
    const Vec2 d = p - last;
    // A node that stands still keeps its rotation; atan2(0, 0) would turn it back to the base
    // angle. With base 90, a step of (1, 1) gives 90 - 45 = 45 degrees.
    if (std::fabs(d.x) > 0.01f || std::fabs(d.y) > 0.01f)
      node->setRotation(base - VHUtils::radianToDegree(std::atan2(d.y, d.x)));
    // Updated after small steps too, so movement below the threshold is not added up over several
    // ticks.
    last = p;
  });
  engine::Action* repeat =
      engine::Repeat::create(engine::Sequence::create(engine::DelayTime::create(kHeadingTickSeconds), tick), n);
  // The tag is how the next call finds and stops this action.
  repeat->setTag(kHeadingActionTag);
  node->runAction(repeat);
}

// ------------------------------------------------------------ white fade

void KXUtils::changeScene(const std::function<void()>& first, const std::function<void()>& second, float delay) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // Without a scene to carry the layer, neither closure is run.
  if (!scene) return logBadInput("changeScene", "no running scene");
  VHUtils::hideAds();
  VHLayer* cover = VHLayer::create();
  if (!cover) return logBadInput("changeScene", "cannot make the fade layer");
  scene->addChild(cover, kFadeLayerZOrder);
  cover->setTouchPriority(kFadeLayerTouchPriority);
  cover->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
  // Starts transparent, so the first fade has the full way from 0 to 255 to go.
  cover->setOpacity(0);
  // The closures run as the layer's actions: when the scene goes, the layer
  // and whatever has not run yet go with it.
  cover->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeTo::create(kFadeSeconds, 255),
                                            engine::CallFunc::create([first] {
                                              // Runs when the cover is fully opaque, so changes
                                              // made here are hidden by the white. With a delay of
                                              // 1 second that is at 1.5 s; the white holds until
                                              // 2.0 s and is gone at 2.5 s, when the second
                                              // closure runs. An empty function is skipped, since
                                              // calling one throws.
                                              if (first) first();
                                            }),
                                            engine::DelayTime::create(kFadeSeconds),
                                            engine::FadeTo::create(kFadeSeconds, 0), engine::CallFunc::create([second] {
                                              // The caches are purged before the second closure,
                                              // so nothing it loads is dropped by this purge.
                                              engine::Director::getInstance()->purgeCachedData();
                                              Common::showAds(false);
                                              if (second) second();
                                            }),
                                            engine::RemoveSelf::create(true)));
}

// ------------------------------------------------------------ shuffles

std::vector<int> KXUtils::getShuffleVector(int first, int last) {
  std::vector<int> items;
  // Both ends are included, and a last below first gives an empty list. The 64-bit counter lets
  // the loop end when last is the largest int, where an int counter would overflow.
  for (int64_t i = first; i <= last; ++i) items.push_back(static_cast<int>(i));
  shuffle(items);
  return items;
}

void KXUtils::shuffleStrings(std::vector<std::string>& items) { shuffle(items); }

// Puts sprites with randomly drawn pictures on randomly chosen bones. Pictures may repeat, while
// each position in the bone list is used at most once.
std::vector<engine::RefPtr<VHSprite>> KXUtils::bindSpriteToSkeleton(VHSkeletonAnimation* skeleton,
                                                                    const std::vector<std::string>& images,
                                                                    std::vector<std::string>& bones, int count,
                                                                    const Vec2& offset) {
  std::vector<engine::RefPtr<VHSprite>> sprites;
  if (!skeleton) {
    logBadInput("bindSpriteToSkeleton", "null skeleton");
    return sprites;
  }
  // Shuffles the caller's own list, even when count is 0. Afterwards the first n entries are the
  // bones chosen, which the caller can read back.
  shuffle(bones);
  // Five sprites asked for on three bones gives three; a zero or negative count gives none.
  const int n = std::min(count, static_cast<int>(bones.size()));
  if (n <= 0) return sprites;
  // Must come before the loop, which indexes the list and has nothing to index when it is empty.
  if (images.empty()) {
    logBadInput("bindSpriteToSkeleton", "no images");
    return sprites;
  }
  for (int i = 0; i < n; ++i) {
    const std::string& image = images[static_cast<size_t>(VHUtils::randomInt(static_cast<int>(images.size())))];
    VHSprite* sprite = VHSprite::create(image.c_str(), true);
    // The bone of a failed sprite stays bare and no other is tried, so the result can be shorter
    // than n and its indexes need not match those of the bones.
    if (!sprite) continue;  // the sprite logged the missing picture
    skeleton->addChild(sprite, skeleton->getLocalZOrder() + 1);
    skeleton->bindNodeToBone(sprite, bones[static_cast<size_t>(i)], offset, false, 0, false, 1);
    // The returned list holds its own references, so the sprites outlive their removal from the
    // skeleton for as long as the caller keeps it.
    sprites.emplace_back(sprite);
  }
  return sprites;
}

// ------------------------------------------------------------ skeletons

float KXUtils::playSkeletonAnimationQueue(VHSkeletonAnimation* skeleton, bool loopLast, int count, ...) {
  if (!skeleton || count < 1) {
    logBadInput("playSkeletonAnimationQueue", skeleton ? "no names" : "null skeleton");
    return 0;
  }
  va_list args;
  va_start(args, count);
  std::vector<const char*> names;
  // Exactly count arguments of type const char* must follow; a wrong count or type is undefined
  // behaviour. All are read before anything plays, so skipping a name later cannot upset the
  // reading.
  for (int i = 0; i < count; ++i) names.push_back(va_arg(args, const char*));
  va_end(args);

  float total = 0;
  float previous = 0;  // the last queued entry's length
  for (int j = 0; j < count; ++j) {
    const char* name = names[static_cast<size_t>(j)];
    // A skipped name adds no time. If the last name is skipped, nothing loops, because only the
    // last index may.
    if (!name) continue;
    if (!skeleton->getAnimation(name)) {
      vhlog::warn("%s: %s %s", "playSkeletonAnimationQueue", "skipped unknown animation", name);
      continue;
    }
    skeleton::TrackEntry* entry;
    // Only index 0 goes through playAnimation. If that name is skipped, the next one is added with
    // a delay of 0.
    if (j == 0) {
      entry = skeleton->playAnimation(name, loopLast && count == 1, 0);
    } else {
      // The runtime counts a delay from the start of the entry before, so
      // each entry waits for the length of the one before it.
      entry = skeleton->addAnimation(name, loopLast && j == count - 1, 0, previous);
    }
    if (!entry) continue;
    // Lengths of 1.0, 0.5 and 2.0 give delays of 1.0 and 0.5 for the second and third entries and
    // a total of 3.5. A looping last entry is counted for one pass.
    previous = remaining(entry);
    total += previous;
  }
  return total;
}

// ------------------------------------------------------------ photo

bool KXUtils::saveRenderPhotoToAlbum(engine::RenderTexture* texture) {
  if (!texture) {
    logBadInput("saveRenderPhotoToAlbum", "null render texture");
    return false;
  }
  const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kAlbumPhotoFile;
  // The smart pointer takes over the new image and releases it on every way out of the function.
  engine::RefPtr<engine::Image> image = engine::adopt(texture->newImage(true));
  // The Java side reads the file at once: hand it over only once written.
  if (!image || !image->saveToFile(path, false)) {
    vhlog::warn("%s: %s %s", "saveRenderPhotoToAlbum", "could not write", path.c_str());
    return false;
  }
  // Both calls are made only after a successful write, the path before the saved notice.
  VHUtils::callaction_void(kActionAlbumPhotoPath, path.c_str());
  VHUtils::callaction_void(kActionAlbumSaved, "");
  return true;
}
