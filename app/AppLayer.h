#pragma once
// The touch-aware layer the scene flow's layers (the loading layer, the
// scene base) stand on: an engine layer carrying the VHBase mixin, with the
// mixin's stage calls made before the engine's own and its picture
// operations empty (a layer has no picture).
//
// Interim: the framework's own layer (VHLayer) is being written beside this
// work; once it is on main, `AppLayer` becomes an alias of it and this class
// goes. Keep the surface here to what VHLayer offers.
#include "engine/Layer.h"
#include "framework/core/VHBase.h"

class AppLayer : public engine::Layer, public VHBase {
 public:
  AppLayer();

  bool init() override;
  void onEnter() override;
  void onExit() override;

  int getVHInstanceType() const override { return kInstanceLayer; }
  void loadSpriteTexture(bool) override {}
  void unloadSpriteTexture() override {}
  engine::Size getContentScaleSize() override;
  engine::Rect getContentRectInWorld() override;
  engine::Rect getContentRectInNode() override;
  // Layers of the scene flow are never cloned.
  VHBase* clone(bool, bool) override { return nullptr; }
  void loadSpriteTextureAddSuffix(const char*, const char*, bool) override {}
  void loadSpriteTextureRemoveSuffix(const char*, bool) override {}
};
