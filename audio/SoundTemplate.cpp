/*
 * Builds the table of sound rows that the audio controller reads, from a constant list compiled
 * into the program. SoundTemplate::InitData asks the shared table whether it has to be built and,
 * if so, turns each Row of kRows into a SoundTemplate and hands it over. hasSoundKey runs that
 * same step before it looks a key up, so its callers need no setup call of their own. The rows
 * live in the static ConfigDataTemplate<SoundTemplate> store, and a rebuild destroys the old ones,
 * so a pointer to a row must not be kept across either function.
 */
#include "audio/SoundTemplate.h"

#include <utility>

namespace {

// One row as written in the catalogue below.
struct Row {
  // Group and name joined by a colon, as in "P004:009"; the part before the colon is what a group
  // preload selects by. Keys must stay unique within kRows, because a lookup has nothing else to
  // tell two rows apart. Numbers may have gaps (Common goes from 019 to 022), so code must not
  // count through them and expect a row each time. The key does not predict the file either:
  // Common:006 plays sound/Common_001.mp3.
  const char* key;
  // One or more paths joined by colons, so a path must not contain a colon itself. P006:010 holds
  // two paths, which split into index 0 (sound/P006_010_1.mp3) and index 1 (sound/P006_010_2.mp3).
  // A doubled or trailing colon would give an empty path, since QBAudioControllerT::split keeps
  // empty pieces. The effect registry knows a file by its base name, so two files in different
  // directories must not share one.
  const char* fileList;
  // Points at kOrder or kNoRepeat and decides which path of fileList comes next. It makes a
  // difference only for rows with several paths.
  const char* playMode;
  // Seconds until a timed stop, 0 in every row of the catalogue. Like delay, loop and volume, it
  // counts only when a key is played by its row: the full form of play takes these four as
  // arguments and uses a row just for files, play mode and exclusive keys.
  float duration;
  // Seconds to wait before the sound starts. The controller counts it down in steps of 0.1 s, so
  // the 0.3 of Common:032 lasts about three steps and the 0.2 of P007:006 about two; finer values
  // gain nothing. While the wait runs, play answers the key's previous audio id, so a first play
  // of Common:032 answers -1 although its start is pending.
  float delay;
  // True for sounds that repeat until something stops them, such as Common:031, so whoever plays
  // such a key also has to stop it. The BGM rows carry true as well, but music is played on the
  // music channel and takes only the file path from its row.
  bool loop;
  // Keys joined by commas, not colons, because each key contains a colon: cutting
  // "Title:001,Title:002" at colons would give "Title", "001,Title" and "002". Write no space
  // after a comma, as it would become part of the next key. A row may name itself, and Common:004
  // names nothing else. Each key listed here has a row of its own in kRows, so renaming a key
  // means changing the lists of its whole family too.
  const char* exclusiveKeys;
  // 1.0 in every row. It is written out each time because a row that ends one column early still
  // compiles and gets 0 here, not 1. The columns are matched to these fields by position alone,
  // and duration and delay share a type, so swapping those two would go unnoticed by the compiler.
  float volume;
};

// Steps through the paths of a row in the order written and then starts again: a cycle over
// P009:007 passes Pirra_052, Pirra_053 and Pirra_054 before it returns to Pirra_052. The order of
// paths in such a row is therefore part of its behaviour, and sorting them would change what is
// heard. The controller remembers the position per key, and clearAllExcept resets it.
constexpr const char* kOrder = "Order";
// Also the mode of the rows with a single path, where there is nothing to choose and the same file
// comes up each time. Like "Order", it depends on the remembered index of the file chosen last.
// The rows use these two constants and not the bare words, so a misspelt mode fails to compile
// where a misspelt string would slip through as an unknown mode.
constexpr const char* kNoRepeat = "NoRepetitionRandom";

// The catalogue, group by group. The "Chinese" row set and the one for every
// other language are the same rows, so the language never changes a sound;
// both sets are built from this one list.
// clang-format off
const Row kRows[] = {
    // Common (70)
    {"Common:001", "sound/Common_001.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:002", "sound/Common_002.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:003", "sound/Common_003.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:004", "sound/Common_004.mp3", kNoRepeat, 0, 0, false, "Common:004", 1.0f},
    {"Common:005", "sound/Common_005.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:006", "sound/Common_001.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:007", "sound/Common_007.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:008", "sound/Common_008.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:009", "sound/Common_009.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:010", "sound/Common_010.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:011", "sound/Common_011.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:012", "sound/Common_012.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:013", "sound/Common_013.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:014", "sound/Common_014.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:015", "sound/Common_015.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:016", "sound/Common_016.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:017", "sound/Common_017.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:018", "sound/Common_018.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:019", "sound/Common_019.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:022", "sound/Common_007.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:024", "sound/Common_024.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:025", "sound/Common_025.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:026", "sound/Common_026.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:027", "sound/Animal_0001.mp3", kNoRepeat, 0, 0, false, "Common:027", 1.0f},
    {"Common:028", "sound/Animal_002.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:029", "sound/Common_029.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:030", "sound/Pirra_039.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:031", "sound/Common_031.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    {"Common:032", "sound/Common_032.mp3", kNoRepeat, 0, 0.3f, false, "", 1.0f},
    {"Common:033", "sound/Pirra_036.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:034", "sound/Common_034.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:035", "sound/Pirra_055.mp3:sound/Pirra_056.mp3:sound/Pirra_017.mp3:sound/Pirra_004.mp3:sound/Pirra_003.mp3", kOrder, 0, 0, false, "Common:035,Common:036,Common:037,Common:038", 1.0f},
    {"Common:036", "sound/Otherprincess_014.mp3:sound/Otherprincess_015.mp3:sound/Otherprincess_016.mp3:sound/Otherprincess_017.mp3", kOrder, 0, 0, false, "Common:035,Common:036,Common:037,Common:038", 1.0f},
    {"Common:037", "sound/Ninaprincess_012.mp3:sound/Ninaprincess_013.mp3:sound/Ninaprincess_014.mp3:sound/Ninaprincess_015.mp3", kOrder, 0, 0, false, "Common:035,Common:036,Common:037,Common:038", 1.0f},
    {"Common:038", "sound/Prince_007.mp3:sound/Prince_008.mp3:sound/Prince_009.mp3:sound/Prince_010.mp3:sound/Prince_011.mp3:sound/Prince_012.mp3:sound/Prince_013.mp3:sound/Prince_016.mp3", kOrder, 0, 0, false, "Common:035,Common:036,Common:037,Common:038", 1.0f},
    {"Common:040", "sound/Common_040.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:041", "sound/Common_041.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:042", "sound/Common_042.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:043", "sound/Common_043.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:044", "sound/Pirra_050.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:045", "sound/Common_045.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    {"Common:046", "sound/Common_046.mp3", kNoRepeat, 0, 0, false, "Common:046", 1.0f},
    {"Common:047", "sound/Pirra_057.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:048", "sound/Ninaprincess_010.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:049", "sound/Otherprincess_018.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:050", "sound/Prince_014.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:051", "sound/Animal_001.mp3", kNoRepeat, 0, 0, false, "Common:051,Common:052,Common:053,Common:054,Common:055", 1.0f},
    {"Common:052", "sound/Pirra_003.mp3", kNoRepeat, 0, 0, false, "Common:051,Common:052,Common:053,Common:054,Common:055", 1.0f},
    {"Common:053", "sound/Otherprincess_017.mp3", kNoRepeat, 0, 0, false, "Common:051,Common:052,Common:053,Common:054,Common:055", 1.0f},
    {"Common:054", "sound/Ninaprincess_014.mp3", kNoRepeat, 0, 0, false, "Common:051,Common:052,Common:053,Common:054,Common:055", 1.0f},
    {"Common:055", "sound/Prince_010.mp3", kNoRepeat, 0, 0, false, "Common:051,Common:052,Common:053,Common:054,Common:055", 1.0f},
    {"Common:056", "sound/Common_056.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:057", "sound/Common_041.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:058", "sound/Common_058.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:059", "sound/Common_059.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:060", "sound/Common_08.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:061", "sound/Common_09.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:062", "sound/Common_19.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    {"Common:063", "sound/Common_20.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:064", "sound/Common_064.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:065", "sound/Animal_001.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:Homepage1", "sound/homepage1.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    {"Common:Homepage2", "sound/Common_040.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:Homepage3", "sound/homepage3.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:Homepage4", "sound/homepage4.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:button", "sound/button.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:button1", "sound/button1.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:camera", "sound/camera.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:close", "sound/close.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Common:popup", "sound/popup.mp3", kNoRepeat, 0, 0, false, "Common:popup", 1.0f},
    // Title (3)
    {"Title:001", "sound/Voice_001.mp3", kNoRepeat, 0, 0, false, "Title:001,Title:002,Title:003", 1.0f},
    {"Title:002", "sound/Pirra_060.mp3", kNoRepeat, 0, 0, false, "Title:002,Title:001,Title:003", 1.0f},
    {"Title:003", "sound/Voice_002.mp3", kNoRepeat, 0, 0, false, "Title:003,Title:002,Title:001", 1.0f},
    // BGM (5)
    {"BGM:001", "sound/BGM_001.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    {"BGM:002", "sound/BGM_002.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    {"BGM:003", "sound/BGM_003.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    {"BGM:004", "sound/BGM_004.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    {"BGM:005", "sound/BGM_005.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    // Home (16)
    {"Home:001", "sound/Pirra_002.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Home:002", "sound/Pirra_005.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Home:003", "sound/Pirra_003.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Home:004", "sound/Pirra_014.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Home:005", "sound/Pirra_026.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Home:006", "sound/Pirra_060.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Home:007", "sound/Pirra_033.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Home:008", "sound/Pirra_017.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Home:009", "sound/Pirra_027.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Home:010", "sound/Pirra_004.mp3:sound/Pirra_017.mp3", kNoRepeat, 0, 0, false, "Home:010,Home:011", 1.0f},
    {"Home:011", "sound/Pirra_052.mp3:sound/Pirra_053.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"Home:012", "sound/Pirra_001.mp3:sound/Pirra_003.mp3:sound/Pirra_004.mp3", kOrder, 0, 0, false, "Home:012", 1.0f},
    {"Home:013", "sound/Otherprincess_001.mp3:sound/Otherprincess_003.mp3", kOrder, 0, 0, false, "Home:013", 1.0f},
    {"Home:014", "sound/Ninaprincess_015.mp3:sound/Ninaprincess_009.mp3", kOrder, 0, 0, false, "Home:014", 1.0f},
    {"Home:015", "sound/Prince_007.mp3:sound/Prince_009.mp3", kOrder, 0, 0, false, "Home:015", 1.0f},
    {"Home:016", "sound/Pirra_053.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    // P001 (2)
    {"P001:001", "sound/Pirra_001.mp3:sound/Pirra_002.mp3:sound/Pirra_003.mp3:sound/Pirra_004.mp3:sound/Pirra_017.mp3", kOrder, 0, 0, false, "P001:001,P001:002", 1.0f},
    {"P001:002", "sound/Pirra_017.mp3", kNoRepeat, 0, 0, false, "P001:001,P001:002", 1.0f},
    // P002 (9)
    {"P002:001", "sound/Otherprincess_001.mp3:sound/Otherprincess_002.mp3:sound/Otherprincess_003.mp3:sound/Otherprincess_014.mp3:sound/Otherprincess_015.mp3:sound/Otherprincess_016.mp3:sound/Otherprincess_017.mp3", kOrder, 0, 0, false, "P002:001,P002:002,P002:003,P002:004,P002:005,P002:006", 1.0f},
    {"P002:002", "sound/Ninaprincess_009.mp3:sound/Ninaprincess_011.mp3:sound/Ninaprincess_015.mp3:sound/Ninaprincess_014.mp3", kOrder, 0, 0, false, "P002:001,P002:002,P002:003,P002:004,P002:005,P002:006", 1.0f},
    {"P002:003", "sound/Prince_007.mp3:sound/Prince_008.mp3:sound/Prince_009.mp3:sound/Prince_010.mp3:sound/Prince_011.mp3:sound/Prince_012.mp3:sound/Prince_013.mp3", kNoRepeat, 0, 0, false, "P002:001,P002:002,P002:003,P002:004,P002:005,P002:006", 1.0f},
    {"P002:004", "sound/Otherprincess_003.mp3", kNoRepeat, 0, 0, false, "P002:001,P002:002,P002:003,P002:004,P002:005,P002:006", 1.0f},
    {"P002:005", "sound/Prince_008.mp3", kNoRepeat, 0, 0, false, "P002:001,P002:002,P002:003,P002:004,P002:005,P002:006", 1.0f},
    {"P002:006", "sound/Ninaprincess_015.mp3", kNoRepeat, 0, 0, false, "P002:001,P002:002,P002:003,P002:004,P002:005,P002:006", 1.0f},
    {"P002:007", "sound/P002_007.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P002:008", "sound/P002_008.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P002:009", "sound/P002_009.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    // P003 (15)
    {"P003:001", "sound/Ninaprincess_001.mp3", kNoRepeat, 0, 0, false, "P003:001,P003:002,P003:003,P003:004", 1.0f},
    {"P003:002", "sound/Pirra_005.mp3", kNoRepeat, 0, 0, false, "P003:001,P003:002,P003:003,P003:004", 1.0f},
    {"P003:003", "sound/Ninaprincess_002.mp3", kNoRepeat, 0, 0, false, "P003:001,P003:002,P003:003,P003:004", 1.0f},
    {"P003:004", "sound/Pirra_006.mp3", kNoRepeat, 0, 0, false, "P003:001,P003:002,P003:003,P003:004", 1.0f},
    {"P003:005", "sound/Ninaprincess_005.mp3", kNoRepeat, 0, 0, false, "P003:005,P003:006,P003:007,P003:008", 1.0f},
    {"P003:006", "sound/Ninaprincess_006.mp3", kNoRepeat, 0, 0, false, "P003:005,P003:006,P003:007,P003:008", 1.0f},
    {"P003:007", "sound/Ninaprincess_007.mp3", kNoRepeat, 0, 0, false, "P003:005,P003:006,P003:007,P003:008", 1.0f},
    {"P003:008", "sound/Ninaprincess_002.mp3", kNoRepeat, 0, 0, false, "P003:005,P003:006,P003:007,P003:008", 1.0f},
    {"P003:009", "sound/P003_009.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P003:010", "sound/P003_010.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P003:011", "sound/P003_011.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P003:012", "sound/P003_012.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P003:013", "sound/P003_013.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P003:015", "sound/P003_015.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P003:016", "sound/Ninaprincess_011.mp3:sound/Ninaprincess_013.mp3:sound/Ninaprincess_014.mp3:sound/Ninaprincess_015.mp3:sound/Ninaprincess_008.mp3:sound/Ninaprincess_009.mp3", kOrder, 0, 0, false, "P003:016", 1.0f},
    // P004 (18)
    {"P004:001", "sound/Otherprincess_004.mp3", kNoRepeat, 0, 0, false, "P004:001,P004:002,P004:003,P004:004", 1.0f},
    {"P004:002", "sound/Pirra_007.mp3", kNoRepeat, 0, 0, false, "P004:001,P004:002,P004:003,P004:004", 1.0f},
    {"P004:003", "sound/Otherprincess_005.mp3", kNoRepeat, 0, 0, false, "P004:001,P004:002,P004:003,P004:004", 1.0f},
    {"P004:004", "sound/Pirra_008.mp3", kNoRepeat, 0, 0, false, "P004:001,P004:002,P004:003,P004:004", 1.0f},
    {"P004:005", "sound/Pirra_009.mp3", kNoRepeat, 0, 0, false, "P004:005,P004:006,P004:007,P004:008", 1.0f},
    {"P004:006", "sound/Pirra_010.mp3", kNoRepeat, 0, 0, false, "P004:005,P004:006,P004:007,P004:008", 1.0f},
    {"P004:007", "sound/Pirra_011.mp3", kNoRepeat, 0, 0, false, "P004:005,P004:006,P004:007,P004:008", 1.0f},
    {"P004:008", "sound/Pirra_012.mp3", kNoRepeat, 0, 0, false, "P004:005,P004:006,P004:007,P004:008", 1.0f},
    {"P004:009", "sound/P004_009.mp3", kNoRepeat, 0, 0.3f, false, "", 1.0f},
    {"P004:010", "sound/P004_010.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P004:012", "sound/P004_011.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    {"P004:014", "sound/P004_014.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P004:016", "sound/P004_016.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P004:017", "sound/P004_017.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P004:018", "sound/P004_018.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P004:019", "sound/P004_019.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P004:021", "sound/P004_021.mp3", kNoRepeat, 0, 0, false, "P004:021", 1.0f},
    {"P004:022", "sound/P004_022.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    // P005 (7)
    {"P005:001", "sound/Pirra_013.mp3", kNoRepeat, 0, 0, false, "P005:001,P005:002,P005:003,P005:004", 1.0f},
    {"P005:002", "sound/Otherprincess_006.mp3", kNoRepeat, 0, 0, false, "P005:001,P005:002,P005:003,P005:004", 1.0f},
    {"P005:003", "sound/Prince_001.mp3", kNoRepeat, 0, 0, false, "P005:001,P005:002,P005:003,P005:004", 1.0f},
    {"P005:004", "sound/Pirra_016.mp3", kNoRepeat, 0, 0, false, "P005:001,P005:002,P005:003,P005:004", 1.0f},
    {"P005:006", "sound/Pirra_017.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P005:007", "sound/P005_007.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P005:008", "sound/Pirra_015.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    // P006 (10)
    {"P006:001", "sound/Pirra_014.mp3", kNoRepeat, 0, 0, false, "P006:001,P006:002,P006:003,P006:004", 1.0f},
    {"P006:002", "sound/Otherprincess_006.mp3", kNoRepeat, 0, 0, false, "P006:001,P006:002,P006:003,P006:004", 1.0f},
    {"P006:003", "sound/Prince_002.mp3", kNoRepeat, 0, 0, false, "P006:001,P006:002,P006:003,P006:004", 1.0f},
    {"P006:004", "sound/Pirra_018.mp3", kNoRepeat, 0, 0, false, "P006:001,P006:002,P006:003,P006:004", 1.0f},
    {"P006:005", "sound/Pirra_019.mp3", kNoRepeat, 0, 0, false, "P006:005,P006:006,P006:007", 1.0f},
    {"P006:006", "sound/Pirra_020.mp3", kNoRepeat, 0, 0, false, "P006:005,P006:006,P006:007", 1.0f},
    {"P006:007", "sound/Pirra_021.mp3", kNoRepeat, 0, 0, false, "P006:005,P006:006,P006:007", 1.0f},
    {"P006:008", "sound/P006_008.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P006:009", "sound/P006_009.mp3", kNoRepeat, 0, 0, false, "P006:009", 1.0f},
    {"P006:010", "sound/P006_010_1.mp3:sound/P006_010_2.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    // P007 (12)
    {"P007:001", "sound/Prince_003.mp3", kNoRepeat, 0, 0, false, "P007:001,P007:002,P007:003,P007:004", 1.0f},
    {"P007:002", "sound/Pirra_023.mp3", kNoRepeat, 0, 0, false, "P007:001,P007:002,P007:003,P007:004", 1.0f},
    {"P007:003", "sound/Ninaprincess_003.mp3", kNoRepeat, 0, 0, false, "P007:001,P007:002,P007:003,P007:004", 1.0f},
    {"P007:004", "sound/Pirra_059.mp3", kNoRepeat, 0, 0, false, "P007:001,P007:002,P007:003,P007:004", 1.0f},
    {"P007:005", "sound/Pirra_024.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P007:006", "sound/Common_040.mp3", kNoRepeat, 0, 0.2f, false, "", 1.0f},
    {"P007:007", "sound/P007_007.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P007:008", "sound/P007_008.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    {"P007:010", "sound/P007_010.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    {"P007:011", "sound/P007_011.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P007:012", "sound/P007_012.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P007:013", "sound/P007_013.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    // P008 (13)
    {"P008:001", "sound/Prince_004.mp3", kNoRepeat, 0, 0, false, "P008:001,P008:002,P008:003,P008:004", 1.0f},
    {"P008:002", "sound/Pirra_028.mp3", kNoRepeat, 0, 0, false, "P008:001,P008:002,P008:003,P008:004", 1.0f},
    {"P008:003", "sound/Pirra_029.mp3", kNoRepeat, 0, 0, false, "P008:001,P008:002,P008:003,P008:004", 1.0f},
    {"P008:004", "sound/Otherprincess_008.mp3", kNoRepeat, 0, 0, false, "P008:001,P008:002,P008:003,P008:004", 1.0f},
    {"P008:005", "sound/Animal_003.mp3", kNoRepeat, 0, 0, false, "P008:006,P008:007", 1.0f},
    {"P008:006", "sound/Pirra_030.mp3", kNoRepeat, 0, 0, false, "P008:006,P008:007", 1.0f},
    {"P008:007", "sound/Pirra_031.mp3", kNoRepeat, 0, 0, false, "P008:006,P008:007", 1.0f},
    {"P008:008", "sound/P008_008.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P008:009", "sound/P008_009.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P008:010", "sound/P008_010.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P008:011", "sound/P008_011.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P008:012", "sound/P008_012.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P008:013", "sound/P008_013.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    // P009 (20)
    {"P009:001", "sound/Pirra_032.mp3", kNoRepeat, 0, 0, false, "P009:001,P009:002,P009:003,P009:004", 1.0f},
    {"P009:002", "sound/Otherprincess_009.mp3", kNoRepeat, 0, 0, false, "P009:001,P009:002,P009:003,P009:004", 1.0f},
    {"P009:003", "sound/Pirra_033.mp3", kNoRepeat, 0, 0, false, "P009:001,P009:002,P009:003,P009:004", 1.0f},
    {"P009:004", "sound/Prince_005.mp3", kNoRepeat, 0, 0, false, "P009:001,P009:002,P009:003,P009:004", 1.0f},
    {"P009:005", "sound/Pirra_034.mp3", kNoRepeat, 0, 0, false, "P009:005,P009:006,P009:007,P009:014", 1.0f},
    {"P009:006", "sound/Pirra_035.mp3", kNoRepeat, 0, 0, false, "P009:005,P009:006,P009:007,P009:014", 1.0f},
    {"P009:007", "sound/Pirra_052.mp3:sound/Pirra_053.mp3:sound/Pirra_054.mp3", kOrder, 0, 0, false, "P009:005,P009:006,P009:007,P009:014", 1.0f},
    {"P009:008", "sound/P009_008.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P009:009", "sound/P009_009.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P009:010", "sound/P009_010.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P009:011", "sound/P009_011.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P009:012", "sound/P009_012.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P009:013", "sound/P009_013.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P009:014", "sound/Pirra_043.mp3", kNoRepeat, 0, 0, false, "P009:005,P009:006,P009:007,P009:014", 1.0f},
    {"P009:015", "sound/P009_015.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P009:016", "sound/P009_016.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P009:017", "sound/P009_017.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P009:018", "sound/Animal_001.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P009:019", "sound/Animal_004.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P009:020", "sound/P009_020.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    // P010 (24)
    {"P010:001", "sound/Prince_015.mp3", kNoRepeat, 0, 0, false, "P010:001,P010:002,P010:003,P010:004", 1.0f},
    {"P010:002", "sound/Pirra_059.mp3", kNoRepeat, 0, 0, false, "P010:001,P010:002,P010:003,P010:004", 1.0f},
    {"P010:003", "sound/Otherprincess_010.mp3", kNoRepeat, 0, 0, false, "P010:001,P010:002,P010:003,P010:004", 1.0f},
    {"P010:004", "sound/Pirra_007.mp3", kNoRepeat, 0, 0, false, "P010:001,P010:002,P010:003,P010:004", 1.0f},
    {"P010:005", "sound/Pirra_037.mp3", kNoRepeat, 0, 0, false, "P010:005,P010:006,P010:007,P010:008", 1.0f},
    {"P010:006", "sound/Pirra_038.mp3", kNoRepeat, 0, 0, false, "P010:005,P010:006,P010:007,P010:008", 1.0f},
    {"P010:007", "sound/Pirra_039.mp3", kNoRepeat, 0, 0, false, "P010:005,P010:006,P010:007,P010:008", 1.0f},
    {"P010:008", "sound/Pirra_041.mp3", kNoRepeat, 0, 0, false, "P010:005,P010:006,P010:007,P010:008", 1.0f},
    {"P010:009", "sound/P010_009.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P010:010", "sound/P010_010.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P010:011", "sound/P010_011.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P010:012", "sound/P010_012.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P010:013", "sound/P010_013.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P010:014", "sound/P010_014.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P010:015", "sound/P010_015.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P010:016", "sound/P010_016.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P010:017", "sound/P010_017.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    {"P010:018", "sound/P010_018.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P010:019", "sound/P010_019.mp3", kNoRepeat, 0, 0, false, "P010:019", 1.0f},
    {"P010:021", "sound/P010_021.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P010:022", "sound/Common_005.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P010:023", "sound/P010_023.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P010:024", "sound/P010_024.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    {"P010:025", "sound/P010_025.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    // P011 (20)
    {"P011:001", "sound/Otherprincess_011.mp3", kNoRepeat, 0, 0, false, "P011:001,P011:002,P011:003,P011:004", 1.0f},
    {"P011:002", "sound/Pirra_042.mp3", kNoRepeat, 0, 0, false, "P011:001,P011:002,P011:003,P011:004", 1.0f},
    {"P011:003", "sound/Prince_006.mp3", kNoRepeat, 0, 0, false, "P011:001,P011:002,P011:003,P011:004", 1.0f},
    {"P011:004", "sound/Pirra_018.mp3", kNoRepeat, 0, 0, false, "P011:001,P011:002,P011:003,P011:004", 1.0f},
    {"P011:005", "sound/Pirra_044.mp3", kNoRepeat, 0, 0, false, "P011:005,P011:006,P011:007,P011:008", 1.0f},
    {"P011:006", "sound/Pirra_045.mp3", kNoRepeat, 0, 0, false, "P011:005,P011:006,P011:007,P011:008", 1.0f},
    {"P011:007", "sound/Pirra_046.mp3", kNoRepeat, 0, 0, false, "P011:005,P011:006,P011:007,P011:008", 1.0f},
    {"P011:008", "sound/Pirra_047.mp3", kNoRepeat, 0, 0, false, "P011:005,P011:006,P011:007,P011:008", 1.0f},
    {"P011:009", "sound/P011_009.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P011:010", "sound/cutfood_1.mp3:sound/cutfood_2.mp3:sound/cutfood_3.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P011:011", "sound/P011_011.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P011:012", "sound/cutfood_1.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P011:013", "sound/P011_013.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P011:014", "sound/P011_014.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P011:016", "sound/P011_016.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P011:017", "sound/P011_017.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    {"P011:018", "sound/Pirra_040.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P011:019", "sound/P011_019.mp3", kNoRepeat, 0, 0.3f, false, "", 1.0f},
    {"P011:020", "sound/P011_014.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P011:021", "sound/P011_021.mp3", kNoRepeat, 0, 0, true, "", 1.0f},
    // P012 (17)
    {"P012:001", "sound/Otherprincess_012.mp3", kNoRepeat, 0, 0, false, "P012:001,P012:002,P012:003,P012:004", 1.0f},
    {"P012:002", "sound/Pirra_048.mp3", kNoRepeat, 0, 0, false, "P012:001,P012:002,P012:003,P012:004", 1.0f},
    {"P012:003", "sound/Pirra_049.mp3", kNoRepeat, 0, 0, false, "P012:001,P012:002,P012:003,P012:004", 1.0f},
    {"P012:004", "sound/Otherprincess_013.mp3", kNoRepeat, 0, 0, false, "P012:001,P012:002,P012:003,P012:004", 1.0f},
    {"P012:005", "sound/Pirra_048.mp3:sound/Pirra_051.mp3", kNoRepeat, 0, 0, false, "P012:005", 1.0f},
    {"P012:006", "sound/P012_007.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P012:007", "sound/P012_007.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P012:009", "sound/P012_009.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P012:010", "sound/P012_010.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P012:011", "sound/P012_011.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P012:012", "sound/P012_012.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P012:013", "sound/P012_013.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P012:014", "sound/P012_006.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P012:015", "sound/P012_015.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P012:016", "sound/P012_016.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P012:017", "sound/P012_016.mp3", kNoRepeat, 0, 0, false, "", 1.0f},
    {"P012:018", "sound/P012_018.mp3", kNoRepeat, 0, 0, false, "", 1.0f},

};
// clang-format on

}  // namespace

// Fills the shared table from kRows when the table asks for it, and otherwise leaves it as it is.
// It can therefore be called before every access, which is how hasSoundKey uses it. Any call may
// replace the rows, so fetch a row after this call and not before. To add a column, extend Row,
// SoundTemplate, the catalogue lines and the assignments below together.
void SoundTemplate::InitData() {
  using Table = ConfigDataTemplate<SoundTemplate>;
  // The table itself decides whether a build is due, and this has to be asked before the first
  // insert. On false the function leaves without inserting, so rows already in the table stay
  // where they are and repeated calls do not add the catalogue a second time.
  if (!Table::beginBuild()) return;
  // Table::useChineseSet() would pick between two sets; both are kRows.
  for (const Row& r : kRows) {
    // Declared inside the loop so that each pass starts from a fresh object. One object shared by
    // all passes would be in an unspecified state after the move below, and a field without an
    // assignment here could carry over from the row before.
    SoundTemplate row;
    // Has to be set before the insert, which receives nothing but the row and so has no other
    // source for the key to file it under.
    row.key = r.key;
    // Goes in as one string with its colons; it is cut into paths only when a file is chosen or
    // preloaded. Nothing here checks that the files exist, so a mistyped path does not show while
    // the table is built.
    row.fileList = r.fileList;
    // Passed on as text, not as an enumeration, so the code that chooses a file has to compare it
    // with the same spelling as kOrder and kNoRepeat.
    row.playMode = r.playMode;
    // Taken over in seconds without conversion, as is the delay, which matches the units of the
    // countdowns in ConParam.
    row.duration = r.duration;
    // This is the row's fixed setting. The running countdown is kept in the key's ConParam, so
    // playing a sound does not use up the value in the table.
    row.delay = r.delay;
    // Set for every row, false included. ConParam starts with loop as true, so a one-shot sound
    // depends on this value reaching the record.
    row.loop = r.loop;
    // Goes in as one comma-joined string, like the file list. The keys in it are not looked up
    // here, and they could not be: a row may name keys that come later in kRows, as Common:035
    // does with Common:036, and those are not in the table yet.
    row.exclusiveKeys = r.exclusiveKeys;
    // Copied as a plain factor with no clamping, so a value outside the usual range in the
    // catalogue would reach the table unchanged.
    row.volume = r.volume;
    // The row is given away because it is not needed again; nothing may read it after this line.
    // The entries of kRows are constant and are not touched by the move, so a later rebuild starts
    // from the same data.
    Table::insert(std::move(row));
  }
}

// Tells whether the catalogue has a row for exactly this key: "Common:019" gives true, while
// "Common:020" gives false because the numbering skips it. The answer concerns the table only, not
// whether the sound file exists or whether the key may play at the moment. The controller's play
// answers -1 both for a key without a row and for a refused play, and this check tells those two
// apart.
bool hasSoundKey(const std::string& key) {
  // Must come before the lookup, since on first use the table may still be empty and every key
  // would seem to be missing. It can also trigger a rebuild, so a caller that holds a pointer to a
  // row has to fetch it again after asking.
  SoundTemplate::InitData();
  // Counting only looks. Reading the entry with square brackets would, on a standard map, add an
  // empty row for an unknown key, and the next call would then report that key as present.
  return ConfigDataTemplate<SoundTemplate>::mapdata.count(key) > 0;
}
