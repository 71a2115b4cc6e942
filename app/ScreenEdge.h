#pragma once
// Parking nodes just outside the visible area, where the scenes' buttons
// wait before they fly in.
namespace engine {
class Node;
}

// Makes `node` visible and fully opaque and puts it just above the top edge
// of the visible area: its box sits on the edge, whatever its anchor. Only
// its y changes.
void parkAboveTop(engine::Node* node);
