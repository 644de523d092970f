/*
 * Builds the touch interface of the phone or the tablet as a tree of nodes under one canvas, and
 * records in a MobileUiTemplate references to the parts that other code works with. A temporary
 * TemplateBuilder makes the root in its constructor; Build then runs one method per area and hands
 * the filled template to the presenter and the bindings. The areas share that template and the
 * parts of the tablet's info card, so their order counts: the bottom bar comes before the info
 * panel and the header. The systems, info, settings, search and credits panels are created at
 * their closed places.
 */
#include "scenes/mobile/mobile_ui_templates.h"

#include "anatomy_data/current_content.h"
#include "engine/reactive/frame_streams.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/blurred_background.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/layout_group.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/localization/mobile_localization_manager.h"
#include "mobile/input/touch_ui_input.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"
#include "mobile_ui/search/search.h"
#include "mobile_ui/ui/infomonitor_toggle_controller.h"
#include "mobile_ui/ui/scroll_view_mod.h"
#include "mobile_ui/ui/swipe_panel.h"
#include "scenes/hand_menu/line_icons.h"
#include "scenes/mobile/screen_kit.h"
#include "scenes/start_menu/brand.h"
#include "vr_ui/widgets/motion/ui_animation_handler.h"
#include "vr_ui/widgets/screen/interactive_slider_2d.h"
#include "vr_ui/widgets/screen/interactive_toggle_2d.h"
#include "vr_ui/widgets/screen/long_click_button.h"
#include "vr_ui/widgets/screen/scroll_view_controller.h"
#include "vr_ui/widgets/screen/ui_button_toggle.h"
using namespace Engine;

namespace Scenes {
namespace {

using Mobile::Presenters::MobileUiPresenter;
using Mobile::Presenters::MobileUiTemplate;
using Mobile::Presenters::SystemRow;
using Mobile::Presenters::UiMode;
using Ui::Placement;
namespace SK = ScreenKit;

/// The canvas's height in each shape; the panels' fixed places are in these units.
constexpr float PhoneHeight = 1334, TabletHeight = 1000;
// Edge is the gap the header keeps on either side. With these values BelowHeader comes to 35 + 92
// + 12 = 139. The settings panel and the search column repeat the 35 as a plain number, so a
// change of it has to be made there too.
constexpr float HeaderHeight = 92, BarHeight = 120, SystemsWidth = 250, Edge = 12;
/// Below the header, where the side panels begin.
constexpr float BelowHeader = 35 + HeaderHeight + Edge;
// The height of the phone's info panel and of the strip of names at its top. The tablet uses
// neither: its panel stretches with the screen and its strip is 140 high.
constexpr float InfoHeight = 550, InfoStrip = 125;
// Shared by the tablet's info panel and by the card that opens it, which is 40 narrower.
constexpr float TabletInfoWidth = 440;
// Leaves 56 of the phone's nominal 616 units uncovered, so a part of the body stays in sight
// beside the open settings.
constexpr float PhoneSettingsWidth = 560;

// Dereferences the lookup without a test, so the node must already have a RectTransform, as those
// made by Ui::AddRect do.
Ui::RectTransform& RectOf(Node& node) {
    return *node.Get<Ui::RectTransform>();
}
template <class T>
Ui::RectTransform& RectOf(T& component) {
    // Goes from a component to its node. A plain Node argument picks the overload above, since C++
    // prefers a non-template function when both match equally well.
    return RectOf(component.GetNode());
}

/// The credits, put together again in each language: a pack says in English what was made, and the usual things
/// have a translation.
class CreditsText final : public Component, public Localization::ILocalized {
public:
    // Fills the text at once, so the Ui::Text must be on the node before this component is added.
    // AddCredits sees to that by letting Kit::Caption make the text first.
    explicit CreditsText(std::vector<Database::PackCredit> credits) : _credits(std::move(credits)) { UpdateText(); }

    void UpdateText() override {
        // May be null, in which case the credits appear as the packs word them.
        const auto manager = Mobile::Localization::LocalizationManager::Instance();
        std::string lines;
        for (const auto& [content, author, licence] : _credits) {
            // The name of the credited thing is part of the key. For the entry "Icons" the key is
            // "Credits_Icons"; if the manager has no value for it, the heading stays "Icons".
            const std::string key = "Credits_" + content;
            const bool translated = manager && manager->HasValue(key);
            lines += fmt::format("<color=#2adaa7>{}</color>\n<b>{}</b>\n",
                                 translated ? manager->GetValue(key) : content, author);
            // An entry without a licence gets no third line, as with the program's own entry,
            // which is given two fields only. The blank line that parts the entries is added
            // either way.
            if (!licence.empty()) lines += fmt::format("<color=#a3afc0>{}</color>\n", licence);
            lines += "\n";
        }
        // What the presenter adds below, such as the build, stays.
        Ui::Text& text = *GetNode().Get<Ui::Text>();
        const std::string& now = text.GetText();
        // Keeps what others appended after this class last wrote. If _written is "A\n" and the
        // text is now "A\nbuild", then below is "build", and the new language gives "B\nbuild". On
        // the first call _written is empty, so the whole existing text counts as below. A text
        // that no longer begins with _written is replaced completely.
        const std::string below = now.starts_with(_written) ? now.substr(_written.size()) : std::string();
        // Must come after below is cut out, because the length of the old _written marks where the
        // foreign part begins.
        _written = std::move(lines);
        text.SetText(_written + below);
    }

private:
    std::vector<Database::PackCredit> _credits;
    // Exactly what UpdateText last put at the front of the text, without anything appended by
    // others.
    std::string _written;
};

// Returns the node it was given, so that a part can be created and hidden within one expression.
Node& Hidden(Node& node) {
    node.SetActive(false);
    return node;
}

/// Builds one shape's interface. The phone and the tablet share their panels' insides and differ in where they stand.
class TemplateBuilder {
public:
    // The canvas is scaled by its height alone, so heights are 1334 or 1000 units in the two
    // shapes while the width follows the screen's proportions.
    TemplateBuilder(Scene& scene, UiMode mode) : _mode(mode), _tablet(mode == UiMode::Tablet) {
        _root = scene.AddNode(_tablet ? "Tablet interface" : "Phone interface");
        _root->Add<Ui::Canvas>({.screenSpace = true, .referenceHeight = _tablet ? TabletHeight : PhoneHeight});
        _root->Add<Mobile::TouchUiInput>();
    }

    // Keep this order when adding areas. AddInfoPanel uses the card that AddBottomBar made on the
    // tablet, and AddHeader appends to a list that AddBottomBar assigns, so with the header first
    // its entries would be lost.
    Node& Build() {
        Node& root = *_root;
        AddHint(root);
        AddSystemsPanel(root);
        AddBottomBar(root);
        AddInfoPanel(root);
        AddAnimationsHolder(root);
        AddArNotices(root);
        AddHeader(root);
        AddConnectedUsers(root);
        AddSettings(root);
        AddSearch(root);
        AddCredits(root);
        // This is the member function, which makes the empty screens. AddMobileUiBindings calls a
        // free function of the same name that also takes the template and the mode.
        AddRoomScreens(root);
        // Added once the areas have filled the template. The bindings follow on the same node, so
        // the presenter is already there when they are added.
        root.Add<MobileUiPresenter>(_ui);
        AddMobileUiBindings(root, _ui, _mode);
        return root;
    }

private:
    // A nominal width, since the canvas fixes the height alone. A screen of other proportions is
    // wider or narrower than this.
    float Width() const { return _tablet ? 1600 : 616; }

