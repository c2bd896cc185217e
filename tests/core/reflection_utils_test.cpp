/*
 * Checks type lookup by name and access to singleton members through a registry filled by hand.
 * The suite registers a few types and a module once, and each test then looks them up by qualified
 * name or by substring, or reads and writes a live object through them. The registry and the
 * lookup cache are shared, so what one test adds is still there for the next.
 */
#include "core/reflection_utils.h"

#include <gtest/gtest.h>

#include "core/core_types.h"
#include "platform/engine/log.h"

namespace {

using namespace Korvex::Core::Runtime::Utils;

// The instance pointer can be set from outside, which lets a test point it at its own board or
// take the instance away.
struct ScoreBoard {
    static ScoreBoard* Instance() { return instance; }
    static inline ScoreBoard* instance = nullptr;
    int gold = 0;
    std::string title;
};

// The text before the first comma is the short name, Game here, and serves as the prefix in name
// lookups.
const std::string kGame = "Game, Version=1.0.0, Culture=neutral";
const std::string kTools = "Tools, Version=2.0.0, Culture=neutral";

class ReflectionUtilsTest : public ::testing::Test {
  protected:
    // Runs once for the whole suite, as the registrations outlast single tests.
    static void SetUpTestSuite() {
        TypeRegistry& r = TypeRegistry::Get();
        TypeRegistry::Type& board = r.RegisterType("ScoreBoard", "Game.Flow", kGame);
        TypeRegistry::AddSingletonProperty(board, "Instance", &ScoreBoard::Instance);
        TypeRegistry::AddField(board, "gold", &ScoreBoard::gold);
        // The title goes through a getter and a setter, unlike gold, which is bound straight to
        // the member.
        TypeRegistry::AddProperty<ScoreBoard, std::string>(
            board, "Title", [](const ScoreBoard& s) { return s.title; },
            [](ScoreBoard& s, const std::string& v) { s.title = v; });
        r.RegisterType("Inspector", "Tools", kTools);  // resolves only by the module prefix
        r.RegisterType("ScoreBoardView", "Game.Screens", kGame);
        r.RegisterModule(kGame, {"Game.icons.png", "Game.levels.json"});
    }
    // Each test gets a new board, and the pointer is cleared again before that board is gone.
    void SetUp() override { ScoreBoard::instance = &board; }
    void TearDown() override { ScoreBoard::instance = nullptr; }
    ScoreBoard board;
};

TEST_F(ReflectionUtilsTest, QualifiedNameLookupFallsBackToTheModulePrefixAndCaches) {
    const auto* t = ReflectionUtils::GetTypeByQualifiedName("Game.Flow.ScoreBoard");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Name, "ScoreBoard");
    // No type has the plain name Inspector, so the lookup puts the module's short name in front
    // and finds Tools.Inspector.
    const auto* inspector = ReflectionUtils::GetTypeByQualifiedName("Inspector");
    ASSERT_NE(inspector, nullptr);
    EXPECT_EQ(inspector->FullName(), "Tools.Inspector");
    EXPECT_EQ(ReflectionUtils::GetTypeByQualifiedName("Nowhere.Nothing"), nullptr);
    EXPECT_EQ(ReflectionUtils::TypeCache().count("Inspector"), 1u);

    // The cached answer stands even once a closer match exists.
    TypeRegistry::Get().RegisterType("Inspector", "", kGame);
    EXPECT_EQ(ReflectionUtils::GetTypeByQualifiedName("Inspector"), inspector);
    const auto& names = ReflectionUtils::AssemblyNames();
    EXPECT_NE(std::find(names.begin(), names.end(), kTools), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), std::string(kCoreModuleFullName)), names.end());
}

