#pragma once

// The waiting pick's interaction suspended for the life of a nested view or information
// command, and resumed on every way out of it.

class TForm1;

class TInteractionSuspension {
public:
    explicit TInteractionSuspension(TForm1& form);
    ~TInteractionSuspension();
    TInteractionSuspension(const TInteractionSuspension&) = delete;
    TInteractionSuspension& operator=(const TInteractionSuspension&) = delete;

private:
    TForm1& form_;
};