    /// "No system is shown", in the middle of the screen; on the phone in the middle of what the open systems panel
    /// leaves free, since the hint shows while the user switches the systems there.
    void AddHint(Node& root) {
        // On the phone beside is 250 + 12 = 262, so the hint is 616 - 262 - 24 = 330 wide and
        // moves 131 to the left. It then spans 12 to 342, and an open systems panel that keeps an
        // Edge from the right begins at 354, which leaves the same gap of 12 on both sides of the
        // hint.
        const float beside = SystemsWidth + Edge;
        const Placement placement =
            _tablet ? Placement::At(Align::Center, {440, 120})
                    : Placement::At(Align::Center, {Width() - beside - 2 * Edge, 180}, {-beside / 2, 0});
        Node& hint = Hidden(SK::PlateRect(root, "No system hint", placement, SK::Plate.WithAlpha(0.85f)));
        // Lets touches through to the body, as the hint lies in the middle of the screen.
        hint.Get<Ui::Image>()->SetRaycastTarget(false);
        SK::Label(hint, "Text", "Mobile_NoSystem", 26, Theme::Text, Align::Center)
            .GetRectTransform()
            .SetPlacement(Placement::Fill(Ui::Padding(20, 12)));
        _ui.systems.infoText = hint;
    }

    // Makes one row: a switch with icon and caption, then a minus and a plus key that start
    // hidden. The returned SystemRow holds references to the parts, and the caller decides which
    // field of the template it goes into.
    SystemRow AddSystemRow(Node& parent, const SystemIcon& look, const std::string& name) {
        SystemRow row{.system = look.system};
        Node& node = Ui::AddRect(parent, name, {.size = {0, 64}});
        node.Add<Ui::LinearLayout>({.spacing = 0});
        row.node = node;
        row.layout = node;
        const Ui::Sprite icon = Service<LineIcons>().Get(look.icon);
        auto& toggle =
            SK::WideToggle(node, "Switch", look.icon, std::string("Menu_") + Database::ToString(look.system), 64, icon);
        // The switch takes the width the level keys leave. The panel's column offers at most 250 -
        // 24 = 226, so with both keys of 45 shown the switch is down to 136, which is why the
        // caption is rearranged below.
        RectOf(toggle).SetPlacement({.size = {0, 64}, .flex = 1});
        row.toggle = toggle;
        row.frame = toggle.GetNode().Get<Ui::Image>();
        row.icon = toggle.GetNode().FindChild("Icon")->Get<Ui::Image>();
        // Builds a level key and writes its rect, background and glyph into the row through the
        // reference parameters. The background has to be assigned before the button is made,
        // because the button takes it as its target graphic.
        const auto sign = [&](const std::string& signName, const char* glyph, Ref<Ui::RectTransform>& rect,
                              Ref<Ui::Image>& background, Ref<Ui::Image>& image) {
            Node& signNode = Hidden(Ui::AddRect(node, signName, {.size = {45, 64}}));
            rect = signNode.Get<Ui::RectTransform>();
            background = signNode.Add<Ui::Image>({.color = SK::KeyFace, .radius = 14, .raycastTarget = true});
            image = Ui::AddRect(signNode, "Glyph", {.size = Vec2(30)})
                        .Add<Ui::Image>({.color = Theme::Text, .sprite = Icon(glyph)});
            return Ref<Ui::Button>(signNode.Add<Ui::Button>({.targetGraphic = background}));
        };
        // The order of the two calls is the order on the screen: the switch, then minus, then
        // plus.
        row.levelMinus = sign("Minus", "remove", row.minusSign, row.minusBackground, row.minusGlyph);
        row.levelPlus = sign("Plus", "add", row.plusSign, row.plusBackground, row.plusGlyph);

        // Once plus and minus are out, the word takes the icon's room, so that in every language it breaks only
        // between words.
        Ui::Text& caption = *toggle.GetNode().FindChild("Caption")->Get<Ui::Text>();
        // Lets the caption shrink to six tenths of its size before it runs out of room; a size of
        // 20 could go down to 12.
        TextStyle style = caption.Style();
        style.minSize = style.size * 0.6f;
        caption.SetStyle(style);
        // The place that WideToggle gave the caption next to its icon, kept so that it can be
        // restored when both level keys go away.
        const Ui::Placement beside = caption.GetRectTransform().GetPlacement();
        const Ui::Placement alone = Placement::Fill(Ui::Padding(12, 12, 0, 0));
        // The Refs are copied into the callback because row is a local that is returned. The
        // caption is captured by reference; it lives inside this node, and the subscription is
        // tied to the node's own Disposable.
        node.ChildrenChanged()
            .Subscribe([&caption, icon = row.icon, minus = row.minusSign, plus = row.plusSign, beside, alone] {
                // Asks for each key's own active state, so the answer does not depend on whether
                // the panel around the row is shown. One visible key is enough to drop the icon.
                const bool signs =
                    (minus && minus->GetNode().IsActiveSelf()) || (plus && plus->GetNode().IsActiveSelf());
                if (icon) icon->GetNode().SetActive(!signs);
                caption.GetRectTransform().SetPlacement(signs ? alone : beside);
            })
            .AddTo(node.Disposable());
        return row;
    }

    /// At the right: the three databases, then a row for each system, and the animations.
    void AddSystemsPanel(Node& root) {
        // The panel stretches between the header and the tools. On the tablet it loses 139 + 150 =
        // 289 of the height, and its centre moves up by (150 - 139) / 2 = 5.5, so that the larger
        // margin is at the bottom. On the phone bottom is 140 and the shift is 0.5.
        const float bottom = _tablet ? 150 : BarHeight + 20;
        Node& panel = SK::PlateRect(root, "Systems panel",
                                    {.size = {SystemsWidth, -(BelowHeader + bottom)},
                                     .position = {MobileUiPresenter::SystemPanelOffPos.x, (bottom - BelowHeader) / 2},
                                     .anchorMin = {1, 0},
                                     .anchorMax = {1, 1},
                                     .pivot = {1, 0.5f}},
                                    SK::Plate, 24);
        _ui.systems.systemsPanel = panel.Get<Ui::RectTransform>();
        Node& column = Kit::Column(panel, "Column", {.spacing = 10, .padding = Ui::Padding(12)});
        RectOf(column).SetPlacement(Placement::Fill());

        Node& databases = Kit::Row(column, "Databases", {.size = {0, 84}, .spacing = 8});
        const auto database = [&](const char* name, const char* icon, const char* caption) {
            return Ref<Ui::Toggle>(SK::Toggle(
                databases, name,
                {.icon = icon, .caption = caption, .size = {0, 84}, .iconSize = 36, .fontSize = 17, .flex = 1}));
        };
        _ui.systems.maleToggle = database("Male", "man", "Menu_Male");
        _ui.systems.femaleToggle = database("Female", "woman", "Menu_Female");
        _ui.systems.microanatomyToggle = database("Microanatomy", "biotech", "Mobile_Microanatomy");
        // Set without notifying, so that the starting look does not pass for a choice by the user.
        _ui.systems.maleToggle->SetIsOn(true, Ui::Notify::No);

        Ui::ScrollView& list = Kit::ScrollList(column, "System rows", {.flex = 1, .spacing = 6});
        Node& rows = list.Content().GetNode();
        // A finger that began on the body and slides over the list keeps turning the body.
        list.GetNode().Add<ScrollViewController>(list.GetNode().FindChild("Viewport")->Get<Ui::Image>());
        // The skeleton's regions have a row of their own, which shows while a bone stands alone.
        Node& regions = Hidden(Ui::AddRect(rows, "Regions", {.size = {0, 64}}));
        regions.Add<Ui::LinearLayout>({});
        // Borrows the look of the first entry in SystemIcons, and with it that system's caption,
        // which the next statements replace.
        _ui.systems.specialBonecSystemToggle = AddSystemRow(regions, SystemIcons[0], "Regions row");
        // The text and the key are both changed: the text for what shows now, the key for later
        // changes of language, which would otherwise bring the system's own name back.
        _ui.systems.specialBonecSystemToggle.toggle->GetNode().FindChild("Caption")->Get<Ui::Text>()->SetText(
            Localization::Translate("Mobile_Regions"));
        _ui.systems.specialBonecSystemToggle.toggle->GetNode()
            .FindChild("Caption")
            ->Get<Mobile::Localization::LocalizedText>()
            ->SetKey("Mobile_Regions");
        // A row for every system of every database; those that the shown database lacks hide themselves.
        for (const SystemIcon& look : SystemIcons)
            _ui.systems.multisystems.push_back(AddSystemRow(rows, look, Database::ToString(look.system)));

        // Sits in the column and not in the list, so it stays in view however far the rows are
        // scrolled.
        _ui.animation.animationToggle = SK::WideToggle(column, "Animations", "play_circle", "Mobile_Animations", 64);
    }

