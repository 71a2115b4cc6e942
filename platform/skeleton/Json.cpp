#include "skeleton/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace skeleton {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;  // the usual case: the file spells the name as the reader does
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + ('a' - 'A'));
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + ('a' - 'A'));
    if (x != y) return false;
  }
  return true;
}

namespace {
uint64_t keyBit(uint32_t key) { return uint64_t{1} << (key & 63u); }
}  // namespace

struct Json::Storage {
  // Blocks grow to this many items; a longer container gets one of its own.
  static constexpr size_t kLargestBlock = 4096;

  std::unique_ptr<char[]> text;  // the document, strings decoded in place
  std::vector<std::unique_ptr<Json[]>> blocks;
  Json* free = nullptr;  // the unused rest of the last block
  size_t left = 0;
  size_t nextBlock = 0;

  // `count` items in a row, in the last block or a new one.
  Json* take(size_t count) {
    if (count > left) {
      const size_t size = std::max(count, nextBlock);
      nextBlock = std::min(nextBlock * 2, kLargestBlock);
      blocks.push_back(std::make_unique<Json[]>(size));
      free = blocks.back().get();
      left = size;
    }
    Json* items = free;
    free += count;
    left -= count;
    return items;
  }
};

void Json::release(Storage* storage) { delete storage; }

// Builds the tree from RapidJSON's SAX events over the document parsed in
// place: names and strings stay where the parser decoded them. Finished
// items wait on one stack until their container closes; the container then
// takes them into the storage's blocks in one row, and the stack keeps its
// capacity for the next.
class JsonBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonBuilder> {
 public:
  explicit JsonBuilder(Json::Storage& storage) : m_storage(storage) {}

  std::unique_ptr<Json> root;
  bool tooDeep = false;

  bool Null() { return add(Json::Type::Null); }
  bool Bool(bool b) { return add(b ? Json::Type::True : Json::Type::False); }
  bool Int(int i) { return number(i); }
  bool Uint(unsigned u) { return number(u); }
  bool Int64(int64_t i) { return number(static_cast<double>(i)); }
  bool Uint64(uint64_t u) { return number(static_cast<double>(u)); }
  bool Double(double d) { return number(d); }
  bool String(const char* s, rapidjson::SizeType length, bool) {
    Json& item = push(Json::Type::String);
    item.m_string = s;
    item.m_stringLength = length;
    return finish();
  }
  bool Key(const char* s, rapidjson::SizeType length, bool) {
    m_key = s;
    m_keyLength = length;
    return true;
  }
  bool StartObject() { return open(Json::Type::Object); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(Json::Type::Array); }
  bool EndArray(rapidjson::SizeType) { return close(); }

 private:
  struct Frame {
    Json::Type type;
    size_t first;  // where the container's items start on the stack
    const char* name;
    uint32_t nameLength;
    uint32_t nameKey;
  };

  bool inObject() const { return !m_open.empty() && m_open.back().type == Json::Type::Object; }

  // A new item on the stack, named when it is an object's member.
  Json& push(Json::Type type) {
    Json& item = m_items.emplace_back();
    item.m_type = type;
    if (inObject()) name(item.m_name, item.m_nameLength, item.m_nameKey);
    return item;
  }
  void name(const char*& text, uint32_t& length, uint32_t& key) const {
    text = m_key;
    length = m_keyLength;
    key = Json::foldedKey(std::string_view(m_key, m_keyLength));
  }
  // An item with no open container is the document itself.
  bool finish() {
    if (m_open.empty()) {
      root = std::make_unique<Json>(std::move(m_items.back()));
      m_items.pop_back();
    }
    return true;
  }
  bool add(Json::Type type) {
    push(type);
    return finish();
  }
  bool number(double value) {
    push(Json::Type::Number).m_number = value;
    return finish();
  }
  bool open(Json::Type type) {
    if (static_cast<int>(m_open.size()) >= Json::kMaxDepth) {
      tooDeep = true;
      return false;
    }
    Frame frame{type, m_items.size(), "", 0, 0};
    if (inObject()) name(frame.name, frame.nameLength, frame.nameKey);
    m_open.push_back(frame);
    return true;
  }
  bool close() {
    const Frame frame = m_open.back();
    m_open.pop_back();
    const size_t count = m_items.size() - frame.first;
    Json container;
    container.m_type = frame.type;
    container.m_name = frame.name;
    container.m_nameLength = frame.nameLength;
    container.m_nameKey = frame.nameKey;
    if (count > 0) {
      Json* children = m_storage.take(count);
      Json* item = &m_items[frame.first];
      for (size_t i = 0; i < count; ++i) {
        if (frame.type == Json::Type::Object) container.m_keyMask |= keyBit(item[i].m_nameKey);
        children[i] = std::move(item[i]);
        // Siblings are linked where they stay.
        if (i > 0) children[i - 1].m_next = &children[i];
      }
      container.m_children = children;
      container.m_size = static_cast<uint32_t>(count);
      m_items.resize(frame.first);
    }
    m_items.push_back(std::move(container));
    return finish();
  }

  Json::Storage& m_storage;
  std::vector<Frame> m_open;
  std::vector<Json> m_items;
  const char* m_key = "";
  uint32_t m_keyLength = 0;
};

std::unique_ptr<Json> Json::parse(std::string_view text, std::string* error) {
  size_t skipped = 0;
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
      static_cast<unsigned char>(text[2]) == 0xBF) {
    skipped = 3;
    text.remove_prefix(3);
  }
  // The parser decodes strings in place, in a copy that ends in a zero byte
  // (where the parser sees the end, as it would at the end of the text).
  auto storage = std::make_unique<Storage>();
  storage->text.reset(new char[text.size() + 1]);
  std::memcpy(storage->text.get(), text.data(), text.size());
  storage->text[text.size()] = '\0';
  // About one item per two dozen bytes in the first block, doubling after.
  storage->nextBlock = std::clamp<size_t>(text.size() / 24, 16, Storage::kLargestBlock);
  rapidjson::InsituStringStream stream(storage->text.get());
  JsonBuilder builder(*storage);
  rapidjson::Reader reader;
  // Iterative parsing: RapidJSON itself does not recurse, whatever the input.
  rapidjson::ParseResult result =
      reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseInsituFlag>(stream, builder);
  if (result.IsError()) {
    if (error) {
      *error = builder.tooDeep ? "JSON nesting deeper than " + std::to_string(kMaxDepth)
                               : std::string(rapidjson::GetParseError_En(result.Code()));
      *error += " at offset " + std::to_string(result.Offset() + skipped);
    }
    return nullptr;
  }
  if (!builder.root) {
    if (error) *error = "JSON text is empty";
    return nullptr;
  }
  if (error) error->clear();
  builder.root->m_storage = storage.release();
  return std::move(builder.root);
}

const Json* Json::at(int index) const {
  if (index < 0 || index >= size()) return nullptr;
  return &m_children[index];
}

const Json* Json::find(std::string_view name, uint32_t key) const {
  if (m_type != Type::Object) return nullptr;
  if (!(m_keyMask & keyBit(key))) return nullptr;
  for (const Json& member : *this)
    if (member.m_nameKey == key && equalsIgnoreCase(member.name(), name)) return &member;
  return nullptr;
}

int Json::intValue() const {
  if (m_type != Type::Number || std::isnan(m_number)) return 0;
  if (m_number >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (m_number <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(m_number);
}

}  // namespace skeleton
