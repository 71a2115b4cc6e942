// The ice-cream shop's cone drawing on a cone layer shaped like the
// counter cone: picture names, what each drawing shows and hides, what a
// wish records, the topping fade of the counter cone, and the head particle
// alternating over the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommonSound.h"
#include "bridge/VHLog.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSprite.h"
#include "game/cooking/P009.h"
#include "support/GameLayerFixture.h"
#include "support/PictureFiles.h"

namespace carnival::test {
namespace {

// Opens the scene's state and drawing to the test, without its layout.
class ConeScene : public P009 {
 public:
  using P009::diyLayer;
  using P009::wishDraft;
};

VHSprite* named(engine::Node* parent, const std::string& name) {
  VHSprite* sprite = VHSprite::create();
  sprite->setName(name);
  parent->addChild(sprite);
  return sprite;
}

// "eggcone", the three ball groups (second to fourth), "eggcone_s", "candy_s".
VHLayer* coneLayer() {
  // The order of adding matters to the helpers below: child 0 is the cone and children 1 to 3 are
  // the groups, so a group's index equals its number of balls.
  VHLayer* layer = VHLayer::create();
  named(layer, "eggcone");
  const char* groups[3] = {"tuo001", "tuo002", "tuo003"};
  for (int g = 1; g <= 3; ++g) {
    VHLayer* group = VHLayer::create();
    group->setName(groups[g - 1]);
    layer->addChild(group);
    for (int k = 1; k <= g; ++k) {
      named(group, g == 1 ? std::string("tuotuo1") : "tuotuo" + std::to_string(g) + "_" + std::to_string(k));
    }
    // Added last, since topping() takes the last child of a group.
    named(group, "candy" + std::to_string(g));
  }
  named(layer, "eggcone_s");
  named(layer, "candy_s");
  return layer;
}

engine::Node* group(VHLayer* layer, int balls) { return layer->getChildren()[balls]; }
VHSprite* topping(VHLayer* layer, int balls) {
  return dynamic_cast<VHSprite*>(group(layer, balls)->getChildren().back());
}
// Tells whether a sound key was asked for, by its entry in the sound parameters; looking up an
// absent key gives false and does not add it.
bool requested(const char* key) { return CommonSound::sound.getConParams().count(key) > 0; }

class IceCreamCone : public GameLayerFixture {
 protected:
  void SetUp() override {
    GameLayerFixture::SetUp();
    files->setSearchPaths({scratch(), "resources/"});
    const std::string dir = scratch() + "/game/03_minigame/p009";
    // Small pictures under the names the drawing asks for, 0 to 5 for flavours and toppings and 1
    // to 2 for cones, so that the files the tests name exist.
    for (int i = 0; i <= 5; ++i) {
      writePicture(dir, "tuotuo" + pad(i) + ".png", 8, 8);
      writePicture(dir + "/candy", pad(i) + ".png", 8, 8);
      writePicture(dir + "/candy", pad(i) + "_s.png", 8, 8);
    }
    for (int t = 1; t <= 2; ++t) {
      writePicture(dir, "eggcone" + pad(t) + ".png", 8, 8);
      writePicture(dir, "eggcone" + pad(t) + "_s.png", 8, 8);
    }
    // Any readable particle list stands for the two head particles.
    const std::string begin = slurp(files->fullPathForFilename("particles/begin.plist"));
    putFile("particles/head.plist", begin);
    putFile("particles/head02.plist", begin);
    scene = new ConeScene();
    scene->autorelease();
    // autorelease() gives up the reference that came from new, so this extra one keeps the scene
    // valid after TearDown has taken it off the stage. TearDown gives it back with release().
    scene->retain();
    engine::Scene* holder = engine::Scene::create();
    holder->addChild(scene);
    runScene(holder);
  }
  void TearDown() override {
    runScene(engine::Scene::create());
    step(2);
    scene->release();
    GameLayerFixture::TearDown();
  }
  // Pads with zeros to three digits: 2 becomes "002". The buffer holds seven characters, and
  // snprintf would cut a longer number short.
  static std::string pad(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
  }
  ConeScene* scene = nullptr;
};

TEST_F(IceCreamCone, PictureNamesUseThreeDigits) {
  // The suffix works in opposite ways: the cone itself is the "_s" file and its shade the plain
  // one, while the bare topping takes "_s" and the topping on balls the plain name.
  EXPECT_EQ(P009::conePicture(2), "game/03_minigame/p009/eggcone002_s.png");
  EXPECT_EQ(P009::coneShadePicture(2), "game/03_minigame/p009/eggcone002.png");
  EXPECT_EQ(P009::ballPicture(5), "game/03_minigame/p009/tuotuo005.png");
  EXPECT_EQ(P009::toppingPicture(3), "game/03_minigame/p009/candy/003.png");
  EXPECT_EQ(P009::bareToppingPicture(3), "game/03_minigame/p009/candy/003_s.png");
}

TEST_F(IceCreamCone, ClearingShowsTheLayerWithEveryPartHiddenAndGroupToppingsOpaque) {
  VHLayer* layer = coneLayer();
  scene->addChild(layer);
  // Everything starts in the state opposite to the one expected, with a hidden layer, visible
  // parts and faded toppings, so the checks cannot pass unless the call did the work.
  layer->setVisible(false);
  for (engine::Node* child : layer->getChildren()) child->setVisible(true);
  for (int g = 1; g <= 3; ++g) {
    topping(layer, g)->setVisible(true);
    topping(layer, g)->setOpacity(40);
  }
  scene->setCreamLayerVisable(layer);
  EXPECT_TRUE(layer->isVisible());
  for (engine::Node* child : layer->getChildren()) EXPECT_FALSE(child->isVisible()) << child->getName();
  for (int g = 1; g <= 3; ++g) {
    EXPECT_FALSE(topping(layer, g)->isVisible());
    EXPECT_EQ(topping(layer, g)->getOpacity(), 255);
  }
}

TEST_F(IceCreamCone, AWishRecordsConeFlavoursAndToppingAndShowsItsTopping) {
  VHLayer* wish = coneLayer();
  scene->addChild(wish);
  scene->setCreamLayerVisable(wish);
  scene->creatIdeaEggCone(wish, 2, true);
  // Ball flavours first, topping last: 4, 1 and 5 go to the three balls and 3 is the topping. The
  // cone's 2 was recorded by the call before, so the draft reads 2, 4, 1, 5, 3; drawing the balls
  // first would change that order.
  std::vector<int> parts = {4, 1, 5, 3};
  scene->creatIdeaThreeBall(wish, parts, true);
  EXPECT_EQ(scene->wishDraft, (std::vector<int>{2, 4, 1, 5, 3}));
  auto* cone = wish->getChildByName<VHSprite*>("eggcone");
  auto* shade = wish->getChildByName<VHSprite*>("eggcone_s");
  EXPECT_TRUE(cone->isVisible());
  EXPECT_TRUE(shade->isVisible());
  EXPECT_EQ(cone->getSpriteFileName(), "game/03_minigame/p009/eggcone002_s.png");
  EXPECT_EQ(shade->getSpriteFileName(), "game/03_minigame/p009/eggcone002.png");
  engine::Node* three = wish->getChildByName("tuo003");
  EXPECT_TRUE(three->isVisible());
  EXPECT_FALSE(wish->getChildByName("tuo001")->isVisible());
  const char* balls[3] = {"tuotuo3_1", "tuotuo3_2", "tuotuo3_3"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(three->getChildByName<VHSprite*>(balls[k])->getSpriteFileName(), P009::ballPicture(parts[k]));
  }
  EXPECT_TRUE(topping(wish, 3)->isVisible());
  EXPECT_EQ(topping(wish, 3)->getSpriteFileName(), P009::toppingPicture(3));
  // A wish is no counter cone: no particle, no sounds.
  EXPECT_EQ(P009::s_creamParticleCount, 0);
  EXPECT_FALSE(requested("P009:017"));
}

TEST_F(IceCreamCone, TheCounterConeFadesAToppingInAndKeepsToppingZeroHidden) {
  VHLayer* diy = coneLayer();
  scene->addChild(diy);
  // Making the layer the scene's own counter cone is what brings the fade, the particle and the
  // sounds; the wish test leaves this out.
  scene->diyLayer = diy;
  scene->setCreamLayerVisable(diy);
  // Flavour 2 with topping 0, which means no topping: the group appears and its topping sprite
  // stays hidden.
  std::vector<int> bare = {2, 0};
  scene->creatIdeaOneBall(diy, bare, false);
  EXPECT_TRUE(group(diy, 1)->isVisible());
  EXPECT_FALSE(topping(diy, 1)->isVisible());
  EXPECT_TRUE(scene->wishDraft.empty());

  scene->setCreamLayerVisable(diy);
  std::vector<int> topped = {2, 3, 4};
  scene->creatIdeaTwoBall(diy, topped, false);
  VHSprite* candy = topping(diy, 2);
  EXPECT_TRUE(candy->isVisible());
  EXPECT_EQ(candy->getOpacity(), 0);
  step(15);  // a quarter second: half faded in
  EXPECT_GT(candy->getOpacity(), 60);
  EXPECT_LT(candy->getOpacity(), 200);
  // 45 frames have run after this, past the 30 of a half-second fade, so the topping must be fully
  // opaque.
  step(30);
  EXPECT_EQ(candy->getOpacity(), 255);
  EXPECT_TRUE(scene->wishDraft.empty());
  // One particle for each of the two drawings above, the one-ball cone without a topping included.
  EXPECT_EQ(P009::s_creamParticleCount, 2);
  EXPECT_TRUE(requested("Common:064"));
}

TEST_F(IceCreamCone, TheCounterConesConeAndBareToppingMarkThemselves) {
  VHLayer* diy = coneLayer();
  scene->addChild(diy);
  scene->diyLayer = diy;
  scene->setCreamLayerVisable(diy);
  scene->creatIdeaEggCone(diy, 1, false);
  EXPECT_TRUE(scene->wishDraft.empty());
  EXPECT_TRUE(requested("P009:017"));
  EXPECT_TRUE(requested("P009:020"));
  scene->creatIdeaSugar(diy, 4);
  auto* sugar = diy->getChildByName<VHSprite*>("candy_s");
  EXPECT_TRUE(sugar->isVisible());
  EXPECT_EQ(sugar->getSpriteFileName(), P009::bareToppingPicture(4));
  EXPECT_EQ(P009::s_creamParticleCount, 2);
}

TEST_F(IceCreamCone, TooFewPartsOrAMissingGroupAreRefusedWithALogLine) {
  VHLayer* wish = coneLayer();
  scene->addChild(wish);
  scene->setCreamLayerVisable(wish);
  // Three balls need four parts, the topping being the fourth. Two are too few, so the call must
  // stop before it shows the group or records anything.
  std::vector<int> shortParts = {1, 2};
  scene->creatIdeaThreeBall(wish, shortParts, true);
  EXPECT_FALSE(wish->getChildByName("tuo003")->isVisible());
  EXPECT_TRUE(scene->wishDraft.empty());
  VHLayer* empty = VHLayer::create();
  // Enough for one ball and its topping, so the refusal here comes from the missing group and not
  // from the count.
  std::vector<int> parts = {1, 2};
  scene->creatIdeaOneBall(empty, parts, true);
  scene->creatIdeaEggCone(empty, 1, true);
  scene->creatIdeaSugar(nullptr, 1);
  EXPECT_TRUE(scene->wishDraft.empty());
  EXPECT_TRUE(platform::log::contains(vhlog::kTag, "P009::creatIdeaBalls: 2 parts for 3 balls"));
}

TEST_F(IceCreamCone, TheHeadParticleAlternatesOverTheRunStartingWithTheFirstFile) {
  engine::Node* spot = engine::Node::create();
  scene->addChild(spot);
  // The running count picks the file: 0 and 2 give the first, 1 and 3 the second. The count is
  // static, so this expects it to stand at 0 when the test starts.
  const char* expected[4] = {"particles/head.plist", "particles/head02.plist", "particles/head.plist",
                             "particles/head02.plist"};
  for (int i = 0; i < 4; ++i) {
    const size_t before = scene->getChildrenCount();
    scene->addCreamParticle(spot);
    ASSERT_EQ(scene->getChildrenCount(), before + 1);
    EXPECT_EQ(scene->getChildren().back()->getName(), expected[i]);
    EXPECT_EQ(scene->getChildren().back()->getLocalZOrder(), P009::kParticleZOrder);
  }
  EXPECT_EQ(P009::s_creamParticleCount, 4);
  // A later visit goes on counting.
  ConeScene* later = new ConeScene();
  later->autorelease();
  // This scene is not put on stage. Its call still raises the count to 5, because the count
  // belongs to the class and not to one scene.
  later->addCreamParticle(spot);
  EXPECT_EQ(P009::s_creamParticleCount, 5);
}

}  // namespace
}  // namespace carnival::test
