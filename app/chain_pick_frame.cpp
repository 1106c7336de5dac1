// The frame of the chain picks: the right-button menu armed with its items, the wait in an
// input state that an element or rectangle pick or a menu choice ends, and the end of the pick.

#include "app/view_interaction.h"
#include "platform/vcl/application.h"

void ViewInteraction::BeginChainPick(const std::string& prompt,
                                     const std::vector<std::pair<int, int>>& items, int escape) {
    ChoiceMenuItems.clear();
    for (const auto& [message, choice] : items)
        ChoiceMenuItems.emplace_back(host_.MessageText(message), choice);
    DisabledChoices.clear();
    choiceMenuArmed = true;
    escapeChoice = escape;
    menuChoice = kChainPicked;
    cancelled = false;
    // A stop request left from an earlier pick does not end this one.
    host_.ClearStopRequest();
    host_.SetStatusPanel(2, prompt);
    Application->ProcessMessages();
    pickKind = 9;
}

int ViewInteraction::WaitChainPick(int state) {
    // In target mode an element pick puts the picked element in place of the targets; the
    // chain pick collects its targets itself, so its element picks are plain ones.
    const bool target_mode = targetMode;
    targetMode = false;
    menuChoice = kChainPicked;
    inputState = state;
    // The release that ends an element pick is not taken as an idle click.
    pickPending = true;
    while (inputState != 0 && !host_.Ending())
        Application->HandleMessage();
    targetMode = target_mode;
    if (host_.Ending())
        return escapeChoice;
    return menuChoice;
}

void ViewInteraction::EndChainPick() {
    pickKind = -1;
    host_.SetStatusPanel(2, "");
    Application->ProcessMessages();
    inputState = 0;
    menuChoice = kChainPicked;
    choiceMenuArmed = false;
    ChoiceMenuItems.clear();
    DisabledChoices.clear();
    host_.ClearPopupMenu();
    pickPending = false;
}

void ViewInteraction::EnableStepBack(bool enabled) {
    DisabledChoices.clear();
    if (!enabled)
        DisabledChoices.push_back(kChainStepBack);
}
