/*
 * Checks synthesized sounds and their playback without an audio device. The first test looks only
 * at the clips that a bank makes from recipes. The fixture then gives each test its own engine,
 * mixer, driver and source, and the tests either step the engine to let time pass or render
 * samples and measure their level. Clips come from one bank shared by the whole run. A source's
 * settings reach the mixer only when they are pushed, so a test that measures output goes through
 * the fixture's mixing helper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "audio_measures.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_bank.h"
#include "platform/engine/engine.h"
#include "platform/engine/test_driver.h"

using namespace platform;

namespace {

// A few short sounds under the names the tests play, made by the synthesizer as the game's are.
SoundRecipes TestRecipes() {
    const auto tone = [](float seconds, float hz, Wave wave) {
        // The generator runs long after this helper has returned, so it must capture the length,
        // pitch and wave by value.
        return EffectRecipe{seconds, 0.85f, [=](Track& t, uint32_t&) {
                                Tone(t, {0.f, seconds, hz, 0, wave, 0.5f, 0.004f, seconds * 0.4f});
                            }};
    };
    SoundRecipes r;
    r.effects = {{"win", tone(1.2f, 523.f, Wave::Square)},
                 {"jump", tone(0.2f, 280.f, Wave::Sine)},
                 {"click", tone(0.05f, 1800.f, Wave::Sine)},
                 {"attack", EffectRecipe{0.35f, 0.95f, [](Track& t, uint32_t& seed) {
                                             Noise(t, {0.f, 0.3f, 0.7f, 0.001f, 0.06f, 4000}, seed);
                                         }}}};
    r.music = {
        {"menu", Song{90, 2, {{57, 60, 64}, {53, 57, 60}}, {69, 0, 72, 0}, Wave::Sine, 0.2f}}};
    return r;
}

// Built on first use and then kept for the whole run, so its clips outlive the engine of each
// single test.
const SoundBank& Bank() {
    static const SoundBank bank(TestRecipes());
    return bank;
}

TEST(SoundBankTest, RecipesBecomeNormalisedClipsByNameAndSongsLoop) {
    // The loop's range is a member of the temporary, which keeps the whole set of recipes alive
    // until the loop ends.
    for (const auto& [key, recipe] : TestRecipes().effects) {
        AudioClipPtr c = Bank().Effect(key);
        ASSERT_TRUE(c) << key;
        EXPECT_EQ(c->name(), key);
        EXPECT_NEAR(c->length(), recipe.seconds, 0.001f) << key;
        // Samples are scaled so that the loudest reaches the recipe's peak, whatever the
        // generator's own amplitude: 0.85 for the tones, 0.95 for the noise.
        EXPECT_NEAR(c->Peak(), recipe.peak, 1e-4f) << key;
    }
    // The same recipe gives the same samples: every recipe starts from the same seed.
    EXPECT_EQ(SoundBank(TestRecipes()).Effect("attack")->samples(),
              Bank().Effect("attack")->samples());
    AudioClipPtr menu = Bank().Music("menu");
    ASSERT_TRUE(menu);
    // The song's 90 and 2 give 2 × 4 × 60 / 90 = 5.33 s.
    EXPECT_NEAR(menu->length(), 2 * 4 * 60.f / 90.f, 0.001f);
    // On looping, the last sample is followed by the first, so a large step between them would be
    // heard as a click.
    EXPECT_LT(std::fabs(menu->samples().back() - menu->samples().front()), 0.3f);
    EXPECT_EQ(Bank().Effect("menu"), nullptr) << "effects and music are looked up apart";
    EXPECT_EQ(SoundBank(SoundRecipes{}).Effect("win"), nullptr);
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineOptions o;
        o.logEcho = false;
        engine = std::make_unique<Engine>(o);
        mixer = std::make_unique<AudioMixer>(*engine);
        driver = std::make_unique<TestDriver>(*engine);
        // The game object owns the source; the fixture only borrows the pointer, and it goes stale
        // once a test destroys that object.
        source = GameObject::Create("SoundManager")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        driver.reset();
        mixer.reset();  // systems go before their engine; the sources then find no mixer
        engine.reset();
    }
    // One frame of mixed output (left channel), after the sources' settings are pushed.
    std::vector<float> Mix(int frames = 512) {
        // Volume and mute are plain fields, so without this push the render would still use the
        // earlier values.
        AudioSource::SyncAll();
        // The output is interleaved stereo: two floats a frame, with the left channel at the even
        // indices.
        std::vector<float> out(size_t(frames) * 2);
        mixer->Render(out.data(), frames);
        std::vector<float> left(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) left[size_t(i)] = out[size_t(i) * 2];
        return left;
    }
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioMixer> mixer;
    std::unique_ptr<TestDriver> driver;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, HeadlessSoundsStillStartAdvanceAndEnd) {
    EXPECT_FALSE(mixer->hasDevice());
    source->clip = Bank().Effect("win");
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    driver->StepSeconds(0.5f);
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    // Another 1.2 s after the first 0.5 s reaches 1.7 s, well past the end of the 1.2 s clip.
    driver->StepSeconds(source->clip->length());
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // 2.5 lengths end in the middle of the third pass, where a clip that did not loop would long
    // have stopped.
    driver->StepSeconds(source->clip->length() * 2.5f);
    EXPECT_TRUE(source->isPlaying()) << "a looping clip starts over";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndFollowTheSourceVolumeAndMute) {
    AudioClipPtr shot = Bank().Effect("attack");
    source->PlayOneShot(shot);
    // The level of one shot's first 512 frames at full volume, kept as the reference for the
    // half-volume check below.
    const float one = Rms(Mix(), 0, 512);
    source->PlayOneShot(shot);  // the first is one frame in; both sound
    EXPECT_EQ(mixer->VoiceCount(), 2);
    EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's clip";

    mixer->StopSource(0, true);  // another source's key: nothing happens
    EXPECT_EQ(mixer->VoiceCount(), 2);
    // Switching the source off drops both voices at once, and switching it on again does not bring
    // them back.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_EQ(mixer->VoiceCount(), 0);
    source->PlayOneShot(shot);
    source->volume = 0.5f;
    // A new shot starts from the same first samples as the reference, so only the volume differs.
    // It was set after the shot began and still applies, because the push reaches sounding voices.
    EXPECT_NEAR(Rms(Mix(), 0, 512), one * 0.5f, one * 0.01f);
    source->mute = true;
    const std::vector<float> muted = Mix();
    EXPECT_EQ(Rms(muted, 0, muted.size()), 0.f);
    EXPECT_EQ(mixer->VoiceCount(), 1) << "muted sounds keep playing";
    source->Stop();
    EXPECT_EQ(mixer->VoiceCount(), 1) << "Stop leaves one-shots alone";
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceStopsAllItPlays) {
    source->clip = Bank().Music("menu");
    source->loop = true;
    source->Play();
    source->PlayOneShot(Bank().Effect("click"));
    // Deactivating the object ends the looping clip and the one-shot together, with no frame
    // needed in between.
    source->gameObject()->SetActive(false);
    EXPECT_EQ(mixer->VoiceCount(), 0);
    source->gameObject()->SetActive(true);
    source->Play();
    source->PlayOneShot(Bank().Effect("click"));
    Destroy(source->gameObject());
    // The destruction is given a frame to take effect before the voices are counted.
    driver->Step();
    EXPECT_EQ(mixer->VoiceCount(), 0);
}

// With no mixer to play through, Play and PlayOneShot must return quietly and leave the source
// stopped at time zero.
TEST(AudioWithoutMixer, SourcesAreSilentAndHarmless) {
    EngineOptions o;
    o.logEcho = false;
    Engine engine(o);
    auto* s = GameObject::Create("S")->AddComponent<AudioSource>();
    s->clip = Bank().Effect("jump");
    s->Play();
    s->PlayOneShot(s->clip);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);
}

}  // namespace
