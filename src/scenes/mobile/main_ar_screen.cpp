/*
 * Builds a touch screen of keys out of nodes and keeps it in step with the anatomy modules. A
 * press acts on a module, the function stack, the input settings or the AR switcher, and its
 * handler leaves the look of the key alone. OnFrame then reads the state back and repaints the
 * keys through Show, so a change made elsewhere appears as well. Switches of system and database
 * run as coroutines counted in _pending, and while that count is above zero their keys are locked.
 * Opening the search hides the key grid and the info band until the search reports that it has
 * closed.
 */
#include "scenes/mobile/main_ar_screen.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/layout_group.h"
#include "foundation/localization/localization_manager.h"
#include "mobile/ar/ar_switcher.h"
#include "mobile/commands/func_commands.h"
#include "mobile/input/input_handler.h"
#include "mobile/input/touch_ui_input.h"
#include "mobile/views/mobile_anatomy_item_instance.h"
#include "mobile_ui/search/search.h"
#include "scenes/kit/panels.h"
#include "scenes/mobile/animation_ui_presenter.h"
#include "scenes/theme.h"
using namespace Engine;

namespace Scenes {
namespace {

using Database::DatabaseType;
using Database::SubpartType;
using Database::SystemType;
using Mobile::Modules::Item;

// Keys are drawn with a corner radius of KeyHeight / 2, here 17, so their ends are fully round.
constexpr float KeyHeight = 34, KeyWidth = 72, Spacing = 6, CaptionSize = 13;
// Lit means that the key's state is on, Unlit that it is off but can be pressed, Locked that it
// takes no press.
constexpr Color Lit = Theme::AccentDeep, Unlit = Color::Hex(0x212936, 0.92f), Locked = Color::Hex(0x151a22, 0.8f);

struct SystemKey {
    SystemType system;
    const char* caption;
};
/// The systems that the screen offers in each database.
std::vector<SystemKey> SystemKeys(DatabaseType database) {
    // The position in the list is the slot of the key, so the order here is the order on the
    // screen. Male and Female share the five systems below, while Microanatomy fills three slots
    // and leaves slots 3 and 4 empty.
    if (database == DatabaseType::Microanatomy)
        return {{SystemType::Eye, "Eye"}, {SystemType::Ear, "Ear"}, {SystemType::Tooth, "Tooth"}};
    return {{SystemType::Skeletal, "Skeleton"},
            {SystemType::Muscular, "Muscles"},
            {SystemType::Nervous, "Nerves"},
            {SystemType::Arteries, "Arteries"},
            {SystemType::Veins, "Veins"}};
}
// Must be at least the length of the longest list from SystemKeys. Keys are made for this many
// slots, so a sixth system would get no key.
constexpr std::size_t SystemSlots = 5;

// OnFrame pairs _databaseKeys with this array by index, so the keys have to be made in this same
// order.
constexpr std::pair<DatabaseType, const char*> DatabaseKeys[] = {
    {DatabaseType::Male, "Male"}, {DatabaseType::Female, "Female"}, {DatabaseType::Microanatomy, "Micro"}};

/// The order in which plus shows the painted regions of the bones.
constexpr SubpartType SubpartSteps[] = {SubpartType::None, SubpartType::SP1, SubpartType::SP0, SubpartType::SP2};

// Falls back to the record's ReadableId when the translation comes back empty, so that the line
// still shows a name.
std::string NameOf(const Database::AnatomyItem& record) {
    std::string name = Localization::Translate(record.StringId);
    return name.empty() ? record.ReadableId : name;
}

} // namespace

// Builds the whole tree once, from _services, which Init must have filled by then. The AR keys
// come last because the method returns early when there is no AR switcher.
void MainArScreen::OnFirstFrame() {
    Node& screen = GetNode();
    // Sizes below are in units of a screen 720 high, not in pixels.
    screen.Add<Ui::Canvas>({.screenSpace = true, .referenceHeight = 720});
    screen.Add<Mobile::TouchUiInput>();

    // A band across the top names what is selected; the keys fill the screen from the bottom.
    Node& info = Ui::AddRect(
        screen, "Info",
        {.size = {-16, 56}, .position = {0, -8}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
    info.Add<Ui::Image>({.color = Theme::Panel.WithAlpha(0.8f), .radius = 10});
    _info = Ui::AddRect(info, "Text", Ui::Placement::Fill(Ui::Padding(6)))
                .Add<Ui::Text>({.style = {.size = 15, .align = Align::Center, .minSize = 11}, .color = Theme::Text});

    const auto grid = [&](const std::string& name) -> Node& {
        // The 72 keeps the keys clear of the info band, which starts 8 below the top edge and is
        // 56 high, so it ends at 64.
        Node& node = Ui::AddRect(screen, name, Ui::Placement::Fill(Ui::Padding(8, 8, 72, 8)));
        node.Add<Ui::GridLayout>(Ui::GridLayout::Setup{.cellSize = {KeyWidth, KeyHeight},
                                                       .spacing = {Spacing, Spacing},
                                                       .align = Align::Bottom,
                                                       .startCorner = Ui::GridLayout::Corner::LowerLeft});
        return node;
    };
    Node& keys = grid("Keys");
    // Kept so that the search can hide all keys at once through their parent.
    _keys = keys;
    _animationPanel = screen.Add<AnimationUiPresenter>(
        {.moduleProviderFactory = _services.moduleProvider,
         .panel = Ui::AddRect(screen, "Animations panel", Ui::Placement::Fill(Ui::Padding(8, 8, 72, 8)))});

    // Wraps a maker of commands into a click handler. The selection is read at the press, not when
    // the key is built, and with nothing selected no command reaches the stack. The inner lambda
    // copies make, because it outlives this method.
    const auto command = [this](auto make) {
        return [this, make] {
            const auto selected = Reading().GetModule<::Modules::ISelectionModule<Item>>()->SelectedObject();
            if (selected) (*_services.functionStack).Do(make(selected));
        };
    };
    // The handlers below keep this reference, so the object behind _services.moduleProvider has to
    // live as long as the keys do.
    const auto& factory = *_services.moduleProvider;
    // The command carries a fixed true, so a second press does not show the item again; the Undo
    // key takes the command back.
    _hide = AddKey(keys, "Hide", command([&factory](const Ref<Item>& item) {
                       return std::make_shared<Mobile::FuncCommands::SetHiddenFuncCommand>(item, true, factory);
                   }));
    // The target value is worked out at the press: a faded item gets a command with false, an
    // unfaded one a command with true.
    _fade =
        AddKey(keys, "Fade", command([&factory](const Ref<Item>& item) {
                   return std::make_shared<Mobile::FuncCommands::SetFadedFuncCommand>(item, !item->IsFaded(), factory);
               }));
    _fadeOthers = AddKey(keys, "Fade others", [this, &factory] {
        auto& stack = (*_services.functionStack);
        const auto others = Reading().GetModule<Mobile::Modules::IInverseFadeModule<Item>>();
        // The module decides which way the press goes, not _fadeOthersCommand, because the Undo
        // key works on the stack without resetting that pointer.
        if (others->InverseFadedObject()) {
            // Without a command from this key there is nothing of its own to undo, so the object
            // is cleared directly in the module.
            if (_fadeOthersCommand)
                stack.Undo(_fadeOthersCommand, true);
            else
                others->SetInverseFadedObject(nullptr);
            _fadeOthersCommand.reset();
            return;
        }
        const auto selected = Reading().GetModule<::Modules::ISelectionModule<Item>>()->SelectedObject();
        if (!selected) return;
        // Remembered so that the next press can undo exactly this command, even if others were put
        // on the stack after it.
        _fadeOthersCommand = std::make_shared<Mobile::FuncCommands::SetFadeOthersFuncCommand>(selected, factory);
        stack.Do(_fadeOthersCommand);
    });
    _isolate = AddKey(keys, "Isolate", [this] {
        // Isolation goes straight to the module and puts no command on the function stack. A press
        // while something is isolated ends the isolation, whatever is selected; otherwise it
        // isolates the selected item, and a null selection leaves nothing isolated.
        const auto isolation = Writing().GetModule<Mobile::Modules::IIsolateModule<Item>>();
        const auto selected = Reading().GetModule<::Modules::ISelectionModule<Item>>()->SelectedObject();
        isolation->SetIsolatedObject(isolation->IsolatedObject() ? nullptr : selected);
    });
    // The text here names the node and is the caption until OnFrame replaces it with a minus sign;
    // the next key becomes a plus in the same way.
    _minus = AddKey(keys, "Fewer regions", [this] { StepSubparts(-1); });
    _plus = AddKey(keys, "More regions", [this] { StepSubparts(1); });
    _undo = AddKey(keys, "Undo", [this] { (*_services.functionStack).Undo(); });
    _doubleTap = AddKey(keys, "Double tap", [this] {
        auto& mode = (*_services.inputSettings).doubleTapMode;
        mode = mode == Mobile::DoubleTapMode::Focus ? Mobile::DoubleTapMode::Hide : Mobile::DoubleTapMode::Focus;
    });
    _animations = AddKey(keys, "Animations", [this] { _animationPanel->SetAnimationPanelActive(true); });
    _searchKey = AddKey(keys, "Search", [this] { OpenSearch(); });
    // OnFrame does not pass this key to Show, so its translated caption is set once, here.
    _searchKey.caption->SetText(Localization::Translate("Search_Title"));
    AddSearchPanel(screen);
    for (const auto& [database, caption] : DatabaseKeys)
        _databaseKeys.push_back(AddKey(keys, caption, [this, database] { SwitchDatabase(database); }));
    // Each key is tied to a slot and not to a system, since the system depends on the database:
    // slot 0 is the skeleton for Male and the eye for Microanatomy. OnFrame replaces the numbered
    // names with real captions.
    for (std::size_t slot = 0; slot < SystemSlots; ++slot)
        _systemKeys.push_back(AddKey(keys, fmt::format("System {}", slot + 1), [this, slot] { ToggleSystem(slot); }));
    // Without a switcher the references of the AR keys and the slider stay empty, so code that
    // touches them must make the same check first, as OnFrame does.
    if (!_services.arSwitcher) return;
    _ar = AddKey(keys, "AR", [this] {
        _services.arSwitcher->ChangeARMode(_services.arSwitcher->CurrentAppMode() == AppMode::Normal);
    });
    _place = AddKey(keys, "Place", [this] {
        // The finger that pressed the key is not the one that places the body.
        _placing.Kill();
        // The delayed call holds its own reference and tests it when the 0.3 seconds are over.
        // Killing the earlier timer first means that quick presses restart the wait and end in one
        // call.
        const Ref<ARSwitcher> switcher = _services.arSwitcher;
        _placing = DelayedCall(*this, Seconds(0.3), [switcher] {
            if (switcher) switcher->EnableARContentPlacement(true);
        });
    });
    _lying = AddKey(keys, "Lying",
                    [this] { _services.arSwitcher->SetContentPosition(!_services.arSwitcher->IsContentHorizontal()); });
    AddScaleSlider(keys);
}

// Puts the slider into the key grid as a cell like the others. It is called after the check for
// the AR switcher, which is why the handler below uses the switcher without a test.
void MainArScreen::AddScaleSlider(Node& keys) {
    Node& node = Ui::AddRect(keys, "Size");
    // Only the node of this Key is set. ShowAr may switch it on and off, but Show must not be
    // given it, as it reads the caption, face and button too.
    _size.node = node;
    Node& rail = Ui::AddRect(node, "Rail", {.size = {-16, 6}, .anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}});
    rail.Add<Ui::Image>({.color = Theme::Line, .radius = 3});
    Node& fill = Ui::AddRect(rail, "Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}});
    fill.Add<Ui::Image>({.color = Theme::Accent, .radius = 3});
    // A radius of 11 on a square of 22 makes the handle a circle.
    auto& handle = Ui::AddRect(rail, "Handle", {.size = Vec2(22)})
                       .Add<Ui::Image>({.color = Theme::Text, .radius = 11, .raycastTarget = true});
    node.Add<Ui::Image>({.color = Unlit, .radius = KeyHeight / 2, .raycastTarget = true});
    _scale = node.Add<Ui::Slider>({.targetGraphic = handle,
                                   .handle = handle.GetRectTransform(),
                                   .fill = fill.Get<Ui::RectTransform>(),
                                   .value = 1});
    // The handler captures this, so the subscription is tied to the component's Disposable().
    _scale->ValueChanged()
        .Subscribe([this](float value) { _services.arSwitcher->ScaleSystems(value); })
        .AddTo(Disposable());
}

// Runs on each frame when there is a switcher. The AR key and the search key are in neither list,
// so they stay in both modes.
void MainArScreen::ShowAr(bool inAr) {
    // In augmented reality only its own keys stand; the rest come back with the normal view.
    for (Key* key : {&_hide, &_fade, &_fadeOthers, &_isolate, &_minus, &_plus, &_undo, &_doubleTap, &_animations})
        key->node->SetActive(!inAr);
    for (Key& key : _databaseKeys) key.node->SetActive(!inAr);
    // The system keys are only hidden here. Turning them on is left to the slot loop in OnFrame,
    // which knows how many the database offers; showing all five would bring up two empty keys for
    // Microanatomy.
    if (inAr)
        for (Key& key : _systemKeys) key.node->SetActive(false);
    for (Key* key : {&_place, &_lying, &_size}) key->node->SetActive(inAr);
}

/// Over the whole screen: the field and its keys at the top, the rows below, which scroll.
void MainArScreen::AddSearchPanel(Node& screen) {
    Node& panel = Ui::AddRect(screen, "Search panel", Ui::Placement::Fill());
    auto& background = panel.Add<Ui::Image>({.color = Theme::Panel.WithAlpha(0.96f), .raycastTarget = true});
    Node& column = Ui::AddRect(panel, "Column", Ui::Placement::Fill(Ui::Padding(10)));
    // The bar has a fixed height of 40, and the result list, with a flex of 1, takes what is left
    // of the column.
    column.Add<Ui::LinearLayout>({.vertical = true, .spacing = 8, .align = Align::Top});

    Node& bar = Ui::AddRect(column, "Bar", {.size = {0, 40}});
    bar.Add<Ui::LinearLayout>({.spacing = Spacing});
    Node& field = Ui::AddRect(bar, "Field", {.flex = 1});
    auto& face = field.Add<Ui::Image>({.color = Theme::Well, .radius = 10, .raycastTarget = true});
    Node& window = Ui::AddRect(field, "Window", Ui::Placement::Fill(Ui::Padding(12, 4)));
    // Clips text that is longer than the field, so that it does not run over the keys beside it.
    window.Add<Ui::Mask>();
    const auto line = [&](const std::string& name, std::string text, Color color) -> Ui::Text& {
        return Ui::AddRect(window, name, Ui::Placement::Fill())
            .Add<Ui::Text>({.text = std::move(text), .style = {.size = 15, .align = Align::Left}, .color = color});
    };
    Ui::Text& placeholder = line("Placeholder", Localization::Translate("Search_Prompt"), Theme::TextMuted);
    auto& input = field.Add<Ui::InputField>({.targetGraphic = face,
                                             .label = line("Text", "", Theme::Text),
                                             .placeholder = placeholder,
                                             .characterLimit = 60});
    // Makes a key with the usual look but an empty handler, because the button is handed to Search
    // as closeSearch or resetSearch.
    const auto barKey = [&](const std::string& name, const std::string& key) {
        Key made = AddKey(bar, name, [] {});
        // The key grid sizes its cells itself, but this bar is a linear layout, so the key needs a
        // width of its own.
        made.node->Get<Ui::RectTransform>()->SetPlacement({.size = {KeyWidth, 0}});
        made.caption->SetText(Localization::Translate(key));
        return made.button;
    };
    const auto reset = barKey("Clear", "Search_Clear");
    const auto close = barKey("Close", "Search_Close");

    Ui::ScrollView& list = Kit::ScrollList(column, "Results", {.flex = 1, .spacing = 4});
    // The template makes one complete row under the parent it is given and returns its
    // SearchResultButton. The closed callback leads to CloseSearch, so hiding the panel and
    // bringing back the keys stay in this class.
    _search = panel.Add<Mobile::Search>(
        {.resultButtonTemplate = [](Node& parent) -> Mobile::SearchResultButton& {
             Node& row = Ui::AddRect(parent, "Result", {.size = {0, 38}});
             auto& face = row.Add<Ui::Image>({.color = Unlit, .radius = 10, .raycastTarget = true});
             auto& text =
                 Ui::AddRect(row, "Text", Ui::Placement::Fill(Ui::Padding(12, 2)))
                     .Add<Ui::Text>({.style = {.size = 15, .align = Align::Left, .overflow = TextOverflow::Ellipsis},
                                     .color = Theme::Text});
             return row.Add<Mobile::SearchResultButton>(
                 {.button = row.Add<Ui::Button>({.targetGraphic = face}), .text = text});
         },
         .contentParent = list.Content().GetNode(),
         .closeSearch = close,
         .resetSearch = reset,
         .inputField = input,
         .searchBackground = background,
         .closed = [this] { CloseSearch(); }});
    panel.SetActive(false);
    _searchPanel = panel;
}

// Hides the parents and not the single keys. OnFrame goes on running during a search and sets the
// keys' own nodes active, which does not bring back a grid whose parent node is off.
void MainArScreen::OpenSearch() {
    _keys->SetActive(false);
    // _info is the text inside the band, so its parent is the band with its background.
    _info->GetNode().Parent()->SetActive(false);
    _searchPanel->SetActive(true);
    _search->StartSearch(*_services.moduleProvider);
}

void MainArScreen::CloseSearch() {
    _searchPanel->SetActive(false);
    _keys->SetActive(true);
    _info->GetNode().Parent()->SetActive(true);
}

// Makes the node, face, button and caption of one key and returns references to them; the nodes
// themselves belong to the tree under row. The face comes before the button, which takes it as its
// target graphic.
MainArScreen::Key MainArScreen::AddKey(Node& row, const std::string& name, std::function<void()> clicked) {
    Node& node = Ui::AddRect(row, name);
    Key key;
    key.node = node;
    key.face = node.Add<Ui::Image>({.color = Unlit, .radius = KeyHeight / 2, .raycastTarget = true});
    key.button = node.Add<Ui::Button>({.targetGraphic = key.face});
    key.caption = Ui::AddRect(node, "Caption", Ui::Placement::Fill(Ui::Padding(4, 2)))
                      .Add<Ui::Text>({.text = name,
                                      .style = {.size = CaptionSize, .align = Align::Center, .minSize = 9},
                                      .color = Theme::Text});
    key.button->Clicked().Subscribe(std::move(clicked)).AddTo(Disposable());
    return key;
}

// Called for many keys on each frame, so the text and the interactable flag are written only when
// they differ. Locked wins over lit: the key of the active database, lit but not enabled during a
// switch, gets the Locked face and a muted caption.
void MainArScreen::Show(Key& key, const std::string& caption, bool lit, bool enabled) {
    if (key.caption->GetText() != caption) key.caption->SetText(caption);
    key.face->SetColor(!enabled ? Locked : lit ? Lit : Unlit);
    key.caption->SetColor(enabled ? Theme::Text : Theme::TextMuted);
    if (key.button->IsInteractable() != enabled) key.button->SetInteractable(enabled);
}

void MainArScreen::OnFrame() {
    // _info is set in OnFirstFrame, so an empty one means that the keys do not exist yet either.
    if (!_info) return;
    const auto systems = Reading().GetModule<::Modules::ISystemsModule>();
    const auto selection = Reading().GetModule<::Modules::ISelectionModule<Item>>();
    const auto subparts = Reading().GetModule<Mobile::Modules::ISubpartModule<Mobile::Views::ISubpartInstance>>();
    const auto others = Reading().GetModule<Mobile::Modules::IInverseFadeModule<Item>>();
    const auto isolation = Reading().GetModule<Mobile::Modules::IIsolateModule<Item>>();
    // These two are needed by all that follows. The subpart, fade and isolation modules may be
    // missing; the code below tests for them and locks their keys instead.
    if (!systems || !selection) return;
    const Ref<Item> selected = selection->SelectedObject();
    // One switch on its way locks all system and database keys, not just the one that was pressed.
    const bool free = _pending == 0;

    const bool inAr = _services.arSwitcher && _services.arSwitcher->CurrentAppMode() == AppMode::AR;
    if (_services.arSwitcher) {
        ShowAr(inAr);
        Show(_ar, "AR", inAr, true);
        Show(_lying, "Lying", _services.arSwitcher->IsContentHorizontal(), true);
        Show(_place, "Place", false, true);
    }
    // Comes before the return for AR, because the band shows the hints for placing the body in
    // that mode.
    const std::string line = InfoLine();
    if (_info->GetText() != line) _info->SetText(line);
    // The remaining keys are hidden in AR, so their state is not refreshed until the normal view
    // returns.
    if (inAr) return;

    const auto offered = SystemKeys(systems->ActiveDatabaseType());
    for (std::size_t slot = 0; slot < SystemSlots; ++slot) {
        Key& key = _systemKeys[slot];
        // With three systems offered, slots 0 to 2 are shown and slots 3 and 4 are hidden.
        key.node->SetActive(slot < offered.size());
        if (slot < offered.size())
            Show(key, offered[slot].caption, systems->ActiveSystems().contains(offered[slot].system), free);
    }
    for (std::size_t index = 0; index < std::size(DatabaseKeys); ++index)
        Show(_databaseKeys[index], DatabaseKeys[index].second,
             systems->ActiveDatabaseType() == DatabaseKeys[index].first, free);

    Show(_hide, "Hide", false, bool(selected));
    Show(_fade, "Fade", selected && selected->IsFaded(), bool(selected));
    // Enabled without a selection as long as the effect is on, so that it can still be switched
    // off. Isolate follows the same rule.
    Show(_fadeOthers, "Fade others", others && others->InverseFadedObject(),
         others && (others->InverseFadedObject() || selected));
    Show(_isolate, "Isolate", isolation && isolation->IsolatedObject(),
         isolation && (isolation->IsolatedObject() || selected));

    // Both the male database and an active skeleton are required. When either goes, a region type
    // still set is put back to None, and both step keys are locked.
    const bool regions =
        systems->ActiveDatabaseType() == DatabaseType::Male && systems->ActiveSystems().contains(SystemType::Skeletal);
    // The regions are painted on the male skeleton only.
    if (!regions && subparts && subparts->ActiveSubpartType() != SubpartType::None)
        Writing().GetModule<::Modules::ISubpartTypeModule>()->SetSubpartType(SubpartType::None);
    // The position in SubpartSteps decides which way is open. None stands at 0, so minus is
    // locked; SP1 at 1 leaves both free; SP2 at 3 is the last, so plus is locked. A missing module
    // counts as None.
    const auto step = std::ranges::find(SubpartSteps, subparts ? subparts->ActiveSubpartType() : SubpartType::None);
    Show(_minus, "\u2212", false, regions && step != std::begin(SubpartSteps));
    Show(_plus, "+", false, regions && step + 1 < std::end(SubpartSteps));
    Show(_undo, "Undo", false, !(*_services.functionStack).GetUndoFunctions().empty());
    Show(_doubleTap,
         (*_services.inputSettings).doubleTapMode == Mobile::DoubleTapMode::Hide ? "2\u00d7 tap hides"
                                                                                 : "2\u00d7 tap centres",
         (*_services.inputSettings).doubleTapMode == Mobile::DoubleTapMode::Hide, true);
}

// The first match wins: the AR hint, then the selected region, then the selected item, then the
// prompt. OnFrame compares the result with the text shown and sets it only when it changed.
std::string MainArScreen::InfoLine() const {
    if (_services.arSwitcher && _services.arSwitcher->CurrentAppMode() == AppMode::AR) {
        switch (_services.arSwitcher->CurrentArState()) {
        case ARSwitcher::ARState::Scanning: return "Move the device slowly to find the floor";
        case ARSwitcher::ARState::WaitingForPlacement: return "Tap the floor where the body should stand";
        default: return "Drag to turn the body, and size it with the slider";
        }
    }
    const auto subparts = Reading().GetModule<Mobile::Modules::ISubpartModule<Mobile::Views::ISubpartInstance>>();
    if (subparts) {
        // A region comes before the selected item, so the band names the part of the bone and not
        // the bone.
        if (const Ref<Mobile::Views::ISubpartInstance> lit = subparts->SelectedSubpart()) {
            const Database::Subpart& region = lit->Data();
            return fmt::format("<b>{}</b>\n<color=#a3afc0>{}</color>", region.EnglishName, region.LatinName);
        }
    }
    const Ref<Item> selected = Reading().GetModule<::Modules::ISelectionModule<Item>>()->SelectedObject();
    if (!selected) return "Tap a structure to select it";
    const Database::AnatomyItem& record = selected->ItemData();
    // Without a Latin name the line break is left out too, so that no empty second line remains.
    return record.LatinName.empty()
               ? fmt::format("<b>{}</b>", NameOf(record))
               : fmt::format("<b>{}</b>\n<color=#a3afc0>{}</color>", NameOf(record), record.LatinName);
}

// Looks the slot up again at the press, since the database decides what it stands for, and then
// asks for the opposite of the system's present state.
void MainArScreen::ToggleSystem(std::size_t slot) {
    const auto systems = Reading().GetModule<::Modules::ISystemsModule>();
    const auto offered = SystemKeys(systems->ActiveDatabaseType());
    // A slot past the end of the list has no system, such as slot 4 in Microanatomy.
    if (slot >= offered.size()) return;
    const SystemType system = offered[slot].system;
    SwitchSystem(system, !systems->ActiveSystems().contains(system));
}

Task<> MainArScreen::SwitchSystem(SystemType system, bool on) {
    // A count and not a flag, because switches can overlap: with two under way it goes from 2 to 1
    // when the first ends, and the keys stay locked until the second brings it to 0.
    ++_pending;
    try {
        co_await Writing().GetModule<::Modules::ISystemsModule>()->SetSystemActiveAsync(system, on);
    } catch (const std::exception& error) {
        // The keys show what is true again, and are free.
        Log::Error("{} could not be switched {}: {}", Database::ToString(system), on ? "on" : "off", error.what());
    }
    // Placed after the try block so that both a finished switch and a caught failure release the
    // keys.
    --_pending;
}

Task<> MainArScreen::SwitchDatabase(DatabaseType database) {
    const auto systems = Writing().GetModule<::Modules::ISystemsModule>();
    // Pressing the key of the active database does nothing, and returning before the count is
    // raised leaves _pending balanced.
    if (systems->ActiveDatabaseType() == database) co_return;
    ++_pending;
    try {
        co_await systems->ToggleDatabaseTypeAsync(database);
    } catch (const std::exception& error) {
        Log::Error("The body could not be switched to {}: {}", Database::ToString(database), error.what());
    }
    --_pending;
}

// Steps through SubpartSteps by position, not by the values of the enum. From SP0 at index 2, a
// step of 1 gives 3 and sets SP2; one more gives 4 and is ignored.
void MainArScreen::StepSubparts(int step) {
    const auto subparts = Writing().GetModule<::Modules::ISubpartTypeModule>();
    const auto at = std::ranges::find(SubpartSteps, subparts->ActiveSubpartType());
    // The index is signed, so that a step of -1 from None gives -1 and is caught by the check
    // below instead of wrapping round to a huge number.
    const std::ptrdiff_t index = std::distance(std::begin(SubpartSteps), at) + step;
    if (index < 0 || index >= std::ssize(SubpartSteps)) return;
    subparts->SetSubpartType(SubpartSteps[index]);
}

} // namespace Scenes
