// Time, random numbers, texts, file names and folders, click throttling.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "bridge/VHUtilsTimer.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"

namespace {
// Folders that start with this prefix are listed directly by getFolderFiles; others go through the
// Java side.
std::string g_privateDataFolder = "/data/data/";

// Building a std::string from a null pointer is undefined, so the helpers below pass their C
// strings through here and treat null as empty.
std::string str(const char* text) { return text ? std::string(text) : std::string(); }

// n printed with at least `width` digits: the format "%0<width>d", built as
// "%%%02dd" builds it, into a buffer of the printed size.
std::string paddedNumber(int n, int width) {
  char format[32];
  // Width 3 builds "%03d", which prints 7 as "007" and 1234 in full. A minus sign counts towards
  // the width: -5 becomes "-05".
  std::snprintf(format, sizeof(format), "%%%02dd", width);
  // With no buffer and size 0, snprintf only reports the length it would need.
  int length = std::snprintf(nullptr, 0, format, n);
  if (length <= 0) return std::string();
  // The extra character is room for the terminating zero that snprintf writes; the resize below
  // drops it again.
  std::string out(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(out.data(), out.size(), format, n);
  out.resize(static_cast<size_t>(length));
  return out;
}

std::string localTime(const char* format) {
  std::tm tm = engine::Clock::localTime();
  std::ostringstream out;
  out << std::put_time(&tm, format);
  return out.str();
}

// False also when stat fails, for example because nothing exists at the path. A symbolic link to a
// folder counts as a folder.
bool isDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// Wall-clock time in milliseconds of the last accepted click for each key; read and written by
// canClick.
std::map<std::string, int64_t> VHUtils::s_canClickLastTimeMap;

// ---- time and random numbers ----

int64_t VHUtils::millisecond() { return engine::Clock::wallMillis(); }

std::string VHUtils::getSystemYMD() { return localTime("%Y%m%d"); }
// Fourteen digits with the largest unit first, so sorting the texts sorts the times. Two calls
// within one second give the same text.
std::string VHUtils::getSystemYMDHMS() { return localTime("%Y%m%d%H%M%S"); }

// The seed has a resolution of one second: two runs seeded in the same second draw the same
// sequence.
void VHUtils::randomize() { std::srand(static_cast<unsigned>(engine::Clock::wallSeconds())); }

// Gives 0 to n - 1 for a positive n. Zero is caught first because a remainder by zero is
// undefined.
int VHUtils::randomInt(int n) { return n == 0 ? 0 : std::rand() % n; }

// ---- numbers in texts ----

std::string VHUtils::stringAddInt(const char* text, int n, int width) { return str(text) + paddedNumber(n, width); }

void VHUtils::stringAddInt(std::string& text, int n, int width) { text += paddedNumber(n, width); }

// Prefix "walk", n 7 and width 3 give "walk007.png" when ext is null. An empty ext adds nothing,
// and a given ext must bring its own dot.
std::string VHUtils::createFileName(const char* prefix, int n, int width, const char* ext) {
  return str(prefix) + paddedNumber(n, width) + (ext ? ext : ".png");
}

// Prefix "walk" with 1, 12 and width 2 gives "walk01-12.png".
std::string VHUtils::createFileNameSuffix(const char* prefix, int a, int b, int width) {
  return str(prefix) + paddedNumber(a, width) + "-" + paddedNumber(b, width) + ".png";
}

// The caller owns the array and every name in it, and gives both back through deleteFileList with
// the same count. The array has no end marker, and a count of zero or less gives null.
char** VHUtils::createFileList(const char* prefix, int count, int start, int width) {
  if (count <= 0) return nullptr;
  char** list = new char*[static_cast<size_t>(count)];
  for (int i = 0; i < count; ++i) {
    std::string name = createFileName(prefix, start + i, width);
    list[i] = new char[name.size() + 1];
    // The extra byte copies the terminating zero.
    std::memcpy(list[i], name.c_str(), name.size() + 1);
  }
  return list;
}

// count must be the one given to createFileList: a larger one deletes pointers past the end, a
// smaller one leaks the remaining names.
void VHUtils::deleteFileList(char** list, int count) {
  if (!list) return;
  for (int i = 0; i < count; ++i) delete[] list[i];
  delete[] list;
}

// Reads "{12,30}" as 12 and 30: the comma is at 3, so x is the two characters from 1 and y the two
// from 4. Without a comma x and y keep their values, so callers set defaults first.
void VHUtils::parsePositionString(const std::string& text, float& x, float& y) {
  size_t comma = text.find(',');
  if (comma == std::string::npos) return;
  // The first and the last character are the brackets, whatever they are.
  std::string first = comma > 1 ? text.substr(1, comma - 1) : std::string();
  size_t yStart = comma + 1;
  size_t yEnd = text.size() - 1;  // the last character is not read
  // For a text that ends with its comma, such as "{1,", yEnd lies before yStart and the unsigned
  // subtraction would wrap round.
  std::string second = yEnd > yStart ? text.substr(yStart, yEnd - yStart) : std::string();
  // atof gives 0 for a text without a number, so "{,}" sets both values to 0 rather than leaving
  // them alone.
  x = static_cast<float>(std::atof(first.c_str()));
  y = static_cast<float>(std::atof(second.c_str()));
}

void VHUtils::parsePositionCString(const char* text, float& x, float& y) {
  if (text) parsePositionString(text, x, y);
}

// Appends to out without clearing it. An empty piece between commas counts as 0: "3,,5" adds 3, 0
// and 5, while "1,2," adds only 1 and 2.
void VHUtils::parseIntString(const char* text, std::vector<int>& out) {
  if (!text || !*text) return;
  std::string all = text;
  size_t start = 0;
  while (start < all.size()) {
    size_t comma = all.find(',', start);
    std::string piece = all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    out.push_back(std::atoi(piece.c_str()));
    if (comma == std::string::npos) break;
    start = comma + 1;  // a trailing "," leaves start at the end: nothing more
  }
}

// Expects "red|green|blue" in decimal; fewer than two bars give black. Anything after a third bar
// is ignored, because atoi stops at the first character that is not a digit.
engine::Color3B VHUtils::parseColorString(const std::string& text) {
  size_t first = text.find('|');
  size_t second = first == std::string::npos ? std::string::npos : text.find('|', first + 1);
  if (second == std::string::npos) return engine::Color3B::BLACK;
  // The cast keeps the low eight bits, so 300 becomes 44 instead of being held at 255.
  auto byte = [](const std::string& piece) { return static_cast<uint8_t>(std::atoi(piece.c_str())); };
  return engine::Color3B(byte(text.substr(0, first)), byte(text.substr(first + 1, second - first - 1)),
                         byte(text.substr(second + 1)));
}

// ---- texts ----

void VHUtils::split(const std::string& text, const char* separators, std::vector<std::string>& out) {
  // Each character of separators separates on its own. Null or empty separators match nothing, and
  // the whole text becomes one piece.
  std::string seps = str(separators);
  size_t start = 0;
  while (true) {
    size_t end = text.find_first_of(seps, start);
    if (end == std::string::npos) {
      out.push_back(text.substr(start));
      return;
    }
    out.push_back(text.substr(start, end - start));
    // Skips a whole run of separators, so "a,,b" gives "a" and "b", and "a," gives only "a". A
    // separator at the very start still yields an empty first piece.
    start = text.find_first_not_of(seps, end);
    if (start == std::string::npos) return;
  }
}

void VHUtils::split(const char* text, const char* separators, std::vector<std::string>& out) {
  split(str(text), separators, out);
}

// A null b equals nothing, not even an empty text; in the overload for two C strings, two nulls
// are equal.
bool VHUtils::equals(const std::string& a, const char* b) { return b && a == b; }
bool VHUtils::equals(const char* a, const char* b) {
  if (!a || !b) return a == b;
  return std::strcmp(a, b) == 0;
}

// A text shorter than the prefix compares as different, so no length check is needed. An empty
// prefix matches every text.
bool VHUtils::startWith(const std::string& text, const char* prefix) {
  return prefix && text.compare(0, std::strlen(prefix), prefix) == 0;
}
bool VHUtils::startWith(const char* text, const char* prefix) { return text && startWith(std::string(text), prefix); }

bool VHUtils::endWith(const std::string& text, const char* suffix) {
  if (!suffix) return false;
  size_t length = std::strlen(suffix);
  // The length is tested first because text.size() - length would wrap round for a suffix longer
  // than the text.
  return length <= text.size() && text.compare(text.size() - length, length, suffix) == 0;
}
bool VHUtils::endWith(const char* text, const char* suffix) { return text && endWith(std::string(text), suffix); }

// Changes only the first occurrence and tells whether there was one. A null to removes the match;
// an empty from matches at the start, so to is put in front.
bool VHUtils::replace(std::string& text, const char* from, const char* to) {
  if (!from) return false;
  size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, std::strlen(from), str(to));
  return true;
}

std::string VHUtils::replace(const char* text, const char* from, const char* to) {
  std::string out = str(text);
  replace(out, from, to);
  return out;
}

// Returns true once the search text is accepted, even if it does not occur; only a null or empty
// one gives false.
bool VHUtils::replaceAll(std::string& text, const char* from, const char* to) {
  if (!from || !*from) {
    vhlog::warn("replaceAll: empty search text refused");
    return false;
  }
  std::string search = from;
  std::string replacement = str(to);
  // Searching from the start again would find the inserted text forever.
  bool resumeAfterInsert = replacement.find(search) != std::string::npos;
  size_t at = text.find(search);
  while (at != std::string::npos) {
    text.replace(at, search.size(), replacement);
    // Starting from 0 also catches matches that a replacement has just formed: removing "ab" from
    // "aabb" leaves "ab", which is then removed as well. When the replacement contains the search
    // text, as in "a" to "aa", the search goes on behind it, so "aba" ends as "aabaa".
    at = text.find(search, resumeAfterInsert ? at + replacement.size() : 0);
  }
  return true;
}

std::string VHUtils::replaceAll(const char* text, const char* from, const char* to) {
  std::string out = str(text);
  replaceAll(out, from, to);
  return out;
}

// ---- file names and folders ----

bool VHUtils::fileExists(const char* path) { return path && engine::FileUtils::getInstance()->isFileExist(path); }

// Keeps the trailing slash, so the result followed by getFileName gives the path back: "a/b/c.png"
// splits into "a/b/" and "c.png". Without a slash the folder is empty.
std::string VHUtils::getFilePath(const char* path) {
  std::string p = str(path);
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

std::string VHUtils::getFileName(const char* path) {
  std::string p = str(path);
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// "run/012.png" gives 12. The path needs both a slash and a dot, or the result is -1; a name that
// does not start with a number gives 0.
int VHUtils::getFileNameNo(const char* path) {
  std::string p = str(path);
  size_t slash = p.rfind('/');
  size_t dot = p.rfind('.');
  if (slash == std::string::npos || dot == std::string::npos) return -1;
  // A dot that belongs to a folder, as in "a.b/7", leaves no number text, and atoi turns that into
  // 0.
  std::string number = dot > slash ? p.substr(slash + 1, dot - slash - 1) : std::string();
  return std::atoi(number.c_str());
}

// Cuts from the last marker character up to the extension: "hero_2.png" with "_" has p = 4 and dot
// = 6, which leaves "hero.png".
std::string VHUtils::removeFileSuffix(const char* name, const char* marker) {
  std::string n = str(name);
  if (!marker || !*marker) return n;
  size_t p = n.find_last_of(marker);
  size_t dot = n.rfind('.');
  // A slash after the marker means it was found in a folder name, so "my_dir/hero.png" stays
  // whole. So does a name without a dot.
  if (p == std::string::npos || dot == std::string::npos || n.find('/', p) != std::string::npos) return n;
  // A marker behind the last dot takes everything to the end with it: "hero.png_2" becomes
  // "hero.png".
  size_t end = p < dot ? dot : n.size();
  return n.erase(p, end - p);
}

// Removes an existing suffix first, so repeated calls replace it instead of piling up:
// "hero_2.png" with "_" and "3" becomes "hero_3.png". A name without a dot gets no suffix.
std::string VHUtils::addFileSuffix(const char* name, const char* marker, const char* suffix) {
  std::string n = removeFileSuffix(name, marker);
  size_t dot = n.rfind('.');
  if (dot == std::string::npos) return n;
  return n.insert(dot, str(marker) + str(suffix));
}

std::string VHUtils::addFileSuffix(const char* name, const char* marker, int suffix) {
  return addFileSuffix(name, marker, std::to_string(suffix).c_str());
}

std::string VHUtils::getWritableFolderPath(const char* sub) {
  std::string path = engine::FileUtils::getInstance()->getWritablePath();
  std::string rest = str(sub);
  if (rest.empty()) return path;
  // The loop handles a folder when it meets the slash behind it; without this one the last folder
  // would be neither added nor created.
  if (rest.back() != '/') rest += '/';
  size_t start = 0;
  size_t slash;
  while ((slash = rest.find('/', start)) != std::string::npos) {
    path += rest.substr(start, slash - start + 1);
    start = slash + 1;
    // mkdir makes one level at a time, so the parents have to come first: "a/b" creates "a/" and
    // then "a/b/".
    if (!isDirectory(path)) ::mkdir(path.c_str(), 0755);
  }
  return path;
}

std::string VHUtils::getCachesFolderPath(const char* sub) { return getWritableFolderPath(sub); }

int VHUtils::deleteFile(const char* path) { return path ? std::remove(path) : -1; }

bool VHUtils::copyFile(const char* from, const char* to) {
  if (!from || !to) return false;
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    vhlog::warn("copyFile: can't read %s; %s left as it was", from, to);
    return false;
  }
  // The parentheses around the first iterator keep this from being parsed as a function
  // declaration. The whole source is in memory before the target is opened.
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The iterators stop at a read error just as they do at the end of the file; only bad() tells
  // the two apart.
  if (in.bad()) {
    vhlog::warn("copyFile: error reading %s; %s left as it was", from, to);
    return false;
  }
  return engine::FileUtils::getInstance()->writeDataToFile(data, to);
}

void VHUtils::setPrivateDataFolder(const std::string& prefix) { g_privateDataFolder = prefix; }

// Adds full paths to out without clearing it, and the ordering at the end covers entries that were
// already there. folder comes without a trailing slash, since one is put before each name.
void VHUtils::getFolderFiles(const char* folder, std::vector<std::string>& out, const char* ext, int order) {
  std::string dir = str(folder);
  std::string extension = str(ext);
  if (!startWith(dir, g_privateDataFolder.c_str())) {
    // Outside the app's own data only the Java side may list.
    std::string reply = callaction_retstr(28, (dir + "|" + extension).c_str());
    // The reply is a list in which a bar ends each name: "a.png|b.png|" gives two files. Text
    // behind the last bar is not added.
    size_t start = 0;
    size_t bar;
    while ((bar = reply.find('|', start)) != std::string::npos) {
      out.push_back(dir + "/" + reply.substr(start, bar - start));
      start = bar + 1;
    }
  } else if (DIR* handle = ::opendir(dir.c_str())) {
    while (dirent* entry = ::readdir(handle)) {
      std::string name = entry->d_name;
      // Drops "." and ".." along with the hidden files.
      if (name.empty() || name[0] == '.') continue;
      std::string path = dir + "/" + name;
      // ext is compared as a plain ending, so it should include the dot; an empty one lets every
      // file through.
      if (isDirectory(path) || !endWith(name, extension.c_str())) continue;
      out.push_back(path);
    }
    ::closedir(handle);
  }
  if (order == 1) {
    // Sorts by character codes, so "10.png" comes before "2.png"; zero-padded names sort by
    // number.
    std::sort(out.begin(), out.end());
  } else if (order == 2) {
    std::reverse(out.begin(), out.end());
  }
}

// ---- click throttling and delays ----

bool VHUtils::canClick(const char* key, long interval) {
  int64_t now = millisecond();
  // emplace stores now only for a key it has not seen; otherwise it points to the time of the last
  // accepted click. A null key shares the entry of the empty text.
  auto [it, inserted] = s_canClickLastTimeMap.emplace(str(key), now);
  if (inserted) return true;
  int64_t elapsed = now - it->second;
  // A clock set back gives a negative span: count it as elapsed, or taps
  // would stay blocked until the clock caught up.
  if (elapsed >= 0 && elapsed <= interval) return false;
  // Only accepted clicks move the time, so steady tapping can't block itself for ever. With
  // interval 500 and a click accepted at 1000, taps at 1400 and 1500 are refused and one at 1501
  // passes.
  it->second = now;
  return true;
}

void VHUtils::delayExecute(float delay, Closure closure) { VHUtilsTimer::delayExecute(delay, std::move(closure)); }
