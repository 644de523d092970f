/*
 * Defines the controller's accessor for its `STTHandler`, obtained through `Own`.
 */
#include "foundation/speech/stt_handler.h"

#include "foundation/application/osmira_application_controller.h"

using namespace Engine;

Ref<STTHandler> OsmiraApplicationController::SttHandler() {
    return Own<STTHandler>();
}
