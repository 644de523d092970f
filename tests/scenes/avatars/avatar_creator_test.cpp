/*
 * Checks that an avatar creator steps through its pieces, switches sex, restores a stored figure
 * and recolours it, both directly and through its panel. The fixture's constructor puts a creator
 * on a node with three child transforms and gives it box parts, and AddUi builds a panel of
 * toggles, palettes, a name field and a button around that same creator. Tests without a panel
 * call Init on the creator first; the others get a panel whose Init has run and which has had two
 * frames to settle. The materials are shared between fixture and creator, so a test sees a colour
 * change by reading its own skin or hair.
 */
#include "engine/render/primitives.h"
#include "foundation/localization/localization_manager.h"
#include "scenes/kit/kit.h"
#include "support/application_test.h"
#include "vr_rooms/avatars/avatar_creator_ui.h"
#include "vr_ui/widgets/screen/colour_picker.h"

using namespace Engine;
using namespace Avatars;

namespace {

using H = HeadShape;
using R = Hairstyle;
using B = BodyShape;

// Starts white, so a colour found on it later was put there by the code under test.
std::shared_ptr<Material> Named(const char* name) {
    auto material = Material::Lit(Colors::White);
    material->SetName(name);
    return material;
}

/// Every part as a box, in one material; the creator offers all of each sex's but the third man's hair, which has no
/// template.
class AvatarCreatorTest : public Testing::ApplicationTest {
protected:
    AvatarCreatorTest() {
        auto parts = std::make_shared<AvatarModelContainer>();
        // Builds a fresh part at each call but puts the same skin material in each. The lambda can
        // read skin here because the default initialisers of members run before the constructor's
        // body, wherever they are declared.
        const auto part = [this] {
            auto made = std::make_shared<AvatarPart>();
            made->mesh = Primitives::Box()->Data();
            // A box has 6 faces of 2 triangles, so 6 * 2 * 3 = 36 corners: the one range covers
            // the whole mesh.
            made->ranges = {{.count = 36, .material = skin}};
            return AvatarPartTemplate(made);
        };
        for (const auto& [head, name] : MembersOf<HeadShape>()) parts->HeadShapes().Add(head, part());
        for (const auto& [hair, name] : MembersOf<Hairstyle>())
            if (hair != R::Hair_Male_3) parts->Hairstyles().Add(hair, part());
        for (const auto& [body, name] : MembersOf<BodyShape>()) parts->BodyShapes().Add(body, part());

        Node& figure = NewNode("Figure");
        auto& rig = figure.Add<AvatarContainer>({.headTransform = figure.AddChild("Head"),
                                                 .hairstyleTransform = figure.AddChild("Hair"),
                                                 .outfitTransform = figure.AddChild("Body")});
        // The settings still list the third man's hair although the container has no template for
        // it. That difference lets a test see that the creator offers what is both listed and
        // available: three hairs for the woman, two for the man.
        creator = figure.Add<AvatarCreator>({
            .avatarContainer = rig,
            .avatarSettings =
                {
                    .FemaleHairstyles = {R::Hair_Female_1, R::Hair_Female_2, R::Hair_Female_3},
                    .MaleHairsyles = {R::Hair_Male_1, R::Hair_Male_2, R::Hair_Male_3},
                    .FemaleHeadShapes = {H::Head_Female_1, H::Head_Female_2, H::Head_Female_3},
                    .MaleHeadShapes = {H::Head_Male_1, H::Head_Male_2, H::Head_Male_3},
                    .FemaleBodyShapes = {B::Body_Female_1, B::Body_Female_2, B::Body_Female_3, B::Body_Female_4,
                                         B::Body_Female_5},
                    .MaleBodyShapes = {B::Body_Male_1, B::Body_Male_2, B::Body_Male_3, B::Body_Male_4},
                    .SkinMaterials = {skin},
                    .HairMaterials = {hair},
                    .JacketMaterials = {jacket},
                    .ShirtMaterials = {shirt},
                },
            .avatarModelContainer = parts,
        });
    }

