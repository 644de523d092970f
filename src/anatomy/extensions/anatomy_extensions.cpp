/*
 * Free helpers around the anatomy presenter and the player's hands; they keep no state between
 * calls.
 */
#include "anatomy/extensions/anatomy_extensions.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/player/player_handler.h"

using namespace Engine;

namespace AnatomyExtensions {

Wait WaitForModelLoaded(Ref<Presenters::AnatomyPresenter> presenter, CancellationToken token) {
    // The presenter is tested at each poll before it is asked, so an empty reference just counts
    // as not loaded yet.
    return WaitUntil([presenter] { return presenter && presenter->ModelLoaded(); }, std::move(token));
}

Wait WaitForInitialized(Ref<Presenters::AnatomyPresenter> presenter, CancellationToken token) {
    return WaitUntil([presenter] { return presenter && presenter->Initialized(); }, std::move(token));
}

void CmdDropItem(const Presenters::PlayerHandler& player, const Ref<Views::IGrabable>& item) {
    const auto input = player.InputHandler();
    const auto interaction = Presenters::InteractionPresenter::Instance();
    // Does nothing if the input, the interaction presenter or the item is missing. An empty item
    // must stop here, or it could equal the empty value of a free hand.
    if (!input || !interaction || !item) return;
    for (const auto& controller : input->AvailableControllers())
        if (controller->GrabbedInteractiveObject().Value() == item) controller->CmdThrow(item, *interaction);
}

std::string GetPath(const Component& component) {
    return '/' + component.GetNode().FullName();
}

std::string RandomString(std::size_t length) {
    constexpr std::string_view Alphabet = "abcdefghijlkmnopqrstuvxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::mt19937 generator(std::random_device{}());
    // Both bounds are inclusive, hence the minus one: the highest pick is the last character.
    std::uniform_int_distribution<std::size_t> pick(0, Alphabet.size() - 1);
    std::string text(length, ' ');
    std::ranges::generate(text, [&] { return Alphabet[pick(generator)]; });
    return text;
}

} // namespace AnatomyExtensions
