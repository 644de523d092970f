/*
 * Moves a whole row of buttons by tweening the node's local position, x to turn pages and y to
 * slide up and back. The targets are measured from the place stored in `Enable`, so that must run
 * before any move. One flag tracks whether the selected button is lit.
 */
#include "vr_ui/menus/panels/title_menu_panel.h"

#include "vr_ui/widgets/buttons/interactive_menu_button.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Views::UI {
namespace {

constexpr Seconds SlideTime = 0.5s;
constexpr float WindowsPerPage = 1.5f, RestTolerance = 0.1f;

} // namespace

TitleMenuPanel::TitleMenuPanel(Setup setup) : _setup(std::move(setup)) {
    if (_setup.buttons.empty()) throw std::invalid_argument("A title menu needs a button");
}

void TitleMenuPanel::Enable() {
    GetNode().SetActive(true);
    _originalPosition = GetNode().LocalPosition();
    if (_setup.windowWidth <= 0) _setup.windowWidth = GetNode().Get<Ui::RectTransform>()->Size().x;
    SetLit(true);
}

void TitleMenuPanel::TurnPage(int step) {
    const int page = _selectedButtonIndex + step;
    if (page < 0 || page >= std::ssize(_setup.buttons)) return;
    // Measured from the stored place and not the present one, so that a slide cut short adds no
    // drift. A window 2 wide puts pages 3 apart, so page 2 needs x lowered by 6.
    TweenLocalPosition(GetNode(), Axis::X, _originalPosition.x - PageWidth() * page, SlideTime)
        .Link(*this)
        .OnStart([this, page] {
            // Goes off before the index changes, since `SetLit` acts on the button selected at
            // that moment.
            SetLit(false);
            _selectedButtonIndex = page;
            SetLit(true);
        });
}

void TitleMenuPanel::Select() {
    // Starts only from rest, so a call while the row is up or well on its way does nothing.
    if (std::abs(GetNode().LocalPosition().y - _originalPosition.y) < RestTolerance)
        TweenLocalPosition(GetNode(), Axis::Y, _originalPosition.y + PageWidth(), SlideTime);
}

void TitleMenuPanel::Back() {
    if (GetNode().LocalPosition().y > _originalPosition.y)
        TweenLocalPosition(GetNode(), Axis::Y, _originalPosition.y, SlideTime);
}

void TitleMenuPanel::Enter() {
    SetLit(false);
    _setup.buttons[_selectedButtonIndex]->OnClick();
}

void TitleMenuPanel::SetLit(bool lit) {
    // Buttons count their gazes, so each on must be matched by one off.
    if (std::exchange(_lit, lit) == lit) return;
    IGazeable& button = *_setup.buttons[_selectedButtonIndex];
    lit ? button.OnGazeOn() : button.OnGazeOff();
}

float TitleMenuPanel::PageWidth() const {
    return _setup.windowWidth * WindowsPerPage;
}

} // namespace Views::UI