    /// The panel of the creator, with its keys and palettes.
    AvatarCreatorUI& AddUi(std::vector<Color> skinColours = {}, std::vector<Color> secondSkinColours = {}) {
        Node& panel = Kit::Panel(NewNode("Stand"), "Avatar panel");
        Node& sexes = Kit::Row(panel, "Sexes");
        auto& group = Kit::ToggleGroup(sexes, false);
        const Kit::ToggleLook sex{.group = group, .allowUserSwitchOff = false};
        // The initialisers of a braced list run in the order written, so the controls are added to
        // the panel in this order.
        AvatarCreatorUI::UISettings settings{
            .FemaleToggle = Kit::MenuToggle(sexes, "Woman", {.icon = "woman"}, sex),
            .MaleToggle = Kit::MenuToggle(sexes, "Man", {.icon = "man"}, sex),
            .Heads = {.ColourPickerContainer = Kit::Column(panel, "Face palettes"),
                      .PrimaryLabel = "Avatar_Skin",
                      .PrimaryColours = std::move(skinColours),
                      .SecondaryLabel = "Unused",
                      .SecondatyColours = std::move(secondSkinColours)},
            .ColourButtonTemplate = [](Node& box, Color) -> auto& {
                // The number counts the children that the row already has. The palette's label is
                // the first of them, so the first button is "Swatch 2".
                return Kit::MenuButton(box, "Swatch " + std::to_string(box.ChildCount() + 1), {.icon = "circle"});
            },
            .ColourPickerTemplate = [](Node& container) -> auto& {
                Node& box = Kit::Row(container, "Palette");
                // The label is made before any swatch, which the numbering of the swatches relies
                // on. Its text starts empty.
                return box.Add<ColourPicker>(Kit::Note(box, "Label", Kit::Literal("")));
            },
            .NameInputField = Kit::InputField(panel, "Player name", {}),
            .ConfirmationButton = Kit::MenuButton(panel, "Confirm", {.icon = "check"}),
        };
        // The settings are moved in, so callers read the controls back through ui.Settings() and
        // not from a copy of their own.
        auto& ui = panel.Add<AvatarCreatorUI>({.avatarCreator = creator, .settings = std::move(settings)});
        ui.Init();
        RunFrames(2);
        return ui;
    }

