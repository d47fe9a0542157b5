// The palette step of a level scene: the palette strip along the bottom of the player's screen
// (twelve tile slots and the brushes), and the more-tiles panel whose pages offer every tile a
// player can paint, to be dragged onto a slot. The single player has one palette on the whole
// screen, four brushes with undo and redo; in the shared-screen scene each player has a full
// palette of their own in their half (the four brushes, their own undo and redo), with their
// own focus keeper (see LevelLayout.h for where things sit). The slots and brushes set the
// painter of the painter step (LevelPainters.cpp), the undo buttons its histories.
// Every palette carries the row of its player's builder tools along its top (LevelTools.h).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "art/TileArt.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/painting/painters/BrushOffsets.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/painters/SharedModeCreateTilesScript.h"
#include "game/painting/painters/StrokeHistory.h"
#include "game/painting/palette/BrushSizeUIButton.h"
#include "game/painting/palette/ChosenTileLabel.h"
#include "game/painting/palette/CycleThroughTilePanelsScript.h"
#include "game/painting/palette/GetPaletteSlotTileArray.h"
#include "game/painting/palette/MoreTilesTileImageTileContainerScript.h"
#include "game/painting/palette/P1BrushSizeUIButton.h"
#include "game/painting/palette/P1PaletteTilesUIButton.h"
#include "game/painting/palette/P1WhichTileSlotScript.h"
#include "game/painting/palette/P2BrushSizeUIButton.h"
#include "game/painting/palette/P2PaletteTilesUIButton.h"
#include "game/painting/palette/P2WhichTileSlotScript.h"
#include "game/painting/palette/PaletteTilesUIButton.h"
#include "game/painting/palette/TileNameWhilePressed.h"
#include "game/painting/palette/UIDragDropV2Script.h"
#include "game/painting/palette/WhichTileSlotToPickScript.h"
#include "game/world/TileAssets.h"
#include "game/world/TileInfoAsset.h"
#include "game/world/TileType.h"
#include "scenes/common/UiFactory.h"
#include "scenes/common/UiSounds.h"
#include "scenes/level/LevelLayout.h"
#include "scenes/level/LevelSceneParts.h"
#include "scenes/level/LevelTools.h"
#include "sound/GameSounds.h"

