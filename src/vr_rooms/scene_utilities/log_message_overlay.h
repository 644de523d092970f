#pragma once

#include "foundation/lifetime/disposable_behaviour.h"

namespace Engine::Ui {
class Text;
}

/// Writes every message of the log below what its text already shows, with its severity: a window on the log for
/// someone who tries the program out without a terminal. The text only grows.
class LogMessageOverlay final : public DisposableBehaviour {
public:
    explicit LogMessageOverlay(Engine::Ref<Engine::Ui::Text> text) : _text(std::move(text)) {}

private:
    void OnCreate() override;

    Engine::Ref<Engine::Ui::Text> _text;
};
