/*
 * Turns property list XML into Value trees: TinyXML-2 parses the text, topContainer() picks and
 * checks the outermost container, and readDict(), readArray() and readValue() call each other down
 * the tree. The readers return false at the first problem and leave its reason in `error`, which
 * callers pass up unchanged. Both public methods go through readTop(), which owns the XML document
 * during the walk and discards partial results on failure.
 */
#include "engine/PlistReader.h"

#include <tinyxml2.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// Used on what follows a number, so that "12 " passes and "12px" does not. The cast is needed
// because isspace() is undefined for negative char values.
bool isBlank(const char* p) {
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  return *p == '\0';
}

// The text of an element that holds text only ("" when it holds nothing).
bool textOf(const XMLElement* e, std::string& out, std::string& error) {
  const XMLNode* child = e->FirstChild();
  if (!child) {
    out.clear();
    return true;
  }
  // Exactly one text node is accepted. A comment counts as a node too, so a text with a comment in
  // the middle is refused rather than cut short.
  if (!child->ToText() || child->NextSibling()) {
    error =
        std::string("<") + e->Name() + "> on line " + std::to_string(e->GetLineNum()) + " holds markup instead of text";
    return false;
  }
  out = child->Value();
  return true;
}

// Strips the ends only; line breaks inside a wrapped <data> text stay.
std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string badNumber(const XMLElement* e, const std::string& text) {
  return std::string("<") + e->Name() + "> on line " + std::to_string(e->GetLineNum()) + " is not a number: \"" +
         text.substr(0, 40) + "\"";
}

// Integers come back as int when they fit, else unsigned, else double, so
// that nothing written by a wider engine is silently wrapped.
bool readInteger(const XMLElement* e, Value& out, std::string& error) {
  std::string text;
  if (!textOf(e, text, error)) return false;
  const char* s = text.c_str();
  char* end = nullptr;
  // strtoll() sets errno on overflow but never resets it, so an old ERANGE would spoil the range
  // test below.
  errno = 0;
  long long v = std::strtoll(s, &end, 10);
  // `end == s` means no digits were found, as in an empty element. Base 10 makes "0x10" stop at
  // the x and fail here, while "010" reads as 10.
  if (end == s || !isBlank(end)) {
    error = badNumber(e, text);
    return false;
  }
  // For example 2147483647 stays int, 3000000000 becomes unsigned, and -3000000000 and 5000000000
  // become double. After ERANGE v is only a clamped limit, so the double is read from the text
  // again.
  if (errno != ERANGE && v >= INT_MIN && v <= INT_MAX) {
    out = Value(static_cast<int>(v));
  } else if (errno != ERANGE && v > INT_MAX && v <= static_cast<long long>(UINT_MAX)) {
    out = Value(static_cast<unsigned>(v));
  } else {
    out = Value(std::strtod(s, nullptr));
  }
  return true;
}

bool readReal(const XMLElement* e, Value& out, std::string& error) {
  std::string text;
  if (!textOf(e, text, error)) return false;
  const char* s = text.c_str();
  char* end = nullptr;
  double v = std::strtod(s, &end);
  // The whole text must be consumed: "1.5e3" gives 1500, "1.5x" is an error.
  if (end == s || !isBlank(end)) {
    error = badNumber(e, text);
    return false;
  }
  out = Value(v);
  return true;
}

// Declared ahead because containers read their items through it and it reads nested containers
// through them.
bool readValue(const XMLElement* e, Value& out, std::string& error);

// Keys and values are siblings in the XML, so each round consumes two elements: the key and the
// one after it.
bool readDict(const XMLElement* dict, ValueMap& out, std::string& error) {
  for (const XMLElement* key = dict->FirstChildElement(); key; key = key->NextSiblingElement()) {
    if (std::strcmp(key->Name(), "key") != 0) {
      error = std::string("expected <key> in <dict> on line ") + std::to_string(key->GetLineNum()) + ", found <" +
              key->Name() + ">";
      return false;
    }
    std::string name;
    if (!textOf(key, name, error)) return false;
    const XMLElement* value = key->NextSiblingElement();
    if (!value) {
      error = "key \"" + name.substr(0, 40) + "\" on line " + std::to_string(key->GetLineNum()) + " has no value";
      return false;
    }
    Value v;
    if (!readValue(value, v, error)) return false;
    // A repeated key overwrites the earlier value, so the last one wins.
    out[name] = std::move(v);
    // Stepping onto the value lets the loop's own advance land on the next key.
    key = value;
  }
  return true;
}

