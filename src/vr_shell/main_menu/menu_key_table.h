#pragma once

#include "engine/scene/node.h"

#include <array>
#include <cstdint>
#include <string_view>

// clang-format off
namespace Views::UI { class InteractiveMenuButton; class InteractiveMenuToggle; class InteractiveUiMenuElement; }
// clang-format on

/// Every key of the hand menu, and of the panels that it opens, in one table: what each one needs, who sees it, where
/// what it opens stands, and what locks it or puts it away. The `UiPresenter` reads all of that here, so a key is
/// added with a row below, one line in the menu's builder, and its caption's translations.
namespace Presenters {

// clang-format off
enum class MenuKey : std::uint8_t {
    // The tools.
    Male, Female, MicroAnatomy, MoreTools, Hide, Highlight, Slice, Antman, SortItems, ReturnAll, Search, AnimationPanel,
    // The body.
    MoveUp, RotateModel, MoveDown, BodyOrientation,
    // The further tools.
    InfoMonitor, BackgroundMenu, SaveHandler, Dicom, TestChoose, Puzzle, Mute, ResetScene, Logout,
    // The keys that come and go.
    NonLocation, ResetHiddenItems, ResetHighlightedItems, SearchMove, CancelTestChoose,
    // The teacher's row.
    CallStudents, DisallowHandMenu, DisableStudents, StudentCountInfo,
    // On the panels that they close.
    TestChooseCancel, ClosePuzzleTest, CloseAnimation,
    Count
};
// clang-format on

/// What a key opens or works, which has to be wired for the key to show.
enum class MenuNeed : std::uint8_t {
    Nothing,
    Monitor, ///< The info monitor.
    SaveSlots,
    AnimationsPanel,
    SearchWindow,
    ScanBrowser,
    Environments,
    Quizzes, ///< The quiz of choices.
    Puzzles,
    Room,
    Voice, ///< A microphone, in a room over the internet.
};

/// Who sees a key. The teacher is also whoever is alone; the host is the teacher of a room. Members are all but
/// observers.
enum class MenuAudience : std::uint8_t { Everyone, Teacher, Host, OutsideRooms, Members };

/// A set of the flags of one of the enumerations below.
template <class Flag>
struct MenuFlags {
    std::uint8_t bits = 0;

    constexpr MenuFlags() = default;
    constexpr MenuFlags(Flag flag) : bits(std::uint8_t(flag)) {}
    constexpr MenuFlags operator|(MenuFlags other) const { return FromBits(bits | other.bits); }
    constexpr bool Meets(MenuFlags other) const { return (bits & other.bits) != 0; }
    constexpr bool Empty() const { return bits == 0; }
    constexpr void Set(MenuFlags flags, bool on) { bits = std::uint8_t(on ? bits | flags.bits : bits & ~flags.bits); }

private:
    static constexpr MenuFlags FromBits(int bits) {
        MenuFlags flags;
        flags.bits = std::uint8_t(bits);
        return flags;
    }
};

/// Where what a key opens stands. Two that stand in one place put each other away.
enum class MenuPlace : std::uint8_t {
    Front = 1,     ///< Before the user, below the line of sight.
    DeskRight = 2, ///< The window's right side; in a headset there is no such place.
};
using MenuPlaces = MenuFlags<MenuPlace>;
constexpr MenuPlaces operator|(MenuPlace one, MenuPlace other) {
    return MenuPlaces(one) | other;
}

/// What goes on in the scene, and makes keys do nothing, hides them or puts them away.
enum class MenuState : std::uint8_t {
    AntMode = 1,
    Animation = 2, ///< The animations panel is open.
    ChoiceQuiz = 4,
    PuzzleQuiz = 8,
    Quiz = ChoiceQuiz | PuzzleQuiz,
    Settling = 16, ///< Ant mode has just been switched, and the world is still growing or shrinking.
    NoRegion = 32, ///< The body is shown by regions, and none is chosen.
};
using MenuStates = MenuFlags<MenuState>;
constexpr MenuStates operator|(MenuState one, MenuState other) {
    return MenuStates(one) | other;
}

/// How a key looks wherever it is made: the name of its node, its icon and the key of its caption, if it has one.
struct MenuKeyLook {
    std::string_view name, icon, caption;
};

struct MenuKeyRow {
    enum Kind : std::uint8_t { Button, Toggle };

