#pragma once
// Sprite frames by name, filled from sheet property lists (formats 0 to 3:
// trimmed and rotated frames, aliases in format 3).
//
// One cache per director (see DirectorScope.h); it retains its frames,
// which retain their textures. Director::purgeCachedData drops frames
// nothing else uses. Engine thread only.
#include <set>
#include <string>
#include <unordered_map>

#include "engine/SpriteFrame.h"
#include "engine/Value.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();

  // The texture is the sheet's "textureFileName" (beside the plist), else
  // the plist's name with ".png". Missing or malformed: one log line, false.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  // Frames already held keep their first definition.
  bool addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture);
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null (no log) for a name it does not hold.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();
  size_t getSpriteFrameCount() const { return m_frames.size(); }

 private:
  std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
  std::unordered_map<std::string, std::string> m_aliases;
  std::unordered_map<std::string, std::set<std::string>> m_framesOfFile;
  std::string m_loading;  // the plist being read, for m_framesOfFile
};

}  // namespace engine
