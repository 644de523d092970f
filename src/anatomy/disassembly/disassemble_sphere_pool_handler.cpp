/*
 * Keeps free spheres in a queue: returned ones join the back and loans leave from the front, so a
 * lent sphere is not in the queue until it comes back.
 */
#include "anatomy/disassembly/disassemble_sphere_pool_handler.h"

#include "anatomy/disassembly/anatomy_sphere_item.h"
#include "foundation/application/osmira_application_controller.h"

using namespace Engine;

void DisassembleSpherePoolHandler::OnCreate() {
    for (const auto& sphere : GetNode().GetAllInChildren<Views::AnatomySphereItem>(Inactive::Include))
        _sphereObjects.push_back(sphere);
}

Views::AnatomySphereItem& DisassembleSpherePoolHandler::GetSphere() {
    if (_sphereObjects.empty())
        return *GetNode().Instantiate("Sphere", _setup.sphereTemplate).Get<Views::AnatomySphereItem>();
    const auto sphere = _sphereObjects.front();
    _sphereObjects.pop_front();
    return *sphere;
}

void DisassembleSpherePoolHandler::ReturnSphere(Views::AnatomySphereItem& sphere) {
    // The parent changes first because the rotation and scale set next are relative to it.
    sphere.GetNode().SetParent(GetNode());
    sphere.GetNode().SetLocalRotation({1, 0, 0, 0}).SetLocalScale(1);
    _sphereObjects.emplace_back(sphere);
}
