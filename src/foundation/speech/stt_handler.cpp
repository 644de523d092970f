#include "foundation/speech/stt_handler.h"

#include "foundation/application/osmira_application_controller.h"

Ref<STTHandler> OsmiraApplicationController::SttHandler() {
    return Own<STTHandler>();
}