    // Tests compare against these pointers and read their colours, so the creator has to work on
    // these very objects and not on duplicates.
    std::shared_ptr<Material> skin = Named("Skin"), hair = Named("Hair"), jacket = Named("Jacket"),
                              shirt = Named("Shirt");
    Ref<AvatarCreator> creator;
};

TEST_F(AvatarCreatorTest, CountsDownThroughThePiecesInTheOrderOfCountingUp) {
    creator->Init();
    // The same argument gives 3 here and 2 once the man is shown, so the count follows the current
    // sex.
    ASSERT_EQ(creator->AvailableCount(R{}), 3u);
    while (creator->HairIndex() > 0) creator->DecreaseHairStyles();
    EXPECT_EQ(creator->GetAvatar().Hairstyle, R::Hair_Female_1);
    std::vector<R> shown;
    // Counting down from 0 must show pieces 1, 2 and then 0 again, which is the order that
    // counting up from 0 gives.
    for (int i = 0; i < 3; ++i) {
        creator->DecreaseHairStyles();
        shown.push_back(creator->GetAvatar().Hairstyle);
    }
    EXPECT_EQ(shown, (std::vector{R::Hair_Female_2, R::Hair_Female_3, R::Hair_Female_1}));

    // Five bodies, and a counter at 5: one more is the second body.
    while (creator->BodyIndex() < 5) creator->IncreaseBodies();
    while (creator->BodyIndex() > 5) creator->DecreaseBodies();
    // The counter goes to 6, and 6 % 5 = 1 is the index of the second body.
    creator->IncreaseBodies();
    EXPECT_EQ(creator->GetAvatar().BodyShape, B::Body_Female_2);
    // The preview shows the shared material, which the colours change.
    EXPECT_EQ(creator->BodyPreview()->Get<GeometryRenderer>()->Materials().at(0), skin);
}

TEST_F(AvatarCreatorTest, AnotherSexAlwaysShowsItsOwnPieces) {
    creator->Init();
    EXPECT_EQ(creator->AvailableCount(R{}), 3u);
    // Round 0 asks for the man, so the first step already leaves the woman that the creator opens
    // with. Twelve rounds make six changes to each sex, which gives a piece of the other sex
    // several chances to slip through.
    for (int round = 0; round < 12; ++round) {
        const bool female = round % 2 == 1;
        creator->IsFemale(female);
        const Avatar& shown = creator->GetAvatar();
        EXPECT_EQ(IsFemale(shown.HeadShape), female) << round;
        EXPECT_EQ(IsFemale(shown.BodyShape), female) << round;
        EXPECT_EQ(IsFemale(shown.Hairstyle), female) << round;
        EXPECT_EQ(shown.Outfit, Outfit::None);
    }
    // The man's third hair has no template, so two are offered.
    creator->IsFemale(false);
    EXPECT_EQ(creator->AvailableCount(R{}), 2u);
}

TEST_F(AvatarCreatorTest, OpensOnTheStoredFigureAndItsSex) {
    AvatarCreatorUI& ui = AddUi();
    const auto& settings = ui.Settings();

    // The head and the body differ from the default man's, so the comparison below cannot succeed
    // on defaults alone.
    Avatar stored = AvatarExtensions::DefaultMaleAvatar;
    stored.HeadShape = H::Head_Male_2;
    stored.BodyShape = B::Body_Male_4;
    stored.HairColor = {0.1f, 0.2f, 0.3f, 1};
    // The figure is stored after the panel has opened, so the next call has to read the
    // preferences anew.
    AvatarExtensions::SaveAvatarToPreferencesAsJSON(stored);
    ui.TryToSetAvatarVisualsToSaved();
    EXPECT_EQ(creator->GetAvatar(), stored);
    EXPECT_TRUE(settings.MaleToggle->IsOn());
    EXPECT_FALSE(settings.FemaleToggle->IsOn());
    // The stored colour must reach the shared material too, not just the avatar's data.
    EXPECT_EQ(hair->Color(), stored.HairColor);

    // Without a head it is a man too; a hair that he is not offered stays where fifteen steps lead.
    const int before = creator->HairIndex();
    // Only the hair is given. The head keeps its default, which counts as a man, while the hair
    // belongs to the woman, so looking for it among his two hairs cannot succeed.
    ui.SetAvatarVisualsToSaved({.Hairstyle = R::Hair_Female_2});
    EXPECT_FALSE(creator->IsFemale());
    EXPECT_EQ(creator->HairIndex(), before + 15);
    // The man has two hairs, so the parity of the counter tells which one shows: from 0, fifteen
    // steps give 15 % 2 = 1, the second.
    EXPECT_EQ(creator->GetAvatar().Hairstyle, (before + 15) % 2 == 0 ? R::Hair_Male_1 : R::Hair_Male_2);
    ui.SetAvatarVisualsToSaved(AvatarExtensions::DefaultFemaleAvatar);
    EXPECT_TRUE(creator->IsFemale() && settings.FemaleToggle->IsOn() && !settings.MaleToggle->IsOn());
    EXPECT_EQ(creator->GetAvatar().BodyShape, B::Body_Female_4);
}

TEST_F(AvatarCreatorTest, ConfirmingStoresTheFigureAndThenTheName) {
    AvatarCreatorUI& ui = AddUi();
    // Nothing has been confirmed yet, so this is the name that a player starts with.
    EXPECT_EQ(ui.Settings().NameInputField->InputField().GetText(), "Student");
    ui.Settings().NameInputField->InputField().SetText("Ann");
    // Moves the figure on from the one that the panel opened with, so the stored avatar must come
    // from the click.
    creator->IncreaseHeads();
    ui.Settings().ConfirmationButton->OnClick();
    EXPECT_EQ(AvatarExtensions::GetAvatarFromPreferences(), creator->GetAvatar());
    EXPECT_EQ(AvatarExtensions::GetPlayerNameFromPreferences(), "Ann");

    // A click on the sex that is on draws no new figure.
    const Avatar shown = creator->GetAvatar();
    ui.Settings().FemaleToggle->OnClick();
    RunFrames(30);
    EXPECT_EQ(creator->GetAvatar(), shown);

    // What was confirmed has to be readable after the restart as well.
    Restart();
    EXPECT_EQ(AvatarExtensions::GetPlayerNameFromPreferences(), "Ann");
    EXPECT_EQ(AvatarExtensions::GetAvatarFromPreferences(), shown);
}

TEST_F(AvatarCreatorTest, AOneColourPanelsSecondPaletteHasNoLabelAndSetsTheSameColourAndLabelsFollowTheLanguage) {
    const Color pale{0.9f, 0.8f, 0.7f, 1}, dark{0.3f, 0.2f, 0.1f, 1};
    AvatarCreatorUI& ui = AddUi({pale}, {dark});
    const auto& face = ui.Settings().Heads;
    // AddUi leaves both containers unset, so the panel must have made them from the colours it was
    // given. The lines below dereference them, hence the assertion.
    ASSERT_TRUE(face.PrimaryColourContainer && face.SecondaryColourContainer);
    EXPECT_EQ(face.PrimaryColourContainer->Get<ColourPicker>()->Label()->GetText(), "Skin");
    // A label was given for the second palette, yet none may show.
    EXPECT_EQ(face.SecondaryColourContainer->Get<ColourPicker>()->Label()->GetText(), "");
    Await(Localization::LocalizationManager::Instance()->ChangeLanguage(Localization::LocalizationLanguage::DE));
    RunFrames(2);
    EXPECT_EQ(face.PrimaryColourContainer->Get<ColourPicker>()->Label()->GetText(), "Haut") << "in the new language";
    EXPECT_FALSE(face.SecondaryColourContainer->IsActiveSelf());

    // The row's label is its first child, so the palette's single colour is on "Swatch 2". The
    // click is called directly and works although the container is not active.
    face.SecondaryColourContainer->FindChild("Swatch 2")->Get<Views::UI::InteractiveMenuButton>()->OnClick();
    EXPECT_EQ(creator->GetAvatar().SkinColor, dark);
    EXPECT_EQ(skin->Color(), dark);
}

} // namespace
