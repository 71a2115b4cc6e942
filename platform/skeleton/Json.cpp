#include "skeleton/Json.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <climits>
#include <cmath>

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

// Builds the tree from RapidJSON's SAX events. Finished items wait on one
// stack until their container closes; the container then takes them in one
// allocation of the exact size, and the stack keeps its capacity for the next.
class JsonBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonBuilder> {
 public:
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
    push(Json::Type::String).m_string.assign(s, length);
    return finish();
  }
  bool Key(const char* s, rapidjson::SizeType length, bool) {
    m_key.assign(s, length);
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
    std::string name;
    uint32_t nameKey;
  };

  bool inObject() const { return !m_open.empty() && m_open.back().type == Json::Type::Object; }

  // A new item on the stack, named when it is an object's member.
  Json& push(Json::Type type) {
    Json& item = m_items.emplace_back();
    item.m_type = type;
    if (inObject()) {
      item.m_name = m_key;
      item.m_nameKey = Json::foldedKey(m_key);
    }
    return item;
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
    Frame frame{type, m_items.size(), {}, 0};
    if (inObject()) {
      frame.name = m_key;
      frame.nameKey = Json::foldedKey(m_key);
    }
    m_open.push_back(std::move(frame));
    return true;
  }
  bool close() {
    Frame frame = std::move(m_open.back());
    m_open.pop_back();
    Json container;
    container.m_type = frame.type;
    container.m_name = std::move(frame.name);
    container.m_nameKey = frame.nameKey;
    auto first = m_items.begin() + static_cast<std::ptrdiff_t>(frame.first);
    container.m_children.reserve(static_cast<size_t>(m_items.end() - first));
    for (auto it = first; it != m_items.end(); ++it) {
      if (frame.type == Json::Type::Object) container.m_keyMask |= keyBit(it->m_nameKey);
      container.m_children.push_back(std::move(*it));
    }
    m_items.erase(first, m_items.end());
    // Siblings are linked once they sit where they stay.
    for (size_t i = 0; i + 1 < container.m_children.size(); ++i)
      container.m_children[i].m_next = &container.m_children[i + 1];
    m_items.push_back(std::move(container));
    return finish();
  }

  std::vector<Frame> m_open;
  std::vector<Json> m_items;
  std::string m_key;
};

std::unique_ptr<Json> Json::parse(std::string_view text, std::string* error) {
  size_t skipped = 0;
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
    skipped = 3;
    text.remove_prefix(3);
  }
  rapidjson::MemoryStream memory(text.data(), text.size());
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
  JsonBuilder builder;
  rapidjson::Reader reader;
  // Iterative parsing: RapidJSON itself does not recurse, whatever the input.
  rapidjson::ParseResult result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, builder);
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
  return std::move(builder.root);
}

const Json* Json::at(int index) const {
  if (index < 0 || index >= size()) return nullptr;
  return &m_children[static_cast<size_t>(index)];
}

const Json* Json::find(std::string_view name, uint32_t key) const {
  if (m_type != Type::Object) return nullptr;
  if (!(m_keyMask & keyBit(key))) return nullptr;
  for (const Json& member : m_children)
    if (member.m_nameKey == key && equalsIgnoreCase(member.m_name, name)) return &member;
  return nullptr;
}

int Json::intValue() const {
  if (m_type != Type::Number || std::isnan(m_number)) return 0;
  if (m_number >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (m_number <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(m_number);
}

}  // namespace skeleton
