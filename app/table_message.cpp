#include "app/table_message.h"

#include "Utils/public_messages.h"

std::string TableMessage(int number) {
    const mware::TPublicMessages* table = mware::public_messages();
    return table ? table->GetMessage(number) : "Message " + std::to_string(number);
}
