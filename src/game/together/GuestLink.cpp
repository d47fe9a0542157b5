/*
 * Runs the guest's side of a shared level, frame by frame. Each update pumps the session, applies
 * the host's messages to the scene, then sends the avatar's position and colour if they changed.
 * The player's own edits are made locally between a before and an after call: the first opens a
 * guess tagged with the number of the message to come, the second closes it and sends that
 * message. The host's acknowledgements carry the same numbers, which settles guesses and keeps the
 * undo and redo counts right.
 */
#include "game/together/GuestLink.h"

#include <chrono>
#include <unordered_map>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/together/GuestSession.h"
#include "game/together/OtherPlayers.h"
#include "game/together/Overloaded.h"
#include "game/together/TogetherRules.h"
#include "game/world/LevelDataManager.h"
#include "game/world/LevelTiles.h"
#include "sound/GameSounds.h"

namespace game::together {

namespace {

// The session only compares these times with each other, so the clock's starting point does not
// matter. A steady clock cannot be set back, which keeps the join's time limit right.
double realSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

GuestSession* GuestLink::session() const { return runtime().runObjects.find<GuestSession>(); }

// apply() uses book_ without a check, so it has to exist before the first update.
void GuestLink::awake() { book_ = std::make_unique<PredictionBook>(layers); }

void GuestLink::say(const std::string& text, double seconds) {
    if (!notice) return;
    notice->text = text;
    notice->object().setActive(true);
    noticeUntil_ = time().realtime() + seconds;
}

void GuestLink::update() {
    ++frames_;
    if (notice && notice->object().activeSelf() && time().realtime() > noticeUntil_) notice->object().setActive(false);
    GuestSession* s = session();
    if (!s) return;
    s->pump(realSeconds());
    // Applied before the check for the end, so changes that arrived together with the host's
    // goodbye are still in the level that keepWhatWasSeen() stores.
    for (const net::HostMessage& m : s->takeMessages()) apply(m);
    if (s->ended()) {
        // Updates can go on after the load is asked for; the flag makes the log line, the kept
        // level and the scene change happen once.
        if (!leaving_) {
            leaving_ = true;
            engine::Log::info(s->endReason());
            keepWhatWasSeen();
            // The menu says so and offers the level as it was last seen.
            time().setTimeScale(1);
            runtime().scenes.load(0);
        }
        return;
    }
    keys();
    // Where this player stands, thirty times a second while it moves.
    if (avatar && frames_ % 2 == 0) {
        const engine::Vec2 at{avatar->position().x, avatar->position().y};
        // Smaller moves than a hundredth of a unit on both axes are not sent. sentPosition_ starts
        // at 1e9, far from any real place, so the first position goes out.
        if (std::abs(at.x - sentPosition_.x) > 0.01f || std::abs(at.y - sentPosition_.y) > 0.01f) {
            sentPosition_ = at;
            s->send(net::Position{at.x, at.y});
        }
    }
    if (const auto* look = avatar ? avatar->getComponent<engine::SpriteView>() : nullptr) {
        const net::Rgb c = OtherPlayers::rgbOf(look->color);
        // The first colour seen is only remembered, since the session's Hello already carried one;
        // later ones are sent when they differ.
        if (colourSent_ && !(c == sentColour_)) s->send(net::Look{c});
        sentColour_ = c;
        colourSent_ = true;
    }
    if (undoButton) undoButton->setInteractable(undoable() > 0);
    if (redoButton) redoButton->setInteractable(redoable() > 0);
}

int GuestLink::undoable() const {
    // The host's last count, corrected by what it has not answered yet: 3 steps, 2 strokes on
    // their way and 1 undo on its way give 3 + 2 - 1 = 4. That same undo adds one to redoable().
    return undoSteps_ + static_cast<int>(strokesInFlight_.size()) - static_cast<int>(undosInFlight_.size());
}

int GuestLink::redoable() const { return redoSteps_ + static_cast<int>(undosInFlight_.size()); }

void GuestLink::apply(const net::HostMessage& m) {
    GuestSession* s = session();
    // Only update() calls this, with a session at hand, so s is not checked. Message types without
    // a handler of their own fall to the last lambda and change nothing.
    std::visit(Overloaded{
                   [&](const net::CellChanges& c) {
                       for (const net::CellValue& v : c.changes) book_->hostSays(v);
                   },
                   [&](const net::Ack& a) {
                       book_->handled(a.handled);
                       undoSteps_ = a.undoSteps;
                       redoSteps_ = a.redoSteps;
                       // The counts just taken from the host include these strokes, so keeping
                       // them would count them twice. The numbers rise along the queue: with 9, 12
                       // and 15 waiting, an answer for 12 leaves only 15.
                       while (!strokesInFlight_.empty() && strokesInFlight_.front() <= a.handled)
                           strokesInFlight_.pop_front();
                       while (!undosInFlight_.empty() && undosInFlight_.front() <= a.handled)
                           undosInFlight_.pop_front();
                   },
                   [&](const net::Players& p) {
                       if (!others) return;
                       for (const net::PlayerEntry& e : p.players)
                           if (e.id != s->playerId()) others->show(e.id, cleanPlayerName(e.name), e.colour);
                       // The list is complete each time, so a player missing from it has gone and
                       // its avatar is taken away.
                       others->removeUnless([&](std::uint8_t id) {
                           for (const net::PlayerEntry& e : p.players)
                               if (e.id == id) return true;
                           return false;
                       });
                   },
                   [&](const net::Positions& p) {
                       if (!others) return;
                       for (const net::PlayerPosition& e : p.positions)
                           if (e.id != s->playerId()) others->place(e.id, {e.x, e.y});
                   },
                   [&](const net::Warning&) { say(slowDownText, 3); },
                   [&](const net::LevelHead& h) {
                       if (!levelData) return;
                       if (levelData->lvlNameInputField) levelData->lvlNameInputField->setText(cleanLevelText(h.name));
                       if (levelData->lvlDescriptionInputField)
                           levelData->lvlDescriptionInputField->setText(cleanLevelText(h.description));
                   },
                   [&](const auto&) {},
               },
               m);
}

// --- this player's own painting and taps ---------------------------------------------------

void GuestLink::strokeBegan() { ++stroke_; }

// Must be paired with afterStamp(). The guess is tagged with the number the next ordered message
// will get, so no other ordered message may be sent between the two calls.
void GuestLink::beforeStamp(engine::CellCoord centre, int group, int brush) {
    GuestSession* s = session();
    if (!s || !s->playing() || !painter) return;
    // What the stamp changes here is a guess of the message that carries it.
    guess_ = std::make_unique<PredictionBook::Guess>(*book_, s->sent() + 1);
    const std::int32_t tile = painter->chosenTile ? painter->chosenTile->Type : net::emptyTile;
    pending_ = net::Stamp{
        stroke_, static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(brush), tile, {{centre.x, centre.y}}};
}

void GuestLink::afterStamp() {
    // The guess is closed first, so that it covers the local edit and nothing later. If the before
    // call returned early, pending_ is empty and nothing is sent.
    guess_.reset();
    if (pending_)
        if (GuestSession* s = session()) s->send(*pending_);
    pending_.reset();
}

void GuestLink::strokeEnded() {
    if (GuestSession* s = session(); s && s->playing()) {
        s->send(net::StrokeEnd{stroke_});
        // Read after the send, so this is the number of the StrokeEnd itself, the one an
        // acknowledgement has to reach.
        strokesInFlight_.push_back(s->sent());
    }
}

void GuestLink::beforeTap(engine::CellCoord cell, bool harvest) {
    GuestSession* s = session();
    if (!s || !s->playing()) return;
    guess_ = std::make_unique<PredictionBook::Guess>(*book_, s->sent() + 1);
    if (harvest)
        pending_ = net::Harvest{{cell.x, cell.y}};
    else
        pending_ = net::Tap{{cell.x, cell.y}};
}

void GuestLink::afterTap() { afterStamp(); }

void GuestLink::beforeToolStep() {
    GuestSession* s = session();
    if (!s || !s->playing()) return;
    toolWrites_.clear();
    // A tool step has no single message to prepare, so the guess also collects the written cells
    // in toolWrites_, from which afterToolStep() builds the messages.
    guess_ = std::make_unique<PredictionBook::Guess>(*book_, s->sent() + 1, &toolWrites_);
}

void GuestLink::afterToolStep() {
    guess_.reset();
    GuestSession* s = session();
    if (!s || !s->playing() || toolWrites_.empty()) return;
    // A cell written twice in the step goes once, as it ended.
    std::vector<net::CellValue> last;
    std::unordered_map<std::uint64_t, std::size_t> at;
    for (const net::CellValue& w : toolWrites_) {
        const std::uint64_t key = (std::uint64_t{w.layer} << 48) ^
                                  (std::uint64_t{static_cast<std::uint32_t>(w.x)} << 24) ^
                                  static_cast<std::uint32_t>(w.y);
        // The map holds each cell's index in last. Writes A=1, B=2, A=3 become A=3, B=2: the place
        // of the first write, the value of the latest.
        auto [it, fresh] = at.try_emplace(key, last.size());
        if (fresh)
            last.push_back(w);
        else
            last[it->second] = w;
    }
    // Taken before anything is sent, this equals the tag given in beforeToolStep(). If sent() is
    // 40 and the cells fill two parts, the parts are 41 and 42 and the stroke's end is 43.
    const std::uint32_t first = s->sent() + 1;
    ++stroke_;
    for (std::size_t i = 0; i < last.size(); i += net::maxCellWrites) {
        net::CellWrites part{stroke_, {}};
        part.writes.assign(last.begin() + static_cast<std::ptrdiff_t>(i),
                           last.begin() + static_cast<std::ptrdiff_t>(std::min(last.size(), i + net::maxCellWrites)));
        s->send(part);
    }
    s->send(net::StrokeEnd{stroke_});
    strokesInFlight_.push_back(s->sent());
    // The guess was made under the first number alone, but the step now spans several messages, so
    // the book is told the last one too.
    book_->retag(first, s->sent());
    toolWrites_.clear();
}

// Heard here at once, as a single player's undo is, when there is a step to take back.
void GuestLink::UndoButton() {
    if (GuestSession* s = session(); s && s->playing()) {
        // Asked before the send, because the undo adds itself to undosInFlight_: with one step
        // left, undoable() would already be 0 and the sound would be missed.
        if (undoable() > 0) {
            runtime().audio.play(sound::names::paintUndo);
            if (tools) tools->historyMoved(true);
        }
        s->send(net::Undo{});
        undosInFlight_.push_back(s->sent());
    }
}

void GuestLink::RedoButton() {
    if (GuestSession* s = session(); s && s->playing()) {
        if (redoable() > 0) {
            runtime().audio.play(sound::names::paintRedo);
            if (tools) tools->historyMoved(false);
        }
        s->send(net::Redo{});
    }
}

void GuestLink::keys() {
    // Ctrl+Z and Ctrl+Y in draw mode, as a single player's history takes them.
    if (!painter || !painter->object().activeInHierarchy()) return;
    engine::Input& in = input();
    using engine::Key;
    if (!in.keyHeld(Key::Control)) return;
    const bool z = in.keyDown(Key::Z) && !in.keyUsed(Key::Z), y = in.keyDown(Key::Y) && !in.keyUsed(Key::Y);
    if (!z && !y) return;
    // Marks the key as used, so that other code which asks keyUsed(), as the line above does,
    // leaves it alone. Ctrl+Shift+Z is a redo as well.
    in.useKey(z ? Key::Z : Key::Y);
    if (y || in.keyHeld(Key::Shift))
        RedoButton();
    else
        UndoButton();
}

// --- the end ---------------------------------------------------------------------------------

std::string GuestLink::levelAsSeen() const {
    // Reads the live layers, so this player's guesses that the host has not answered yet are
    // included.
    std::string text;
    appendLiveLevelText(levelData ? levelData->levelHead() : Level{}, layers, text);
    return text;
}

void GuestLink::keepWhatWasSeen() {
    if (GuestSession* s = session()) s->lastSeenLevel = levelAsSeen();
}

void GuestLink::onApplicationQuit() {
    const std::string text = levelAsSeen();
    engine::Log::info("guest level as last seen:", text);
    if (GuestSession* s = session()) s->leave();
}

void GuestLink::onDestroy() {
    // The guess was built on a reference to the book, so it has to go first.
    guess_.reset();
    book_.reset();
    GuestSession* s = session();
    if (!s) return;
    // The session stays among the run's objects here, because it holds lastSeenLevel, which has to
    // outlive this scene.
    if (s->hostLeft()) return;  // the menu offers to keep the level
    // The player left for the menu (or the run ends): the game together is over.
    s->leave();
    runtime().runObjects.end<GuestSession>();
}

}  // namespace game::together
