#pragma once
// The file-filled twin of ConfigDataTemplate: the same statics and rebuild
// rule, with rows read from an XML table by the record type's InitData.
#include "config/ConfigDataTemplate.h"

template <typename T>
class ConfigDataTemplateXml : public ConfigDataTemplate<T> {
 public:
  // Destroys every row; the next InitData builds the table again.
  static void Release() {
    ConfigDataTemplate<T>::destroyRows();
    ConfigDataTemplate<T>::isInstance = false;
  }
};