    MenuKey key{};
    Kind kind{};
    MenuKeyLook look;
    /// With that missing, the key stays hidden.
    MenuNeed needs = MenuNeed::Nothing;
    MenuAudience audience = MenuAudience::Everyone;
    /// Of what the toggle opens.
    MenuPlaces places = {};
    /// It does nothing while one of these lasts.
    MenuStates lockedBy = {};
    /// It is away while one of these lasts.
    MenuStates hiddenBy = {};
    /// The toggle is switched off as one of these begins or ends: ant mode and the animations by their keys, a quiz
    /// however it does.
    MenuStates putAwayBy = {};
    /// Otherwise it is on the panel that its need brings.
    bool onHandMenu = true;
};

// clang-format off
inline constexpr auto MenuKeyTable = [] {
    using enum MenuKey;
    using enum MenuNeed;
    using enum MenuAudience;
    using enum MenuPlace;
    using enum MenuState;
    using enum MenuKeyRow::Kind;
    const auto row = [](MenuKey key, MenuKeyRow::Kind kind, MenuKeyLook look, MenuKeyRow facts = {}) {
        facts.key = key;
        facts.kind = kind;
        facts.look = look;
        return facts;
    };
    return std::to_array<MenuKeyRow>({
        row(Male,                  Toggle, {"Male", "man", "Menu_Male"}, {.audience = Teacher}),
        row(Female,                Toggle, {"Female", "woman", "Menu_Female"}, {.audience = Teacher}),
        row(MicroAnatomy,          Toggle, {"Micro", "biotech", "Menu_Micro"}, {.audience = Teacher}),
        row(MoreTools,             Toggle, {"More", "apps", "Menu_More"}, {.audience = Teacher}),
        row(Hide,                  Toggle, {"Hide", "visibility_off", "Menu_Hide"},
                                    {.audience = Teacher, .putAwayBy = PuzzleQuiz}),
        row(Highlight,             Toggle, {"Highlight", "highlight", "Menu_Highlight"},
                                    {.audience = Teacher, .putAwayBy = PuzzleQuiz}),
        row(Slice,                 Toggle, {"Slice", "content_cut", "Menu_Slice"},
                                    {.audience = Teacher, .lockedBy = AntMode | Animation | Quiz | NoRegion,
                                     .putAwayBy = Animation}),
        row(Antman,                Toggle, {"Ant mode", "pest_control", "Menu_AntMode"},
                                    {.audience = Teacher, .lockedBy = Animation | Quiz | Settling,
                                     .putAwayBy = Animation}),
        row(SortItems,             Button, {"Sort", "workspaces", "Menu_Sort"},
                                    {.audience = Teacher, .lockedBy = AntMode}),
        row(ReturnAll,             Button, {"Return all", "settings_backup_restore", "Menu_ReturnAll"},
                                    {.audience = Teacher}),
        row(Search,                Toggle, {"Search", "search", "Menu_Search"},
                                    {.needs = SearchWindow, .audience = Teacher, .places = Front,
                                     .lockedBy = Animation | ChoiceQuiz,
                                     .putAwayBy = AntMode | Animation | ChoiceQuiz}),
        row(AnimationPanel,        Toggle, {"Animations", "directions_run", "Menu_Animations"},
                                    {.needs = AnimationsPanel, .audience = Teacher, .lockedBy = AntMode,
                                     .putAwayBy = AntMode}),
        row(MoveUp,                Button, {"Raise", "arrow_upward", "Menu_Raise"}, {.audience = Teacher}),
        row(RotateModel,           Button, {"Turn", "360", "Menu_Turn"}, {.audience = Teacher}),
        row(MoveDown,              Button, {"Lower", "arrow_downward", "Menu_Lower"}, {.audience = Teacher}),
        row(BodyOrientation,       Toggle, {"Lay down", "accessibility_new", "Menu_LayDown"}, {.audience = Teacher}),
        row(InfoMonitor,           Toggle, {"Info", "info", "Menu_InfoMonitor"},
                                    {.needs = Monitor, .places = DeskRight}),
        row(BackgroundMenu,        Toggle, {"Background", "wallpaper", "Menu_Background"}, {.needs = Environments}),
        row(SaveHandler,           Toggle, {"Save and load", "save", "Menu_SaveLoad"},
                                    {.needs = SaveSlots, .audience = Teacher, .places = Front,
                                     .lockedBy = Animation, .putAwayBy = AntMode}),
        row(Dicom,                 Toggle, {"DICOM", "folder_open", "Menu_Dicom"},
                                    {.needs = ScanBrowser, .audience = Members, .places = Front | DeskRight}),
        row(TestChoose,            Toggle, {"Quiz", "quiz", "Menu_Quiz"},
                                    {.needs = Quizzes, .audience = Teacher, .lockedBy = Animation,
                                     .hiddenBy = AntMode}),
        row(Puzzle,                Toggle, {"Puzzle", "extension", "Menu_Puzzle"},
                                    {.needs = Puzzles, .audience = OutsideRooms, .lockedBy = Animation,
                                     .hiddenBy = AntMode}),
        row(Mute,                  Toggle, {"Mute", "mic_off", "Menu_Mute"}, {.needs = Voice}),
        row(ResetScene,            Button, {"Reset", "restart_alt", "Menu_Reset"},
                                    {.needs = SaveSlots, .audience = Teacher}),
        row(Logout,                Button, {"Log out", "logout", "Menu_Logout"}),
        row(NonLocation,           Button, {"Regions", "accessibility_new", "Menu_Regions"},
                                    {.audience = Teacher, .lockedBy = ChoiceQuiz}),
        row(ResetHiddenItems,      Button, {"Unhide", "visibility", "Menu_ShowHidden"}),
        row(ResetHighlightedItems, Button, {"Unmark", "format_color_reset", "Menu_ClearHighlights"}),
        row(SearchMove,            Toggle, {"Fly to result", "near_me", "Menu_FlyToResult"},
                                    {.needs = SearchWindow, .audience = Teacher}),
        row(CancelTestChoose,      Button, {"End quiz", "close", "Menu_CancelQuiz"},
                                    {.needs = Quizzes, .audience = Teacher}),
        row(CallStudents,          Button, {"Gather", "campaign", "Menu_CallStudents"},
                                    {.needs = Room, .audience = Host}),
        row(DisallowHandMenu,      Toggle, {"Lock students", "lock", "Menu_LockStudents"},
                                    {.needs = Room, .audience = Host}),
        row(DisableStudents,       Toggle, {"Hide students", "person_off", "Menu_HideStudents"},
                                    {.needs = Room, .audience = Host}),
        row(StudentCountInfo,      Button, {"Students", "groups", "Menu_Students"}, {.needs = Room, .audience = Host}),
        row(TestChooseCancel,      Button, {"Close", "close"},
                                    {.needs = Quizzes, .audience = Teacher, .onHandMenu = false}),
        row(ClosePuzzleTest,       Button, {"Close", "close"}, {.needs = Puzzles, .onHandMenu = false}),
        row(CloseAnimation,        Button, {"Close", "close"},
                                    {.needs = AnimationsPanel, .audience = Teacher, .onHandMenu = false}),
    });
}();
// clang-format on

static_assert(MenuKeyTable.size() == std::size_t(MenuKey::Count), "every key has its row");
static_assert(
    [] {
        for (std::size_t index = 0; index < MenuKeyTable.size(); ++index)
            if (MenuKeyTable[index].key != MenuKey(index)) return false;
        return true;
    }(),
    "the rows are in the order of the keys");

constexpr const MenuKeyRow& RowOf(MenuKey key) {
    return MenuKeyTable[std::size_t(key)];
}

/// The keys that the menu's builder has made, by what they are. A key that it left out is none.
class MenuKeySet {
public:
    using Key = Engine::Ref<Views::UI::InteractiveUiMenuElement>;

    Key& operator[](MenuKey key) { return _keys[std::size_t(key)]; }
    const Key& operator[](MenuKey key) const { return _keys[std::size_t(key)]; }
    /// None if it is of the other kind.
    Engine::Ref<Views::UI::InteractiveMenuToggle> Toggle(MenuKey key) const;
    Engine::Ref<Views::UI::InteractiveMenuButton> Button(MenuKey key) const;

private:
    std::array<Key, std::size_t(MenuKey::Count)> _keys;
};

} // namespace Presenters
