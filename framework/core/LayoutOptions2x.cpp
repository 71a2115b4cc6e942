/*
 * Turns the JSON members of one layout node into plain option records, without touching any node.
 * The small value parsers at the top accept a null object and answer with a default, so the record
 * parsers can pass on the result of get() unchecked. Each record parser reads its members
 * independently of the others, and the same JSON node can be given to several of them:
 * parseGeneral for the shared members, then the one for its kind. Where a default and a real value
 * would look alike, a separate flag such as hasSize or hasText tells them apart.
 */
#include "framework/core/LayoutOptions2x.h"

#include <cmath>
#include <limits>

#include "bridge/VHUtils.h"

namespace layout2x {

namespace {

// Clamps before narrowing: 300 becomes 255 and -5 becomes 0, where a bare cast would wrap 300
// round to 44.
uint8_t byteOf(int value) { return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value); }

// A missing object gives the default for both numbers, a missing member only for its own.
engine::Vec2 pairOf(const Json* object, const char* x, const char* y, float def) {
  if (!object) return engine::Vec2(def, def);
  return engine::Vec2(cut2(object->getFloat(x, def)), cut2(object->getFloat(y, def)));
}

}  // namespace

float cut2(float value) {
  // Cuts rather than rounds: 12.349 becomes 1234.9, then 1234, then 12.34, and -1.239 becomes
  // -1.23. Working in double keeps a hundred times even the largest float finite.
  double scaled = std::trunc(static_cast<double>(value) * 100.0);
  // Non-numbers and values beyond float range stay as they are.
  if (!std::isfinite(scaled)) return value;
  return static_cast<float>(scaled / 100.0);
}

engine::Vec2 parsePosition(const Json* object) { return pairOf(object, "X", "Y", 0); }

engine::Size parseSize(const Json* object, bool* present) {
  // Presence means the object itself, not its members: an empty size object counts as present and
  // gives 0 by 0.
  if (present) *present = object != nullptr;
  engine::Vec2 v = pairOf(object, "X", "Y", 0);
  return engine::Size(v.x, v.y);
}

engine::Vec2 parseScale(const Json* object) { return pairOf(object, "ScaleX", "ScaleY", 1); }

// The file stores anchor points under the same member names as scales, but here a missing number
// means 0, not 1.
engine::Vec2 parseAnchorPoint(const Json* object) { return pairOf(object, "ScaleX", "ScaleY", 0); }

engine::Color3B parseColor(const Json* object) {
  if (!object) return engine::Color3B::WHITE;
  // Each channel falls back to 255 separately, so an object holding only R = 0 gives (0, 255,
  // 255).
  return engine::Color3B(byteOf(object->getInt("R", 255)), byteOf(object->getInt("G", 255)),
                         byteOf(object->getInt("B", 255)));
}

std::string parseFilePath(const Json* object) { return object ? object->getString("Path", "") : ""; }

engine::BlendFunc parseBlendFunc(const Json* object) {
  if (!object) return engine::BlendFunc{1, 771};
  // The two factors default separately too: an object with only Dst keeps 1 as its source factor.
  return engine::BlendFunc{static_cast<unsigned>(object->getInt("Src", 1)),
                           static_cast<unsigned>(object->getInt("Dst", 771))};
}

int parseTextHAlignment(const Json* node) {
  const Json* member = node ? node->get("HorizontalAlignmentType") : nullptr;
  // Absence is the only way to get 0. A member that is present gives 1 for exactly "HT_Center" and
  // 2 for every other string.
  if (!member) return 0;
  return member->stringValue() == "HT_Center" ? 1 : 2;
}

int parseTextVAlignment(const Json* node) {
  const Json* member = node ? node->get("VerticalAlignmentType") : nullptr;
  // Same scheme as the horizontal case: absent gives 0, "VT_Center" 1, any other string 2.
  if (!member) return 0;
  return member->stringValue() == "VT_Center" ? 1 : 2;
}

GeneralOptions parseGeneral(const Json& node) {
  GeneralOptions o;
  o.tag = node.getInt("Tag", -1);
  o.anchorPoint = parseAnchorPoint(node.get("AnchorPoint"));
  o.position = parsePosition(node.get("Position"));
  o.scale = parseScale(node.get("Scale"));
  o.rotation = cut2(node.getFloat("Rotation", 0));
  o.rotationSkewX = cut2(node.getFloat("RotationSkewX", 0));
  o.rotationSkewY = cut2(node.getFloat("RotationSkewY", 0));
  // Skews this close are one rotation the editor wrote twice.
  float diff = o.rotationSkewX - o.rotationSkewY;
  // The comparison uses the values already cut to two decimals, and X wins: skews of 10 and 10.2
  // both become 10, while 10 and 10.25 stay apart. The rotation member is left as read.
  if (diff > -0.25f && diff < 0.25f) o.rotationSkewY = o.rotationSkewX;
  o.color = parseColor(node.get("CColor"));
  o.visible = node.getBool("VisibleForFrame", true);
  o.alpha = node.getInt("Alpha", 255);
  o.userData = node.getString("UserData", "");
  o.actionTag = node.getInt("ActionTag", 0);
  // Only the presence of the member is recorded; the callback's name is not kept.
  o.hasCallBack = node.get("CallBackName") != nullptr;
  return o;
}

Scale9Options parseScale9(const Json& node) {
  Scale9Options o;
  o.enabled = node.getBool("Scale9Enable", false);
  // The insets are read even when scale-9 is off, so users of the record have to look at `enabled`
  // first.
  o.capInsets = engine::Rect(node.getFloat("Scale9OriginX", 0), node.getFloat("Scale9OriginY", 0),
                             node.getFloat("Scale9Width", 0), node.getFloat("Scale9Height", 0));
  return o;
}