    /// The keys that act on the selected structure.
    void AddTools(Node& bar) {
        // The shares 4 and 2 match the number of keys in the two rows, so the six keys come out
        // nearly equal. In the tablet's bar of 780, 754 remain after padding and spacing; the keys
        // get about 121 in the tools and 123 in the footer.
        Node& tools = Kit::Row(bar, "Tools", {.flex = 4, .spacing = 6});
        Node& footer = Kit::Row(bar, "Footer", {.flex = 2, .spacing = 6});
        // The heights fill the bar inside its padding: 96 - 12 = 84 on the tablet and 120 - 24 =
        // 96 on the phone.
        const SK::KeyLook look{.size = {0, _tablet ? 84.f : 96.f}, .iconSize = 36, .fontSize = 17, .flex = 1};
        const auto tool = [&](Node& row, const char* name, const char* icon, const char* caption) {
            SK::KeyLook key = look;
            key.icon = icon;
            key.caption = caption;
            return Ref<Ui::Toggle>(SK::Toggle(row, name, key));
        };
        _ui.itemTools.hide = tool(tools, "Hide", "visibility_off", "Mobile_Hide");
        _ui.itemTools.fade = tool(tools, "Fade", "opacity", "Mobile_Fade");
        _ui.itemTools.isolateToggle = tool(tools, "Isolate", "center_focus_strong", "Mobile_Isolate");
        _ui.itemTools.fadeOthersToggle = tool(tools, "Fade others", "flip_to_front", "Mobile_FadeOthers");
        SK::KeyLook undo = look;
        undo.icon = "undo";
        undo.caption = "Mobile_Undo";
        // One key fills two fields of the template: undoAll refers to it as a key that can be
        // held, undo as an ordinary button.
        auto& undoKey = SK::HoldButton(footer, "Undo", undo);
        _ui.itemTools.undoAll = undoKey;
        _ui.itemTools.undo = Ref<Ui::Button>(undoKey);
        SK::KeyLook reset = look;
        reset.icon = "restart_alt";
        reset.caption = "Mobile_Reset";
        _ui.itemTools.reset = SK::Button(footer, "Reset", reset);
        _ui.roomObjects.bottomMenuVisible = tools;
        _ui.roomObjects.footerPanelRight = footer;

        // While an animation plays, its time takes the tools' place.
        Node& animation =
            Hidden(Kit::Row(bar, "Animation", {.flex = 6, .spacing = 10, .padding = Ui::Padding(10, 10, 12, 12)}));
        // Taken out of the bar's layout and stretched over it. As an ordinary child it would be
        // squeezed in beside the tools instead of lying in their place.
        animation.Get<Ui::RectTransform>()->SetPlacement(
            {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .ignoreLayout = true});
        SK::KeyLook open = look;
        open.icon = "video_library";
        open.caption = "Mobile_Animations";
        // A fixed width of 110 for the key, so that the slider, which has a flex of 1, gets the
        // rest of the row.
        open.flex = 0;
        open.size = {110, look.size.y};
        _ui.animation.openAnimationPanel = SK::Button(animation, "Open animations", open);
        _ui.animation.animationSlider = &AddSlider(animation, "Animation time", 0);

        // Augmented reality has keys of its own in the same place.
        Node& ar = Hidden(
            Kit::Row(bar, "AR keys", {.spacing = 10, .padding = Ui::Padding(10, 10, 12, 12), .align = Align::Left}));
        ar.Get<Ui::RectTransform>()->SetPlacement({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .ignoreLayout = true});
        SK::KeyLook arKey = look;
        arKey.flex = 0;
        arKey.size = {110, look.size.y};
        arKey.icon = "screen_rotation";
        arKey.caption = "Mobile_Lying";
        _ui.arUiElements.orientationToggle = SK::ButtonToggle(ar, "Lying", arKey);
        arKey.icon = "touch_app";
        arKey.caption = "Mobile_Place";
        _ui.arUiElements.arPlaceButton = SK::ButtonToggle(ar, "Place", arKey);
        // Placed by its anchors, so that the layout never fights its slide.
        Ui::Slider& scale = AddSlider(ar, "Size", 1);
        // Starts right of the two AR keys and ends 10 before the bar's edge. The left edge is at
        // 130 + 120 = 250, which equals the padding of 10, two keys of 110 and two gaps of 10. A
        // change of the keys' width or spacing has to be followed here.
        const Placement beside{
            .size = {-260, -24}, .position = {120, 0}, .anchorMin = {0, 0}, .anchorMax = {1, 1}, .ignoreLayout = true};
        RectOf(scale).SetPlacement(beside);
        // Its ends step the size by a tenth, for a finger that finds the handle too fine.
        const auto step = [&](const char* name, const char* icon, float x, float pivot) {
            // Anchor and pivot share one value, 0 or 1, so the same code puts a key at the left or
            // right end, with x as its distance inwards.
            auto& key = SK::Button(scale.GetNode(), name, {.icon = icon, .size = {56, 56}, .iconSize = 30});
            RectOf(key).SetPlacement({.size = {56, 56},
                                      .position = {x, 0},
                                      .anchorMin = {pivot, 0.5f},
                                      .anchorMax = {pivot, 0.5f},
                                      .pivot = {pivot, 0.5f}});
            return Ref<Ui::Button>(key);
        };
        const Ref<Ui::Button> smaller = step("Smaller", "remove", 8, 0), larger = step("Larger", "add", -8, 1);
        // Shortens the rail that AddSlider made, to clear the step keys. Each side loses 88: the
        // key takes 8 + 56 = 64, and the remaining 24 hold the half of the handle, 18, that sticks
        // out at the end of the rail.
        scale.GetNode().FindChild("Rail")->Get<Ui::RectTransform>()->SetSize({-(48 + 2 * 64), 8});
        scale.GetNode().Add<InteractiveSlider2D>(
            {.slider = scale, .increaseButton = larger, .decreaseButton = smaller, .smoothIncrement = true});
        _ui.arUiElements.arScaleSlider = scale;
        // The slider comes up from below the bar and goes back there.
        Placement below = beside;
        // Lowers the place by 200, more than the height of either bar, while its width and anchors
        // stay the same, so the slide is straight up and down.
        below.position.y = -200;
        // These two rects draw nothing. They mark the shown and hidden places for the animation
        // handler, in the same parent as the slider, so that their positions can be compared
        // directly.
        Node& on = Ui::AddRect(ar, "Slider shown", beside);
        Node& off = Ui::AddRect(ar, "Slider hidden", below);
        _ui.arUiElements.sliderAnimationHandler =
            scale.GetNode().Add<UiAnimationHandler>({.uiElement = scale.GetNode(),
                                                     .offPosition = off,
                                                     .onPosition = on,
                                                     .animationTime = Seconds(0.3),
                                                     .hideOnStart = false});

        // Assigns the list, where AddHeader later appends the search key and the systems key's
        // holder. Run after the header, this line would drop them.
        _ui.normalModeObjects.objects = {tools, footer};

        // A student, whose keys are all gone, sees no empty plate.
        Watch(bar,
              [&bar] {
                  // Looks two levels down: a row counts if it is active itself and has an active
                  // key. The hidden AR row therefore does not keep the plate visible, although the
                  // keys in it are active.
                  return std::ranges::any_of(bar.Children(), [](const auto& child) {
                      return child->IsActiveSelf() && std::ranges::any_of(child->Children(), [](const auto& key) {
                                 return key->IsActiveSelf();
                             });
                  });
              })
            .Subscribe([plate = bar.Get<Ui::Image>()](bool keys) {
                // Turns off the picture alone. The bar's node stays active with its rows, so the
                // plate can come back as soon as a key does.
                if (plate) plate->SetEnabled(keys);
            })
            .AddTo(bar.Disposable());
        _ui.arModeObjects.objects = {ar};
    }

