// KXUtils functions whose bodies are still to come: each logs one line and
// answers its safe result.
#include <cstdarg>

#include "app/KXUtils.h"
#include "app/KXUtilsState.h"

using kxutils::logBadInput;

namespace {
// Every function here goes through this helper, so the log lines differ only in the name passed.
// The unnamed namespace keeps it local to this file.
void pending(const char* who) { logBadInput(who, "not available yet"); }
}  // namespace

// The parameters are unnamed because nothing reads them. The answer is null for every input, so a
// caller must test it before use.
engine::ParticleSystemQuad* KXUtils::playParticle(const char*, engine::Node*, int) {
  pending("playParticle");
  return nullptr;
}
// The variable arguments are never read, so their count and types have no influence on the answer.
engine::ParticleSystemQuad* KXUtils::orderPlayParticle(engine::Node*, int, ...) {
  pending("orderPlayParticle");
  return nullptr;
}
void KXUtils::setIsParticlesInNodeVisible(engine::Node*, bool) { pending("setIsParticlesInNodeVisible"); }
void KXUtils::reorderNodeToOtherParent(engine::Node*, engine::Node*, int) { pending("reorderNodeToOtherParent"); }
void KXUtils::setNodeNewAnchorPoint(engine::Node*, const engine::Vec2&) { pending("setNodeNewAnchorPoint"); }
void KXUtils::setNodeJustMoveAbleInScreen(engine::Node*, bool, const engine::Vec2&) {
  pending("setNodeJustMoveAbleInScreen");
}
void KXUtils::adjustNodePostion(engine::Node*, engine::Node*, const engine::Rect&) { pending("adjustNodePostion"); }
// Answers "no crossing" for every four points.
bool KXUtils::isSegmentIntersect(const engine::Vec2&, const engine::Vec2&, const engine::Vec2&, const engine::Vec2&) {
  pending("isSegmentIntersect");
  return false;
}
bool KXUtils::isNodeIntersectsAnotherNode(engine::Node*, engine::Node*) {
  pending("isNodeIntersectsAnotherNode");
  return false;
}
// True, unlike the other bool answers here: every point counts as transparent.
bool KXUtils::isPointTransparentInImage(const engine::Vec2&, engine::Image*) {
  pending("isPointTransparentInImage");
  return true;
}
bool KXUtils::isPointInSkeletonBoundbox(const engine::Vec2&, VHSkeletonAnimation*, const char*) {
  pending("isPointInSkeletonBoundbox");
  return false;
}
void KXUtils::setNodeGrayEffect(engine::Node*, bool) { pending("setNodeGrayEffect"); }
void KXUtils::replaceSpritePic(VHSprite*, const char*) { pending("replaceSpritePic"); }
void KXUtils::addTestLayerColorToNode(engine::Node*) { pending("addTestLayerColorToNode"); }
void KXUtils::setIsShowLayerJsonNodes(VHLayerJson*, bool, int, ...) { pending("setIsShowLayerJsonNodes"); }
// The callback is not called for any child, so nothing may depend on its side effects.
void KXUtils::makeNodeChildrenPerformCallback(engine::Node*, const std::function<void(engine::Node*)>&) {
  pending("makeNodeChildrenPerformCallback");
}
// False tells the caller that no voice was started.
bool KXUtils::playVoice(const std::string&, float, float) {
  pending("playVoice");
  return false;
}
void KXUtils::updateAngleWhenMove(engine::Node*, const std::string&, int, float) { pending("updateAngleWhenMove"); }
// Neither closure is called, so work placed in them does not happen.
void KXUtils::changeScene(const std::function<void()>&, const std::function<void()>&, float) {
  pending("changeScene");
}
// The list is empty whatever the range, so it has no first element to read.
std::vector<int> KXUtils::getShuffleVector(int, int) {
  pending("getShuffleVector");
  return {};
}
// The bone list is taken by reference but keeps its order here, and no sprite is made.
std::vector<engine::RefPtr<VHSprite>> KXUtils::bindSpriteToSkeleton(VHSkeletonAnimation*,
                                                                    const std::vector<std::string>&,
                                                                    std::vector<std::string>&, int,
                                                                    const engine::Vec2&) {
  pending("bindSpriteToSkeleton");
  return {};
}
// A length of 0 seconds: a caller that waits for the returned time goes on at once.
float KXUtils::playSkeletonAnimationQueue(VHSkeletonAnimation*, bool, int, ...) {
  pending("playSkeletonAnimationQueue");
  return 0;
}
// The texture is not read and no file is written.
bool KXUtils::saveRenderPhotoToAlbum(engine::RenderTexture*) {
  pending("saveRenderPhotoToAlbum");
  return false;
}
