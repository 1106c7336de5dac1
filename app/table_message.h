#pragma once

// The text of a message of the run's message table for the dialogs that show their own boxes;
// "Message <number>" before the table is loaded (tests, early start-up).

#include <string>

std::string TableMessage(int number);
