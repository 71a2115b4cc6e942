/*
 * Builds the AnimeTemplate rows, each a short exchange between Pirra and one other character. The
 * static table holds every line in Chinese and in the other language, with a duration for each.
 * InitData chooses the language once, copies the matching half of each entry and turns icon
 * numbers into image paths before it inserts the row. A finished row therefore holds one language
 * only, and showing the other takes another build.
 */
#include "config/AnimeTemplate.h"

#include <utility>

namespace {

// Entries are filled by position, and most fields are const char*, so swapping two of them
// compiles without complaint and mixes up the data. Change the field order only together with
// every entry. Pirra's values stand before the other speaker's, whoever talks first.
struct Dialogue {
  const char* key;
  // Agrees with the sound numbers: the first speaker has the lower one. In P003_1 it is false,
  // with Pirra on 002 and the other on 001; in P005_1 it is true, with Pirra on 001.
  bool pirraFirst;
  const char* npcModel;
  const char* pirraSound;
  // Kept apart from the sound because the two numbers can differ: in P007_1 Pirra's sound is 002
  // but her icon is 001. Three digits as text, since the leading zeros are part of the file name.
  const char* pirraIcon;  // icon number
  const char* pirraAnimation;
  // One duration per language, as the same line differs in length: 5.5 in Chinese against 4.5 in
  // P003_1. Neither is always the longer; the other speaker in P004_1 has 4.8 and 5.3.
  float pirraDurationChinese;
  float pirraDurationOther;
  const char* npcSound;
  const char* npcIcon;  // icon number
  const char* npcAnimation;
  float npcDurationChinese;
  float npcDurationOther;
  // The four texts go by language first and speaker second: both Chinese lines, then both others.
  // A new entry has to keep that order, or a speaker gets the wrong line.
  const char* pirraTextChinese;
  const char* npcTextChinese;
  const char* pirraTextOther;
  const char* npcTextOther;
};

// clang-format off
const Dialogue kDialogues[] = {
    {"P003_1", false, "dudu", "P003:002", "002", "aniFunnyface002", 5.5f, 4.5f, "P003:001", "001", "aniFunnyface004", 4.5f, 3.3f,
     "听说面部SPA能让皮肤变好哟！快来做一个脸部SPA吧",
     "哎呀，脸上长痘痘了，怎么办才好啊",
     "The facial spa is helpful to clear your skin. Let's do it!",
     "Oh no, I have some pimples on my face. What should I do?"},
    {"P003_2", false, "dudu", "P003:004", "004", "aniWow", 3.5f, 2.5f, "P003:003", "003", "aniClick", 5.2f, 3.2f,
     "啊哈！你一定会闪耀全场！",
     "嘉年华快要开始了，我想要画个美美的妆呢",
     "Aha! You're gonna shine at the carnival.",
     "The carnival will start soon, let me put on some makeup!"},
    {"P004_1", false, "fguest_b", "P004:002", "002", "aniNod", 2.5f, 1.8f, "P004:001", "001", "aniFunnyface005", 4.8f, 5.3f,
     "好呀~当然愿意啦",
     "看，这些娃娃真可爱呐，能帮我夹一个吗？",
     "Sure! With pleasure!",
     "See~ these toys are so cute, can you catch one for me with the claw?"},
    {"P004_2", false, "fguest_c", "P004:004", "004", "aniNod", 4.4f, 2.6f, "P004:003", "003", "aniSmile", 5.6f, 3.2f,
     "是夹娃娃得来的哟，让我帮你夹一个吧",
     "琪娅，你的娃娃真好看啊，是从哪里得到的呢",
     "I won it from the claw machine, let me get one for you!",
     "Pirra, this toy is lovely, where did you get it?"},
    {"P005_1", true, "fguest_a", "P005:001", "001", "aniFunnyface005", 6.3f, 3.2f, "P005:002", "002", "aniNod", 3.0f, 2.5f,
     "我想做一个漂亮的花车，然后和朋友们一起在街道上游行",
     "真是个好主意！让我来帮你吧！",
     "I wanna build a beautiful float and join the parade with friends.",
     "Good idea! Let me help you!"},
    {"P005_2", false, "mguest_b", "P005:004", "004", "aniHair", 2.3f, 1.5f, "P005:003", "003", "aniShock", 5.1f, 1.2f,
     "让我们一起来装饰一下吧！",
     "总感觉现在的花车还是有点单调呢",
     "Let's decorate it!",
     "The float is kind of drab!"},
    {"P006_1", true, "fguest_b", "P006:001", "001", "aniFunnyface002", 8.3f, 3.2f, "P006:002", "002", "aniFunnyface002", 3.0f, 2.5f,
     "听说嘉年华游行的时候大家都会戴上自己制作的面具，我也想做一个呢",
     "真是个好主意！让我来帮你吧！",
     "It's a tradition to wear masks during the parade, I want to make one.",
     "Good idea! Let me help you!"},
    {"P006_2", false, "mguest_a", "P006:004", "004", "aniLookup", 2.4f, 1.5f, "P006:003", "003", "aniNod", 6.5f, 3.2f,
     "试试自己动手做一个怎么样？",
     "这些面具真好看呐，但是我更想要一个与众不同的呢",
     "Try to make it by yourself.",
     "Those masks are okay, but I need one that is really different!"},
    {"P007_1", false, "mguest_a", "P007:002", "001", "aniHair", 4.5f, 2.0f, "P007:001", "003", "aniSmile", 6.5f, 4.2f,
     "哈哈，我做的烤串当然香啦~",
     "好香啊！琪娅！闻到这个味道我都流口水了！",
     "Haha, I made the best skewers!",
     "Pirra, the food smells so good. My mouth is watering!"},
    {"P007_2", false, "dudu", "P007:004", "002", "aniNod", 4.3f, 2.8f, "P007:003", "004", "aniFunnyface005", 5.2f, 3.3f,
     "哇喔！这注意不错哟！真是迫不及待了呢！",
     "琪娅，我买了许多新鲜的食材，一起来做烤串吧",
     "Wow~ that's great! I just can't wait!",
     "Pirra, I bought some great food. Let's barbeque!"},
    {"P008_1", false, "mguest_b", "P008:002", "002", "aniShake", 7.3f, 4.7f, "P008:001", "001", "aniShock", 4.5f, 2.4f,
     "在那边呀….诶…?怎么又不见了，它们真是淘气啊",
     "琪娅，这些小宠物们又去哪儿了呀？",
     "There…oh, they're gone! These little ones are so naugthy!",
     "Oh Pirra, where are all the little pets?"},
    {"P008_2", true, "fguest_a", "P008:003", "003", "aniFunnyface005", 5.4f, 2.5f, "P008:004", "004", "aniFunnyface005", 3.0f, 3.0f,
     "这些小宠物太淘气了，真是拿它们没办法呢",
     "那就来陪它们一起做游戏吧~",
     "There is nothing I can do with these playful pets!",
     "Come on! Let's have some fun with them!"},
    {"P009_1", true, "fguest_c", "P009:001", "001", "aniFunnyface004", 4.3f, 3.3f, "P009:002", "002", "aniFunnyface002", 4.2f, 3.8f,
     "天气开始热起来了，好想吃冰激凌啊！",
     "哈哈，小宠物们好像也很想吃哦。",
     "It's getting hot now, I really want to have some ice cream!",
     "Haha, the little cuties also want to have some!"},
    {"P009_2", true, "mguest_b", "P009:003", "003", "aniHair", 4.5f, 2.6f, "P009:004", "004", "aniFunnyface004", 10.2f, 5.0f,
     "琪娅的冰激凌小铺开张咯！快来品尝一下吧！",
     "太棒啦！我最喜欢吃冰激凌了！诶呀，怎么小宠物们也在和我抢啊！",
     "Pirra's ice cream shop is open! Come and have a taste!",
     "Great! Ice cream is my favorite! Oh, the little ones also want to eat it!"},
    {"P010_1", false, "mguest_a", "P010:002", "002", "aniSmile", 4.3f, 2.7f, "P010:001", "001", "aniShock", 7.2f, 4.3f,
     "哇喔！这注意不错哟！真是迫不及待了呢！",
     "玩了一天，肚子都咕咕叫了呢，做点帕尼尼来填饱肚子吧，怎么样？",
     "Wow~ that's great! I just can't wait!",
     "My stomach is growling after a happy day. How about making some panini?"},
    {"P010_2", false, "fguest_b", "P010:004", "004", "aniNod", 2.5f, 1.8f, "P010:003", "003", "aniSmile", 6.0f, 4.2f,
     "好呀~当然愿意啦",
     "感觉帕尼尼有点难做呢，琪娅你能教教我吗",
     "Sure! With pleasure!",
     "It looks kinda hard to make a panini. Pirra, can you teach me?"},
    {"P011_1", false, "fguest_c", "P011:002", "003", "aniSmile", 4.3f, 2.5f, "P011:001", "001", "aniClick", 5.8f, 3.3f,
     "我也觉得呢！那我们现在就来喝一杯吧！",
     "当感到疲倦的时候，喝上一杯热巧克力是极大的享受呢！",
     "Yeah, that's true! Let's grab one now!",
     "It feels so good drinking hot chocolate when you feel tired!"},
    {"P011_2", false, "mguest_a", "P011:004", "004", "aniSalute", 2.4f, 1.5f, "P011:003", "002", "aniSad", 4.2f, 2.4f,
     "试试自己动手做一个怎么样？（做面具和做热巧克力通用）",
     "诶呀琪娅，好想喝热巧克力呀。",
     "Try to make it by yourself.",
     "Hey Pirra, I am dying for a cup of hot chocolate!"},
    {"P012_1", false, "fguest_a", "P012:002", "002", "aniFunnyface002", 7.3f, 4.3f, "P012:001", "001", "aniSmile", 4.0f, 2.2f,
     "只要将相同的两个元素用三根以内的直线连在一起就可以消除。",
     "琪娅，连连看的消除规则是什么呀？ ",
     "Connect one pair of the same jelly within no more than three lines to eliminate them.",
     "Pirra, what are the rules for playing Zazed Uzavaza?"},
    {"P012_2", true, "fguest_c", "P012:003", "003", "aniFunnyface005", 5.2f, 3.2f, "P012:004", "004", "aniSalute", 3.5f, 3.3f,
     "要一起来玩连连看吗？我可是个中高手！",
     "哈哈，好呀，我可是很厉害的哟",
     "Wanna play Zazed Uzavaza? Honestly, I am an expert!",
     "Haha, ok! I'm good at this too!"},
};
// clang-format on

// "game/01_common/animeicon/p003_002.png": the key's game code in lower case,
// then the icon number.
std::string iconPath(const char* key, const char* number) {
  // Takes exactly four characters, so a key must have at least that many. The "_1" or "_2" is
  // dropped: both dialogues of a game share one prefix, and the icon number tells their images
  // apart.
  std::string code(key, 4);
  // Only the letter needs changing, as the other three characters are digits: "P012" becomes
  // "p012".
  code[0] = 'p';
  return "game/01_common/animeicon/" + code + "_" + number + ".png";
}

}  // namespace

