#pragma once
// The members of a format-2.x layout node, parsed into plain records before
// they are applied to a node. Every field carries the file's default for a
// missing member; member names match without regard to case.
//
// Positions, sizes, scales, anchor points and rotations are cut to two
// decimals (× 100, truncated towards zero, / 100); scale-9 insets and
// colours are not.
#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "skeleton/Json.h"

namespace layout2x {

using skeleton::Json;

// The value objects.
float cut2(float value);
engine::Vec2 parsePosition(const Json* object);
// Reports whether the size object was present.
engine::Size parseSize(const Json* object, bool* present = nullptr);
engine::Vec2 parseScale(const Json* object);
engine::Vec2 parseAnchorPoint(const Json* object);
engine::Color3B parseColor(const Json* object);
// The "Path" of a file object; empty for a missing object or path.
std::string parseFilePath(const Json* object);
engine::BlendFunc parseBlendFunc(const Json* object);
// 0 left/top, 1 centre, 2 right/bottom.
int parseTextHAlignment(const Json* node);
int parseTextVAlignment(const Json* node);

// Members every kind reads.
struct GeneralOptions {
  int tag = -1;
  engine::Vec2 anchorPoint;
  engine::Vec2 position;
  engine::Vec2 scale{1, 1};
  float rotation = 0;
  float rotationSkewX = 0;
  float rotationSkewY = 0;
  engine::Color3B color = engine::Color3B::WHITE;
  bool visible = true;
  int alpha = 255;
  std::string userData;
  int actionTag = 0;
  bool hasCallBack = false;
};
GeneralOptions parseGeneral(const Json& node);

struct Scale9Options {
  bool enabled = false;
  engine::Rect capInsets;
};
Scale9Options parseScale9(const Json& node);

struct SpriteOptions {
  bool editorOnly = false;
  bool layoutOnly = false;
  std::string file;
  bool flipX = false;
  bool flipY = false;
  engine::BlendFunc blend{1, 771};
};
SpriteOptions parseSprite(const Json& node);

struct ImageViewOptions {
  bool hasSize = false;
  engine::Size size;
  Scale9Options scale9;
};
ImageViewOptions parseImageView(const Json& node);

struct ButtonOptions {
  std::string normalFile;
  std::string disabledFile;
  std::string pressedFile;
  std::string text;
  int fontSize = 14;
  engine::Color3B textColor = engine::Color3B::WHITE;
  std::string fontFile;
  bool enabled = true;
};
ButtonOptions parseButton(const Json& node);

// Background kinds of a panel.
enum class PanelBackground { None = 0, SingleColor = 1, Gradient = 2 };
struct LayerOptions {
  bool hasSize = false;
  engine::Size size;
  bool clip = false;
  PanelBackground background = PanelBackground::None;
  engine::Color3B singleColor = engine::Color3B::WHITE;
  engine::Color3B firstColor = engine::Color3B::WHITE;
  engine::Color3B endColor = engine::Color3B::WHITE;
  int backColorAlpha = 255;
  engine::Vec2 colorVector{1, 1};
  std::string file;
  Scale9Options scale9;
};
LayerOptions parseLayer(const Json& node);

struct LabelOptions {
  bool customSize = false;
  bool hasSize = false;
  engine::Size size;
  int hAlignment = 0;
  int vAlignment = 0;
  int fontSize = 14;
  std::string fontFile;
  bool outline = false;
  engine::Color3B outlineColor = engine::Color3B::WHITE;
  int outlineSize = 1;
  bool shadow = false;
  engine::Color3B shadowColor = engine::Color3B::WHITE;
  int shadowOffsetX = 2;
  int shadowOffsetY = -2;
  engine::Color3B textColor = engine::Color3B::WHITE;
  bool hasText = false;
  std::string text;
};
LabelOptions parseLabel(const Json& node);

struct BMFontOptions {
  std::string fontFile;
  bool hasText = false;
  std::string text;
};
BMFontOptions parseBMFont(const Json& node);

struct SpineOptions {
  bool editorOnly = false;
  bool layoutOnly = false;
  std::string jsonFile;
  std::string atlasFile;  // the skeleton path with its first ".json" as ".atlas"
  std::string skin;
  bool autoPlay = true;
  std::string animation;
  bool loop = true;
};
SpineOptions parseSpine(const Json& node);

// Kinds 7 to 9: the direction member depends on the kind.
struct ScrollOptions {
  bool horizontal = true;
  bool paged = false;
};
ScrollOptions parseScroll(const Json& node, int kind);

}  // namespace layout2x
