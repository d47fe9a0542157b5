#include "sound/GameSounds.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

// Effects peak well below full scale so that many of them together stay clear of clipping;
// the soft ones (ticks, steps) lower still, as they come often.
constexpr float mediumPeak = 0.42f, softPeak = 0.28f, bedPeak = 0.32f;

// sin(2 pi hz t + phase), cheaply: the slow swells of the beds are worked out every sample.
float wave(float t, float hz, float phase = 0) {
    float x = t * hz + phase / (2 * pi);
    x -= std::floor(x);
    return Sine::sinApprox(x);
}

// A sound of `seconds` whose sample at time t (seconds) is f(t).
template <class F>
Samples render(float seconds, F&& f) {
    Samples s(samplesFor(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = f(static_cast<float>(i) / sampleRate);
    return s;
}

// Two gentle low-passes: nothing the game plays should hiss or sting.
void soften(Samples& s, float hz) {
    LowPass a(hz), b(hz);
    for (float& v : s) v = b.next(a.next(v));
}

Samples finish(Samples s, float peak) {
    soften(s, 7000);
    normalise(s, peak);
    softEdges(s);
    return s;
}

// A soft struck note: a sine with a quieter octave that dies sooner, like a wooden bar.
Samples note(float hz, float seconds, float decay, float brightness = 0.3f) {
    Sine a, b;
    return render(seconds, [&](float t) {
        return a.next(hz) * pluck(t, 0.004f, decay) + brightness * b.next(hz * 2.0f) * pluck(t, 0.002f, decay * 0.4f);
    });
}

// A bell: partials of a struck bar, the high ones short.
Samples bell(float hz, float seconds) {
    Sine a, b, c;
    return render(seconds, [&](float t) {
        return a.next(hz) * pluck(t, 0.003f, 0.35f) + 0.35f * b.next(hz * 2.76f) * pluck(t, 0.002f, 0.12f) +
               0.15f * c.next(hz * 5.4f) * pluck(t, 0.001f, 0.05f);
    });
}

// Noise through a band-pass whose centre moves from `fromHz` to `toHz`, under an envelope.
template <class Env>
Samples sweptNoise(float seconds, float fromHz, float toHz, float q, std::uint32_t seed, Env&& env) {
    Noise n(seed);
    BandPass bp(fromHz, q);
    int i = 0;
    return render(seconds, [&](float t) {
        if ((i++ & 31) == 0) bp.set(fromHz * std::pow(toHz / fromHz, std::min(t / seconds, 1.0f)), q);
        return bp.next(n.next()) * env(t);
    });
}

// ---- Taps -------------------------------------------------------------------------------

// A creak: a slow train of pulses (the hinge catching) through a wooden body that rises in
// pitch as the door swings, ending on a light knock against the stop.
Samples creak(float fromHz, float toHz, float seconds, std::uint32_t seed) {
    Noise n(seed);
    BandPass body(700, 6), body2(1400, 8);
    LowPass soft(2500);
    float phase = 0;
    int i = 0;
    Samples s = render(seconds, [&](float t) {
        const float rate = ramp(t, seconds, fromHz, toHz) * (1 + 0.15f * wave(t, 23.0f / (2 * pi)));
        phase += rate / sampleRate;
        float pulse = 0;
        if (phase >= 1) {
            phase -= 1;
            pulse = 1;
        }
        if ((i++ & 63) == 0) {
            body.set(ramp(t, seconds, 520, 760), 6);
            body2.set(ramp(t, seconds, 1100, 1500), 8);
        }
        const float x = pulse + 0.04f * n.next();
        return soft.next(body.next(x) + 0.5f * body2.next(x)) * swell(t, 0.05f, seconds, 0.12f);
    });
    return s;
}

Samples knock(float hz, float seconds, std::uint32_t seed) {
    Noise n(seed);
    Sine a;
    LowPass lp(900);
    return render(seconds, [&](float t) {
        return a.next(hz * ramp(t, 0.05f, 1.3f, 1.0f)) * pluck(t, 0.002f, 0.045f) +
               0.6f * lp.next(n.next()) * pluck(t, 0.001f, 0.015f);
    });
}

Samples doorOpen() {
    Samples s = creak(35, 70, 0.42f, 11);
    normalise(s, 1);
    addAt(s, knock(150, 0.16f, 12), samplesFor(0.40f), 0.45f);
    return finish(std::move(s), mediumPeak);
}

// Closing: a short low creak, the door meeting the frame (a thud) and the latch clicking.
Samples doorClose() {
    Samples s = creak(60, 40, 0.18f, 21);
    normalise(s, 0.5f);
    addAt(s, knock(85, 0.25f, 22), samplesFor(0.16f), 1.0f);
    Noise n(23);
    BandPass latch(3200, 5);
    Samples click = render(0.03f, [&](float t) { return latch.next(n.next()) * pluck(t, 0.0015f, 0.006f); });
    addAt(s, click, samplesFor(0.21f), 0.9f);
    return finish(std::move(s), mediumPeak);
}

// Fire catching: a breathy whoosh rising, with the first crackles.
Samples crackles(float seconds, float perSecond, std::uint32_t seed, float hz = 2600) {
    Noise n(seed), when(seed * 7 + 1);
    BandPass bp(hz, 3);
    float env = 0;
    return render(seconds, [&](float) {
        if (when.unit() < perSecond / sampleRate) env = 0.6f + 0.4f * when.unit();
        env *= 0.9965f;
        return bp.next(n.next()) * env;
    });
}

Samples fireLight() {
    Samples s = sweptNoise(0.6f, 250, 1600, 1.4f, 31, [](float t) { return swell(t, 0.18f, 0.6f, 0.35f); });
    normalise(s, 1);
    addAt(s, crackles(0.5f, 14, 32), samplesFor(0.1f), 0.5f);
    return finish(std::move(s), mediumPeak);
}

// Burning down a step: a lower sigh falling, a crackle or two.
Samples fireBurnDown() {
    Samples s = sweptNoise(0.45f, 900, 260, 1.6f, 41, [](float t) { return swell(t, 0.05f, 0.45f, 0.3f); });
    normalise(s, 1);
    addAt(s, crackles(0.35f, 8, 42), 0, 0.4f);
    return finish(std::move(s), softPeak + 0.06f);
}

// Growing: a soft rising bloop, like a bud opening.
Samples cropGrow() {
    Sine a, b;
    return finish(render(0.26f,
                         [&](float t) {
                             const float hz = 330 * std::pow(2.0f, ramp(t, 0.16f, 0, 1));
                             return (a.next(hz) + 0.2f * b.next(hz * 2)) * pluck(t, 0.01f, 0.08f);
                         }),
                  mediumPeak);
}

// Harvest: a leafy rustle and a bright two-note pluck.
Samples harvest() {
    Samples s = sweptNoise(0.2f, 2500, 1800, 1.2f, 51, [](float t) { return pluck(t, 0.01f, 0.05f); });
    normalise(s, 0.35f);
    addAt(s, note(587.3f, 0.3f, 0.09f), samplesFor(0.03f), 0.8f);
    addAt(s, note(880, 0.4f, 0.14f), samplesFor(0.12f), 0.8f);
    return finish(std::move(s), mediumPeak);
}

// A tap on nothing to change: barely a tick.
Samples tapNothing() {
    Sine a;
    LowPass lp(3000);
    return finish(render(0.05f, [&](float t) { return lp.next(a.next(1500) * pluck(t, 0.0008f, 0.008f)); }),
                  softPeak * 0.7f);
}

// ---- Walking ----------------------------------------------------------------------------

Samples stepGrass() {
    Samples s = sweptNoise(0.14f, 3200, 2200, 0.9f, 61, [](float t) { return pluck(t, 0.012f, 0.035f); });
    LowPass lp(5000);
    for (float& v : s) v = lp.next(v);
    return finish(std::move(s), softPeak);
}

// Sand: a grainy crunch, the grains heard one by one.
Samples stepSand() {
    Noise n(71), grain(72);
    BandPass hp(2600, 0.9f);
    LowPass lp(4500);
    float g = 0;
    return finish(render(0.16f,
                         [&](float t) {
                             if (grain.unit() < 0.02f) g = grain.unit();
                             g *= 0.995f;
                             return lp.next(hp.next(n.next())) * (0.3f + g) * pluck(t, 0.02f, 0.045f);
                         }),
                  softPeak * 0.85f);
}

// Dirt: a dull, low pat.
Samples stepDirt() {
    Noise n(81);
    LowPass lp(500), lp2(800);
    Sine body;
    return finish(render(0.13f,
                         [&](float t) {
                             return lp2.next(lp.next(n.next()) * 3) * pluck(t, 0.004f, 0.03f) +
                                    0.5f * body.next(75) * pluck(t, 0.003f, 0.025f);
                         }),
                  softPeak);
}

// A floor of wood or stone: a short hollow knock.
Samples stepFloor() {
    Noise n(91);
    BandPass wood(420, 7), wood2(930, 9);
    LowPass lp(3000);
    return finish(render(0.12f,
                         [&](float t) {
                             const float hit = n.next() * pluck(t, 0.0008f, 0.004f);
                             return lp.next(wood.next(hit) * 3 + wood2.next(hit) * 1.5f);
                         }),
                  softPeak);
}

// Bubbles: short sines gliding up, as water closes over something.
Samples bubbles(float seconds, int count, std::uint32_t seed) {
    Noise r(seed);
    Samples s(samplesFor(seconds));
    for (int k = 0; k < count; ++k) {
        const float at = r.unit() * seconds * 0.7f, hz = 350 + 500 * r.unit(), len = 0.04f + 0.04f * r.unit();
        Sine o;
        Samples b = render(len, [&](float t) { return o.next(hz * (1 + 2.5f * t / len)) * pluck(t, 0.004f, len / 3); });
        addAt(s, b, samplesFor(at), 0.3f + 0.3f * r.unit());
    }
    return s;
}

Samples splash() {
    Samples s = sweptNoise(0.6f, 2200, 450, 0.8f, 101, [](float t) { return pluck(t, 0.01f, 0.14f); });
    normalise(s, 1);
    addAt(s, bubbles(0.6f, 6, 102), samplesFor(0.08f), 0.6f);
    LowPass lp(4500);
    for (float& v : s) v = lp.next(v);
    return finish(std::move(s), mediumPeak);
}

// Wading: a soft slosh, the water pushed and let go.
Samples wade() {
    Samples s = sweptNoise(0.42f, 600, 1300, 1.0f, 111, [](float t) { return swell(t, 0.14f, 0.42f, 0.25f); });
    LowPass lp(2200);
    for (float& v : s) v = lp.next(v);
    normalise(s, 1);
    addAt(s, bubbles(0.4f, 2, 112), samplesFor(0.1f), 0.35f);
    return finish(std::move(s), softPeak);
}

// Sliding on rock or falling water: a scrape that flutters.
Samples slide() {
    Noise n(121);
    BandPass bp(1100, 1.2f);
    LowPass lp(3000);
    return finish(render(0.5f,
                         [&](float t) {
                             const float flutter = 0.7f + 0.3f * wave(t, 17);
                             return lp.next(bp.next(n.next())) * flutter * swell(t, 0.08f, 0.5f, 0.2f);
                         }),
                  softPeak);
}

// ---- Painting ---------------------------------------------------------------------------
// A stamp is a short soft note; the group painted picks its pitch and colour.

Samples paintGround() { return finish(note(392.0f, 0.14f, 0.04f, 0.25f), softPeak); }  // G4

Samples paintWater() {
    Sine a;
    return finish(render(0.15f,
                         [&](float t) {
                             const float hz = 523.3f * (1 + 0.25f * ramp(t, 0.06f, 0, 1));  // C5, a bubble
                             return a.next(hz) * pluck(t, 0.004f, 0.04f);
                         }),
                  softPeak);
}

Samples paintWall() {
    Samples s = note(293.7f, 0.13f, 0.035f, 0.5f);  // D4, woodier
    Samples k = knock(294, 0.05f, 131);
    addAt(s, k, 0, 0.3f);
    return finish(std::move(s), softPeak);
}

Samples paintThing() { return finish(note(659.3f, 0.14f, 0.04f, 0.2f), softPeak); }  // E5

// Fill: a quick rising run of notes poured out.
Samples paintFill() {
    Samples s;
    const float hz[] = {392.0f, 493.9f, 587.3f, 784.0f};
    for (int k = 0; k < 4; ++k) addAt(s, note(hz[k], 0.3f, 0.08f), samplesFor(0.05f * k), 0.8f);
    Samples pour = sweptNoise(0.3f, 800, 2400, 1.0f, 141, [](float t) { return swell(t, 0.05f, 0.3f, 0.2f); });
    normalise(pour, 0.3f);
    addAt(s, pour, 0);
    return finish(std::move(s), mediumPeak);
}

// Undo steps down, redo steps up: the same two notes.
Samples twoNotes(float first, float second) {
    Samples s = note(first, 0.2f, 0.06f);
    addAt(s, note(second, 0.25f, 0.07f), samplesFor(0.07f));
    return finish(std::move(s), softPeak + 0.05f);
}
Samples paintUndo() { return twoNotes(659.3f, 523.3f); }
Samples paintRedo() { return twoNotes(523.3f, 659.3f); }

// The eraser: a soft rub.
Samples paintErase() {
    Noise n(151);
    BandPass bp(1500, 1.5f);
    LowPass lp(3500);
    return finish(render(0.16f,
                         [&](float t) {
                             const float strokes = 0.5f + 0.5f * wave(t, 14, -pi / 2);
                             return lp.next(bp.next(n.next())) * strokes * swell(t, 0.02f, 0.16f, 0.05f);
                         }),
                  softPeak);
}

// ---- The menus --------------------------------------------------------------------------

Samples uiPress() {
    Sine a;
    Noise n(161);
    LowPass lp(2500);
    return finish(render(0.06f,
                         [&](float t) {
                             return a.next(880) * pluck(t, 0.001f, 0.012f) +
                                    0.3f * lp.next(n.next()) * pluck(t, 0.0005f, 0.004f);
                         }),
                  softPeak);
}

// A page turned: a papery swish.
Samples uiPage() {
    return finish(sweptNoise(0.22f, 1400, 3800, 1.1f, 171, [](float t) { return swell(t, 0.06f, 0.22f, 0.14f); }),
                  softPeak);
}

Samples uiDropdownOpen() {
    Sine a;
    return finish(render(0.12f,
                         [&](float t) {
                             return a.next(587.3f * std::pow(2.0f, ramp(t, 0.06f, 0, 0.5f))) * pluck(t, 0.004f, 0.035f);
                         }),
                  softPeak);
}

Samples uiDropdownChoose() { return finish(note(784.0f, 0.16f, 0.05f, 0.15f), softPeak); }  // G5

Samples uiTextFocus() {
    Sine a;
    return finish(render(0.05f, [&](float t) { return a.next(1760) * pluck(t, 0.001f, 0.01f); }), softPeak * 0.7f);
}

// Saved: a two-bell chime, up a fifth.
Samples saveDone() {
    Samples s = bell(523.3f, 0.8f);
    addAt(s, bell(784.0f, 0.8f), samplesFor(0.12f), 0.8f);
    return finish(std::move(s), mediumPeak);
}

// Not saved: two low, dull notes falling, unmistakably not the chime.
Samples saveFailed() {
    Samples s;
    const float hz[] = {220.0f, 174.6f};
    for (int k = 0; k < 2; ++k) {
        Triangle o;
        LowPass lp(900);
        addAt(s, render(0.3f, [&](float t) { return lp.next(o.next(hz[k])) * swell(t, 0.01f, 0.3f, 0.15f); }),
              samplesFor(0.18f * k));
    }
    return finish(std::move(s), mediumPeak);
}

// Deleting a level: a deep, final thump.
Samples uiDeleteConfirm() {
    Sine a;
    Noise n(181);
    LowPass lp(600);
    return finish(render(0.4f,
                         [&](float t) {
                             const float hz = 260 * std::pow(0.4f, ramp(t, 0.25f, 0, 1));
                             return a.next(hz) * pluck(t, 0.003f, 0.12f) +
                                    0.4f * lp.next(n.next()) * pluck(t, 0.001f, 0.04f);
                         }),
                  mediumPeak);
}

// ---- Birds ------------------------------------------------------------------------------

Samples chirp(float from, float to, float len) {
    Sine a;
    return render(len,
                  [&](float t) { return a.next(from + (to - from) * t / len) * swell(t, 0.008f, len, len * 0.6f); });
}

Samples birdChirp() {
    Samples s;
    addAt(s, chirp(3200, 4200, 0.07f), 0);
    addAt(s, chirp(3600, 4600, 0.06f), samplesFor(0.11f), 0.8f);
    return finish(std::move(s), softPeak * 0.8f);
}

Samples birdTrill() {
    Samples s;
    for (int k = 0; k < 6; ++k) addAt(s, chirp(2800 + 60 * k, 3400 + 60 * k, 0.035f), samplesFor(0.05f * k), 0.9f);
    return finish(std::move(s), softPeak * 0.7f);
}

// ---- Ambience beds (seamless loops) -----------------------------------------------------

constexpr float bedSeconds = 4.0f, bedOverlap = 0.5f;

Samples bed(Samples s) {
    soften(s, 4500);
    makeLoop(s, bedOverlap);
    normalise(s, bedPeak);
    return s;
}

// Wind over grass: low noise breathing slowly.
Samples ambienceGrass() {
    Noise n(201);
    LowPass a(380), b(700);
    return bed(render(bedSeconds + bedOverlap, [&](float t) {
        const float gust = 0.55f + 0.3f * wave(t, 0.25f) + 0.15f * wave(t, 0.61f, 1);
        return b.next(a.next(n.next())) * gust;
    }));
}

// Water lapping at a shore: swells of soft noise, now and then a gurgle.
Samples ambienceWater() {
    Noise n(211);
    BandPass bp(700, 0.9f);
    LowPass lp(1800);
    Samples s = render(bedSeconds + bedOverlap, [&](float t) {
        // Two swells out of step, so the laps never settle into a beat.
        const float a = 0.5f + 0.5f * wave(t, 0.75f), b = 0.5f + 0.5f * wave(t, 0.5f, 2);
        const float lap = a * a * a * 0.55f + b * b * 0.3f + 0.15f * (0.5f + 0.5f * wave(t, 1.9f));
        return lp.next(bp.next(n.next())) * lap;
    });
    normalise(s, 1);
    addAt(s, bubbles(bedSeconds, 5, 212), 0, 0.25f);
    s.resize(samplesFor(bedSeconds + bedOverlap));
    return bed(std::move(s));
}

// A waterfall: a steady broad rush, a little rumble under it.
Samples ambienceWaterfall() {
    Noise n(221);
    BandPass bp(900, 0.5f);
    LowPass lp(3000), low(180);
    return bed(render(bedSeconds + bedOverlap, [&](float t) {
        const float x = n.next();
        return lp.next(bp.next(x)) * (0.9f + 0.1f * wave(t, 3.1f)) + 0.8f * low.next(x);
    }));
}

// A fire: a soft low breath with crackles on top.
Samples ambienceFire() {
    Noise n(231);
    LowPass lp(300);
    Samples s = render(bedSeconds + bedOverlap, [&](float) { return lp.next(n.next()) * 1.5f; });
    addAt(s, crackles(bedSeconds + bedOverlap, 9, 232), 0, 0.6f);
    addAt(s, crackles(bedSeconds + bedOverlap, 4, 233, 1500), 0, 0.5f);
    return bed(std::move(s));
}

// Lava: a deep rumble with slow heavy blubs.
Samples ambienceLava() {
    Noise n(241), r(242);
    LowPass a(90), b(140);
    Samples s = render(bedSeconds + bedOverlap,
                       [&](float t) { return b.next(a.next(n.next())) * 4 * (0.8f + 0.2f * wave(t, 0.4f)); });
    for (int k = 0; k < 5; ++k) {
        Sine o;
        const float hz = 55 + 30 * r.unit(), len = 0.25f;
        Samples blub = render(len, [&](float t) { return o.next(hz * (1 + 0.8f * t / len)) * pluck(t, 0.02f, 0.07f); });
        addAt(s, blub, samplesFor(r.unit() * bedSeconds), 0.25f);
    }
    s.resize(samplesFor(bedSeconds + bedOverlap));
    return bed(std::move(s));
}

}  // namespace

const std::vector<SoundRecipe>& gameSounds() {
    using K = SoundKind;
    static const std::vector<SoundRecipe> all = {
        {names::doorOpen, K::Effect, doorOpen},
        {names::doorClose, K::Effect, doorClose},
        {names::fireLight, K::Effect, fireLight},
        {names::fireBurnDown, K::Effect, fireBurnDown},
        {names::cropGrow, K::Effect, cropGrow},
        {names::harvest, K::Effect, harvest},
        {names::tapNothing, K::Effect, tapNothing},
        {names::stepGrass, K::Effect, stepGrass},
        {names::stepSand, K::Effect, stepSand},
        {names::stepDirt, K::Effect, stepDirt},
        {names::stepFloor, K::Effect, stepFloor},
        {names::splash, K::Effect, splash},
        {names::wade, K::Effect, wade},
        {names::slide, K::Effect, slide},
        {names::paintGround, K::Effect, paintGround},
        {names::paintWater, K::Effect, paintWater},
        {names::paintWall, K::Effect, paintWall},
        {names::paintThing, K::Effect, paintThing},
        {names::paintFill, K::Effect, paintFill},
        {names::paintUndo, K::Effect, paintUndo},
        {names::paintRedo, K::Effect, paintRedo},
        {names::paintErase, K::Effect, paintErase},
        {names::uiPress, K::Effect, uiPress},
        {names::uiPage, K::Effect, uiPage},
        {names::uiDropdownOpen, K::Effect, uiDropdownOpen},
        {names::uiDropdownChoose, K::Effect, uiDropdownChoose},
        {names::uiTextFocus, K::Effect, uiTextFocus},
        {names::saveDone, K::Effect, saveDone},
        {names::saveFailed, K::Effect, saveFailed},
        {names::uiDeleteConfirm, K::Effect, uiDeleteConfirm},
        {names::birdChirp, K::Effect, birdChirp},
        {names::birdTrill, K::Effect, birdTrill},
        {names::ambienceGrass, K::Loop, ambienceGrass},
        {names::ambienceWater, K::Loop, ambienceWater},
        {names::ambienceWaterfall, K::Loop, ambienceWaterfall},
        {names::ambienceFire, K::Loop, ambienceFire},
        {names::ambienceLava, K::Loop, ambienceLava},
    };
    return all;
}

const SoundRecipe* findSound(std::string_view name) {
    for (const SoundRecipe& r : gameSounds())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace sound
