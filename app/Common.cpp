/*
 * Answers questions about the play frame, the scene names and the rating prompt. The frame queries
 * share one wide-screen test, and the name look-ups share a table that the first of them fills.
 * The two rating parsers share a guarded JSON read and fall back to their defaults when it fails.
 */
#include "app/Common.h"

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdio>
#include <cstdlib>

#include "bridge/VHLog.h"
#include "engine/Director.h"
#include "engine/UserSettings.h"

namespace {
constexpr const char* kReviewedKey = "Is_Reviewed_Store";

// The rating reply comes from the Java side, so its nesting is not ours to
// trust: it is read without recursion and refused beyond this depth (the
// settings are one flat object).
constexpr int kMaxRateSettingsDepth = 32;

// Counts the nesting of a read and stops it beyond the limit.
struct NestingCheck : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, NestingCheck> {
  int depth = 0;
  bool tooDeep = false;
  bool open() {
    // The count rises before the test, so 32 open levels pass and the 33rd sets the flag.
    // Returning false ends the read at once, so no later opening can clear the flag again.
    tooDeep = ++depth > kMaxRateSettingsDepth;
    return !tooDeep;
  }
  bool StartObject() { return open(); }
  bool StartArray() { return open(); }
  // Lowers the count and returns true to let the read go on. Without this, siblings would add up;
  // as it is, [[1],[2]] never goes beyond depth 2.
  bool EndObject(rapidjson::SizeType) { return --depth, true; }
  bool EndArray(rapidjson::SizeType) { return --depth, true; }
};

// The rating reply as a JSON object; false (one log line) when it is none.
bool parseRateSettings(const std::string& json, rapidjson::Document& doc) {
  rapidjson::MemoryStream memory(json.data(), json.size());
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
  NestingCheck check;
  rapidjson::Reader reader;
  const bool wellFormed = !reader.Parse<rapidjson::kParseIterativeFlag>(stream, check).IsError();
  // Tested before the syntax result, because a read stopped by the handler also ends with an error
  // and would otherwise be logged as text that is no JSON object.
  if (check.tooDeep) {
    vhlog::warn("rating settings: nested deeper than %d, the defaults hold", kMaxRateSettingsDepth);
    return false;
  }
  if (wellFormed) doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  if (wellFormed && !doc.HasParseError() && doc.IsObject()) return true;
  vhlog::warn("rating settings: not a JSON object: \"%.80s\"", json.c_str());
  return false;
}

}  // namespace

std::map<GameNumber, std::string> Common::s_gameNamesMap;

// ---------------------------------------------------------------- play frame

bool Common::isWideScreenSize(const engine::Size& size) {
  const float w = size.width, h = size.height;
  // Long side over short side, so turning the device does not change the answer: 1664 x 768 gives
  // about 2.17 and is wide, 1363 x 768 gives about 1.77 and is not.
  const float ratio = w > h ? w / h : h / w;
  return ratio > kWideScreenRatio;
}

bool Common::isWideScreenDevice() { return isWideScreenSize(engine::Director::getInstance()->getWinSize()); }

engine::Size Common::getVisibleSize() {
  if (isWideScreenDevice()) return engine::Size(kPlayFrameWidth, kPlayFrameHeight);
  return engine::Director::getInstance()->getVisibleSize();
}

engine::Vec2 Common::getVisibleOrigin() {
  engine::Director* director = engine::Director::getInstance();
  // Half of the width left over goes on each side: a window 1664 wide gives x = (1664 - 1363) / 2
  // = 150.5.
  if (isWideScreenDevice()) return engine::Vec2((director->getWinSize().width - kPlayFrameWidth) * 0.5f, 0);
  return director->getVisibleOrigin();
}

// ---------------------------------------------------------------- scene names

std::string Common::getGameName(GameNumber game) {
  if (s_gameNamesMap.empty()) {
    static const char* const names[] = {
        "P001PirraDress",  "P002GuestDress",   "P003DuduSpa",      "P004CatchDolls", "P005Parade",
        "P006Mask_Menu",   "P007Barbecue",     "P008Hit",          "P009Icecream",   "P010Panini",
        "P011Chocolate",   "P012LinkLink",     "P013Welcome",      "P014Main",       "P007Barbecue002",
        "P007Barbecue003", "P011Chocolate002", "P011Chocolate003", "P010Panini002",  "P010Panini003",
        "P010Panini004",   "P004DollShow",     "P006Mask",         "P006Mask_Show",  "CommonEat",
    };
    int number = 1;
    // A name's number is its place in the array, counted from 1: "P007Barbecue002" is the 15th and
    // gets 15. The order must therefore follow the values of GameNumber.
    for (const char* name : names) s_gameNamesMap.emplace(static_cast<GameNumber>(number++), name);
  }
  auto found = s_gameNamesMap.find(game);
  if (found != s_gameNamesMap.end()) return found->second;
  char name[16];
  std::snprintf(name, sizeof name, "P%03d", static_cast<int>(game));
  return name;
}

GameNumber Common::getGameNumber(const std::string& name) {
  // Called only to fill the table; without it a search before the first name look-up would find an
  // empty map.
  getGameName(GameNumber::P001);
  for (const auto& [number, text] : s_gameNamesMap) {
    if (text == name) return number;
  }
  // "P007" equals no full name, so its "007" is read as 7. The test for an empty name keeps the
  // pointer from going past the end of the text.
  return static_cast<GameNumber>(name.empty() ? 0 : std::atoi(name.c_str() + 1));
}

// ---------------------------------------------------------------- rating prompt

bool Common::isRate5() { return engine::UserSettings::getInstance()->getBoolForKey(kReviewedKey, false); }

void Common::setRate5(bool rated) { engine::UserSettings::getInstance()->setBoolForKey(kReviewedKey, rated); }

bool Common::parseShow5RateButton(const std::string& json) {
  rapidjson::Document doc;
  if (!parseRateSettings(json, doc)) return false;
  auto member = doc.FindMember("ifButtShow");
  return member != doc.MemberEnd() && member->value.IsTrue();
}

int Common::parse5StarsRateCloseButtonTime(const std::string& json) {
  rapidjson::Document doc;
  if (!parseRateSettings(json, doc)) return kDefaultRateCloseButtonTime;
  auto member = doc.FindMember("buttCloseCountdown");
  // A quoted "5" or a 5.5 is no integer and gives the default; any integer that fits an int is
  // returned as it is, 0 and negatives included.
  if (member == doc.MemberEnd() || !member->value.IsInt()) return kDefaultRateCloseButtonTime;
  return member->value.GetInt();
}
