// The palette step of a level scene: the painter on the draw camera with its undo history, the
// palette strip along the bottom of the screen (twelve tile slots, four brushes, undo and
// redo), and the more-tiles panel whose pages offer every tile a player can paint, to be
// dragged onto a slot.
//
// Layout in canvas units of the 1080 x 1920 reference screen: the palette fills 0..560 (the
// chosen tile's name 490..552 along its top, the brushes, undo and redo 350..480 over two rows
// of six slots), the more-tiles panel 580..1700 above it (under the HUD's draw-mode label), so
// a picture dragged off a page lands on a slot without crossing anything else.
#include <optional>
#include <string>
#include <vector>

#include "art/TileArt.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/painting/BrushOffsets.h"
#include "game/painting/BrushSizeUIButton.h"
#include "game/painting/ChosenTileLabel.h"
#include "game/painting/CreateTilesScript.h"
#include "game/painting/CycleThroughTilePanelsScript.h"
#include "game/painting/GetPaletteSlotTileArray.h"
#include "game/painting/MoreTilesTileImageTileContainerScript.h"
#include "game/painting/PainterTiles.h"
#include "game/painting/PaletteTilesUIButton.h"
#include "game/painting/StrokeHistory.h"
#include "game/painting/TileNameWhilePressed.h"
#include "game/painting/UIDragDropV2Script.h"
#include "game/painting/WhichTileSlotToPickScript.h"
#include "game/world/TileAssets.h"
#include "game/world/TileInfoAsset.h"
#include "game/world/TileType.h"
#include "scenes/common/UiFactory.h"
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