    // A track with a rail, a fill and a handle. The track catches touches as well as the handle,
    // which gives a finger a far larger target than the rail's height of 8.
    Ui::Slider& AddSlider(Node& parent, const std::string& name, float value) {
        Node& node = Ui::AddRect(parent, name, {.flex = 1});
        node.Add<Ui::Image>({.color = SK::KeyFace, .radius = 30, .raycastTarget = true});
        // The rail ends 24 before the track on either side. The handle is 36 wide, so half of it,
        // 18, sticks out at the rail's ends and still stays within the track.
        Node& rail = Ui::AddRect(node, "Rail", {.size = {-48, 8}, .anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}});
        rail.Add<Ui::Image>({.color = Theme::Line, .radius = 4});
        Node& fill = Ui::AddRect(rail, "Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}});
        fill.Add<Ui::Image>({.color = Theme::Accent, .radius = 4});
        auto& handle = Ui::AddRect(rail, "Handle", {.size = Vec2(36)})
                           .Add<Ui::Image>({.color = Theme::Text, .radius = 18, .raycastTarget = true});
        return node.Add<Ui::Slider>({.targetGraphic = handle,
                                     .handle = handle.GetRectTransform(),
                                     .fill = fill.Get<Ui::RectTransform>(),
                                     .value = value});
    }

    /// The phone's bar lies across the bottom and rises while a structure is shown; the tablet's stands in the middle
    /// of the bottom edge inside a strip that never moves.
    void AddBottomBar(Node& root) {
        // On the phone the bar itself is the bottom panel, and downPanel is left unset. The bar's
        // pivot is at its lower edge, so a position of 0 rests it on the screen's bottom.
        if (!_tablet) {
            Node& bar = SK::PlateRect(
                root, "Bottom bar",
                {.size = {0, BarHeight}, .anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}}, SK::Plate, 28);
            bar.Add<Ui::LinearLayout>({.spacing = 6, .padding = Ui::Padding(10, 10, 12, 12)});
            _ui.mainPanels.bottomPanel = bar.Get<Ui::RectTransform>();
            AddTools(bar);
            return;
        }
        Node& strip = Ui::AddRect(root, "Bottom strip",
                                  {.size = {0, 140}, .anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}});
        // On the tablet bottomPanel means this strip, which has no picture, and downPanel the
        // visible bar inside it. Code that moves one of them must not take it for the other.
        _ui.mainPanels.bottomPanel = strip.Get<Ui::RectTransform>();
        Node& bar = SK::PlateRect(strip, "Tool bar",
                                  {.size = {780, 96},
                                   .position = MobileUiPresenter::DownPanelOnPos,
                                   .anchorMin = {0.5f, 0},
                                   .anchorMax = {0.5f, 0},
                                   .pivot = {0.5f, 0}},
                                  SK::Plate, 28);
        bar.Add<Ui::LinearLayout>({.spacing = 6, .padding = Ui::Padding(10, 10, 6, 6)});
        _ui.mainPanels.downPanel = bar.Get<Ui::RectTransform>();
        AddTools(bar);
        // Fills _infoToggleParts, which AddInfoPanel dereferences later on.
        AddInfoToggle(strip);
    }

