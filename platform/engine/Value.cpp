/*
 * Stores a tagged value in which `m_type` decides what may be read: the scalar union, the string,
 * or one of two heap-held containers. Constructors set the tag together with its storage, and
 * copies, moves and `clear` keep the two in step, so the container accessors can dereference
 * without a null check. Conversions switch on the tag and fall back to zero, false or empty text
 * for kinds that have no such reading.
 */
#include "engine/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

const Value Value::Null;
const ValueVector ValueVectorNull;
const ValueMap ValueMapNull;

Value::Value(bool v) : m_type(Type::BOOLEAN) { m_scalar.b = v; }
Value::Value(int v) : m_type(Type::INTEGER) { m_scalar.i = v; }
Value::Value(unsigned v) : m_type(Type::UNSIGNED) { m_scalar.u = v; }
Value::Value(float v) : m_type(Type::FLOAT) { m_scalar.f = v; }
Value::Value(double v) : m_type(Type::DOUBLE) { m_scalar.d = v; }
// A null pointer becomes an empty STRING, not NONE, so isNull is false for it.
Value::Value(const char* v) : m_type(Type::STRING), m_string(v ? v : "") {}
Value::Value(const std::string& v) : m_type(Type::STRING), m_string(v) {}
Value::Value(const ValueVector& v) : m_type(Type::VECTOR), m_vector(std::make_unique<ValueVector>(v)) {}
Value::Value(ValueVector&& v) : m_type(Type::VECTOR), m_vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(const ValueMap& v) : m_type(Type::MAP), m_map(std::make_unique<ValueMap>(v)) {}
Value::Value(ValueMap&& v) : m_type(Type::MAP), m_map(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(const Value& o) { copyFrom(o); }
Value::Value(Value&& o) noexcept
    : m_type(o.m_type), m_scalar(o.m_scalar), m_string(std::move(o.m_string)), m_vector(std::move(o.m_vector)),
      m_map(std::move(o.m_map)) {
  // The move has emptied the container pointers, so a tag left at VECTOR or MAP would make the
  // accessors dereference null.
  o.m_type = Type::NONE;
}
Value::~Value() = default;

Value& Value::operator=(const Value& o) {
  if (this != &o) {
    // Copying first leaves this value unchanged if an allocation throws. It also allows assigning
    // a value from an element of its own container, since the copy is complete before the old
    // contents are freed.
    Value copy(o);
    *this = std::move(copy);
  }
  return *this;
}

Value& Value::operator=(Value&& o) noexcept {
  if (this != &o) {
    m_type = o.m_type;
    m_scalar = o.m_scalar;
    m_string = std::move(o.m_string);
    m_vector = std::move(o.m_vector);
    m_map = std::move(o.m_map);
    o.m_type = Type::NONE;
  }
  return *this;
}

void Value::clear() {
  m_type = Type::NONE;
  m_string.clear();
  m_vector.reset();
  m_map.reset();
}

// Containers are assigned only when the source has one and are never reset here, so the target
// must be freshly constructed, as it is in the copy constructor.
void Value::copyFrom(const Value& o) {
  m_type = o.m_type;
  m_scalar = o.m_scalar;
  m_string = o.m_string;
  if (o.m_vector) m_vector = std::make_unique<ValueVector>(*o.m_vector);
  if (o.m_map) m_map = std::make_unique<ValueMap>(*o.m_map);
}

bool Value::operator==(const Value& o) const {
  // No conversion takes place: Value(1), Value(1u) and Value(1.0) all differ from one another.
  if (m_type != o.m_type) return false;
  switch (m_type) {
    case Type::NONE: return true;
    case Type::BOOLEAN: return m_scalar.b == o.m_scalar.b;
    case Type::INTEGER: return m_scalar.i == o.m_scalar.i;
    case Type::UNSIGNED: return m_scalar.u == o.m_scalar.u;
    case Type::FLOAT: return m_scalar.f == o.m_scalar.f;
    case Type::DOUBLE: return m_scalar.d == o.m_scalar.d;
    case Type::STRING: return m_string == o.m_string;
    case Type::VECTOR: return *m_vector == *o.m_vector;
    case Type::MAP: return *m_map == *o.m_map;
  }
  return false;
}

bool Value::asBool() const {
  switch (m_type) {
    case Type::BOOLEAN: return m_scalar.b;
    case Type::INTEGER: return m_scalar.i != 0;
    case Type::UNSIGNED: return m_scalar.u != 0;
    case Type::FLOAT: return m_scalar.f != 0;
    case Type::DOUBLE: return m_scalar.d != 0;
    case Type::STRING:
      // The comparison is exact and lists only the false texts. Everything else is true, including
      // "False" and "0.0".
      return !(m_string.empty() || m_string == "0" || m_string == "false" || m_string == "NO" || m_string == "no");
    default: return false;
  }
}

namespace {

// A number beyond int's range (a real or an oversized integer of a property
// list) has no int: it saturates, and NaN gives 0.
int saturatedInt(double v) {
  // Must come first: NaN fails both range tests below, and casting it to int is undefined.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  // Written as a subtraction because 2147483648 doesn't fit in an int, so its negation would not
  // be an int constant.
  if (v <= -2147483648.0) return -2147483647 - 1;
  // The cast drops the fraction towards zero, so -2.9 gives -2.
  return static_cast<int>(v);
}

}  // namespace

int Value::asInt() const {
  switch (m_type) {
    case Type::BOOLEAN: return m_scalar.b ? 1 : 0;
    case Type::INTEGER: return m_scalar.i;
    case Type::UNSIGNED: return static_cast<int>(m_scalar.u);
    case Type::FLOAT: return saturatedInt(m_scalar.f);
    case Type::DOUBLE: return saturatedInt(m_scalar.d);
    // Takes the leading number and ignores the rest: "12px" gives 12 and "abc" gives 0. The
    // settings getters are stricter and refuse both.
    case Type::STRING: return static_cast<int>(std::strtol(m_string.c_str(), nullptr, 10));
    default: return 0;
  }
}

unsigned Value::asUnsignedInt() const {
  switch (m_type) {
    case Type::UNSIGNED: return m_scalar.u;
    case Type::STRING: return static_cast<unsigned>(std::strtoul(m_string.c_str(), nullptr, 10));
    // Goes through the signed conversion, so an integer -1 gives 4294967295 and a double 3e9 gives
    // 2147483647.
    default: return static_cast<unsigned>(asInt());
  }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
  switch (m_type) {
    case Type::BOOLEAN: return m_scalar.b ? 1.0 : 0.0;
    case Type::INTEGER: return m_scalar.i;
    case Type::UNSIGNED: return m_scalar.u;
    case Type::FLOAT: return m_scalar.f;
    case Type::DOUBLE: return m_scalar.d;
    case Type::STRING: return std::strtod(m_string.c_str(), nullptr);
    default: return 0.0;
  }
}

std::string Value::asString() const {
  char buf[64];
  switch (m_type) {
    case Type::BOOLEAN: return m_scalar.b ? "true" : "false";
    case Type::INTEGER: return std::to_string(m_scalar.i);
    case Type::UNSIGNED: return std::to_string(m_scalar.u);
    // Seven digits keep short decimals short: 0.1f gives "0.1", where nine digits would give
    // "0.100000001".
    case Type::FLOAT: std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(m_scalar.f)); return buf;
    case Type::DOUBLE: std::snprintf(buf, sizeof buf, "%.17g", m_scalar.d); return buf;
    case Type::STRING: return m_string;
    default: return "";
  }
}

ValueVector& Value::asValueVector() {
  if (m_type != Type::VECTOR) {
    // Asking a non-const value for a container of another kind discards what it held. Use the
    // const overload to look without changing anything.
    clear();
    m_type = Type::VECTOR;
    m_vector = std::make_unique<ValueVector>();
  }
  return *m_vector;
}
// A value of another type yields the shared empty vector, so callers can iterate without checking
// the type.
const ValueVector& Value::asValueVector() const { return m_type == Type::VECTOR ? *m_vector : ValueVectorNull; }

ValueMap& Value::asValueMap() {
  if (m_type != Type::MAP) {
    clear();
    m_type = Type::MAP;
    m_map = std::make_unique<ValueMap>();
  }
  return *m_map;
}
const ValueMap& Value::asValueMap() const { return m_type == Type::MAP ? *m_map : ValueMapNull; }

}  // namespace engine
