// An empty Gerber, drill or DXF file is refused with the empty-file entry of the message table
// in the user's language; before a table is loaded the readers keep their own Japanese text.

#include "drill_fixture.h"

#include "Utils/dxf_basis.h"
#include "Utils/empty_file_message.h"
#include "Utils/gerber274x.h"
#include "Utils/public_messages.h"

#include <gtest/gtest.h>

namespace {

// The message each reader shows for a file of no bytes.
std::vector<std::string> EmptyFileMessages() {
    std::vector<std::string> shown;
    {
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scope(services);
        cutils::TGerber274x gerber;
        EXPECT_FALSE(gerber.LoadFromBytes("", "/boards/top.gbr"));
        cutils::Tdxf_basis dxf;
        std::string trace;
        EXPECT_FALSE(dxf.dxf_in_bytes("", trace, nullptr));
        for (const auto& message : services.messages())
            shown.push_back(message.text);
    }
    drill_testing::LoadedDrill drill;
    EXPECT_FALSE(drill.load(""));
    shown.push_back(drill.message());
    return shown;
}

TEST(EmptyFileMessage, EveryReaderShowsTheTableEntryOfTheUsersLanguage) {
    EXPECT_EQ(EmptyFileMessages(),
              std::vector<std::string>(3, "ファイルが空です"));

    mware::TPublicMessages english;
    english.messages = mware::parse_message_definitions(
        "3003,QX Path,Cancel\n3004,QX Path,The file is empty.\n");
    mware::publish_messages(&english);
    const std::vector<std::string> shown = EmptyFileMessages();
    mware::publish_messages(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>(3, "The file is empty."));
}

} // namespace
