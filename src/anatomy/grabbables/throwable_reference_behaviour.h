#pragma once

#include "anatomy/grabbables/interaction_forwarder.h"

namespace VR::Views {

/// Makes its node the handle of a throwable thing that lives elsewhere, such as a scan's volume.
class ThrowableReferenceBehaviour final : public Engine::Component,
                                          public ::Views::InteractionForwarder,
                                          public virtual ::Views::IThrowable {
public:
    /// Until then, it does not exist for the pointer, and any other call throws.
    void Initialize(Engine::Ref<::Views::IThrowable> throwable, Engine::Ref<::Views::IGazeable> gazeable,
                    Engine::Ref<::Views::ITouchable> touchable) {
        _throwable = std::move(throwable);
        _gazeable = std::move(gazeable);
        _touchable = std::move(touchable);
    }

    ::Views::IThrowable& Throwable() const { return *_throwable; }
    ::Views::IGrabable& Grabable() const override { return *_throwable; }
    ::Views::IGazeable& Gazeable() const override { return *_gazeable; }
    ::Views::ITouchable& Touchable() const override { return *_touchable; }

    bool Exists() const override { return _throwable && _throwable->Exists(); }
    bool ThrowEnabled() const override { return _throwable->ThrowEnabled(); }
    void OnThrow(Engine::Vec3 angularVelocity, Engine::Vec3 velocity) override {
        _throwable->OnThrow(angularVelocity, velocity);
    }

private:
    Engine::Ref<::Views::IThrowable> _throwable;
    Engine::Ref<::Views::IGazeable> _gazeable;
    Engine::Ref<::Views::ITouchable> _touchable;
};

} // namespace VR::Views
