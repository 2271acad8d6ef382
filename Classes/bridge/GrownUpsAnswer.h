#pragma once
// The screen the answer of the grown-ups' question is for.

#include "core/Current.h"

/// What the Java side's answer to the grown-ups' question before the
/// grown-ups' corner needs: the main menu's door to the corner attaches
/// itself as `Current<GrownUpsAnswer>` while it exists; an answer that finds
/// none is dropped with a trace line.
class GrownUpsAnswer {
public:
    virtual ~GrownUpsAnswer() = default;
    /// A grown-up answered the question: the corner opens.
    virtual void grownUpPassed() = 0;
};