namespace {

using game::TileInfoAsset;

// The more-tiles panel in canvas units; its pages are laid out inside it.
constexpr engine::Vec2 moreTilesSize{1080, 1120};
// Opaque: the map must not show through the gaps between the pictures.
constexpr engine::Color moreTilesBackground{0.13f, 0.16f, 0.2f, 1};

// The mark of the chosen slot and brush: a chosen button is not interactable, so its disabled
// look must read as "this one", not as "unavailable".
constexpr engine::Color chosenLook{1.0f, 0.8f, 0.25f, 1};

int groupOfLayer(game::TileLayer layer) {
    switch (layer) {
        case game::TileLayer::ground:
        case game::TileLayer::liquid:
        case game::TileLayer::waterfall:
            return game::backgroundGroup;
        case game::TileLayer::cliffFace:
        case game::TileLayer::cliffEdge:
            return game::cliffGroup;
        case game::TileLayer::collider:
            return game::colliderGroup;
    }
    return game::backgroundGroup;
}

const char* eraserName(int group) {
    switch (group) {
        case game::backgroundGroup:
            return "EraserBackground";
        case game::colliderGroup:
            return "EraserCollider";
        default:
            return "EraserCliff";
    }
}

// Every tile a player can paint, shared by the level scenes of the whole process (palette
// slots keep pointers to these). A code is paintable when a level file can hold it; its
// placement group follows the layer it loads on, so painting and loading put a tile in the
// same place. Background choices come first, then cliffs, then everything that stands on the
// collider layer, each group closed by its eraser; the crops come last, each from its seed to
// its harvest.
const std::vector<TileInfoAsset>& tileChoices() {
    static const std::vector<TileInfoAsset> choices = [] {
        const game::TileAssets& tiles = game::tileAssets();
        std::vector<TileInfoAsset> out;
        auto add = [&](int code, int group) {
            TileInfoAsset choice;
            choice.name = game::tileTypeName(code);
            choice.tile = tiles.levelTile(code);
            choice.tileLayerNumber = group;
            choice.tileSprite = art::tileSprite(code);
            out.push_back(choice);
        };
        for (int group : {game::backgroundGroup, game::cliffGroup, game::colliderGroup}) {
            for (int i = 0; i < game::tileTypeCount; ++i) {
                const int code = game::code(game::allTileTypes()[i]);
                const game::LoadEntry* entry = tiles.loadEntry(code);
                if (entry && groupOfLayer(entry->layer) == group && !game::cropOfCode(code)) add(code, group);
            }
            TileInfoAsset eraser;
            eraser.name = eraserName(group);
            eraser.tileLayerNumber = group;
            eraser.tileSprite = art::uiEraserIcon();
            out.push_back(eraser);
        }
        for (int crop = 0; crop < game::cropCount; ++crop) {
            for (int stage = 0; stage < 5; ++stage) add(game::cropCode(crop, stage), game::colliderGroup);
            add(game::cropCode(crop, game::cropProductStage), game::colliderGroup);
        }
        return out;
    }();
    return choices;
}

// Where the more-tiles pages start a new row: at each placement group and at each crop, so a
// row reads as one family.
bool startsRow(const std::vector<TileInfoAsset>& choices, std::size_t i) {
    if (i == 0) return false;
    const TileInfoAsset& c = choices[i];
    if (c.tileLayerNumber != choices[i - 1].tileLayerNumber) return true;
    auto crop = c.tile ? game::cropOfCode(c.tile->Type) : std::nullopt;
    return crop && crop->stage == 0;
}

const TileInfoAsset* choiceOf(int code) {
    for (const TileInfoAsset& c : tileChoices())
        if (c.tile && c.tile->Type == code) return &c;
    return nullptr;
}

const TileInfoAsset* eraserOf(int group) {
    for (const TileInfoAsset& c : tileChoices())
        if (!c.tile && c.tileLayerNumber == group) return &c;
    return nullptr;
}

// The twelve slots a new level starts with: the common grounds and liquids, a floor, walls,
// fence, a door, a fireplace, a crop, the cliff face and an eraser for walls and furniture.
std::vector<const TileInfoAsset*> startingSlots() {
    using game::TileType;
    std::vector<const TileInfoAsset*> slots;
    for (TileType t : {TileType::Grass, TileType::Sand, TileType::WaterBase, TileType::LavaATPlaceholderTile,
                       TileType::DiagonalWoodFloor, TileType::GreyWallRTPlaceholderTile,
                       TileType::FencepostsRTPlaceholderTile, TileType::RightHingeWoodenDoorClosed,
                       TileType::FireplaceFullATPlaceholderTile, TileType::turnipStage0, TileType::CliffFace})
        slots.push_back(choiceOf(game::code(t)));
    slots.push_back(eraserOf(game::colliderGroup));
    return slots;
}

engine::ui::Image* iconOf(engine::ui::Button& button) {
    engine::SceneObject* icon = button.object().findChild("Icon");
    return icon ? icon->getComponent<engine::ui::Image>() : nullptr;
}

void addPainter(LevelSceneParts& parts) {
    if (!parts.drawCameraObject || !parts.grid || !parts.collider) return;
    auto& p = parts.drawCameraObject->addComponent<game::CreateTilesScript>();
    game::connectToLevel(
        p, parts.drawCamera, parts.grid,
        {parts.ground, parts.liquid, parts.waterfall, parts.cliffFace, parts.cliffEdge, parts.collider});
    game::useCatalogueTiles(p);
    parts.painter = &p;
    // Beside the painter, so its keys work exactly in draw mode.
    auto& history = parts.drawCameraObject->addComponent<game::StrokeHistory>();
    history.layers = {parts.ground, parts.liquid, parts.waterfall, parts.cliffFace, parts.cliffEdge, parts.collider};
    p.strokeHistory = &history;
    parts.strokeHistory = &history;
}

void addSlots(LevelSceneParts& parts, engine::SceneObject& palette) {
    constexpr float size = 160, gap = 12, left = 30;
    constexpr float rowY[2] = {185, 15};
    const std::vector<const TileInfoAsset*> start = startingSlots();
    auto& array = palette.addComponent<game::GetPaletteSlotTileArray>();
    for (int i = 0; i < static_cast<int>(start.size()); ++i) {
        const TileInfoAsset* choice = start[i];
        const engine::Rect r{left + (i % 6) * (size + gap), rowY[i / 6], size, size};
        engine::ui::Button& button = ui::button(palette, "PaletteSlot" + std::to_string(i), r, "", choice->tileSprite);
        button.colors.disabled = chosenLook;
        auto& slot = button.object().addComponent<game::PaletteTilesUIButton>();
        slot.UIButton = &button;
        slot.UITileImage = iconOf(button);
        slot.tileInSlot = choice;
        slot.whichTilesLayer = choice->tileLayerNumber;
        slot.createTilesScript = parts.painter;
        slot.chooseThisTileScript = parts.paletteFocus;
        game::WhichTileSlotToPickScript* focus = parts.paletteFocus;
        button.onClick.push_back([focus, &slot] { focus->SetFocus(&slot); });
        array.invButtonContainerList.push_back(&button.object());
    }
    array.invTilesList.resize(array.invButtonContainerList.size());
}

void addBrushSizes(LevelSceneParts& parts, engine::SceneObject& palette) {
    struct Brush {
        int code;
        const char* label;
    };
    const Brush brushes[] = {{game::brush::oneCell, "1"},
                             {game::brush::fivePoint, "5"},
                             {game::brush::twentyPoint, "20"},
                             {game::brush::fill, "Fill"}};
    for (int i = 0; i < 4; ++i) {
        const engine::Rect r{30 + i * 162.0f, 350, 150, 130};
        const bool fill = brushes[i].code == game::brush::fill;
        engine::ui::Button& button =
            ui::button(palette, fill ? std::string("BrushSizeFill") : "BrushSize" + std::to_string(brushes[i].code), r,
                       brushes[i].label);
        button.colors.disabled = chosenLook;
        auto& brush = button.object().addComponent<game::BrushSizeUIButton>();
        brush.UIButton = &button;
        brush.brushSizeNumber = brushes[i].code;
        brush.createTilesScript = parts.painter;
        game::WhichTileSlotToPickScript* focus = parts.paletteFocus;
        button.onClick.push_back([focus, &brush] { focus->SetBrushSizesFocus(&brush); });
        if (brushes[i].code == 1) parts.defaultBrushSizeButton = &brush;
    }
}

// Undo and redo of whole strokes, at the end of the brush row.
void addUndoRedo(LevelSceneParts& parts, engine::SceneObject& palette) {
    game::StrokeHistory* history = parts.strokeHistory;
    if (!history) return;
    engine::ui::Button& undo = ui::button(palette, "UndoButton", {700, 350, 170, 130}, "Undo");
    undo.onClick.push_back([history] { history->UndoButton(); });
    engine::ui::Button& redo = ui::button(palette, "RedoButton", {882, 350, 170, 130}, "Redo");
    redo.onClick.push_back([history] { history->RedoButton(); });
    history->undoButton = &undo;
    history->redoButton = &redo;
}

// One entry of a page: the picture that stays, and over it the one the player drags.
// The tag that names the picture being held, shared by every entry of the panel.
struct NameTag {
    engine::SceneObject* tag = nullptr;
    engine::ui::Text* label = nullptr;
};

void addEntry(engine::SceneObject& page, engine::ui::Canvas* canvas, const TileInfoAsset& choice, engine::Rect r,
              NameTag nameTag) {
    engine::SceneObject& entry = ui::group(page, "MoreTilesEntry" + choice.name, r);
    auto& container = entry.addComponent<game::MoreTilesTileImageTileContainerScript>();
    engine::ui::Image& deco = ui::image(entry, "Deco" + choice.name, ui::fill, engine::noSprite, {1, 1, 1, 0.35f});
    deco.receivesPointer = false;
    deco.preserveAspect = true;
    engine::ui::Image& picture = ui::image(entry, "MoreTiles" + choice.name, ui::fill, engine::noSprite);
    picture.preserveAspect = true;
    picture.object().addComponent<engine::ui::PanelGroup>();
    auto& drag = picture.object().addComponent<game::UIDragDropV2Script>();
    drag.canvas = canvas;
    drag.forShowMoreTilesImage = &deco.object();
    container.DecoImageOfTile = &deco;
    container.InteractableImageOfTile = &picture;
    container.tileInSlot = &choice;
    auto& naming = picture.object().addComponent<game::TileNameWhilePressed>();
    naming.tile = &choice;
    naming.nameTag = nameTag.tag;
    naming.nameLabel = nameTag.label;
}

// The page buttons look unavailable where there is no page to go to.
void refreshPageButtons(const game::CycleThroughTilePanelsScript& pager, engine::ui::Button& previous,
                        engine::ui::Button& next) {
    const int last = static_cast<int>(pager.tilesetPanels.size()) - 1;
    for (auto [button, usable] : {std::pair{&previous, pager.currentOption > 0}, {&next, pager.currentOption < last}}) {
        button->setInteractable(usable);
        if (engine::ui::Text* label = ui::buttonLabel(*button)) label->color.a = usable ? 1.0f : 0.4f;
    }
}

void addMoreTiles(LevelSceneParts& parts) {
    constexpr int columns = 6, rows = 6, perPage = columns * rows;
    constexpr float size = 150, gap = 10, left = 65, top = 1100;
    engine::SceneObject& panel =
        ui::panel(*parts.canvas, "MoreTilesPanel", {0, 580, moreTilesSize.x, moreTilesSize.y}, moreTilesBackground);
    auto* canvas = parts.canvas->getComponent<engine::ui::Canvas>();
    auto& pager = panel.addComponent<game::CycleThroughTilePanelsScript>();

    // Each choice's cell in one long grid of rows, then cut into pages.
    const std::vector<TileInfoAsset>& choices = tileChoices();
    std::vector<int> cellOf(choices.size());
    int next = 0;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (startsRow(choices, i) && next % columns != 0) next += columns - next % columns;
        cellOf[i] = next++;
    }
    const int pageCount = (next + perPage - 1) / perPage;
    std::vector<engine::SceneObject*> pages;
    for (int p = 0; p < pageCount; ++p) {
        engine::SceneObject& page = ui::group(panel, "MoreTilesPage" + std::to_string(p), ui::fill);
        ui::label(page, "MoreTilesPageNumber" + std::to_string(p), {390, 30, 300, 100},
                  std::to_string(p + 1) + " / " + std::to_string(pageCount));
        page.setActive(p == 0);
        pager.tilesetPanels.push_back(&page);
        pages.push_back(&page);
    }
    // Between the page buttons, over the page number, while a picture is held.
    NameTag nameTag;
    nameTag.tag = &ui::panel(panel, "MoreTilesTileName", {300, 15, 480, 130}, {0.98f, 0.96f, 0.86f, 1});
    nameTag.tag->getComponent<engine::ui::RectLayout>()->overlay = true;
    nameTag.tag->getComponent<engine::ui::Image>()->receivesPointer = false;
    nameTag.label = &ui::label(*nameTag.tag, "MoreTilesTileNameText", {20, 5, 440, 120}, "", 48, ui::style::text);
    nameTag.label->bold = true;
    nameTag.tag->setActive(false);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const int k = cellOf[i] % perPage;
        const engine::Rect r{left + (k % columns) * (size + gap), top - (k / columns + 1) * size - (k / columns) * gap,
                             size, size};
        addEntry(*pages[cellOf[i] / perPage], canvas, choices[i], r, nameTag);
    }
    auto& previous = ui::button(panel, "PreviousOption", {30, 20, 330, 120}, "Back");
    auto& nextButton = ui::button(panel, "NextOption", {720, 20, 330, 120}, "More");
    previous.onClick.push_back([&pager, &previous, &nextButton] {
        pager.PreviousOption();
        refreshPageButtons(pager, previous, nextButton);
    });
    nextButton.onClick.push_back([&pager, &previous, &nextButton] {
        pager.NextOption();
        refreshPageButtons(pager, previous, nextButton);
    });
    refreshPageButtons(pager, previous, nextButton);
    // Drawn over the page number and the buttons' edges.
    nameTag.tag->setSiblingIndex(static_cast<int>(panel.children().size()) - 1);

    panel.setActive(false);
    parts.moreTilesPanel = &panel;
}

}  // namespace

void buildLevelPalette(LevelSceneParts& parts) {
    addPainter(parts);
    if (!parts.canvas) return;

    engine::SceneObject& palette = ui::panel(*parts.canvas, "Palette", {0, 0, 1080, 560});
    parts.palettePanel = &palette;
    parts.paletteFocus = &palette.addComponent<game::WhichTileSlotToPickScript>();
    addBrushSizes(parts, palette);
    addUndoRedo(parts, palette);
    addSlots(parts, palette);
    // Along the palette's top edge: the name of the chosen tile.
    auto& chosenName = ui::label(palette, "ChosenTileName", {30, 490, 1020, 62}, "", 44, ui::style::textOnPanel);
    chosenName.align = engine::TextAlign::Left;
    auto& naming = palette.addComponent<game::ChosenTileLabel>();
    naming.focus = parts.paletteFocus;
    naming.label = &chosenName;
    // The palette opens with grass chosen, so the first stroke in draw mode paints.
    if (auto* first = palette.findChild("PaletteSlot0")->getComponent<game::PaletteTilesUIButton>()) {
        first->whichTile = first->tileInSlot->tile;
        parts.paletteFocus->SetFocus(first);
    }
    palette.setActive(false);

    addMoreTiles(parts);
}

}  // namespace scenes
