#pragma once

#include "engine/scene/node.h"

/// Marks the node of a student's entry.
class StudentElement final : public Engine::Component {};

/// Ties its node to a student's entry. It has no behaviour.
class InteractionHandler final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<StudentElement> student;
    };
    explicit InteractionHandler(Setup setup) : _student(std::move(setup.student)) {}

    const Engine::Ref<StudentElement>& Student() const { return _student; }

private:
    Engine::Ref<StudentElement> _student;
};
