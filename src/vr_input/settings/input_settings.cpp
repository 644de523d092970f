/*
 * Fetches the shared input settings from the application's services, and falls back to a shader
 * found by name where none is configured.
 */
#include "vr_input/settings/input_settings.h"

#include "engine/render/shader.h"
#include "foundation/application/application_controller.h"

using namespace Engine;

InputSettings& InputSettings::Instance() {
    return Service<InputSettings>();
}

const Shader& InputSettings::CopyShader() const {
    return _setup.copyShader ? *_setup.copyShader : Shader::Find("Valve/VR/Silhouette");
}
