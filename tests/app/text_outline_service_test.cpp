// The database's texts turned into outline figures through the fonts the program draws with:
// glyph outlines of a system font, strokes of the built-in stroke font.

#include "app/text_outline_service.h"

#include "mware/database_fixture.h"

namespace {

using namespace db_test;
constexpr int artwork = 1, top = 1;

class text_outline_service : public database_fixture {
public:
    void SetUp() override {
        database_fixture::SetUp();
        InstallTextOutlineService(db);
        db.text_fonts = {Usrvcl::TextOutlines::kStrokeFontName, "DejaVu Sans"};
    }

    long add_text(const std::string& s, int style) {
        figure label = text(0, 0, s);
        boost::get<figure::text_type>(label.variant).style() = style;
        return add(artwork, top, label);
    }

    // The live figures after converting the text, deleted as the command does once it has
    // outlines, in one step.
    std::vector<const pattern*> convert(long id) {
        db.UndoStart();
        db.ConvertTextToOutline(artwork, top, id, props);
        if (!db.registered_geoms.empty())
            db.DeletePatternById(artwork, top, id, props);
        db.UndoStop();
        std::vector<const pattern*> made;
        for (const pattern& p : layer(artwork, top).patterns())
            if (mware::is_live(p.prop()))
                made.push_back(&p);
        return made;
    }
};

TEST_F(text_outline_service, ASystemFontGlyphBecomesItsOutlineAndItsHoleInOneGroup) {
    const long id = add_text("O", 1);
    const std::string before = saved();
    const auto made = convert(id);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NE(made[0]->prop().IsPositive(), made[1]->prop().IsPositive());
    EXPECT_EQ(made[0]->prop().GroupNo(), made[1]->prop().GroupNo());
    for (const pattern* p : made)
        EXPECT_TRUE(p->prop().IsClosed() && boost::get<chain>(&p->figure().variant) != nullptr);
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
}

TEST_F(text_outline_service, TheStrokeFontGivesOpenStrokes) {
    const auto made = convert(add_text("1", 0));
    ASSERT_FALSE(made.empty());
    for (const pattern* p : made)
        EXPECT_FALSE(p->prop().IsClosed());
}

TEST_F(text_outline_service, ATextOfAnUnknownFontStaysAText) {
    const auto made = convert(add_text("A", 7));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NE(boost::get<figure::text_type>(&made[0]->figure().variant), nullptr);
}

} // namespace
