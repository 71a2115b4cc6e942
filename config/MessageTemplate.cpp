#include "config/MessageTemplate.h"

#include "config/XmlTable.h"

std::string MessageTemplate::fileFor(const std::string& languageName) {
  if (languageName == "Chinese") return "configXml/MessageTemplate_Chinese.xml";
  if (languageName == "Korean") return "configXml/MessageTemplate_Korean.xml";
  return "configXml/MessageTemplate.xml";
}

void MessageTemplate::InitData() {
  using Table = ConfigDataTemplateXml<MessageTemplate>;
  if (!Table::beginBuild()) return;
  XmlTable file;
  file.parse(fileFor(Table::lastLoadLanguage));
  // Rows in the order of their table keys, which is the "Key" value when it
  // is the first attribute.
  for (const auto& [rowKey, row] : file.queryAttributes()) {
    Table::insert({row.convertToString("Key"), row.convertToString("Text")});
  }
}
