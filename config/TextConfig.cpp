#include "config/TextConfig.h"

#include "config/AppSettings.h"

namespace {

struct Text {
  const char* key;
  const char* chinese;
  const char* other;
};

const Text kTitles[] = {
    {"p001_game", "琪娅的房间", "Pirra's Room"},
    {"p002_game", "客人的房间", "Guest's Room"},
    {"p003_game", "化妆", "Makeup"},
    {"p004_game", "夹娃娃", "Toy Claw Machine"},
    {"p005_game", "制作花车", "Parade Float"},
    {"p006_game", "制作面具", "Mask Design"},
    {"p007_game", "制作烤串", "BBQ"},
    {"p008_game", "疯狂打地鼠", "Whack-a-Mole"},
    {"p009_game", "冰淇淋小铺", "Ice Cream Shop"},
    {"p010_game", "制作帕尼尼", "Panini"},
    {"p011_game", "制作热巧克力", "Hot Chocolate"},
    {"p012_game", "开心连连看", "Zazed Uzavaza"},
};

// The Chinese invitation is a title and a message joined by "|"; the other
// is one text (two blanks after "friends.").
const Text kContestAlter = {
    "contest_alter",
    "琪娅公主每周之星！|快来参加琪娅公主的每周之星评选赛吧！向我们展示你最美的琪娅照片！是不是迫不及待了呢！",
    "Hey~ come and take a photo for the royal friends.  Then share it with people all over the world."};

// Subject and body of the contest mail (the Chinese body ends with a
// full-width and then an ASCII exclamation mark).
const Text kContestSubject = {"", "琪娅公主每周之星", "Submit for Princess Pirra Show"};
const Text kContestBody = {"", "我要参与琪娅公主每周之星评选赛！!", "Tell us your story about Princess Pirra."};

}  // namespace

void TextConfig::InitData() {
  using Table = ConfigDataTemplate<TextConfig>;
  if (!Table::beginBuild()) return;
  const bool chinese = Table::useChineseSet();
  auto pick = [chinese](const Text& t) { return std::string(chinese ? t.chinese : t.other); };
  for (const Text& t : kTitles) Table::insert({t.key, pick(t)});
  Table::insert({kContestAlter.key, pick(kContestAlter)});
  const std::string& address = AppSettings::instance().get(AppSetting::ContestAddress);
  Table::insert({"contest_email", address + "|" + pick(kContestSubject) + "|" + pick(kContestBody) + "|"});
}
