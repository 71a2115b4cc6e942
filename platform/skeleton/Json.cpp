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
// A hash of the name with ASCII letters folded to lower case: look-ups compare
// names only where the hashes agree.
uint32_t foldedKey(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + ('a' - 'A'));
    hash = (hash ^ c) * 16777619u;
  }
  return hash;
}
}  // namespace

// Builds the tree from RapidJSON's SAX events. Only the innermost open
// container grows, so pointers to the open ancestors stay valid.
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
    Json* item = add(Json::Type::String);
    if (item) item->m_string.assign(s, length);
    return item != nullptr;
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
  Json* add(Json::Type type) {
    Json* item;
    if (m_open.empty()) {
      root = std::make_unique<Json>();
      item = root.get();
    } else {
      Json* parent = m_open.back();
      parent->m_children.emplace_back();
      item = &parent->m_children.back();
      if (parent->m_type == Json::Type::Object) {
        item->m_name = m_key;
        item->m_nameKey = foldedKey(m_key);
      }
    }
    item->m_type = type;
    return item;
  }
  bool number(double value) {
    Json* item = add(Json::Type::Number);
    item->m_number = value;
    return true;
  }
  bool open(Json::Type type) {
    if (static_cast<int>(m_open.size()) >= Json::kMaxDepth) {
      tooDeep = true;
      return false;
    }
    m_open.push_back(add(type));
    return true;
  }
  bool close() {
    Json* item = m_open.back();
    m_open.pop_back();
    // Siblings are linked once the container can no longer grow.
    for (size_t i = 0; i + 1 < item->m_children.size(); ++i)
      item->m_children[i].m_next = &item->m_children[i + 1];
    return true;
  }

  std::vector<Json*> m_open;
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

const Json* Json::get(std::string_view name) const {
  if (m_type != Type::Object) return nullptr;
  const uint32_t key = foldedKey(name);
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

const char* Json::getString(std::string_view name, const char* def) const {
  const Json* item = get(name);
  return item && item->isString() ? item->m_string.c_str() : def;
}

int Json::getInt(std::string_view name, int def) const {
  const Json* item = get(name);
  return item && item->isNumber() ? item->intValue() : def;
}

float Json::getFloat(std::string_view name, float def) const {
  const Json* item = get(name);
  return item && item->isNumber() ? item->floatValue() : def;
}

bool Json::getBool(std::string_view name, bool def) const {
  const Json* item = get(name);
  return item ? item->boolValue() : def;
}

}  // namespace skeleton
