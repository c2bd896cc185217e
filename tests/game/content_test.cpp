/*
 * Turns the game's sound recipes into clips and its icons into pixel masks, then measures both.
 * The sound test walks the recipe tables and asks one shared bank for each key, so a new recipe is
 * measured without touching the loop, though the fixed count of effects has to change with it. An
 * icon goes from its name to a sprite, from an Image to polygons, and from those to covered pixels
 * and a summed area in MaskSink. Both icon tests register the icons first, because the names are
 * looked up in that registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/content/icons.h"
#include "game/content/sound_recipes.h"
#include "platform/audio/sound_bank.h"
#include "platform/canvas/image.h"
#include "tests/audio/audio_measures.h"

using namespace platform;
namespace content = game::content;

namespace {

// Built on the first call and shared after that, so the recipes are turned into clips once per
// process.
const SoundBank& Bank() {
    static const SoundBank bank(content::SoundRecipes());
    return bank;
}

TEST(SoundBankTest, EveryKeyHasItsOwnAudibleSoundAndEveryTrackLoops) {
    // Holds whole sample vectors, so two effects count as one only if every sample matches. A near
    // copy of another effect still counts as distinct.
    std::set<std::vector<float>> distinct;
    for (const auto& [key, recipe] : content::SoundRecipes().effects) {
        AudioClipPtr c = Bank().Effect(key);
        ASSERT_TRUE(c) << key;
        EXPECT_GT(c->length(), 0.03f) << key;
        EXPECT_LT(c->length(), 1.5f) << key;
        EXPECT_GT(c->Peak(), 0.3f) << key;
        EXPECT_LE(c->Peak(), 1.f) << key;
        distinct.insert(c->samples());
    }
    EXPECT_EQ(distinct.size(), content::SoundRecipes().effects.size()) << "two keys share a sound";
    EXPECT_EQ(content::SoundRecipes().effects.size(), 19u);
    for (const auto& [track, song] : content::SoundRecipes().music) {
        AudioClipPtr c = Bank().Music(track);
        ASSERT_TRUE(c) << track;
        EXPECT_GT(c->length(), 3.f) << track;
        const auto& s = c->samples();
        // Sound runs through the whole loop, and the seam does not jump.
        EXPECT_GT(Rms(s, 0, s.size() / 4), 0.02f) << track;
        EXPECT_GT(Rms(s, s.size() * 3 / 4, s.size()), 0.02f) << track;
        EXPECT_LT(std::fabs(s.back() - s.front()), 0.3f) << track;
    }
    EXPECT_EQ(Bank().Effect("laser"), nullptr);
    EXPECT_EQ(Bank().Music("credits"), nullptr);
}

// Which pixel centres of a size × size grid the emitted polygons cover.
class MaskSink : public UiMeshSink {
  public:
    explicit MaskSink(int size) : size_(size), mask_(size_t(size * size), false) {}
    void AddPolygon(const UiPolyVertex* v, int n, const glm::vec4&) override {
        // Splits the polygon into a fan of n - 2 triangles around vertex 0 and adds their unsigned
        // areas, so the winding does not matter. A square of side 2 adds 2 + 2 = 4. The sum is
        // exact for convex polygons.
        for (int i = 1; i + 1 < n; ++i) {
            const glm::vec2 a = v[0].position, b = v[i].position, c = v[i + 1].position;
            area_ += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
        }
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                int sign = 0;
                bool inside = true;
                // The cross product tells on which side of each edge the point lies. The point is
                // inside when all non-zero signs agree, which works for either winding but only
                // for convex polygons. A zero means the point is on the edge's line and decides
                // nothing, so a centre exactly on the border counts as covered.
                for (int i = 0; i < n && inside; ++i) {
                    const glm::vec2 a = v[i].position, b = v[(i + 1) % n].position;
                    const float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                    const int s = c > 0 ? 1 : c < 0 ? -1 : 0;
                    if (s != 0 && sign != 0 && s != sign) inside = false;
                    if (s != 0) sign = s;
                }
                // Pixels are only ever set, so overlapping polygons cover a pixel once here while
                // area_ counts both of them.
                if (inside) mask_[size_t(y * size_ + x)] = true;
            }
    }
    const std::vector<bool>& mask() const { return mask_; }
    // The polygons' summed area: more than the square means they pile up or spill out.
    double area() const { return area_; }

  private:
    int size_;
    std::vector<bool> mask_;
    double area_ = 0;
};

// The image's rectangle matches the mask grid, so one canvas unit is one pixel and the icon is
// drawn across the full square.
MaskSink DrawIcon(const std::string& name, int size) {
    Image img;
    img.sprite = Sprite::Icon(name);
    MaskSink sink(size);
    img.Populate({0.f, 0.f, float(size), float(size)}, sink);
    return sink;
}

std::vector<bool> IconMask(const std::string& name, int size) {
    return DrawIcon(name, size).mask();
}

TEST(ImageShapes, EveryGunHasItsOwnSilhouette) {
    content::RegisterIcons();
    const std::vector<std::string> guns = {
        "rifle_ak47", "rifle_ace32",  "rifle_awm",   "rifle_famas",  "rifle_m4a1",    "rifle_mp7",
        "rifle_uzi",  "rifle_vector", "rifle_scout", "rifle_sniper", "pistol_pistol", "pistol_de",
        "rifle",      "pistol",       "knife",       "grenade"};
    const auto& known = IconNames();
    constexpr int kSize = 96;
    std::vector<std::vector<bool>> masks;
    for (const std::string& g : guns) {
        EXPECT_NE(std::find(known.begin(), known.end(), g), known.end()) << g;
        masks.push_back(IconMask(g, kSize));
    }
    // Two pictures count as one if they share more than 85 % of their covered pixels.
    for (size_t a = 0; a < guns.size(); ++a)
        for (size_t b = a + 1; b < guns.size(); ++b) {
            // Counts shared pixels against pixels covered by either mask. With 900 shared out of
            // 1000 the ratio is 0.9 and the pair fails; 800 out of 1000 passes. The masks are
            // compared in place, so the same shape drawn elsewhere in the square counts as
            // different.
            int both = 0, either = 0;
            for (size_t i = 0; i < masks[a].size(); ++i) {
                both += masks[a][i] && masks[b][i];
                either += masks[a][i] || masks[b][i];
            }
            // Two blank masks would otherwise lead to a division of zero by zero.
            ASSERT_GT(either, 0);
            EXPECT_LT(double(both) / either, 0.85) << guns[a] << " looks like " << guns[b];
        }
}

TEST(ImageShapes, EveryGameIconIsRegisteredAndCoversPartOfItsSquare) {
    content::RegisterIcons();
    const auto& known = IconNames();
    // The loop below only sees names that are registered, so it cannot notice an absent one. These
    // names are asked for outright.
    for (const char* name : {"play", "pause", "close", "heart", "coin", "rifle_awm", "grenade"})
        EXPECT_NE(std::find(known.begin(), known.end(), std::string(name)), known.end()) << name;
    constexpr int kSize = 64;
    for (const char* name : known) {
        const MaskSink sink = DrawIcon(name, kSize);
        const auto covered = std::count(sink.mask().begin(), sink.mask().end(), true);
        // For 64 × 64 = 4096 pixels the integer division gives 204, so an icon needs at least 205
        // covered pixels. Its polygons may add up to about 6553 square pixels, which leaves room
        // for some overlap between layers.
        EXPECT_GT(covered, kSize * kSize / 20) << name;
        EXPECT_LE(sink.area(), kSize * kSize * 1.6) << name;
    }
}

}  // namespace
