#pragma once
// A variant of the types property lists and settings hold. Copies are deep.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

class Value {
 public:
  enum class Type { NONE, BOOLEAN, INTEGER, UNSIGNED, FLOAT, DOUBLE, STRING, VECTOR, MAP };

  Value() = default;
  explicit Value(bool v);
  explicit Value(int v);
  explicit Value(unsigned v);
  explicit Value(float v);
  explicit Value(double v);
  explicit Value(const char* v);
  explicit Value(const std::string& v);
  explicit Value(const ValueVector& v);
  explicit Value(ValueVector&& v);
  explicit Value(const ValueMap& v);
  explicit Value(ValueMap&& v);
  Value(const Value& o);
  Value(Value&& o) noexcept;
  ~Value();
  Value& operator=(const Value& o);
  Value& operator=(Value&& o) noexcept;
  bool operator==(const Value& o) const;
  bool operator!=(const Value& o) const { return !(*this == o); }

  Type getType() const { return m_type; }
  bool isNull() const { return m_type == Type::NONE; }

  // Conversions between the scalar kinds and text, as the engine does them:
  // "true"/"yes"/non-zero numbers are true, texts parse as numbers.
  bool asBool() const;
  int asInt() const;
  unsigned asUnsignedInt() const;
  float asFloat() const;
  double asDouble() const;
  std::string asString() const;

  // The container accessors turn a value of another type into an empty
  // container of the asked type on the mutable overloads.
  ValueVector& asValueVector();
  const ValueVector& asValueVector() const;
  ValueMap& asValueMap();
  const ValueMap& asValueMap() const;

  static const Value Null;

 private:
  void clear();
  void copyFrom(const Value& o);

  Type m_type = Type::NONE;
  union {
    bool b;
    int i;
    unsigned u;
    float f;
    double d;
  } m_scalar{};
  std::string m_string;
  std::unique_ptr<ValueVector> m_vector;
  std::unique_ptr<ValueMap> m_map;
};

extern const ValueVector ValueVectorNull;
extern const ValueMap ValueMapNull;

}  // namespace engine
