#pragma once

// The waiting pick's interaction suspended for the life of a nested view or information
// command, and resumed on every way out of it.

class ViewInteraction;

class TInteractionSuspension {
public:
    explicit TInteractionSuspension(ViewInteraction& interaction);
    ~TInteractionSuspension();
    TInteractionSuspension(const TInteractionSuspension&) = delete;
    TInteractionSuspension& operator=(const TInteractionSuspension&) = delete;

private:
    ViewInteraction& interaction_;
};