    /// The tablet's card with the structure's names, which slides its panel in and out.
    void AddInfoToggle(Node& strip) {
        // The card is 440 - 40 = 400 wide and begins at 12 + 4 = 16, the same left edge as the
        // opened info panel above it.
        Node& card = SK::PlateRect(strip, "Info toggle",
                                   {.size = {TabletInfoWidth - 40, 96},
                                    .position = {Edge + 4, MobileUiPresenter::DownPanelOnPos.y},
                                    .anchorMin = {0, 0},
                                    .anchorMax = {0, 0},
                                    .pivot = {0, 0}},
                                   SK::KeyFace, 24);
        auto& face = *card.Get<Ui::Image>();
        auto& toggle = card.Add<Ui::Toggle>({.targetGraphic = face});
        auto& icon = Ui::AddRect(card, "Icon", Placement::At(Align::Left, Vec2(40), {20, 0}))
                         .Add<Ui::Image>({.color = Theme::Accent, .sprite = Icon("info")});
        // Starts without a translation key, as do the line below it: both show the names of a
        // structure and are filled by the InfomonitorToggleController.
        Ui::Text& name = SK::Label(card, "Name", Kit::Literal(""), 26, Theme::Text, Align::Left, true);
        // Width and offset together make the text begin at 42 + 32 = 74, to the right of the icon,
        // and end 10 before the card's edge. On a card of 400 that leaves 316.
        name.GetRectTransform().SetPlacement(
            {.size = {-84, 36}, .position = {32, 16}, .anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}});
        Ui::Text& latin = SK::Label(card, "Latin name", Kit::Literal(""), 20, Theme::TextMuted);
        latin.GetRectTransform().SetPlacement(
            {.size = {-84, 28}, .position = {32, -18}, .anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}});
        auto& look = card.Add<::UI::InteractiveToggle2D>({.toggle = toggle,
                                                          .frame = face,
                                                          .icon = icon,
                                                          .baseImage = face,
                                                          .changeColor = true,
                                                          .offColor = SK::KeyFace,
                                                          .onColor = SK::KeyLit,
                                                          .text = {}});
        // Kept for AddInfoPanel, because the controller that joins the card to its panel also
        // needs the panel and its swipe strip, which do not exist yet.
        _infoToggleParts = {toggle, look, name, latin};
    }

    /// The item's panel: its name in a strip that one drags, and the description below.
    void AddInfoPanel(Node& root) {
        Node* panel = nullptr;
        if (_tablet) {
            // Level with the screen's middle, since a swipe opens it to the mirror of its closed place.
            const Placement placement{.size = {TabletInfoWidth, -2 * BelowHeader},
                                      .position = {-(TabletInfoWidth / 2 + 16), 0},
                                      .anchorMin = {0, 0},
                                      .anchorMax = {0, 1}};
            Placement on = placement;
            // The closed centre is at -(220 + 16) = -236, so the panel spans -456 to -16, outside
            // the left edge. Changing the sign gives 16 to 456, fully on the screen with the same
            // margin.
            on.position.x = -placement.position.x;
            // As with the AR slider, empty rects mark the closed and open places; the controller
            // made at the end of this method gets both.
            _ui.tabletAnchors.infoMonitorOffAnchor =
                Ui::AddRect(root, "Info panel off", placement).Get<Ui::RectTransform>();
            _ui.tabletAnchors.infoMonitorOnAnchor = Ui::AddRect(root, "Info panel on", on).Get<Ui::RectTransform>();
            panel = &Ui::AddRect(root, "Info panel", placement);
        } else {
            // Spans the screen's width and hangs from its lower edge by the pivot, so moving it
            // vertically decides how much of its 550 units shows.
            panel = &Ui::AddRect(root, "Info panel",
                                 {.size = {0, InfoHeight},
                                  .position = MobileUiPresenter::InfoPanelOffPos,
                                  .anchorMin = {0, 0},
                                  .anchorMax = {1, 0},
                                  .pivot = {0.5f, 0}});
        }
        _ui.infoPanel.infoMonitor = panel->Get<Ui::RectTransform>();
        Node& mask = Ui::AddRect(*panel, "Mask", Placement::Fill());
        mask.Add<Ui::Mask>();
        // Set on the phone alone, so users of this field must expect it to be empty on the tablet.
        if (!_tablet) _ui.infoPanel.infoPanelMask = mask.Get<Ui::RectTransform>();
        Node& sheet = SK::PlateRect(mask, "Sheet", Placement::Fill(), Theme::Panel, 28);

        // The strip with the names; dragging it moves the panel.
        const float strip = _tablet ? 140 : InfoStrip;
        Node& head = Ui::AddRect(sheet, "Names",
                                 {.size = {0, strip}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
        // Draws nothing but catches touches, which makes the whole strip draggable and not just
        // the letters on it.
        head.Add<Ui::Image>({.color = Colors::Clear, .raycastTarget = true});
        // Each shape swipes along one axis, the one its panel slides on: sideways on the tablet,
        // up and down on the phone.
        _ui.infoPanel.swipePanel =
            head.Add<Mobile::UI::TestSwipePanel>({.panel = _ui.infoPanel.infoMonitor,
                                                  .horizontal = _tablet,
                                                  .vertical = !_tablet,
                                                  .finalPosition = MobileUiPresenter::MaskOffset});
        if (!_tablet)
            Ui::AddRect(head, "Grip",
                        {.size = {64, 6}, .position = {0, -12}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}})
                .Add<Ui::Image>({.color = Theme::Line, .radius = 3});
        // The number of key places kept free beside the names: speak and stop, and on the phone
        // also open. A key of 66 and a gap of 6 make a place of 72.
        const float keys = _tablet ? 2 : 3;
        // A long name wraps onto a second line, a little smaller if it must, rather than run out of sight.
        const auto line = [&](const char* name, float size, float top, float height, Color color,
                              bool bold) -> Ui::Text& {
            // The line begins 48 from the strip's left edge and ends 72 per key from the right, so
            // 216 on the phone and 144 on the tablet. Its pivot is at its upper edge, so top is
            // measured down from the strip's top.
            Node& box = Ui::AddRect(head, name,
                                    {.size = {-(48 + keys * 72), height},
                                     .position = {24 - keys * 36, -top},
                                     .anchorMin = {0, 1},
                                     .anchorMax = {1, 1},
                                     .pivot = {0.5f, 1}});
            return box.Add<Ui::Text>({.style = {.size = size,
                                                .bold = bold,
                                                .align = Align::Left,
                                                .overflow = TextOverflow::Ellipsis,
                                                .minSize = size * 0.75f,
                                                .lineSpacing = 0.9f},
                                      .color = color});
        };
        auto& content = _ui.infoPanelContent;
        // The two lines adjoin: the name takes 10 to 66 and the Latin name 66 to 104, inside a
        // strip of 125 or 140. The name may shrink from 28 to 21 to fit two lines.
        content.labelTextPrimary = line("Name", 28, 10, 56, Theme::Text, true);
        content.labelTextSecondary = line("Latin name", 20, 66, 38, Theme::TextMuted, false);

        Node& keysRow = Kit::Row(head, "Keys", {.spacing = 6});
        RectOf(keysRow).SetPlacement({.size = {keys * 72, 64},
                                      .position = {-16, -30},
                                      .anchorMin = {1, 1},
                                      .anchorMax = {1, 1},
                                      .pivot = {1, 1}});
        const SK::KeyLook key{.size = {66, 64}, .iconSize = 32};
        SK::KeyLook speak = key;
        speak.icon = "volume_up";
        _ui.speech.ttsToggle = SK::Toggle(keysRow, "Speak", speak);
        SK::KeyLook stop = key;
        stop.icon = "stop";
        _ui.speech.ttsStop = SK::Button(keysRow, "Stop speech", stop);
        // Starts hidden. The key goes to the InfoPanelBinding together with the speak toggle.
        _ui.speech.ttsStop->GetNode().SetActive(false);
        if (!_tablet) {
            SK::KeyLook open = key;
            open.icon = "expand_less";
            SK::Key parts;
            // Asks for the key's parts, because its icon has to be exchanged later. The callback
            // copies the Ref to the icon, as parts is gone when this block ends.
            Ui::Toggle& toggle = SK::Toggle(keysRow, "Open", open, false, &parts);
            _ui.infoPanel.infoMonitorToggle = toggle;
            // Its arrow points where a tap moves the panel, also after a swipe has moved it.
            Watch(toggle, [&toggle] { return toggle.IsOn(); })
                .Subscribe([icon = parts.icon](bool on) {
                    if (icon) icon->SetSprite(Icon(on ? "expand_more" : "expand_less"));
                })
                .AddTo(toggle.Disposable());
        }

        // The description, which scrolls; on a phone only the part above the screen's edge shows when open.
        const float below = _tablet ? 20 : 150;
        Node& body = Ui::AddRect(sheet, "Description", Placement::Fill(Ui::Padding(24, 16, strip + 6, below)));
        _ui.infoPanelContent.labelImage =
            Ui::AddRect(
                body, "Icon",
                {.size = Vec2(30), .position = {0, 0}, .anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}})
                .Add<Ui::Image>({.color = Theme::Accent, .sprite = Icon("article")});
        Ui::ScrollView& list = Kit::ScrollList(body, "Text", {.spacing = 0});
        // Leaves room for the icon of 30 and a gap of 14 to the left of the text.
        RectOf(list).SetPlacement(Placement::Fill(Ui::Padding(44, 0, 0, 0)));
        _ui.infoPanelContent.detailText =
            Kit::Caption(list.Content().GetNode(), "Detail", Kit::Literal(""), {.fontSize = 24, .color = Theme::Text});
        // Inactive nodes are searched too, so a bar that happens to be hidden at this moment is
        // still found. If the list has none, both fields stay empty.
        if (const auto bar = list.GetNode().GetInChildren<Ui::ScrollBar>(Inactive::Include)) {
            _ui.infoPanelContent.infoMonitorScrollBar = bar;
            _ui.infoPanelContent.scrollBarHandle = bar->TargetGraphic();
        }

        // Joins the card from AddInfoToggle to the panel made here. The controller sits on the
        // card's node and gets the swipe strip as well, so a tap and a swipe concern the same two
        // places.
        if (_tablet) {
            _ui.infoPanel.infomonitorToggleController =
                _infoToggleParts.toggle->GetNode().Add<Mobile::UI::InfomonitorToggleController>(
                    {.toggle = _infoToggleParts.toggle,
                     .interactiveToggle2D = _infoToggleParts.look,
                     .mainText = _infoToggleParts.name,
                     .subText = _infoToggleParts.latin,
                     .infoMonitor = _ui.infoPanel.infoMonitor,
                     .infoMonitorOnAnchor = _ui.tabletAnchors.infoMonitorOnAnchor,
                     .infoMonitorOffAnchor = _ui.tabletAnchors.infoMonitorOffAnchor,
                     .swipePanel = _ui.infoPanel.swipePanel});
        }
    }

    /// Where the animations' keys come.
    void AddAnimationsHolder(Node& root) {
        // Its panel hides itself once it has its keys.
        Node& holder = (Ui::AddRect(root, "Animations panel",
                                    {.size = {_tablet ? 780.f : -24.f, 420},
                                     .position = {0, _tablet ? 150.f : BarHeight + 12},
                                     .anchorMin = {_tablet ? 0.5f : 0.f, 0},
                                     .anchorMax = {_tablet ? 0.5f : 1.f, 0},
                                     .pivot = {0.5f, 0}}));
        // Left empty here; MobileToolsBinding passes it to the AnimationUiPresenter as its panel.
        // On the phone it begins at 120 + 12 = 132, just above the bar; on the tablet it has the
        // tool bar's width of 780.
        _ui.animation.animationUiPresenter = holder;
    }

    /// What augmented reality asks of the user, under the header.
    void AddArNotices(Node& root) {
        // Makes a hidden notice across the screen's width, hung by its upper edge at y below the
        // top, which lets touches through.
        const auto notice = [&](const char* name, const char* key, Color color, float y) -> Node& {
            Node& node = Hidden(SK::PlateRect(
                root, name,
                {.size = {-48, 84}, .position = {0, y}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}},
                color, 20));
            node.Get<Ui::Image>()->SetRaycastTarget(false);
            SK::Label(node, "Text", key, 24, Theme::Text, Align::Center)
                .GetRectTransform()
                .SetPlacement(Placement::Fill(Ui::Padding(16, 8)));
            return node;
        };
        // This notice and the next share one place, so showing both would lay one over the other.
        _ui.arUiElements.scanPopUpObject = notice("Scan notice", "Mobile_ScanHint", SK::Plate, -BelowHeader);
        _ui.arUiElements.placePopUpObject = notice("Place notice", "Mobile_PlaceHint", SK::Plate, -BelowHeader);
        // Stands 96 lower, the height of 84 and a gap of 12, so it can be shown together with one
        // of the other two.
        _ui.arUiElements.arCompatibilityCheck =
            notice("AR notice", "Mobile_NoAr", Theme::Danger.WithAlpha(0.9f), -BelowHeader - 96);
    }

    void AddHeader(Node& root) {
        Node& header = SK::PlateRect(root, "Header",
                                     {.size = {-2 * Edge, HeaderHeight},
                                      .position = MobileUiPresenter::HeaderPanelOnPos,
                                      .anchorMin = {0, 1},
                                      .anchorMax = {1, 1},
                                      .pivot = {0.5f, 1}},
                                     SK::Plate, 28);
        header.Add<Ui::LinearLayout>({.spacing = 8, .padding = Ui::Padding(10)});
        _ui.mainPanels.upPanel = header.Get<Ui::RectTransform>();
        // The key of 72 fills the header's height of 92 inside its padding of 10 above and below.
        const SK::KeyLook key{.size = {72, 72}, .iconSize = 38};
        const auto look = [&](const char* icon) {
            SK::KeyLook made = key;
            made.icon = icon;
            return made;
        };
        _ui.settings.settingsToggle = SK::Toggle(header, "Settings toggle", look("menu"));
        _ui.roomButtons.logoutHub = SK::Button(header, "Hub", look("home"));
        _ui.roomButtons.connectedUsersButton = SK::Button(header, "Users", look("group"));
        // This key and the microphone start hidden and take no room in the header until they are
        // activated.
        _ui.roomButtons.connectedUsersButton->GetNode().SetActive(false);
        _ui.roomObjects.muteSelfToggle = SK::Toggle(header, "Microphone", look("mic"), true);
        _ui.roomObjects.muteSelfToggle->GetNode().SetActive(false);
        // Stays empty on the phone, which has a spacer in the name's place. Both push the
        // right-hand keys to the end, and the later watch is set up only if there is a title.
        Ref<Ui::Text> title;
        if (_tablet) {
            Ui::Text& name =
                SK::Label(header, "Title", Kit::Literal(ProductName), 30, Theme::Text, Align::Center, true);
            name.GetRectTransform().SetPlacement({.flex = 1});
            title = name;
        } else {
            Kit::Spacer(header);
        }
        Node& right = Kit::Row(header, "Right", {.spacing = 8});
        _ui.roomObjects.upPanelRight = right;
        _ui.arUiElements.arToggle = SK::ButtonToggle(right, "AR", look("view_in_ar"));
        _ui.search.openSearch = SK::Button(right, "Search", look("search"));
        // The systems key has a holder of its own, so hiding the holder with the normal mode's
        // objects leaves the key's own active state as it was.
        Node& place = Kit::Row(right, "Systems key", {.spacing = 0});
        _ui.roomObjects.systemTogglePLaceHolder = place;
        _ui.systems.systemToggle = SK::Toggle(place, "Systems toggle", look("layers"));
        // Appended to the tools and footer that AddTools has put in. The AR key is not in this
        // list, so it does not go away with the normal mode and can still be used to leave AR.
        _ui.normalModeObjects.objects.push_back(_ui.search.openSearch->GetNode());
        _ui.normalModeObjects.objects.push_back(place);

        // Leaving a room: a red key among the header's, in its middle for the host and at its right end for the
        // others, whose keys there are gone; so it covers neither the body nor a key. The strip is narrower by the
        // key's width, so that at either end the whole key stays in the header.
        const float side = 10 + key.size.x / 2;
        Placement inside = Placement::Fill(Ui::Padding(side, side, 10, 10));
        // Lies over the whole header without taking part in its layout, which would otherwise give
        // the strip a place among the keys.
        inside.ignoreLayout = true;
        Node& strip = Ui::AddRect(header, "Room strip", inside);
        SK::Key parts;
        auto& leave = SK::Button(strip, "Leave room", look("logout"), &parts);
        parts.face->SetColor(Theme::Danger.WithAlpha(0.9f));
        // Anchored to the middle at first. The same key is moved to the right end by changing its
        // anchors, which the watch below reads to tell the two places apart.
        RectOf(leave).SetPlacement(
            {.size = key.size, .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}});
        leave.GetNode().SetActive(false);
        _ui.roomButtons.disconnect = leave;
        // The tablet's name gives the middle up to the host's key, and keeps its room.
        if (title)
            Watch(leave,
                  [rect = Ref<Ui::RectTransform>(RectOf(leave))] {
                      // An active key with its anchor at 0.5 counts as standing in the middle and
                      // hides the name; with the anchor at 1, or when the key is hidden, the name
                      // shows.
                      return rect && rect->GetNode().IsActiveSelf() && rect->GetPlacement().anchorMin.x < 1;
                  })
                .Subscribe([title](bool inTheMiddle) {
                    // Disables the text and leaves its node active. Without the node its flex
                    // would go too, and the keys on the right would slide to the left.
                    if (title) title->SetEnabled(!inTheMiddle);
                })
                .AddTo(header.Disposable());
    }

    void AddConnectedUsers(Node& root) {
        // Hangs below the header: nearly the full width and 640 high on the phone, a card of 420
        // by 520 at the right edge on the tablet.
        Node& panel = Hidden(SK::PlateRect(root, "Connected users",
                                           {.size = {_tablet ? 420.f : -2 * Edge, _tablet ? 520.f : 640.f},
                                            .position = {_tablet ? -Edge : 0.f, -BelowHeader},
                                            .anchorMin = {_tablet ? 1.f : 0.f, 1},
                                            .anchorMax = {1, 1},
                                            .pivot = {_tablet ? 1.f : 0.5f, 1}}));
        Node& column = Kit::Column(panel, "Column", {.spacing = 10, .padding = Ui::Padding(20)});
        RectOf(column).SetPlacement(Placement::Fill());
        SK::Label(column, "Title", "Mobile_Users", 30, Theme::Text, Align::Left, true)
            .GetRectTransform()
            .SetPlacement({.size = {0, 44}});
        _ui.roomObjects.connectedUsersPanel = panel;
    }

    /// The settings: the languages, how taps act, the backdrop, rooms and credits. They slide in from the left.
    void AddSettings(Node& root) {
        // Two fields with similar names are filled in this method: controlPanel is this holder
        // with the dimming, controlsPanel the plate that slides within it.
        Node& holder = Hidden(Ui::AddRect(root, "Settings", Placement::Fill()));
        _ui.settings.controlPanel = holder;
        // Dims the body behind the panel; it is the size of the screen, so it lets taps through.
        _ui.settings.controlPanelBackground =
            Ui::AddRect(holder, "Dim", Placement::Fill()).Add<Ui::Image>({.color = Colors::Black.WithAlpha(0)});
        _ui.settings.controlPanelBackground->SetAlpha(0);

        Placement placement;
        if (_tablet) {
            placement = {.size = {980, 700}, .position = {0, -20}};
            Placement off = placement;
            // The panel is 980 wide, so its right edge then lies at -1400 + 490 = -910 from the
            // middle, outside the 800 that half the nominal width makes.
            off.position.x = -1400;
            _ui.tabletAnchors.controlsOnAnchor = Ui::AddRect(holder, "Settings on", placement).Get<Ui::RectTransform>();
            _ui.tabletAnchors.controlsOffAnchor = Ui::AddRect(holder, "Settings off", off).Get<Ui::RectTransform>();
            // The visible panel starts at the off place; the two rects above only mark where it
            // travels.
            placement = off;
        } else {
            // The height is the screen's less 47, and the centre is lowered by 23.5. So the whole
            // gap is at the top and the panel reaches down to the screen's lower edge.
            placement = {.size = {PhoneSettingsWidth, -(35 + Edge)},
                         .position = {MobileUiPresenter::ControlsPanelOffPos.x, -(35 + Edge) / 2},
                         .anchorMin = {0, 0},
                         .anchorMax = {0, 1},
                         .pivot = {0, 0.5f}};
        }
        Node& panel = SK::PlateRect(holder, "Settings panel", placement, Theme::Panel.WithAlpha(0.98f), 28);
        _ui.settings.controlsPanel = panel.Get<Ui::RectTransform>();
        Node& column = Kit::Column(panel, "Column", {.spacing = 14, .padding = Ui::Padding(24)});
        RectOf(column).SetPlacement(Placement::Fill());

        Node& title = Kit::Row(column, "Title", {.size = {0, 64}});
        SK::Label(title, "Text", "Mobile_Settings", 34, Theme::Text, Align::Left, true)
            .GetRectTransform()
            .SetPlacement({.flex = 1});
        _ui.settings.closeControlls = SK::Button(title, "Close", {.icon = "close", .size = {64, 64}, .iconSize = 34});

        Node& columns = Kit::Row(column, "Columns", {.flex = 1, .spacing = 24, .align = Align::Top});
        Node& left = Kit::Column(columns, "Left", {.flex = 1, .spacing = 12});
        // On the phone right is the left column itself, so the rooms and the credits key follow
        // below the other settings in a single column. Code after this line can add to right
        // without asking for the shape.
        Node& right = _tablet ? Kit::Column(columns, "Right", {.flex = 1, .spacing = 12}) : left;
        if (_tablet) _ui.settings.settingsRightCollum = right;

        const auto heading = [](Node& parent, const char* key) {
            SK::Label(parent, "Heading", key, 20, Theme::TextMuted).GetRectTransform().SetPlacement({.size = {0, 30}});
        };
        Node& languages = Kit::Column(left, "Languages", {.spacing = 8});
        _ui.preferences.languagesPanel = languages;
        heading(languages, "Mobile_Language");
        Node& flags = Kit::Row(languages, "Choices", {.size = {0, 64}, .spacing = 8});
        // The captions are literals, since a language's code reads the same in every translation,
        // and they fill the key because it has no icon.
        const auto language = [&](const char* name, const char* caption) {
            SK::Key parts;
            auto& toggle =
                SK::Toggle(flags, name, {.caption = Kit::Literal(caption), .size = {0, 64}, .fontSize = 22, .flex = 1},
                           false, &parts);
            parts.caption->GetRectTransform().SetPlacement(Placement::Fill());
            return Ref<Ui::Toggle>(toggle);
        };
        _ui.preferences.enToggle = language("English", "EN");
        _ui.preferences.skToggle = language("Slovak", "SK");
        _ui.preferences.czToggle = language("Czech", "CZ");
        _ui.preferences.deToggle = language("German", "DE");
        _ui.preferences.esToggle = language("Spanish", "ES");

        heading(left, "Mobile_Touch");
        _ui.itemTools.centerToggle =
            SK::WideToggle(left, "Tap centres", "filter_center_focus", "Mobile_TapCentres", 64);
        _ui.itemTools.doubleClickToggle =
            SK::WideToggle(left, "Double tap hides", "ads_click", "Mobile_DoubleTapHides", 64);
        _ui.preferences.backgroundToggle = SK::WideToggle(left, "Backdrop", "wallpaper", "Mobile_Backdrop", 64);

        // The heading and both keys lie in one node, so hiding networkingMenu removes the rooms
        // completely. The credits are outside it and stay.
        Node& rooms = Kit::Column(right, "Rooms", {.spacing = 12});
        _ui.roomObjects.networkingMenu = rooms;
        heading(rooms, "Mobile_Rooms");
        _ui.roomButtons.openCreateRoomButton =
            SK::WideButton(rooms, "Create room", "add_circle", "Mobile_CreateRoom", 64);
        _ui.roomButtons.openJoinRoomButton = SK::WideButton(rooms, "Join room", "groups", "Mobile_JoinRoom", 64);
        heading(right, "Mobile_About");
        _ui.credits.openCredits = SK::WideButton(right, "Credits", "info", "Mobile_Credits", 64);
    }

    void AddSearch(Node& root) {
        // With anchors at the corners and no size of its own the panel is exactly as large as the
        // screen; its closed place is an offset from there.
        Node& panel =
            SK::PlateRect(root, "Search panel",
                          {.position = MobileUiPresenter::SearchPanelOffPos, .anchorMin = {0, 0}, .anchorMax = {1, 1}},
                          Theme::Panel.WithAlpha(0.97f), 0);
        _ui.search.searchPanel = panel.Get<Ui::RectTransform>();
        // Under the keys and rows, a soft picture of the view that the panel covers.
        Node& blur = Ui::AddRect(panel, "Blur", Placement::Fill());
        const Ref<Ui::Image> background = blur.Add<Ui::Image>({.color = Colors::White.WithAlpha(0.25f)});
        // The main camera is looked up once, while the interface is being built.
        blur.Add<Ui::BlurredBackground>({.blurSource = Camera::Main()});
        const float side = _tablet ? 300 : 16;
        // On the tablet the side margins of 300 leave 1000 of the nominal 1600 for the list, so
        // the rows do not become overlong.
        Node& column = Kit::Column(panel, "Column", {.spacing = 12, .padding = Ui::Padding(side, side, 35 + 10, 24)});
        RectOf(column).SetPlacement(Placement::Fill());

        Node& bar = Kit::Row(column, "Bar", {.size = {0, 72}, .spacing = 8});
        Node& field = Ui::AddRect(bar, "Field", {.flex = 1});
        auto& face = field.Add<Ui::Image>({.color = Theme::Well, .radius = 18, .raycastTarget = true});
        Ui::AddRect(field, "Icon", Placement::At(Align::Left, Vec2(34), {16, 0}))
            .Add<Ui::Image>({.color = Theme::TextMuted, .sprite = Icon("search")});
        // Begins at 62, past the icon, which takes 16 to 50. The mask cuts off input that is
        // longer than the field.
        Node& window = Ui::AddRect(field, "Window", Placement::Fill(Ui::Padding(62, 14, 6, 6)));
        window.Add<Ui::Mask>();
        // The prompt and the typed text are made alike and fill the same window, so the first
        // letter appears where the prompt began.
        const auto line = [&](const std::string& name, std::string text, Color color) -> Ui::Text& {
            return Ui::AddRect(window, name, Placement::Fill())
                .Add<Ui::Text>({.text = std::move(text), .style = {.size = 26, .align = Align::Left}, .color = color});
        };
        Ui::Text& placeholder = line("Placeholder", Localization::Translate("Search_Prompt"), Theme::TextMuted);
        // The text is already translated above; the key is for later changes of language.
        placeholder.GetNode().Add<Mobile::Localization::LocalizedText>("Search_Prompt");
        auto& input = field.Add<Ui::InputField>({.targetGraphic = face,
                                                 .label = line("Text", "", Theme::Text),
                                                 .placeholder = placeholder,
                                                 .characterLimit = 60});
        auto& reset = SK::Button(bar, "Clear", {.icon = "backspace", .size = {72, 72}, .iconSize = 34});
        auto& close = SK::Button(bar, "Close", {.icon = "close", .size = {72, 72}, .iconSize = 34});

        Ui::Text& nothing = SK::Label(column, "Nothing found", "Search_Nothing", 26, Theme::TextMuted, Align::Center);
        nothing.GetRectTransform().SetPlacement({.size = {0, 64}});
        Ui::ScrollView& list = Kit::ScrollList(column, "Results", {.flex = 1, .spacing = 6});
        // Copied to a local so that the callback below captures the Ref and not the builder, which
        // is a temporary and is gone once the interface has been built.
        const Ref<Node> root_ = _root;
        // The search makes its rows through resultButtonTemplate, which builds one under the
        // parent it is given and returns its button. That function captures nothing, so it can be
        // called at any later time.
        _ui.search.search = panel.Add<Mobile::Search>(
            {.resultButtonTemplate = [](Node& parent) -> Mobile::SearchResultButton& {
                 Node& row = Ui::AddRect(parent, "Result", {.size = {0, 64}});
                 auto& rowFace = row.Add<Ui::Image>({.color = SK::KeyFace, .radius = 14, .raycastTarget = true});
                 // A long name slides along within the row; a drag on the row is the list's.
                 Node& window = Ui::AddRect(row, "Window", Placement::Fill(Ui::Padding(18, 4)));
                 window.Add<Ui::Mask>();
                 // The line is as wide as its text and does not wrap, so a long name exceeds the
                 // window and can be moved sideways within it.
                 Node& line = Ui::AddRect(window, "Text", {.fitWidth = true});
                 auto& text = line.Add<Ui::Text>(
                     {.style = {.size = 24, .align = Align::Left, .wrap = false}, .color = Theme::Text});
                 auto& scroll = window.Add<Mobile::Utils::ScrollViewMod>(
                     {.content = line.Get<Ui::RectTransform>(), .horizontal = true, .vertical = false});
                 return row.Add<Mobile::SearchResultButton>(
                     {.button = row.Add<Ui::Button>({.targetGraphic = rowFace}), .text = text, .scrollView = scroll});
             },
             .contentParent = list.Content().GetNode(),
             .closeSearch = close,
             .resetSearch = reset,
             .inputField = input,
             .searchBackground = background,
             .nothingFound = nothing.GetNode(),
             .closed =
                 [root_] {
                     // The presenter is looked up when the search closes, because it is added to
                     // the root only after this panel has been made.
                     if (const auto presenter = root_ ? root_->Get<MobileUiPresenter>() : nullptr)
                         presenter->CloseSearch();
                 }});
    }

    void AddCredits(Node& root) {
        Node& panel =
            SK::PlateRect(root, "Credits panel",
                          {.position = MobileUiPresenter::CreditsPanelOffPos, .anchorMin = {0, 0}, .anchorMax = {1, 1}},
                          Theme::Panel.WithAlpha(0.98f), 0);
        _ui.credits.creditsPanel = panel.Get<Ui::RectTransform>();
        const float side = _tablet ? 360 : 32;
        Node& column = Kit::Column(panel, "Column", {.spacing = 16, .padding = Ui::Padding(side, side, 80, 40)});
        RectOf(column).SetPlacement(Placement::Fill());
        AddEmblem(column, 120);
        SK::Label(column, "Title", Kit::Literal(ProductName), 48, Theme::Text, Align::Center, true)
            .GetRectTransform()
            .SetPlacement({.size = {0, 64}});
        std::vector<Database::PackCredit> credits;
        // A manifest that cannot be read costs only the content's own entries: the error is
        // logged, and the fixed ones below are still listed. Exceptions other than FileError pass
        // through.
        try {
            credits = Service<Database::CurrentContent>().Pack().Manifest().credits;
        } catch (const FileError& error) {
            Log::Error("The credits lack the content's: {}", error.what());
        }
        // The fixed entries go through the same translation as the packs' ones, so a value for
        // "Credits_Program and schematic body" would replace this heading.
        credits.push_back({"Program and schematic body", "Osmira"});
        credits.push_back({"Typeface", "Inter, \u00a9 The Inter Project Authors", "SIL Open Font License 1.1"});
        credits.push_back({"Icons", "Material Icons, \u00a9 Google", "Apache License 2.0"});
        Ui::ScrollView& list = Kit::ScrollList(column, "Roll", {.flex = 1, .spacing = 0});
        // The caption starts empty. CreditsText joins its node afterwards and writes the list in
        // its constructor.
        Kit::Caption(list.Content().GetNode(), "Content", Kit::Literal({}),
                     {.fontSize = 24, .align = Align::Center, .color = Theme::Text})
            .GetNode()
            .Add<CreditsText>(std::move(credits));
        _ui.credits.runtimeBuildInfo = true;
        Node& row = Kit::Row(column, "Keys", {.size = {0, 72}});
        Kit::Spacer(row);
        _ui.credits.closeCredits = SK::WideButton(row, "Close credits", "close", "Mobile_Close", 72);
        // Replaces the placement from WideButton with a fixed width of 260; the spacers on both
        // sides then keep the key in the middle.
        RectOf(*_ui.credits.closeCredits).SetPlacement({.size = {260, 72}});
        Kit::Spacer(row);
    }

    /// The room screens: a holder over the whole screen with a back key, the create and the join screens, and the
    /// observer's sign-in. Their insides come with the rooms.
    void AddRoomScreens(Node& root) {
        // The holder and each screen in it start hidden, so a screen shows only when both it and
        // the holder are active.
        Node& screens =
            Hidden(SK::PlateRect(root, "Room screens", Placement::Fill(), Theme::Panel.WithAlpha(0.98f), 0));
        _ui.roomObjects.loginUi = screens;
        const float side = _tablet ? 320 : 20;
        const auto screen = [&](const char* name, const char* title) -> Node& {
            // The upper padding of 140 keeps the title clear of the back key, which ends at 50 +
            // 72 = 122.
            Node& node =
                Hidden(Kit::Column(screens, name, {.spacing = 14, .padding = Ui::Padding(side, side, 140, 40)}));
            RectOf(node).SetPlacement(Placement::Fill());
            SK::Label(node, "Title", title, 36, Theme::Text, Align::Left, true)
                .GetRectTransform()
                .SetPlacement({.size = {0, 56}});
            return node;
        };
        _ui.roomObjects.createRoom = screen("Create room", "Mobile_CreateRoom");
        Node& join = screen("Join room", "Mobile_JoinRoom");
        _ui.roomObjects.joinRoom = join;
        // An empty node below the title that takes the remaining height for the list of rooms.
        _ui.roomObjects.matchmakingUi = Ui::AddRect(join, "Room list", {.flex = 1});
        _ui.roomObjects.observerLoginUi = screen("Observer", "Mobile_Observer");
        // Belongs to the holder and not to one screen, so a single key serves the create, join and
        // observer screens.
        _ui.roomButtons.backButton =
            SK::Button(screens, "Back", {.icon = "arrow_back", .size = {72, 72}, .iconSize = 38});
        RectOf(*_ui.roomButtons.backButton)
            .SetPlacement(
                {.size = {72, 72}, .position = {side, -50}, .anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}});
    }

    // Carries the tablet card's parts from AddInfoToggle to AddInfoPanel. On the phone it stays
    // empty, and AddInfoPanel reads it for the tablet alone.
    struct InfoToggleParts {
        Ref<Ui::Toggle> toggle;
        Ref<::UI::InteractiveToggle2D> look;
        Ref<Ui::Text> name, latin;
    };

    UiMode _mode;
    bool _tablet;
    Ref<Node> _root;
    // Filled piece by piece by the Add methods. Fields for parts that the current shape lacks keep
    // their defaults, such as the tabletAnchors on the phone.
    MobileUiTemplate _ui;
    InfoToggleParts _infoToggleParts;
};

} // namespace

// The builder lasts for this statement only. The returned node belongs to the scene, so callbacks
// created during the build must not refer to the builder.
Node& BuildPhoneUi(Scene& scene) {
    return TemplateBuilder(scene, UiMode::Phone).Build();
}

Node& BuildTabletUi(Scene& scene) {
    return TemplateBuilder(scene, UiMode::Tablet).Build();
}

} // namespace Scenes
