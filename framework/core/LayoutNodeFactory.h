#pragma once
// The node classes the layout readers build, one function per kind, so the
// readers do not care which classes are ready.
//
// Kinds whose framework class has not landed yet are built as the nearest
// engine node (the alias says which); switching a kind to its framework
// class means changing its alias and its function here, nothing in the
// readers. Every function returns the node autoreleased, or null (with one
// log line) when it cannot be made.
#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class VHSkeletonAnimation;

namespace layoutnodes {

// The class each kind is built as. Framework classes still to come:
// VHLayer (panel), VHSprite, VHSpriteImageView, VHButton, VHScrollLayer.
using Panel = engine::Layer;
using Sprite = engine::Sprite;
using ImageView = engine::Sprite;
using Button = engine::Sprite;
using ScrollLayer = engine::Layer;
using Skeleton = VHSkeletonAnimation;

engine::Node* makePanel();
engine::Node* makeSprite();
engine::Node* makeImageView();
engine::Node* makeButton();
// From cached skeleton data when the cache holds the skeleton file (the node
// is told both file names), otherwise from the two files at scale 1.
engine::Node* makeSkeleton(const std::string& jsonFile, const std::string& atlasFile);
engine::Node* makeScrollLayer(bool horizontal);

// A picture file on a sprite-kind node, premultiplied; false when missing.
bool loadSpriteFile(engine::Node* sprite, const std::string& file);
// Content size and scale-9 insets of an image view.
void setImageViewSize(engine::Node* imageView, const engine::Size& size);
void setImageViewScale9(engine::Node* imageView, const engine::Rect& capInsets);

// Clipping of a panel to a rect in its own space.
void setPanelClipping(engine::Node* panel, const engine::Rect& rect);
// Puts a background node behind the panel's content (the layer's protected
// node), z-order 0, tag 32020. Whether the panel now has one.
void addPanelBackground(engine::Node* panel, engine::Node* background);
bool hasPanelBackground(engine::Node* panel);
// Whether a child of a panel is its background rather than content.
bool isPanelBackground(const engine::Node* node);

// Scroll views: children become items; the background stays put; paging.
void scrollTakeItems(engine::Node* scroll, bool clip);
void scrollLockBackground(engine::Node* scroll);
void scrollSetPaged(engine::Node* scroll, bool paged);

// The button's title and looks.
void setButtonTitle(engine::Node* button, const std::string& text, const std::string& fontFile, int fontSize,
                    const engine::Color3B& color);

}  // namespace layoutnodes
