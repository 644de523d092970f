/*
 * Lets a user put together an avatar on three preview nodes while `_avatar` collects the choices.
 * A change of sex refills the lists of available parts and then draws a random part from each; a
 * change of a counter picks an entry from its list, records it and shows its geometry. Colours go
 * straight to the shared materials of the settings and into the record. Init must run first, since
 * it creates the previews, the counters and the subscriptions that link them.
 */
#include "vr_rooms/avatars/avatar_creator.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

using namespace Engine;

namespace Avatars {
namespace {

/// Counting down from 0 runs through the entries in the same order as counting up.
std::size_t IndexOf(int counter, std::size_t count) {
    // With nothing to choose from, the result is never below the count, so the caller's range
    // check turns it away. Otherwise the remainder keeps the counter's sign, which is dropped:
    // with 5 entries, 7 gives 2, and -1 gives 1.
    if (count == 0) return std::size_t(std::abs(counter));
    return std::size_t(std::abs(counter % int(count)));
}

int Draw(std::size_t count) {
    // The cap covers a draw that lands on the upper end: with 5 entries, 5.0 would give index 5,
    // and becomes 4.
    return count == 0 ? 0 : std::min(int(count) - 1, int(RandomRange(0, float(count))));
}

void ColourAll(const AvatarCreator::Materials& materials, Color colour) {
    for (const auto& material : materials) material->SetColor(colour);
}

Color FirstColour(const AvatarCreator::Materials& materials) {
    if (materials.empty()) throw std::invalid_argument("The avatar creator needs a material of each kind");
    return materials.front()->Color();
}

} // namespace

Ref<Node> AvatarCreator::MakePreview(const char* name, const Ref<Node>& anchor) {
    // Without an anchor the preview hangs from the creator's own node. Its renderer starts with no
    // geometry and is filled by SetTemplate.
    Node& preview = anchor ? anchor->AddChild(name) : GetNode().AddChild(name);
    preview.SetLocalPosition({}).SetLocalScale(1).SetLocalRotation({});
    preview.Add<GeometryRenderer>();
    return preview;
}

void AvatarCreator::Init() {
    // The property doubles as the mark that set-up has begun, so a second call does not add
    // previews and subscriptions again.
    if (_isFemale) return;
    const auto& rig = _setup.avatarContainer;
    _hair = MakePreview("Hair", rig ? rig->HairstyleTransform() : Ref<Node>());
    _body = MakePreview("Body", rig ? rig->OutfitTransform() : Ref<Node>());
    _head = MakePreview("Head", rig ? rig->HeadTransform() : Ref<Node>());

    _isFemale = std::make_unique<ReactiveProperty<bool>>(true);
    // Subscribed ahead of the counters and of ResetAvatar, which both work on the lists that this
    // one fills.
    _isFemale->Subscribe([this](bool female) { SetAvailableShapes(female); }).AddTo(Disposable());

    _hairIndex = std::make_unique<ReactiveProperty<int>>(0);
    _bodyIndex = std::make_unique<ReactiveProperty<int>>(0);
    _headIndex = std::make_unique<ReactiveProperty<int>>(0);
    Follow(*_hairIndex, _availableHairStyles, _avatar.Hairstyle, _hair);
    Follow(*_bodyIndex, _availableBodyShapes, _avatar.BodyShape, _body);
    Follow(*_headIndex, _availableHeadShapes, _avatar.HeadShape, _head);

    // Comes after the counters are made, because ResetAvatar moves them.
    _isFemale->Subscribe([this](bool) { ResetAvatar(); }).AddTo(Disposable());

    const AvatarSettings& settings = _setup.avatarSettings;
    // The first material of each kind gives the starting colour, which the setter spreads to the
    // others of that kind and records.
    SetHairColour(FirstColour(settings.HairMaterials));
    SetSkinColour(FirstColour(settings.SkinMaterials));
    SetPrimaryColour(FirstColour(settings.JacketMaterials));
    SetSecondaryColour(FirstColour(settings.ShirtMaterials));
}

template <class Part>
void AvatarCreator::Follow(ReactiveProperty<int>& counter, const Available<Part>& available, Part& field,
                           const Ref<Node>& preview) {
    // The handler holds references to the list and the field, so both must outlive the
    // subscription. The list is read afresh at each change, so it may be refilled in between.
    counter
        .Subscribe([&available, &field, preview](int value) {
            const std::size_t index = IndexOf(value, available.size());
            // Reached only with an empty list; the field and the preview then keep what they had.
            if (index >= available.size()) return;
            field = available[index].first;
            SetTemplate(available[index].second, preview);
        })
        .AddTo(Disposable());
}

void AvatarCreator::SetAvailableShapes(bool female) {
    const AvatarSettings& settings = _setup.avatarSettings;
    SetAvailableTemplates(_availableBodyShapes, female ? settings.FemaleBodyShapes : settings.MaleBodyShapes);
    SetAvailableTemplates(_availableHairStyles, female ? settings.FemaleHairstyles : settings.MaleHairsyles);
    SetAvailableTemplates(_availableHeadShapes, female ? settings.FemaleHeadShapes : settings.MaleHeadShapes);
}

template <class Part>
void AvatarCreator::SetAvailableTemplates(Available<Part>& available, const std::vector<Part>& parts) const {
    // The order of the settings is kept, but parts without an entry drop out, so a counter's index
    // counts only the parts found. An entry whose template is empty stays in, and shows as an
    // empty preview.
    available.clear();
    for (const Part part : parts) {
        const AvatarPartTemplate* found =
            _setup.avatarModelContainer ? _setup.avatarModelContainer->Of(part).Find(part) : nullptr;
        if (found)
            available.emplace_back(part, *found);
        else
            Log::Info("No template was found for {}", NameOf(part));
    }
}

void AvatarCreator::SetTemplate(const AvatarPartTemplate& partTemplate, const Ref<Node>& preview) {
    if (!preview) return;
    const auto renderer = preview->Get<GeometryRenderer>();
    if (!renderer) return;
    // The shared materials themselves, which the colour setters change.
    if (partTemplate)
        renderer->SetGeometry(partTemplate->mesh, partTemplate->ranges);
    else
        renderer->SetGeometry({});
}

void AvatarCreator::IsFemale(bool val) {
    // Ignored before Init, when there is no property to set.
    if (_isFemale) _isFemale->SetValue(val);
}

void AvatarCreator::SetHairColour(Color colour) {
    // The previews draw with these same materials, so they change at once without being rebuilt.
    ColourAll(_setup.avatarSettings.HairMaterials, colour);
    _avatar.HairColor = colour;
}

void AvatarCreator::SetSkinColour(Color colour) {
    ColourAll(_setup.avatarSettings.SkinMaterials, colour);
    _avatar.SkinColor = colour;
}

void AvatarCreator::SetPrimaryColour(Color colour) {
    ColourAll(_setup.avatarSettings.JacketMaterials, colour);
    _avatar.PrimaryColor = colour;
}

void AvatarCreator::SetSecondaryColour(Color colour) {
    ColourAll(_setup.avatarSettings.ShirtMaterials, colour);
    _avatar.SecondaryColor = colour;
}

void AvatarCreator::SetAvatar(const Avatar& avatar) {
    // Looks only in the lists for the present sex: a part that is not there leaves its field and
    // preview alone. A figure of the other sex therefore needs IsFemale set first, whose random
    // draw this call then replaces. Colours and counters are not touched.
    const auto show = [](const auto& available, auto part, auto& field, const Ref<Node>& preview) {
        const auto found = std::ranges::find(available, part, &std::decay_t<decltype(available[0])>::first);
        if (found == available.end()) return;
        field = part;
        SetTemplate(found->second, preview);
    };
    show(_availableHairStyles, avatar.Hairstyle, _avatar.Hairstyle, _hair);
    show(_availableHeadShapes, avatar.HeadShape, _avatar.HeadShape, _head);
    show(_availableBodyShapes, avatar.BodyShape, _avatar.BodyShape, _body);
}

void AvatarCreator::ResetAvatar() {
    if (!_hairIndex) return;
    const int hair = Draw(_availableHairStyles.size());
    const int head = Draw(_availableHeadShapes.size());
    const int body = Draw(_availableBodyShapes.size());
    // A counter that would not change would leave the parts of the other sex in view.
    const auto set = [](ReactiveProperty<int>& counter, int drawn, std::size_t count) {
        // Adding the count changes the value but not the entry it stands for: with 5 entries and
        // the counter at 3, a drawn 3 becomes 8, which IndexOf brings back to 3.
        if (drawn == counter.Value()) drawn += int(count);
        counter.SetValue(drawn);
    };
    set(*_hairIndex, hair, _availableHairStyles.size());
    set(*_headIndex, head, _availableHeadShapes.size());
    set(*_bodyIndex, body, _availableBodyShapes.size());
}

} // namespace Avatars
