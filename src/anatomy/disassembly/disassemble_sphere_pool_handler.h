#pragma once

#include "engine/scene/node.h"
#include "foundation/lifetime/disposable_behaviour.h"

#include <deque>

namespace Views {
class AnatomySphereItem;
}

/// Lends out the scene's manipulation spheres, and never destroys one. Those below its node are free from the start.
class DisassembleSpherePoolHandler final : public DisposableBehaviour {
public:
    struct Setup {
        Engine::Template sphereTemplate;
    };
    explicit DisassembleSpherePoolHandler(Setup setup) : _setup(std::move(setup)) {}
    static Engine::Ref<DisassembleSpherePoolHandler> Instance();

    /// The one that has been free the longest, or else a new one.
    Views::AnatomySphereItem& GetSphere();
    void ReturnSphere(Views::AnatomySphereItem& sphere);

private:
    void OnCreate() override;

    Setup _setup;
    std::deque<Engine::Ref<Views::AnatomySphereItem>> _sphereObjects;
};