namespace scenes {

namespace {

using game::TileInfoAsset;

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
            choice.tileSprite = art::paletteSprite(code);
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
            eraser.tileSprite = art::uiEraserIcon(group);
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

// The component types of one palette, and the names its objects carry: the single player's
// palette keeps the plain names, a shared-screen player's carry "P1" or "P2" in front.
struct SinglePalette {
    using Painter = game::CreateTilesScript;
    using Keeper = game::WhichTileSlotToPickScript;
    using Slot = game::PaletteTilesUIButton;
    using Brush = game::BrushSizeUIButton;
};
struct P1Palette {
    using Painter = game::SharedModeCreateTilesScript;
    using Keeper = game::P1WhichTileSlotScript;
    using Slot = game::P1PaletteTilesUIButton;
    using Brush = game::P1BrushSizeUIButton;
};
struct P2Palette {
    using Painter = game::SharedModeCreateTilesScript;
    using Keeper = game::P2WhichTileSlotScript;
    using Slot = game::P2PaletteTilesUIButton;
    using Brush = game::P2BrushSizeUIButton;
};

// The brush buttons of a palette by their codes, so a tool can hand a brush back.
template <class Kind>
using BrushesByCode = std::map<int, typename Kind::Brush*>;
template <class Kind>
struct BrushButtons : engine::Component {
    BrushesByCode<Kind> byCode;
};

// What the palette step hands on to the later steps.
template <class Kind>
struct BuiltPalette {
    engine::SceneObject* strip = nullptr;
    typename Kind::Keeper* focus = nullptr;
    typename Kind::Brush* oneCellBrush = nullptr;
    engine::SceneObject* moreTilesPanel = nullptr;
};

engine::ui::Image* iconOf(engine::ui::Button& button) {
    engine::SceneObject* icon = button.object().findChild("Icon");
    return icon ? icon->getComponent<engine::ui::Image>() : nullptr;
}

template <class Kind>
void addSlots(engine::SceneObject& strip, const std::string& prefix, const layout::PaletteLayout& at,
              typename Kind::Painter* painter, typename Kind::Keeper& focus) {
    const std::vector<const TileInfoAsset*> start = startingSlots();
    auto& array = strip.addComponent<game::GetPaletteSlotTileArray>();
    for (int i = 0; i < static_cast<int>(start.size()); ++i) {
        const TileInfoAsset* choice = start[i];
        const engine::Rect r{at.slotLeft + (i % 6) * (at.slotSize + at.slotGap), at.slotRowY[i / 6], at.slotSize,
                             at.slotSize};
        engine::ui::Button& button =
            ui::button(strip, prefix + "PaletteSlot" + std::to_string(i), r, "", choice->tileSprite);
        button.colors.disabled = chosenLook;
        auto& slot = button.object().template addComponent<typename Kind::Slot>();
        slot.UIButton = &button;
        slot.UITileImage = iconOf(button);
        slot.tileInSlot = choice;
        slot.whichTilesLayer = choice->tileLayerNumber;
        slot.createTilesScript = painter;
        slot.chooseThisTileScript = &focus;
        button.onClick.push_back([&focus, &slot] { focus.SetFocus(&slot); });
        array.invButtonContainerList.push_back(&button.object());
    }
    array.invTilesList.resize(array.invButtonContainerList.size());
}

// One brush button, chosen through the palette's focus keeper: a brush size or a builder's tool.
template <class Kind>
engine::ui::Button& addBrushButton(engine::SceneObject& strip, const std::string& name, engine::Rect r,
                                   const std::string& label, engine::SpriteId icon, int code,
                                   typename Kind::Painter* painter, typename Kind::Keeper& focus,
                                   BrushesByCode<Kind>& byCode) {
    engine::ui::Button& button = ui::button(strip, name, r, label, icon);
    button.colors.disabled = chosenLook;
    auto& brush = button.object().template addComponent<typename Kind::Brush>();
    brush.UIButton = &button;
    brush.brushSizeNumber = code;
    brush.createTilesScript = painter;
    button.onClick.push_back([&focus, &brush] { focus.SetBrushSizesFocus(&brush); });
    byCode[code] = &brush;
    return button;
}

template <class Kind>
typename Kind::Brush* addBrushSizes(engine::SceneObject& strip, const std::string& prefix,
                                    const layout::PaletteLayout& at, typename Kind::Painter* painter,
                                    typename Kind::Keeper& focus, BrushesByCode<Kind>& byCode) {
    struct Brush {
        int code;
        const char* name;
        const char* label;
    };
    const Brush brushes[] = {{game::brush::oneCell, "BrushSize1", "1"},
                             {game::brush::fivePoint, "BrushSize2", "5"},
                             {game::brush::twentyPoint, "BrushSize3", "20"},
                             {game::brush::fill, "BrushSizeFill", "Fill"}};
    for (int i = 0; i < at.brushes; ++i) {
        const int line = at.brushesPerLine > 0 ? i / at.brushesPerLine : 0;
        const int inLine = at.brushesPerLine > 0 ? i % at.brushesPerLine : i;
        const engine::Rect r{at.firstBrush.x + inLine * at.brushStep.x + line * at.lineStep.x,
                             at.firstBrush.y + inLine * at.brushStep.y + line * at.lineStep.y, at.firstBrush.w,
                             at.firstBrush.h};
        addBrushButton<Kind>(strip, prefix + brushes[i].name, r, brushes[i].label, engine::noSprite, brushes[i].code,
                             painter, focus, byCode);
    }
    return byCode[game::brush::oneCell];
}

// The builder's tools row (LevelTools.cpp), wired to this palette's brushes, keeper and slots.
template <class Kind>
void addPaletteTools(engine::SceneObject& strip, const std::string& prefix, const layout::PaletteLayout& at,
                     typename Kind::Painter* painter, typename Kind::Keeper& focus, BrushesByCode<Kind>& byCode,
                     game::PlayerTools& tools) {
    ToolsRowPalette palette;
    palette.addToolBrush = [&strip, painter, &focus, &byCode](const std::string& name, engine::Rect r,
                                                              engine::SpriteId icon, int code) -> engine::ui::Button& {
        return addBrushButton<Kind>(strip, name, r, "", icon, code, painter, focus, byCode);
    };
    palette.chooseBrush = [&focus, &byCode](int code) {
        const auto it = byCode.find(code);
        if (it != byCode.end()) focus.SetBrushSizesFocus(it->second);
    };
    palette.putInChosenSlot = [&focus](const TileInfoAsset& choice) {
        if (!focus.selectedButton) return;
        focus.selectedButton->takeChoice(choice);
        focus.SetFocus(focus.selectedButton);
    };
    palette.choiceOfCode = [](int code) { return choiceOf(code); };
    addToolsRow(strip, prefix, at, tools, palette);
}

// Undo and redo of whole strokes, beside the brushes.
void addUndoRedo(engine::SceneObject& strip, const std::string& prefix, const layout::PaletteLayout& at,
                 game::StrokeHistory* history) {
    if (!history || at.undo.w <= 0) return;
    engine::ui::Button& undo = ui::button(strip, prefix + "UndoButton", at.undo, "Undo");
    undo.onClick.push_back([history] { history->UndoButton(); });
    engine::ui::Button& redo = ui::button(strip, prefix + "RedoButton", at.redo, "Redo");
    redo.onClick.push_back([history] { history->RedoButton(); });
    // Undo and redo sound as themselves, not as any button.
    undo.quiet = redo.quiet = true;
    history->undoButton = &undo;
    history->redoButton = &redo;
}

// The tag that names the picture being held, shared by every entry of a panel, and the page
// numbers it must leave in view.
struct NameTag {
    engine::SceneObject* tag = nullptr;
    engine::ui::Text* label = nullptr;
    std::vector<engine::SceneObject*> keepClear;
};

// One entry of a page: the picture that stays, and over it the one the player drags.
void addEntry(engine::SceneObject& page, const std::string& prefix, engine::ui::Canvas* canvas,
              const TileInfoAsset& choice, engine::Rect r, const NameTag& nameTag) {
    engine::SceneObject& entry = ui::group(page, prefix + "MoreTilesEntry" + choice.name, r);
    auto& container = entry.addComponent<game::MoreTilesTileImageTileContainerScript>();
    engine::ui::Image& deco =
        ui::image(entry, prefix + "Deco" + choice.name, ui::fill, engine::noSprite, {1, 1, 1, 0.35f});
    deco.receivesPointer = false;
    deco.preserveAspect = true;
    engine::ui::Image& picture = ui::image(entry, prefix + "MoreTiles" + choice.name, ui::fill, engine::noSprite);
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
    naming.keepClear = nameTag.keepClear;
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

engine::SceneObject& addMoreTiles(engine::SceneObject& parent, engine::ui::Canvas* canvas, const std::string& prefix,
                                  const layout::PaletteLayout& at) {
    const int columns = at.columns, perPage = at.columns * at.rows;
    engine::SceneObject& panel = ui::panel(parent, prefix + "MoreTilesPanel", at.moreTiles, moreTilesBackground);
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
    NameTag nameTag;
    for (int p = 0; p < pageCount; ++p) {
        engine::SceneObject& page = ui::group(panel, prefix + "MoreTilesPage" + std::to_string(p), ui::fill);
        nameTag.keepClear.push_back(&ui::label(page, prefix + "MoreTilesPageNumber" + std::to_string(p), at.pageNumber,
                                               std::to_string(p + 1) + " / " + std::to_string(pageCount))
                                         .object());
        page.setActive(p == 0);
        pager.tilesetPanels.push_back(&page);
        pages.push_back(&page);
    }
    // Beside the picture being held (TileNameWhilePressed places it), over everything else.
    nameTag.tag = &ui::panel(panel, prefix + "MoreTilesTileName", at.nameTag, {0.98f, 0.96f, 0.86f, 1});
    nameTag.tag->getComponent<engine::ui::RectLayout>()->overlay = true;
    nameTag.tag->getComponent<engine::ui::Image>()->receivesPointer = false;
    nameTag.label = &ui::label(*nameTag.tag, prefix + "MoreTilesTileNameText",
                               {20, 5, at.nameTag.w - 40, at.nameTag.h - 10}, "", 48, ui::style::text);
    nameTag.label->bold = true;
    nameTag.tag->setActive(false);
    const float size = at.entrySize, gap = at.entryGap;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const int k = cellOf[i] % perPage, row = k / columns, column = k % columns;
        const engine::Rect r{at.entryLeft + column * (size + gap), at.entryTop - (row + 1) * size - row * gap, size,
                             size};
        addEntry(*pages[cellOf[i] / perPage], prefix, canvas, choices[i], r, nameTag);
    }
    auto& previous = ui::button(panel, prefix + "PreviousOption", at.previous, "Back");
    auto& nextButton = ui::button(panel, prefix + "NextOption", at.next, "More");
    previous.onClick.push_back([&pager, &previous, &nextButton] {
        pager.PreviousOption();
        refreshPageButtons(pager, previous, nextButton);
    });
    nextButton.onClick.push_back([&pager, &previous, &nextButton] {
        pager.NextOption();
        refreshPageButtons(pager, previous, nextButton);
    });
    refreshPageButtons(pager, previous, nextButton);
    ui::soundsAs(previous, sound::names::uiPage);
    ui::soundsAs(nextButton, sound::names::uiPage);
    // Drawn over the pictures and the buttons.
    nameTag.tag->setSiblingIndex(static_cast<int>(panel.children().size()) - 1);

    panel.setActive(false);
    return panel;
}

// A whole palette in `parent`: the strip with its keeper, brushes and slots (the first slot,
// grass, chosen so the first stroke in draw mode paints), and the more-tiles panel.
template <class Kind>
BuiltPalette<Kind> buildPalette(engine::SceneObject& parent, engine::ui::Canvas* canvas, const std::string& prefix,
                                const layout::PaletteLayout& at, typename Kind::Painter* painter,
                                game::StrokeHistory* history, game::PlayerTools* tools) {
    BuiltPalette<Kind> built;
    engine::SceneObject& strip = ui::panel(parent, prefix + "Palette", at.strip);
    built.strip = &strip;
    built.focus = &strip.addComponent<typename Kind::Keeper>();
    // Kept as long as the scene: the tools hand brushes back through it.
    auto& byCode = strip.addComponent<BrushButtons<Kind>>().byCode;
    built.oneCellBrush = addBrushSizes<Kind>(strip, prefix, at, painter, *built.focus, byCode);
    addUndoRedo(strip, prefix, at, history);
    if (tools) addPaletteTools<Kind>(strip, prefix, at, painter, *built.focus, byCode, *tools);
    addSlots<Kind>(strip, prefix, at, painter, *built.focus);
    // Along the palette's top edge: the name of the chosen tile.
    auto& chosenName =
        ui::label(strip, prefix + "ChosenTileName", at.chosenName, "", at.chosenNameSize, ui::style::textOnPanel);
    chosenName.align = engine::TextAlign::Left;
    auto& naming = strip.addComponent<game::ChosenTileLabel>();
    naming.focus = built.focus;
    naming.label = &chosenName;
    if (auto* first = strip.findChild(prefix + "PaletteSlot0")->getComponent<typename Kind::Slot>()) {
        first->whichTile = first->tileInSlot->tile;
        built.focus->SetFocus(first);
    }
    strip.setActive(false);
    built.moreTilesPanel = &addMoreTiles(parent, canvas, prefix, at);
    // Each palette's slots take the pictures of its own more-tiles panel only.
    for (engine::SceneObject* button : strip.getComponent<game::GetPaletteSlotTileArray>()->invButtonContainerList)
        button->getComponent<typename Kind::Slot>()->picturesFrom = built.moreTilesPanel;
    return built;
}

void buildSharedPalettes(LevelSceneParts& parts, engine::ui::Canvas* canvas) {
    if (!parts.players[0].half || !parts.players[1].half) return;
    const layout::PaletteLayout& at = layout::shared::palette;
    BuiltPalette<P1Palette> p1 = buildPalette<P1Palette>(*parts.players[0].half, canvas, "P1", at, parts.sharedPainter,
                                                         parts.players[0].strokeHistory, parts.players[0].tools);
    BuiltPalette<P2Palette> p2 = buildPalette<P2Palette>(*parts.players[1].half, canvas, "P2", at, parts.sharedPainter,
                                                         parts.players[1].strokeHistory, parts.players[1].tools);
    parts.p1PaletteFocus = p1.focus;
    parts.p2PaletteFocus = p2.focus;
    parts.players[0].palettePanel = p1.strip;
    parts.players[1].palettePanel = p2.strip;
    parts.players[0].moreTilesPanel = p1.moreTilesPanel;
    parts.players[1].moreTilesPanel = p2.moreTilesPanel;
    parts.players[0].oneCellBrush = &p1.oneCellBrush->object();
    parts.players[1].oneCellBrush = &p2.oneCellBrush->object();
}

}  // namespace

void buildLevelPalette(LevelSceneParts& parts) {
    if (!parts.canvas) return;
    auto* canvas = parts.canvas->getComponent<engine::ui::Canvas>();
    if (parts.sharedScreen) {
        buildSharedPalettes(parts, canvas);
        return;
    }
    BuiltPalette<SinglePalette> single =
        buildPalette<SinglePalette>(*parts.canvas, canvas, "", layout::single::palette, parts.painter,
                                    parts.players[0].strokeHistory, parts.players[0].tools);
    parts.players[0].palettePanel = single.strip;
    parts.paletteFocus = single.focus;
    parts.defaultBrushSizeButton = single.oneCellBrush;
    parts.players[0].moreTilesPanel = single.moreTilesPanel;
}

}  // namespace scenes
