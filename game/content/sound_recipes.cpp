/*
 * Builds the game's sounds as data: short effects synthesised by small functions that mix tones
 * and noise into a track, and songs written as chords and a melody. Two builders each return a
 * list of named entries, and the public accessor joins them once into a table that callers share
 * by reference. Defining an effect renders nothing; its function runs only when it is handed a
 * track and a noise seed. Entries are found by name, so a renamed one no longer answers to the
 * name the game plays.
 */
#include "game/content/sound_recipes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game::content {

using platform::Midi;
using platform::Noise;
using platform::NoiseSpec;
using platform::Song;
using platform::Tone;
using platform::ToneSpec;
using platform::Track;
using platform::Wave;

namespace {

using Effects = std::vector<std::pair<std::string, platform::EffectRecipe>>;
using Songs = std::vector<std::pair<std::string, Song>>;

// Each entry opens with a length in seconds that must cover its last layer: "go" has 0.45, and its
// later notes start at 0.12 and run 0.3, ending at 0.42. Lengthen a layer and this number may have
// to grow with it. The functions capture nothing, so what they draw depends only on the track and
// seed passed in.
Effects EffectRecipes() {
    return {
        {"go",
         {0.45f, 0.85f,
          [](Track& t, uint32_t&) {
              Tone(t, {0.f, 0.14f, Midi(72), 0, Wave::Square, 0.4f, 0.004f, 0.1f});
              Tone(t, {0.12f, 0.3f, Midi(79), 0, Wave::Square, 0.45f, 0.004f, 0.15f});
              Tone(t, {0.12f, 0.3f, Midi(67), 0, Wave::Triangle, 0.3f, 0.004f, 0.15f});
          }}},
        {"die",
         {0.9f, 0.85f,
          [](Track& t, uint32_t& seed) {
              // A long slide from 330 down to 70, with the noise covering just the first 0.3 of
              // its 0.85 seconds.
              Tone(t, {0.f, 0.85f, 330, 70, Wave::Saw, 0.6f, 0.01f, 0.4f, 0.3f});
              Noise(t, {0.f, 0.3f, 0.3f, 0.002f, 0.08f, 1200, 0, 200}, seed);
          }}},
        {"jump",
         {0.2f, 0.85f,
          [](Track& t, uint32_t& seed) {
              Tone(t, {0.f, 0.18f, 280, 720, Wave::Sine, 0.6f, 0.003f, 0.12f});
              Noise(t, {0.f, 0.06f, 0.15f, 0.001f, 0.02f, 900}, seed);
          }}},
        {"attack",  // the gunshot: a crack, a body and a low thump
         {0.35f, 0.95f,
          [](Track& t, uint32_t& seed) {
              // All three layers start at 0 so that they fuse into one shot; they differ in
              // length, 0.05, 0.3 and 0.2 seconds, which leaves the crack at the front.
              Noise(t, {0.f, 0.05f, 0.9f, 0.0005f, 0.01f, 0, 1500}, seed);
              Noise(t, {0.f, 0.3f, 0.7f, 0.001f, 0.06f, 4000, 0, 300}, seed);
              Tone(t, {0.f, 0.2f, 110, 45, Wave::Sine, 0.8f, 0.001f, 0.06f});
          }}},
        {"enemyDie",
         {0.55f, 0.85f,
          [](Track& t, uint32_t& seed) {
              Tone(t, {0.f, 0.5f, 190, 85, Wave::Saw, 0.5f, 0.02f, 0.22f, 0.5f});
              // Starts and ends at about one and a half times the voice above (190 to 285, 85 to
              // 128), so the two stay a fifth apart as they fall. Change both together.
              Tone(t, {0.f, 0.5f, 285, 128, Wave::Saw, 0.2f, 0.02f, 0.2f, 0.5f});
              Noise(t, {0.f, 0.15f, 0.2f, 0.005f, 0.05f, 1500}, seed);
          }}},
        {"click",
         {0.05f, 0.6f,
          [](Track& t, uint32_t& seed) {
              Tone(t, {0.f, 0.03f, 1800, 1200, Wave::Sine, 0.6f, 0.0005f, 0.008f});
              Noise(t, {0.f, 0.01f, 0.3f, 0.0002f, 0.003f, 0, 2000}, seed);
          }}},
        {"c4Defuse",
         {0.75f, 0.85f,
          [](Track& t, uint32_t&) {
              // Notes 76, 78 and 80 start at 0, 0.12 and 0.24; each lasts 0.09, which leaves a gap
              // of 0.03 before the next. The closing pair enters at 0.36, where a fourth would
              // have been.
              for (int i = 0; i < 3; ++i)
                  Tone(t, {0.12f * float(i), 0.09f, Midi(76.f + 2.f * float(i)), 0, Wave::Square,
                           0.35f, 0.002f, 0.05f});
              Tone(t, {0.36f, 0.38f, Midi(84), 0, Wave::Sine, 0.5f, 0.005f, 0.18f});
              Tone(t, {0.36f, 0.38f, Midi(91), 0, Wave::Sine, 0.2f, 0.005f, 0.12f});
          }}},
        {"c4beep",
         {0.14f, 0.6f,
          [](Track& t, uint32_t&) {
              Tone(t, {0.f, 0.12f, 2093, 0, Wave::Square, 0.5f, 0.002f, 0});
          }}},
        {"hostageDefuse",
         {0.9f, 0.85f,
          [](Track& t, uint32_t&) {
              const float notes[] = {60, 64, 67, 72};
              // Each note starts 0.1 later and is 0.1 shorter than the one before, so the chord
              // builds up and all four end together at 0.8.
              for (int i = 0; i < 4; ++i)
                  Tone(t, {0.1f * float(i), 0.8f - 0.1f * float(i), Midi(notes[i]), 0,
                           Wave::Triangle, 0.4f, 0.005f, 0.3f});
          }}},
        {"Nade_throw",  // a whoosh that swells and fades
         {0.45f, 0.85f,
          [](Track& t, uint32_t& seed) {
              Noise(t, {0.f, 0.42f, 0.8f, 0.18f, 0.12f, 500, 200, 2500}, seed);
              Tone(t, {0.f, 0.1f, 500, 300, Wave::Sine, 0.15f, 0.002f, 0.03f});
          }}},
        {"reload",  // magazine out, magazine in
         {0.5f, 0.85f,
          [](Track& t, uint32_t& seed) {
              // The same click is played twice, at 0 and at 0.28. The start time also picks the
              // pitch: 1900 for the first, 2400 for the second.
              for (float at : {0.f, 0.28f}) {
                  Noise(t, {at, 0.06f, 0.6f, 0.0005f, 0.012f, 0, 2500}, seed);
                  Tone(t,
                       {at, 0.08f, at > 0 ? 2400.f : 1900.f, 0, Wave::Sine, 0.3f, 0.0005f, 0.02f});
                  Tone(t, {at + 0.005f, 0.06f, 180, 120, Wave::Triangle, 0.3f, 0.001f, 0.02f});
              }
          }}},
        {"footstep",
         {0.14f, 0.5f,
          [](Track& t, uint32_t& seed) {
              Noise(t, {0.f, 0.12f, 0.8f, 0.002f, 0.03f, 700}, seed);
              Tone(t, {0.f, 0.08f, 90, 60, Wave::Sine, 0.4f, 0.002f, 0.025f});
          }}},
        {"impact",
         {0.18f, 0.7f,
          [](Track& t, uint32_t& seed) {
              Noise(t, {0.f, 0.16f, 0.8f, 0.0005f, 0.03f, 5000, 400, 800}, seed);
              Tone(t, {0.f, 0.1f, 240, 120, Wave::Sine, 0.4f, 0.001f, 0.03f});
          }}},
        {"button_close",
         {0.1f, 0.6f,
          [](Track& t, uint32_t&) {
              // Falls from 900 to 480, while button_press rises from 520 to 980, so the two can be
              // told apart by direction.
              Tone(t, {0.f, 0.09f, 900, 480, Wave::Triangle, 0.6f, 0.002f, 0.04f});
          }}},
        {"button_press",
         {0.1f, 0.6f,
          [](Track& t, uint32_t&) {
              Tone(t, {0.f, 0.09f, 520, 980, Wave::Triangle, 0.6f, 0.002f, 0.04f});
          }}},
        {"buyItem",  // a coin
         {0.45f, 0.7f,
          [](Track& t, uint32_t&) {
              // The second note starts at 0.08, just as the first ends, and is five semitones
              // higher.
              Tone(t, {0.f, 0.08f, Midi(83), 0, Wave::Square, 0.35f, 0.002f, 0});
              Tone(t, {0.08f, 0.36f, Midi(88), 0, Wave::Square, 0.35f, 0.002f, 0.12f});
          }}},
        {"shop_equip",
         {0.35f, 0.7f,
          [](Track& t, uint32_t& seed) {
              Noise(t, {0.f, 0.05f, 0.6f, 0.0005f, 0.01f, 0, 3000}, seed);
              // The two low notes are a fifth apart and wait 0.03 seconds, so the noise burst is
              // heard first.
              Tone(t, {0.03f, 0.3f, Midi(55), 0, Wave::Saw, 0.25f, 0.003f, 0.1f});
              Tone(t, {0.03f, 0.3f, Midi(62), 0, Wave::Saw, 0.2f, 0.003f, 0.1f});
              Tone(t, {0.f, 0.12f, 3200, 2600, Wave::Sine, 0.2f, 0.0005f, 0.03f});
          }}},
        {"knife_swing",
         {0.28f, 0.7f,
          [](Track& t, uint32_t& seed) {
              Noise(t, {0.f, 0.26f, 0.8f, 0.06f, 0.06f, 2500, 1200, 7000}, seed);
          }}},
        {"win",  // a short fanfare
         {1.3f, 0.85f,
          [](Track& t, uint32_t&) {
              const float notes[] = {60, 64, 67, 72};
              // Four rising notes, 72 to 84 once the octave is added, start 0.12 apart but last
              // 0.14, so each overlaps the next by 0.02.
              for (int i = 0; i < 4; ++i)
                  Tone(t, {0.12f * float(i), 0.14f, Midi(notes[i] + 12.f), 0, Wave::Square, 0.3f,
                           0.003f, 0.08f});
              // The same four notes sound together at 0.48, the next step of the run, and ring
              // until 1.28, just inside the 1.3 second length.
              for (float n : {60.f, 64.f, 67.f, 72.f})
                  Tone(t, {0.48f, 0.8f, Midi(n + 12.f), 0, Wave::Saw, 0.18f, 0.01f, 0.45f, 0.15f});
              Tone(t, {0.48f, 0.8f, Midi(48), 0, Wave::Triangle, 0.35f, 0.01f, 0.5f});
          }}},
    };
}

// In each song the second number equals the count of chords, and the melody has eight entries per
// chord: 32 for the songs with four chords, 16 for "lose" with two. Adding a chord therefore calls
// for eight more melody entries and a higher count. Zeros fill the steps without a note so that
// the rest keep their place.
Songs MusicRecipes() {
    return {
        {"menu", Song{90,
                      4,
                      {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
                      {69, 0, 72, 76, 0, 72, 69, 0, 65, 0, 69, 72, 0, 69, 65, 0,
                       64, 0, 67, 72, 0, 67, 64, 0, 62, 0, 67, 71, 0, 67, 62, 0},
                      Wave::Sine,
                      0.2f}},
        {"play", Song{128,
                      4,
                      {{52, 55, 59}, {52, 55, 59}, {48, 52, 55}, {50, 54, 57}},
                      {64, 0, 64, 67, 0, 64, 71, 0, 69, 0, 67, 0, 64, 0, 62, 0,
                       64, 0, 64, 67, 0, 64, 72, 0, 71, 0, 69, 0, 67, 0, 66, 0},
                      Wave::Square,
                      0.9f}},
        {"win", Song{120,
                     4,
                     {{60, 64, 67}, {55, 59, 62}, {53, 57, 60}, {60, 64, 67}},
                     {72, 76, 79, 84, 79, 76, 72, 0, 71, 74, 79, 83, 79, 74, 71, 0,
                      69, 72, 77, 81, 77, 72, 69, 0, 72, 76, 79, 84, 0,  84, 0,  0},
                     Wave::Square,
                     0.6f}},
        {"lose", Song{70,
                      2,
                      {{50, 53, 57}, {45, 49, 52}},
                      {69, 0, 0, 65, 0, 0, 62, 0, 64, 0, 0, 61, 0, 0, 57, 0},
                      Wave::Triangle,
                      0.1f}},
    };
}

}  // namespace

// The function has the same name as the platform type and hides it in this namespace, so the type
// needs its qualifier here.
const platform::SoundRecipes& SoundRecipes() {
    // Built on the first call; the language makes that initialisation thread-safe, and later calls
    // return the same object. The order inside the braces matters: effects, then music.
    static const platform::SoundRecipes recipes{EffectRecipes(), MusicRecipes()};
    return recipes;
}

}  // namespace game::content