namespace {
// The editor's own flags, which sprites and skeletons both carry.
template <typename Options>
void parseEditorFlags(const Json& node, Options& o) {
  // Options only needs these two bool members, which lets unrelated records share the code without
  // a common base.
  o.editorOnly = node.getBool("EditorOnly", false);
  o.layoutOnly = node.getBool("LayoutOnly", false);
}
}  // namespace

SpriteOptions parseSprite(const Json& node) {
  SpriteOptions o;
  parseEditorFlags(node, o);
  o.file = parseFilePath(node.get("FileData"));
  o.flipX = node.getBool("FlipX", false);
  o.flipY = node.getBool("FlipY", false);
  o.blend = parseBlendFunc(node.get("BlendFunc"));
  return o;
}

ImageViewOptions parseImageView(const Json& node) {
  ImageViewOptions o;
  o.size = parseSize(node.get("Size"), &o.hasSize);
  o.scale9 = parseScale9(node);
  return o;
}

ButtonOptions parseButton(const Json& node) {
  ButtonOptions o;
  o.normalFile = parseFilePath(node.get("NormalFileData"));
  o.disabledFile = parseFilePath(node.get("DisabledFileData"));
  o.pressedFile = parseFilePath(node.get("PressedFileData"));
  o.text = node.getString("ButtonText", "");
  o.fontSize = node.getInt("FontSize", 14);
  o.textColor = parseColor(node.get("TextColor"));
  o.fontFile = parseFilePath(node.get("FontResource"));
  o.enabled = node.getBool("DisplayState", true);
  return o;
}

LayerOptions parseLayer(const Json& node) {
  LayerOptions o;
  o.size = parseSize(node.get("Size"), &o.hasSize);
  o.clip = node.getBool("ClipAble", false);
  int combo = node.getInt("ComboBoxIndex", 0);
  // Any index other than 1 or 2, such as 0, 3 or -1, means no background. The colours below are
  // read whatever the kind, so they carry meaning only together with it.
  o.background = combo == 1   ? PanelBackground::SingleColor
                 : combo == 2 ? PanelBackground::Gradient
                              : PanelBackground::None;
  o.singleColor = parseColor(node.get("SingleColor"));
  o.firstColor = parseColor(node.get("FirstColor"));
  o.endColor = parseColor(node.get("EndColor"));
  o.backColorAlpha = node.getInt("BackColorAlpha", 255);
  // Read like a scale: members ScaleX and ScaleY, 1 when missing, cut to two decimals.
  o.colorVector = parseScale(node.get("ColorVector"));
  o.file = parseFilePath(node.get("FileData"));
  o.scale9 = parseScale9(node);
  return o;
}

LabelOptions parseLabel(const Json& node) {
  LabelOptions o;
  o.customSize = node.getBool("IsCustomSize", false);
  o.size = parseSize(node.get("Size"), &o.hasSize);
  o.hAlignment = parseTextHAlignment(&node);
  o.vAlignment = parseTextVAlignment(&node);
  o.fontSize = node.getInt("FontSize", 14);
  o.fontFile = parseFilePath(node.get("FontResource"));
  o.outline = node.getBool("OutlineEnabled", false);
  o.outlineColor = parseColor(node.get("OutlineColor"));
  o.outlineSize = node.getInt("OutlineSize", 1);
  o.shadow = node.getBool("ShadowEnabled", false);
  o.shadowColor = parseColor(node.get("ShadowColor"));
  o.shadowOffsetX = node.getInt("ShadowOffsetX", 2);
  o.shadowOffsetY = node.getInt("ShadowOffsetY", -2);
  // The text colour comes from CColor, the member parseGeneral also stores as the node's colour,
  // so both records hold the same value.
  o.textColor = parseColor(node.get("CColor"));
  const Json* text = node.get("LabelText");
  // Tells a label whose text is empty from one without the member; `text` is empty in both cases.
  o.hasText = text != nullptr;
  o.text = node.getString("LabelText", "");
  return o;
}

BMFontOptions parseBMFont(const Json& node) {
  BMFontOptions o;
  o.fontFile = parseFilePath(node.get("LabelBMFontFile_CNB"));
  o.hasText = node.get("LabelText") != nullptr;
  o.text = node.getString("LabelText", "");
  return o;
}

SpineOptions parseSpine(const Json& node) {
  SpineOptions o;
  parseEditorFlags(node, o);
  o.jsonFile = parseFilePath(node.get("JsonFile"));
  // The atlas path is derived, not read, so jsonFile has to be filled first: "a/hero.json" gives
  // "a/hero.atlas".
  o.atlasFile = VHUtils::replace(o.jsonFile.c_str(), ".json", ".atlas");
  o.skin = node.getString("Skin", "");
  o.autoPlay = node.getBool("AutoPlay", true);
  o.animation = node.getString("Animation", "");
  o.loop = node.getBool("Loop", true);
  return o;
}

ScrollOptions parseScroll(const Json& node, int kind) {
  ScrollOptions o;
  // Kind 7 names its direction member differently from the other scroll kinds.
  const char* member = kind == 7 ? "ScrollDirectionType" : "DirectionType";
  // Only the exact string "Vertical" makes a vertical view; a missing or different value leaves it
  // horizontal.
  o.horizontal = std::string(node.getString(member, "")) != "Vertical";
  o.paged = kind == 9;
  return o;
}

}  // namespace layout2x
