#pragma once
// The scenes' dialogs made of a layout file: the layout anchored at its
// middle in the middle of the window, inside a modal dialog.
//
// The dialog's content must carry the touch mixin (it decides which touches
// are inside). A layout that carries none is first put into a framework
// layer of its size, which then is the content. Either way the dialog holds
// the layout; callers keep plain pointers and add the dialog themselves.
// Engine thread only.
#include "engine/Geometry.h"

class QBModalDialog;
class VHLayerJson;

// The layout of `file`, not ignoring its anchor point for position, anchored
// at (0.5, 0.5) at half of `winSize`. Null (one log line) when unreadable.
VHLayerJson* createCentredLayout(const char* file, const engine::Size& winSize);

// A hidden modal dialog around `layout`, which must have no parent yet;
// removed from its parent once closed when `removeOnClose`. Null when it
// cannot be made.
QBModalDialog* createLayoutDialog(VHLayerJson* layout, bool removeOnClose);
