#pragma once
// A menu entry that shows a label (any node; usually a Label). Its size is
// the label's; the label grows a little while a finger is on it and turns
// grey while disabled. The item retains its label as a child.
#include "engine/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
 public:
  static MenuItemLabel* create(Node* label, const Callback& callback = {});
  bool initWithLabel(Node* label, const Callback& callback);

  Node* getLabel() const { return m_label; }
  // Replaces the shown node (the old one is removed).
  void setLabel(Node* label);
  // Re-reads the label's size (after its text changed).
  void updateSize();
  void setDisabledColor(const Color3B& colour) { m_disabledColor = colour; }
  const Color3B& getDisabledColor() const { return m_disabledColor; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  Rect rect() const override;

  static constexpr float kSelectedScale = 1.2f;

 private:
  Node* m_label = nullptr;
  Color3B m_colorBackup = Color3B::WHITE;
  Color3B m_disabledColor = Color3B(126, 126, 126);
  float m_originalScale = 1;
};

}  // namespace engine
