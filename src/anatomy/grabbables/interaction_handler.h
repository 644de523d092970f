#pragma once

#include "engine/engine.h"

/// Marks the node of a student's entry.
class StudentElement final : public Component {};

/// Ties its node to a student's entry. It has no behaviour.
class InteractionHandler final : public Component {
public:
    struct Setup {
        Ref<StudentElement> student;
    };
    explicit InteractionHandler(Setup setup) : _student(std::move(setup.student)) {}

    const Ref<StudentElement>& Student() const { return _student; }

private:
    Ref<StudentElement> _student;
};