TEST_F(ReflectionUtilsTest, SubstringSearchTakesTheFirstMatchInModuleOrder) {
    // ScoreBoardView contains ScoreBoard too, and its namespace also contains Game; the type
    // registered first wins.
    EXPECT_EQ(ReflectionUtils::GetQualifiedName("ScoreBoard", "Game"),
              "Game.Flow.ScoreBoard, " + kGame);
    // Parts of the type name and of the namespace are enough.
    EXPECT_EQ(ReflectionUtils::GetType("BoardView", "Screens")->Name, "ScoreBoardView");
    EXPECT_EQ(ReflectionUtils::GetQualifiedName("Missing", "Game"), "");
    EXPECT_EQ(ReflectionUtils::GetType("FSMState", "Korvex.Core.Runtime.FSM")->module->FullName,
              std::string(kCoreModuleFullName));
    // The substring search fills the same cache, under the full name including the module.
    EXPECT_EQ(ReflectionUtils::TypeCache().count("Game.Flow.ScoreBoard, " + kGame), 1u);
}

TEST_F(ReflectionUtilsTest, NamespacesAndManifestResources) {
    const TypeRegistry::Module* game = nullptr;
    for (const auto* m : ReflectionUtils::GetAllAssemblies())
        if (m->FullName == kGame) game = m;
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->ShortName(), "Game");
    const auto& spaces = ReflectionUtils::GetNameSpaces(game);
    // A lower bound, because the lookup test may already have added another type to this module.
    ASSERT_GE(spaces.size(), 2u);
    EXPECT_EQ(spaces[0], "Game.Flow");
    EXPECT_EQ(spaces[1], "Game.Screens");
    platform::Log::SetEcho(false);
    platform::Log::Clear();
    ReflectionUtils::PrintManifestResources(game);
    EXPECT_TRUE(platform::Log::Contains("Game.levels.json"));
}

TEST_F(ReflectionUtilsTest, SingletonMembersAreReadAndWritten) {
    const auto* t = ReflectionUtils::GetTypeByQualifiedName("Game.Flow.ScoreBoard");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(ReflectionUtils::SetSingletonField(t, "Instance", "gold", 250, true));
    EXPECT_EQ(board.gold, 250);
    // The cast throws unless the value is held as an int, so the type is checked along with the
    // number.
    EXPECT_EQ(std::any_cast<int>(ReflectionUtils::GetSingletonField(t, "Instance", "gold", true)),
              250);
    // Wrapped in std::string because a bare literal would be passed as a character pointer, which
    // is another type.
    EXPECT_TRUE(
        ReflectionUtils::SetSingletonProperty(t, "Instance", "Title", std::string("Top"), true));
    EXPECT_EQ(std::any_cast<std::string>(
                  ReflectionUtils::GetSingletonProperty(t, "Instance", "Title", true)),
              "Top");

    // Missing member, wrong member kind, wrong value type, missing instance: nothing written.
    EXPECT_FALSE(ReflectionUtils::SetSingletonField(t, "Instance", "silver", 1, true));
    EXPECT_FALSE(
        ReflectionUtils::SetSingletonField(t, "Instance", "Title", std::string("x"), true));
    // 2.5 is a double and gold an int, so the write is refused rather than cut to 2.
    EXPECT_FALSE(ReflectionUtils::SetSingletonField(t, "Instance", "gold", 2.5, true));
    // Instance was registered as a property, and with the last argument false it is not found.
    EXPECT_FALSE(ReflectionUtils::SetSingletonField(t, "Instance", "gold", 1, false));
    // These flags ask for non-public members, so the registered ones do not match.
    EXPECT_FALSE(ReflectionUtils::SetSingletonField(
        t, "Instance", "gold", 1, true, BindingFlags::Static | BindingFlags::NonPublic));
    // One check covers all the refused writes above, since any of them would have changed the 250.
    EXPECT_EQ(board.gold, 250);
    // With no live object, reads give an empty value and writes return false.
    ScoreBoard::instance = nullptr;
    EXPECT_FALSE(ReflectionUtils::GetSingletonInstance(t, "Instance", true).has_value());
    EXPECT_FALSE(ReflectionUtils::SetSingletonField(t, "Instance", "gold", 1, true));
    EXPECT_FALSE(ReflectionUtils::GetSingletonField(nullptr, "Instance", "gold", true).has_value());
}

}  // namespace