bool readArray(const XMLElement* array, ValueVector& out, std::string& error) {
  for (const XMLElement* item = array->FirstChildElement(); item; item = item->NextSiblingElement()) {
    Value v;
    if (!readValue(item, v, error)) return false;
    out.push_back(std::move(v));
  }
  return true;
}

// Recursion is bounded: TinyXML-2 refuses documents nested deeper than its
// element depth limit.
bool readValue(const XMLElement* e, Value& out, std::string& error) {
  // `out` is assigned only once an element has been read completely; a failure leaves it as it
  // was.
  const char* name = e->Name();
  if (std::strcmp(name, "dict") == 0) {
    ValueMap map;
    if (!readDict(e, map, error)) return false;
    out = Value(std::move(map));
    return true;
  }
  if (std::strcmp(name, "array") == 0) {
    ValueVector vector;
    if (!readArray(e, vector, error)) return false;
    out = Value(std::move(vector));
    return true;
  }
  if (std::strcmp(name, "string") == 0) {
    std::string text;
    if (!textOf(e, text, error)) return false;
    out = Value(text);
    return true;
  }
  if (std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
    std::string text;
    if (!textOf(e, text, error)) return false;
    // Line breaks and indentation around the content are layout here, whereas a <string> above
    // keeps its text untrimmed.
    out = Value(trimmed(text));
    return true;
  }
  if (std::strcmp(name, "integer") == 0) return readInteger(e, out, error);
  if (std::strcmp(name, "real") == 0) return readReal(e, out, error);
  if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
    if (e->FirstChildElement()) {
      error = std::string("<") + name + "> on line " + std::to_string(e->GetLineNum()) + " is not empty";
      return false;
    }
    // Only "true" and "false" get this far, so the first letter decides.
    out = Value(name[0] == 't');
    return true;
  }
  error = std::string("unknown element <") + name + "> on line " + std::to_string(e->GetLineNum());
  return false;
}

// The top container: the only element inside <plist>, or a bare dict/array
// root as some tools write.
const XMLElement* topContainer(tinyxml2::XMLDocument& doc, const char* data, size_t size, const char* wanted,
                               std::string& error) {
  // The result points into `doc`, so it is valid only while the caller keeps that document alive.
  if (!data || size == 0) {
    error = "empty document";
    return nullptr;
  }
  if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
    error = std::string("malformed XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "unknown error");
    return nullptr;
  }
  const XMLElement* root = doc.RootElement();
  if (!root) {
    error = "no root element";
    return nullptr;
  }
  const XMLElement* top = root;
  if (std::strcmp(root->Name(), "plist") == 0) {
    top = root->FirstChildElement();
    if (!top) {
      error = "<plist> is empty";
      return nullptr;
    }
    if (top->NextSiblingElement()) {
      error = "<plist> holds more than one value";
      return nullptr;
    }
  }
  // Checked before any reading, since readDict() and readArray() do not look at the name of the
  // element they are given.
  if (std::strcmp(top->Name(), wanted) != 0) {
    error = std::string("the top value is <") + top->Name() + ">, not <" + wanted + ">";
    return nullptr;
  }
  return top;
}

template <typename Container>
bool readTop(const char* data, size_t size, Container& out, std::string& error, const char* wanted,
             bool (*read)(const XMLElement*, Container&, std::string&)) {
  // Cleared first so that old entries do not mix with the new ones, and again below because a
  // failed read may have stored some items already.
  out.clear();
  tinyxml2::XMLDocument doc;
  const XMLElement* top = topContainer(doc, data, size, wanted, error);
  if (top && read(top, out, error)) return true;
  out.clear();
  return false;
}

}  // namespace

bool PlistReader::readMap(const char* data, size_t size, ValueMap& out, std::string& error) {
  return readTop(data, size, out, error, "dict", &readDict);
}

// An empty <array/> gives true and an empty vector, so only the return value tells it from a
// failure.
bool PlistReader::readVector(const char* data, size_t size, ValueVector& out, std::string& error) {
  return readTop(data, size, out, error, "array", &readArray);
}

}  // namespace engine
