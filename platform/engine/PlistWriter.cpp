#include "engine/PlistWriter.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// XMLPrinter's own text escaping lets a reader change some texts (a lone
// carriage return turns into a line feed, a whitespace-only text vanishes),
// so texts go out through our escaping and only the structure through the
// printer.
class PlistPrinter : public tinyxml2::XMLPrinter {
 public:
  void textElement(const char* name, const std::string& text) {
    OpenElement(name);
    if (!text.empty()) {
      SealElementIfJustOpened();
      std::string escaped = escape(text);
      Write(escaped.data(), escaped.size());
    }
    CloseElement(true);  // no line break before the closing tag: it would join the text
  }

  void value(const Value& v) {
    char buf[40];
    switch (v.getType()) {
      case Value::Type::NONE: break;
      case Value::Type::BOOLEAN:
        OpenElement(v.asBool() ? "true" : "false");
        CloseElement();
        break;
      case Value::Type::INTEGER: textElement("integer", std::to_string(v.asInt())); break;
      case Value::Type::UNSIGNED: textElement("integer", std::to_string(v.asUnsignedInt())); break;
      case Value::Type::FLOAT:
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v.asFloat()));
        textElement("real", buf);
        break;
      case Value::Type::DOUBLE:
        std::snprintf(buf, sizeof buf, "%.17g", v.asDouble());
        textElement("real", buf);
        break;
      case Value::Type::STRING: textElement("string", v.asString()); break;
      case Value::Type::VECTOR: vector(v.asValueVector()); break;
      case Value::Type::MAP: map(v.asValueMap()); break;
    }
  }

  void vector(const ValueVector& items) {
    OpenElement("array");
    for (const Value& item : items) value(item);
    CloseElement();
  }

  void map(const ValueMap& entries) {
    std::vector<const ValueMap::value_type*> sorted;
    sorted.reserve(entries.size());
    for (const auto& entry : entries) {
      if (!entry.second.isNull()) sorted.push_back(&entry);
    }
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
    OpenElement("dict");
    for (const auto* entry : sorted) {
      textElement("key", entry->first);
      value(entry->second);
    }
    CloseElement();
  }

  void begin() {
    PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    PushUnknown(
        "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    OpenElement("plist");
    PushAttribute("version", "1.0");
  }

  std::string end() {
    CloseElement();
    return std::string(CStr(), static_cast<size_t>(CStrSize() > 0 ? CStrSize() - 1 : 0));
  }

 private:
  static std::string escape(const std::string& text) {
    // A text of whitespace only would be dropped by the reader as layout,
    // so each of its characters goes out as a character reference.
    bool blank = text.find_first_not_of(" \t\n\r") == std::string::npos;
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
      unsigned char u = static_cast<unsigned char>(c);
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
          if ((u < 0x20 && c != '\n' && c != '\t') || (blank && (c == ' ' || c == '\t' || c == '\n'))) {
            out += "&#" + std::to_string(u) + ";";
          } else {
            out += c;
          }
      }
    }
    return out;
  }
};

}  // namespace

std::string PlistWriter::writeMap(const ValueMap& map) {
  PlistPrinter printer;
  printer.begin();
  printer.map(map);
  return printer.end();
}

std::string PlistWriter::writeVector(const ValueVector& vector) {
  PlistPrinter printer;
  printer.begin();
  printer.vector(vector);
  return printer.end();
}

}  // namespace engine