// Goes through the table in its written order and builds a new row for each entry, so no value
// carries over from the one before.
void AnimeTemplate::InitData() {
  using Table = ConfigDataTemplate<AnimeTemplate>;
  // Has to come before any insert; when it returns false, this call adds no rows.
  if (!Table::beginBuild()) return;
  // Asked once, ahead of the loop, so all rows come out in the same language.
  const bool chinese = Table::useChineseSet();
  for (const Dialogue& d : kDialogues) {
    AnimeTemplate row;
    row.key = d.key;
    row.pirraFirst = d.pirraFirst;
    row.pirraSound = d.pirraSound;
    row.pirraText = chinese ? d.pirraTextChinese : d.pirraTextOther;
    row.pirraAnimation = d.pirraAnimation;
    // Uses the same choice as the text above, so the duration belongs to the line shown. For
    // P003_1 with the other language that is "The facial spa is helpful..." with 4.5.
    row.pirraDuration = chinese ? d.pirraDurationChinese : d.pirraDurationOther;
    // The path is made from the entry's key, so an icon always comes from the entry's own game.
    row.pirraIcon = iconPath(d.key, d.pirraIcon);
    row.npcModel = d.npcModel;
    row.npcSound = d.npcSound;
    row.npcText = chinese ? d.npcTextChinese : d.npcTextOther;
    row.npcAnimation = d.npcAnimation;
    row.npcDuration = chinese ? d.npcDurationChinese : d.npcDurationOther;
    // The same for every row, so it is set here and has no column in the table.
    row.extraValue = 30;
    row.npcIcon = iconPath(d.key, d.npcIcon);
    // The row is given up here and must not be read afterwards; the next pass starts with its own.
    Table::insert(std::move(row));
  }
}
