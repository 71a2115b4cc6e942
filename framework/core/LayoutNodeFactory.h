#pragma once
// The node classes the layout readers build, one function per kind, and the
// few operations the readers apply to them, so that both format readers
// make and dress their nodes the same way.
//
// Every make function returns the node autoreleased, or null (with one log
// line) when it cannot be made. The other functions take the node the
// reader has in hand and do nothing when it is not of the class they need
// (a "LayoutOnly" plain node, a derived reader's own node).
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHScrollLayer.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHSpriteImageView.h"

class VHSkeletonAnimation;

namespace layoutnodes {

// The class each kind is built as.
using Panel = VHLayer;
using Sprite = VHSprite;
using ImageView = VHSpriteImageView;
using Button = VHButton;
using ScrollLayer = VHScrollLayer;
using Skeleton = VHSkeletonAnimation;

engine::Node* makePanel();
engine::Node* makeSprite();
engine::Node* makeImageView();
engine::Node* makeButton();
// An image view or a button whose reader tries its picture file next, made
// without the empty nine-slice sprite that the picture's would replace (a
// layout makes hundreds). The reader calls keepPlainScale9 once no picture
// can come any more, before anything else is done with the node.
engine::Node* makeImageViewForPicture();
engine::Node* makeButtonForPicture();
// The empty nine-slice sprite a view made for a picture would have had from
// the plain make function, when no picture gave it one; nothing otherwise.
void keepPlainScale9(engine::Node* imageView);
// From cached skeleton data when the cache holds the skeleton file (the node
// is told both file names), otherwise from the two files at scale 1.
engine::Node* makeSkeleton(const std::string& jsonFile, const std::string& atlasFile);
// VHHScrollLayer when horizontal, else VHVScrollLayer.
engine::Node* makeScrollLayer(bool horizontal);

// A picture file on a sprite-kind node through its own file initialiser,
// premultiplied (an image view or button into its nine-slice sprite). The
// initialiser resets flips and blend function; false when the file is
// missing (the node stays as it was made).
bool loadSpriteFile(engine::Node* sprite, const std::string& file);
// Flips and blend function of a sprite-kind node.
void setSpriteLook(engine::Node* sprite, bool flipX, bool flipY, const engine::BlendFunc& blend);
// Content size and scale-9 insets (switching scale-9 on) of an image view.
void setImageViewSize(engine::Node* imageView, const engine::Size& size);
void setImageViewScale9(engine::Node* imageView, const engine::Rect& capInsets);

// Clipping of a panel to a rect in its own space.
void setPanelClipping(engine::Node* panel, const engine::Rect& rect);
// Whether the panel clips (false for a node that is no panel).
bool isPanelClipping(engine::Node* panel);
// Puts a background node behind the panel's content: into the panel's
// protected node, z-order 0, tag 32020 (VHScrollLayer::kFixedBackgroundTag).
// A node that is no framework layer gets it as a child below all others.
void addPanelBackground(engine::Node* panel, engine::Node* background);
bool hasPanelBackground(engine::Node* panel);
// Whether a child of a panel is its background rather than content (only
// the fallback for nodes without a protected node puts one among the
// children).
bool isPanelBackground(const engine::Node* node);

// Scroll views: children become items; the background stays put; paging.
void scrollTakeItems(engine::Node* scroll, bool clip);
void scrollLockBackground(engine::Node* scroll);
void scrollSetPaged(engine::Node* scroll, bool paged);
// A vertical list's items (first item first) move down together until the
// first one's top is no higher than the list's top; each mixin item saves
// its new position.
void alignListToTop(engine::Node* list, const std::vector<engine::Node*>& items);

// The button's title: with a font file in one call (text, font, size,
// colour), otherwise text, font size and colour one after another.
void setButtonTitle(engine::Node* button, const std::string& text, const std::string& fontFile, int fontSize,
                    const engine::Color3B& color);

}  // namespace layoutnodes
