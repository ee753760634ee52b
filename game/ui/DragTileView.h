#pragma once
#include <memory>

// The picture on one of the cursor's drag tiles: the dragged card's face, the dragged price tag.
// The view components that draw cards and tags belong to the subsystems and implement this for
// the item they show; the cursor fills the tile's view when a drag starts.
template <class Item>
class DragTileView {
public:
    virtual ~DragTileView() = default;
    virtual void ShowDraggedItem(const std::shared_ptr<Item>& item) = 0;
};
