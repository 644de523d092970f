#include "anatomy/items/subpart_instance.h"

using namespace Engine;

namespace VR::Views {

void SubpartInstance::OnGazeOn() {
    if (_gazeCount == 0) _host.SetSubpartHighlighted(_data, true);
    ++_gazeCount;
}

void SubpartInstance::OnGazeOff() {
    if (_gazeCount == 1) _host.SetSubpartHighlighted(_data, false);
    if (_gazeCount > 0) --_gazeCount;
}

} // namespace VR::Views
