#pragma once
// The parade float, game 5. The player builds a picture from a two-level
// item bar on the right: a background (a game picture, or a photo from the
// device's camera or album), a float base that can be dragged and pinched,
// characters standing on the float and stickers of two sizes on and around
// it. The first, third and fourth distinct categories used light the three
// stars. Next stores the picture (background, float, its place and size,
// the stickers) and opens the star dialog; the next visit restores it.
// Characters are not stored.
//
// Layout "game/json/p005_parade.json": "bg" (the background; its user
// string is the picture shown, its tag the background item), "basic" (the
// float base; user string its picture, tag its item), "basic_shadow" and
// "bigdeco_addlayer" (where a tapped large sticker lands).
//
// Ownership: as PBase's, every pointer field is a non-owning reference into
// the scene's tree, except `models`, which holds one reference on every
// character on the float. The photo reply of the device is bound to the
// live scene only (see selectBgFromCamera). Engine thread only.
#include <string>
#include <vector>

#include "app/PBase.h"
#include "engine/Ref.h"

namespace engine {
class RenderTexture;
}
class DecorationLayer;
class Model;
class ParticleLayer;
class QBModalDialog;
class ScrollDoubleLayer;
class StarProgressBar;
class VHSprite;

class P005 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p005_parade.json";
  static constexpr const char* kFrameLayoutFile = "game/json/p005_frame.json";
  static constexpr const char* kCrowdLayoutFile = "game/json/crowd.json";
  static constexpr const char* kBgKey = "bg";
  static constexpr const char* kBasicKey = "basic";
  static constexpr const char* kBasicShadowKey = "basic_shadow";
  static constexpr const char* kBigDecoAreaKey = "bigdeco_addlayer";
  static constexpr const char* kCategoryBg = "p005_bg";
  static constexpr const char* kCategoryBasic = "p005_basic";
  static constexpr const char* kCategoryNpc = "p005_npc";
  static constexpr const char* kCategoryLittleDeco = "p005_littledeco";
  static constexpr const char* kCategoryBigDeco = "p005_bigdeco";
  static constexpr const char* kLittleDecoCategory = "littledeco_category";
  static constexpr const char* kBigDecoCategory = "bigdeco_category";
  static constexpr const char* kBgFolder = "game/03_minigame/p005/bg/";
  static constexpr const char* kBasicFolder = "game/03_minigame/p005/basic/";
  static constexpr const char* kDecoSkeleton = "game/skeleton/p005/deco";
  static constexpr const char* kPhotoFile = "p005_bg.png";
  static constexpr const char* kDecoSaveName = "p005_deco";
  // The stored settings.
  static constexpr const char* kKeyBg = "p005_bg";
  static constexpr const char* kKeyBgTag = "p005_bg_tag";
  static constexpr const char* kKeyBasic = "p005_basic";
  static constexpr const char* kKeyBasicTag = "p005_basic_tag";
  static constexpr const char* kKeyBasicScale = "p005_basic_scale";
  static constexpr const char* kKeyBasicX = "p005_basic_posX";
  static constexpr const char* kKeyBasicY = "p005_basic_posY";
  static constexpr int kPhotoItem = 1;
  static constexpr int kFirstBgItem = 2;
  static constexpr int kFirstBasicItem = 1;
  static constexpr int kLittleDecoCount = 11;
  static constexpr int kMaxModels = 9;
  static constexpr int kSlotCount = 9;
  static constexpr float kSlotReserve = 200;
  static constexpr int kDecoLimit = 100;
  static constexpr int kPhotoDialogZOrder = 12000;
  static constexpr int kCrowdZOrder = 8001;
  static constexpr int kParticleZOrder = 200;
  static constexpr int kModelZOrder = 100;
  static constexpr int kPhotoSpinZOrder = 1;
  static constexpr int kCameraReplyCode = 100;
  static constexpr float kBasicZoomMin = 0.5f;
  static constexpr float kBasicZoomMax = 1.5f;
  static constexpr float kModelZoomMin = 0.4f;
  static constexpr float kModelZoomMax = 1.5f;
  static constexpr float kModelScale = 0.5f;
  static constexpr float kDecoScale = 0.6f;
  static constexpr float kPinchTipScale = 0.8f;
  static constexpr float kPhotoSpinSeconds = 0.5f;
  static constexpr float kReturnSeconds = 0.3f;
  static constexpr float kParticleGap = 170;

  // The registry's factory and loader for game 5.
  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  // ---- tables ----
  // "game/03_minigame/p005/bg/" + (item - 1) in three digits + ".jpg".
  static std::string backgroundFile(int item);
  // "game/03_minigame/p005/basic/" + item in three digits + ".png".
  static std::string basicFile(int item);
  // The float picture's shadow: "_s" before the extension.
  static std::string shadowFile(const std::string& basic);
  // The skeleton of sticker `item`: small item N is deco N, large N + 11.
  static std::string decoFile(int item, bool large);
  // The voices of a character on the float (null: none).
  static const char* idleVoiceOf(const std::string& modelName, bool animal);
  static const char* clickVoiceOf(const std::string& modelName, bool animal);
  // The world x a new character takes: the slots of (width - 200) / 9
  // tried in the order 5, 4, 6, 3, 7, 2, 8, 1, 9; the first whose nearest
  // character is at least a slot less 10 away, else the one whose nearest
  // is farthest (the earliest on a tie), else the middle of `width`.
  static float chooseSlotX(const std::vector<float>& standingX, float width);
  // The run-long values (free placement, sticker particle turn) back to
  // their start. Tests only.
  static void resetForTests();

  P005();
  ~P005() override;

  GameNumber getGameNumber() override { return GameNumber::P005; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void nextButtonClicked(engine::Node* node, VHTouchEvent* event) override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  // ---- building ----
  void initAllTool();
  void initBasic();
  void initDecoLayer();
  void initDialogs();
  // What the dialogue's end brings in.
  void onDialogueEnded();

  // ---- the item bar ----
  void onItemClickEnd(engine::Node* node, VHTouchEvent* event);
  void onItemDragEnd(engine::Node* node, VHTouchEvent* event);
  void setItemTouchBegin(engine::Node* node, VHTouchEvent* event);
  void onCateClickCallback(engine::Node* node, VHTouchEvent* event);
  void changeTool(VHSprite* icon);

  // ---- stars and the next button ----
  // Counts `category` once; the 1st, 3rd and 4th distinct ones light the
  // next star. Then the next button.
  void changeProgressBar(const std::string& category);
  void showNextButton();
  // The particle buttons between the home button and `rightX` (world).
  void spreadParticleButtons(float rightX, bool animated);

  // ---- backgrounds and the photo ----
  void changeBg(VHSprite* icon);
  void selectBgFromDevice();
  void photoDialogClicked(const std::string& button);
  // The device's photo: `code` 0 is a restore (no spin, no star). A null
  // or empty path, or a picture that does not load, changes nothing
  // (answers false).
  bool selectBgFromCamera(int code, const char* path);
  // The photo alone, scene-sized, saved as "p005_bg.png" with alpha.
  void saveCarmerPic();

  // ---- the float base ----
  void changeBasic(VHSprite* icon);

  // ---- storing ----
  void saveSceneData();
  void readSceneData();

  // ---- characters ----
  void changeNpc(VHSprite* item);
  bool isModelInScene(VHSprite* item) const;
  void removeModel(VHSprite* item);
  void addModel(Model* model);
  void addModelAnimation(Model* model);
  void addModelTouchEvent(Model* model);
  engine::Vec2 moveTouchArea(const engine::Vec2& position, Model* model) const;

  // ---- stickers ----
  void changDeco(VHSprite* item, bool large);
  bool isAddDecoEnable(const engine::Vec2& worldPoint, const std::string& file);
  void recoverBigDecoMoveArea(engine::Node* node, VHTouchEvent* event);
  void readDecoData(DecorationLayer* layer);

  // ---- fields (see the class comment for ownership) ----
  VHSprite* background = nullptr;
  VHSprite* basic = nullptr;
  VHSprite* basicShadow = nullptr;
  VHSprite* photo = nullptr;
  engine::RenderTexture* photoTexture = nullptr;
  QBModalDialog* photoDialog = nullptr;
  QBModalDialog* crowdDialog = nullptr;
  StarProgressBar* progressBar = nullptr;
  ScrollDoubleLayer* scrollMenu = nullptr;
  DecorationLayer* decoLayer = nullptr;
  ParticleLayer* particleLayer = nullptr;
  std::vector<std::string> usedCategories;
  std::vector<engine::RefPtr<Model>> models;

  // Free placement of large stickers (false only while a tapped one gets a
  // random place) and the sticker particle turn, for the whole run.
  static bool s_freePlacement;
  static int s_decoParticleCounter;
  // The float changes so far, for the whole run: odd and even changes play
  // different particles.
  static int s_basicChangeCounter;

 private:
  // The sticker's idle loop and its tap.
  void prepareSticker(engine::Node* sticker);
  void markItem(const std::string& category, int item, bool chosen);
  void pauseLists(bool paused);
  // The background of item `item` (2 on): picture, user string and tag.
  void showGameBackground(int item, const std::string& file);
  void playLayoutParticle(const char* name, const engine::Vec2& world);
  engine::Vec2 homeRightEdge() const;

  bool m_particlesSpread = false;
  // The scene the device's photo reply reaches; cleared when it goes.
  static P005* s_replyTarget;
};
