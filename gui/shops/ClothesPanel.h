#pragma once

#include "gui/AbstractPanel.h"
#include "gui/shops/ClothesKind.h"

namespace App::GUI {

// The clothes shop's screen. It tells the shop's camera which kind of item the player is editing, so the
// camera can look at the head for a hat and at the whole body for a shirt.
class ClothesPanel : public AbstractPanel {
public:
    PanelType GetPanelType() const override { return PanelType::ClothesShop; }

    ClothesKind EditedClothesKind() const { return editedClothesKind; }
    void SetEditedClothesKind(ClothesKind kind) { editedClothesKind = kind; }

private:
    ClothesKind editedClothesKind = ClothesKind::Unsorted;
};

}  // namespace App::GUI
