#pragma once
// The JSON tree reader: bytes in, a tree of typed items out.
//
// The root returned by `parse` owns the whole tree (the text and its items,
// in a few blocks); every item pointer and every name or text handed out
// stays valid until the root is destroyed. Member look-up ignores letter
// case (ASCII), which the layout formats rely on. Parsing keeps no state
// outside the call, so any number of threads may parse at once; one tree may
// be read from several threads as long as nobody destroys it meanwhile.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace skeleton {

class Json {
 public:
  enum class Type { Null, False, True, Number, String, Array, Object };

  // Deeper nesting than this is refused rather than risking the stack.
  static constexpr int kMaxDepth = 512;

  // Parses a whole document (a leading UTF-8 byte-order mark is skipped).
  // Returns null on malformed text and, when `error` is given, sets it to a
  // one-line description with the byte offset. Never throws.
  static std::unique_ptr<Json> parse(std::string_view text, std::string* error = nullptr);

  Type type() const { return m_type; }
  bool isNull() const { return m_type == Type::Null; }
  bool isBool() const { return m_type == Type::False || m_type == Type::True; }
  bool isNumber() const { return m_type == Type::Number; }
  bool isString() const { return m_type == Type::String; }
  bool isArray() const { return m_type == Type::Array; }
  bool isObject() const { return m_type == Type::Object; }

  // The member name inside an object; empty for elements and the root.
  // Points into the tree and is followed by a zero byte.
  std::string_view name() const { return {m_name, m_nameLength}; }

  // Members of an object or elements of an array, in document order.
  int size() const { return static_cast<int>(m_size); }
  const Json* child() const { return m_size ? m_children : nullptr; }
  const Json* next() const { return m_next; }
  // The index-th member or element; null when out of range.
  const Json* at(int index) const;
  // The first member whose name equals `name` ignoring ASCII case; null when
  // missing or when this item is not an object.
  const Json* get(std::string_view name) const { return find(name, foldedKey(name)); }
  bool has(std::string_view name) const { return get(name) != nullptr; }

  // This item's own value. Strings give their text, numbers their value;
  // any other type gives "" / 0. The text points into the tree and is
  // followed by a zero byte, so `cString` may hand it to C interfaces.
  std::string_view stringValue() const { return {m_string, m_stringLength}; }
  const char* cString() const { return m_string; }
  double numberValue() const { return m_number; }
  // Truncated toward zero, saturated to the int range.
  int intValue() const;
  float floatValue() const { return static_cast<float>(m_number); }
  // True only for the literal true.
  bool boolValue() const { return m_type == Type::True; }

  // Member getters. A missing member, or one of another type, gives the
  // default. getString's result points into the tree (or is `def`).
  const char* getString(std::string_view name, const char* def) const {
    const Json* item = get(name);
    return item && item->isString() ? item->m_string : def;
  }
  int getInt(std::string_view name, int def) const {
    const Json* item = get(name);
    return item && item->isNumber() ? item->intValue() : def;
  }
  float getFloat(std::string_view name, float def) const {
    const Json* item = get(name);
    return item && item->isNumber() ? item->floatValue() : def;
  }
  // True only when the member is the literal true; the default when missing.
  bool getBool(std::string_view name, bool def) const {
    const Json* item = get(name);
    return item ? item->boolValue() : def;
  }

  // Range-for over members or elements.
  using const_iterator = const Json*;
  const_iterator begin() const { return m_children; }
  const_iterator end() const { return m_children + m_size; }

  Json() = default;
  ~Json() {
    if (m_storage) release(m_storage);
  }
  // A moved root takes the tree's storage along. Inline, as the reader
  // moves every item twice.
  Json(Json&& other) noexcept { *this = std::move(other); }
  Json& operator=(Json&& other) noexcept {
    if (this == &other) return *this;
    m_type = other.m_type;
    m_nameKey = other.m_nameKey;
    m_keyMask = other.m_keyMask;
    m_name = other.m_name;
    m_string = other.m_string;
    m_nameLength = other.m_nameLength;
    m_stringLength = other.m_stringLength;
    m_number = other.m_number;
    m_children = other.m_children;
    m_size = other.m_size;
    m_next = other.m_next;
    std::swap(m_storage, other.m_storage);
    return *this;
  }
  Json(const Json&) = delete;
  Json& operator=(const Json&) = delete;

  // A hash of the name's length and of five of its bytes (the first two,
  // the middle one, the last two) with ASCII letters folded to lower case:
  // look-ups compare names only where the hashes agree. A few bytes rather
  // than all keep the hash cheap on the hot path; names that share them
  // merely compare. Inline, so that a literal name hashes when the caller is
  // compiled.
  static constexpr uint32_t foldedKey(std::string_view name) {
    const size_t n = name.size();
    uint32_t hash = static_cast<uint32_t>(n) * 0x9E3779B1u;
    if (n > 0) {
      // OR-ing 0x20 folds A-Z onto a-z; other bytes it merely merges.
      auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(name[i]) | 0x20u); };
      hash ^= at(0) | at(n / 2) << 8 | at(n - 1) << 16;
      if (n > 1) hash ^= (at(1) | at(n - 2) << 8) * 0x01000193u;
    }
    // A final mix spreads the bytes over the low bits the key mask uses.
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash;
  }

 private:
  friend class JsonBuilder;
  // The document's text and the blocks its items live in; only the root
  // holds it, and every other item of the tree points into it.
  struct Storage;

  const Json* find(std::string_view name, uint32_t key) const;
  static void release(Storage* storage);
  Type m_type = Type::Null;
  uint32_t m_nameKey = 0;  // the name's case-folded hash, for look-ups
  // An object's members' hashes folded into 64 bits: most look-ups ask for
  // members that are absent, and this answers those without a scan.
  uint64_t m_keyMask = 0;
  const char* m_name = "";
  const char* m_string = "";
  uint32_t m_nameLength = 0;
  uint32_t m_stringLength = 0;
  double m_number = 0;
  const Json* m_children = nullptr;  // m_size items in a row
  uint32_t m_size = 0;
  const Json* m_next = nullptr;
  Storage* m_storage = nullptr;  // owned; the root's alone
};

// ASCII case-insensitive equality, shared by the look-ups that ignore case.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace skeleton
